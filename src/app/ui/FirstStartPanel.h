#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// The band above the project view on a first start: what to do before anything can be sent
// (configure WeCom), and how to try Corvane without a corporation.
class FirstStartPanel : public QFrame
{
    Q_OBJECT
public:
    explicit FirstStartPanel(QWidget *parent = nullptr);

    QLabel *text() const { return m_text; }

signals:
    void configureClicked();

private:
    QLabel *m_text;
    QPushButton *m_configure;
    QPushButton *m_close;
};
