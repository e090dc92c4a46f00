#pragma once

#include <QDialog>

class QComboBox;

// "插入自定义关键字": picks one of the keys a recipient's keyword list offers.
class TfrmInsertKeword : public QDialog
{
    Q_OBJECT
public:
    TfrmInsertKeword(const QStringList &keys, QWidget *parent = nullptr);

    QString keyword() const { return m_choice; }
    void NextClick();
    void CancelClick();

private:
    QComboBox *_ComboBox;
    QString m_choice;
};
