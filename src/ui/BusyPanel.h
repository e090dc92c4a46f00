#pragma once

#include <QFrame>

class QLabel;

// The busy panel of long work: a caption and a running bar over the middle of its parent. While
// it is visible the parent window refuses to close (the window asks isBusy()).
class BusyPanel : public QFrame
{
    Q_OBJECT
public:
    explicit BusyPanel(QWidget *parent);
    void showText(const QString &text);
    void hideBusy();
    bool isBusy() const { return isVisible(); }
    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    QLabel *m_caption;
};

// A read-only text in a dialog of its own (details of a row).
void ShowTextDialog(QWidget *parent, const QString &title, const QString &text);
