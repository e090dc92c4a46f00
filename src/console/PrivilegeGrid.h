#pragma once

#include "console/GridSource.h"

#include <QCoreApplication>
#include <QList>

// One console user as the privilege window's user list shows it.
struct ConsoleUser
{
    qint64 uniqid = 0;
    QString userId;
    QString name;
    bool enabled = true;
    QString createTime;
    bool isAdmin() const { return userId.compare(QStringLiteral("ADMIN"), Qt::CaseInsensitive) == 0; }
};

// "权限列表" of the privilege window: every console function with whether the chosen user holds it.
// A row's id is the function's number, so the checked rows are the functions to grant or revoke.
// A new user has no rows of his own yet: the functions are listed all the same, not granted.
class PrivilegeGrid : public GridSource
{
    Q_DECLARE_TR_FUNCTIONS(PrivilegeGrid)
public:
    enum Column { Code, Caption, Granted, ColumnCount };

    // The users of the console, oldest first; link errors are thrown.
    static QList<ConsoleUser> users();

    void setUser(qint64 uniqid) { m_user = uniqid; }
    qint64 user() const { return m_user; }

    QString table() const override;
    QString baseCondition() const override { return QStringLiteral("1=1"); }
    int treeCode() const override { return 0; }
    QString kindColumn() const override { return QString(); }
    QString orderKey() const override { return QStringLiteral("orderid, nm"); }
    QString subject() const override { return tr("功能"); }
    QList<GridColumn> columns() const override;
    QList<GridSearchField> searchFields() const override { return {}; }
    GridRow mapRow(const RemoteDataSet &ds, int row) const override;

private:
    qint64 m_user = -1; // none chosen
};
