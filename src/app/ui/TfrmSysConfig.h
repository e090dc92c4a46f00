#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSysConfig;
}

// The system parameter window: loads and stores nothing yet.
class TfrmSysConfig : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSysConfig(QWidget *parent = nullptr);
    ~TfrmSysConfig() override;

private:
    std::unique_ptr<Ui::TfrmSysConfig> ui;
};
