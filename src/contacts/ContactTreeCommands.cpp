/*
 * Copies the contact tree into local tables and keeps the tree's local flags.
 * StoreMember2Temp_SendSMS and CopyTreeToAddressBook both walk treeOrder(), so rows are written in
 * the tree's depth-first order. Names come from tree.caption, so the first root can carry its
 * member count. Each copy runs inside InTransaction. The remaining functions read whether the
 * local directory holds members of a corporation, and read or set the offline switch through the
 * settings table.
 */
#include "contacts/ContactTreeCommands.h"

#include "contacts/ContactTreeModel.h"
#include "data/SqlError.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "link/TextError.h"

#include <QSqlQuery>

QString StoreMember2Temp_SendSMS(const ContactTreeModel &tree, OperatingMode mode)
{
    const QSqlDatabase db = TADOMain::connection();
    try {
        // The table is created if needed, emptied and refilled in one transaction. A TextError
        // thrown inside is returned as its text instead of propagating.
        InTransaction(db, [&] {
            ExecSql(db, QStringLiteral("create table if not exists Temp_SendSMS(Name nvarchar(200))"));
            ExecSql(db, QStringLiteral("delete from Temp_SendSMS"));
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into Temp_SendSMS(Name) values (?)"));
            const QList<int> &order = tree.treeOrder();
            for (int i = 0; i < order.size(); ++i) {
                const int n = order[i];
                const ContactNode &r = tree.node(n);
                QString name;
                // In personal WeChat mode departments (image 1) are skipped and every other node
                // is written by caption. Otherwise only a department in first position is skipped,
                // and other departments get the "${DEPT}" prefix. Example: order [root dept, dept
                // A, member B] gives "${DEPT}A" and "B".
                if (mode == OperatingMode::PersonalWeChat) {
                    if (r.ImageIndex == 1)
                        continue;
                    name = tree.caption(n);
                } else {
                    if (i == 0 && r.IsDepartment)
                        continue;
                    name = r.IsDepartment ? QStringLiteral("${DEPT}") + tree.caption(n) : tree.caption(n);
                }
                q.addBindValue(name);
                if (!q.exec())
                    throw SqlError(SqlErrorText(q));
            }
        });
    } catch (const TextError &e) {
        return e.text();
    }
    return QString();
}

int CopyTreeToAddressBook(const ContactTreeModel &tree, OperatingMode mode)
{
    const QSqlDatabase db = TADOMain::connection();
    int count = 0;
    InTransaction(db, [&] {
        QSqlQuery q(db);
        if (mode == OperatingMode::PersonalWeChat)
            q.prepare(QStringLiteral(
                "insert into AddressBook(Name,AliasName,StateProvince,City) values (?,?,?,?)"));
        else
            q.prepare(
                QStringLiteral("insert into AddressBook(Name,AliasName,Gender,EmailAddress,DepartMent,Tel) "
                               "values (?,?,?,?,?,?)"));
        const int display = tree.displayMode();
        for (int n : tree.treeOrder()) {
            const ContactNode &r = tree.node(n);
            // Skips departments (image 1) and the loading placeholder (negative image), so only
            // member nodes are written and counted.
            if (r.ImageIndex == 1 || r.ImageIndex < 0)
                continue;
            QVariantList values;
            if (mode == OperatingMode::PersonalWeChat) {
                values = {tree.caption(n), r.Alias, QString(), QString()};
            } else {
                // The name column follows the display mode as MemberCaption does, except that mode
                // 4 takes tree.caption. The alias is the user id in modes 0 and 4 and the name
                // otherwise. Example: mode 2, user id "zs", name "Zhang" gives Name "zsZhang" and
                // AliasName "Zhang".
                const QString text = display == 1 ? r.UserId
                    : display == 2                ? r.UserId + r.Name
                    : display == 3                ? r.Mobile
                    : display == 4                ? tree.caption(n)
                                                  : r.Name;
                const QString alias = display == 0 || display == 4 ? r.UserId : r.Name;
                // The parent's caption fills the department column; a member at the top of the
                // tree gets an empty department.
                const int p = tree.parentOf(n);
                // The address column keeps the mobile: the address book's address is where it sends.
                values = {text, alias, r.Gender, r.Mobile, p >= 0 ? tree.caption(p) : QString(), r.Email};
            }
            for (const QVariant &v : values)
                q.addBindValue(BindableValue(v));
            if (!q.exec())
                throw SqlError(SqlErrorText(q));
            // A failed insert throws out of this function, so a count is returned only when every
            // insert succeeded.
            ++count;
        }
    });
    return count;
}

bool LocalDirectoryHasMembers(const QString &corpId)
{
    // An empty corporation id answers false without a query; otherwise one matching row makes the
    // scalar valid.
    return !corpId.isEmpty()
        && QueryScalar(TADOMain::connection(),
                       QStringLiteral("select 1 from wx_userlist where corpid=? limit 1"), {corpId})
               .isValid();
}

bool ContactTreeOffline()
{
    QSqlQuery q(TADOMain::connection());
    return GetFlagParameter(q, SettingNo::ContactTreeOffline);
}

void SetContactTreeOffline(bool offline)
{
    QSqlQuery q(TADOMain::connection());
    SetParameter(q, SettingNo::ContactTreeOffline, offline ? QStringLiteral("1") : QStringLiteral("0"));
}
