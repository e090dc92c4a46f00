#pragma once

#include "console/ui/ConsoleGridWindow.h"

class QComboBox;
class QDateEdit;
class SystemLogGrid;

// "系统日志": the server's log in the console grid, failures in red, the days shown chosen above it.
class TfrmSystemLog : public ConsoleGridWindow
{
    Q_OBJECT
public:
    explicit TfrmSystemLog(QWidget *parent);

    // "详细信息(&R)": the current row, read-only.
    void showDetails();
    void openServerLog();

protected:
    void showEvent(QShowEvent *event) override;
    void beforeLoad() override;
    void fillRowMenu(QMenu *menu) override;

private:
    SystemLogGrid &grid() const;

    QComboBox *_datetime;
    QDateEdit *_begindate;
    QDateEdit *_enddate;
};
