#include "app/ui/TfrmSysConfig.h"

#include "ui_TfrmSysConfig.h"

TfrmSysConfig::TfrmSysConfig(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmSysConfig>())
{
    ui->setupUi(this);
    resize(736, 509);
    const int widths[] = {75, 220, 80, 106};
    for (int i = 0; i < 4; ++i)
        ui->_SyncList->setColumnWidth(i, widths[i]);
    ui->_List->setCurrentRow(1);
    connect(ui->_List, &QListWidget::currentRowChanged, ui->_Pages, &QStackedWidget::setCurrentIndex);
    connect(ui->_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // "确定" has no action yet: nothing is configured here.
}

TfrmSysConfig::~TfrmSysConfig() = default;
