#pragma once

#include "console/ui/ConsoleGridWindow.h"

// "权限管理": the console's users with their functions; new, edit, enable/disable and delete go
// through the server's commands.
class TfrmUserPrivileges : public ConsoleGridWindow
{
    Q_OBJECT
public:
    explicit TfrmUserPrivileges(QWidget *parent);

    void newUser();
    void editUser();
    void setEnabled(bool enable);
    void deleteUser();

protected:
    void fillRowMenu(QMenu *menu) override;

private:
    QString currentUserId() const;
};
