#pragma once

#include "console/ui/ConsoleGridWindow.h"

// "业务报表管理": the business reports; deleting one takes its query controls and grants with it.
class TfrmWXDataReport : public ConsoleGridWindow
{
    Q_OBJECT
public:
    explicit TfrmWXDataReport(QWidget *parent);

    void deleteReport();

protected:
    void fillRowMenu(QMenu *menu) override;
};
