#pragma once

#include "console/PrivilegeGrid.h"
#include "console/ui/ConsoleGridWindow.h"

class QLabel;
class QTreeWidget;

// "权限管理": the console's users on the left, the functions of the chosen user on the right,
// granted and revoked in bulk. Users and grants are written through the server's commands, which
// keep each user's database rights in step.
class TfrmUserPrivileges : public ConsoleGridWindow
{
    Q_OBJECT
public:
    explicit TfrmUserPrivileges(QWidget *parent);

    void newUser();
    void editUser();
    void deleteUser();
    void reloadUsers();
    // "授权" (grant) and "取消授权": the checked functions of the chosen user.
    void setGranted(bool grant);

    QTreeWidget *userList() const { return _ListViewUser; }

protected:
    void showEvent(QShowEvent *event) override;
    void beforeLoad() override;

private:
    PrivilegeGrid &grid() const;
    const ConsoleUser *currentUser() const;
    void userChosen();

    QTreeWidget *_ListViewUser;
    QLabel *m_title;
    QList<ConsoleUser> m_users;
    QList<QAction *> m_grantActions;
};
