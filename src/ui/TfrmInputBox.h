#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmInputBox;
}

// Asks for one line of text; an empty answer is refused with a warning and the dialog stays open.
class TfrmInputBox : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInputBox(QWidget *parent = nullptr);
    ~TfrmInputBox() override;

    void setup(const QString &caption, const QString &label, const QString &text, int maxLength);
    QString text() const;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void _OKClick();

private:
    std::unique_ptr<Ui::TfrmInputBox> ui;
    QString m_label;
};
