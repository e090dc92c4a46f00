#pragma once

#include <QDialog>
#include <QMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace Ui {
class TfrmSysConfig;
}

// The system parameter window. Its "常规" page holds the settings a user is asked to fill in
// (service addresses, the CA file, the pace and checks of sending); "确定" stores them when every
// value is acceptable, else names the one that is not and keeps the window as it is.
class TfrmSysConfig : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSysConfig(QWidget *parent = nullptr);
    ~TfrmSysConfig() override;

    void _OKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildGeneralPage();
    void load();
    QMap<int, QString> values() const;

    std::unique_ptr<Ui::TfrmSysConfig> ui;
    QMap<int, QLineEdit *> m_texts;
    QMap<int, QSpinBox *> m_numbers;
    QMap<int, QCheckBox *> m_flags;
    QMap<int, QComboBox *> m_choices; // the value is the index
};
