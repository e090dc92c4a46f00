#pragma once

#include "console/ui/ConsoleGridWindow.h"

class MessageLogGrid;
class QDateEdit;
class QLabel;

// The message centre's log page: every message of the corporation on the console grid, between two
// creation days, with the row details. It lives inside the message centre, which owns the debug key.
class MessageLogWindow : public ConsoleGridWindow
{
    Q_OBJECT
public:
    explicit MessageLogWindow(QWidget *parent);

    MessageLogGrid &grid() const;
    void showDetails();
    void setDebugVisible(bool visible);

protected:
    void beforeLoad() override;
    void fillRowMenu(QMenu *menu) override;
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *_datetime;
    QDateEdit *_begindate;
    QLabel *m_to;
    QDateEdit *_enddate;
};
