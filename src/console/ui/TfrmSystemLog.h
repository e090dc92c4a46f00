#pragma once

#include "console/ui/ConsoleGridWindow.h"

// "系统日志": the server's log in the console grid, failures in red.
class TfrmSystemLog : public ConsoleGridWindow
{
    Q_OBJECT
public:
    explicit TfrmSystemLog(QWidget *parent);
};
