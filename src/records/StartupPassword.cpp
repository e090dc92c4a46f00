/*
 * Reads and writes the start-up password held in the first column of the _Login table, storing
 * only values made by PasswordHash. matches accepts an old plain value once and rewrites it as a
 * hash. confirmLogin and confirmNewPassword wrap matches and set with the prompts the dialogs
 * show.
 */
#include "records/StartupPassword.h"

#include "data/Prompt.h"
#include "data/SqlHelpers.h"
#include "link/PasswordHash.h"

#include <QSqlQuery>
#include <QStringList>

StartupPassword::StartupPassword(const QSqlDatabase &db)
    : m_db(db)
{
}

QString StartupPassword::stored() const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    ExecSql(query, QStringLiteral("Select * from _Login"));
    // Only the first column of the first row is read; with no row, the password counts as empty.
    return query.next() ? query.value(0).toString() : QString();
}

QString StartupPassword::hash(const QString &password)
{
    return PasswordHash::Make(password);
}

bool StartupPassword::isHash(const QString &stored)
{
    return PasswordHash::IsHash(stored);
}

bool StartupPassword::verifyHash(const QString &password, const QString &stored)
{
    return PasswordHash::Verify(password, stored);
}
bool StartupPassword::matches(const QString &typed)
{
    const QString value = stored();
    if (value.isEmpty())
        return typed.isEmpty();
    if (isHash(value))
        return verifyHash(typed, value);
    if (typed != value)
        return false;
    // A plain value that matched is replaced by its hash, so the next check goes through
    // verifyHash.
    store(hash(typed));
    return true;
}

void StartupPassword::set(const QString &password)
{
    // An empty password is stored as '' rather than hashed, which keeps isRequired false.
    store(password.isEmpty() ? QString() : hash(password));
}

void StartupPassword::store(const QString &value)
{
    QSqlQuery query(m_db);
    ExecSql(query, QStringLiteral("Update _Login Set Password=?"), {value});
    // The table should always hold its one row; put it back when something removed it.
    if (query.numRowsAffected() == 0)
        ExecSql(query, QStringLiteral("insert into _Login(Password) values(?)"), {value});
}

bool StartupPassword::confirmLogin(const QString &typed, Prompt &prompt)
{
    if (matches(typed))
        return true;
    prompt.error(tr("登录"), tr("密码错误，请重新输入"));
    return false;
}

StartupPassword::SetOutcome StartupPassword::confirmNewPassword(const QString &password,
                                                                const QString &confirmation, Prompt &prompt)
{
    // The two boxes are compared before the empty case, so an empty password needs both boxes
    // empty and then a yes to the question.
    if (password != confirmation) {
        prompt.warning(tr("提示"), tr("新密码与确认密码不一致,请重新设置."));
        return SetOutcome::Mismatch;
    }
    if (password.isEmpty()
        && !prompt.question(tr("提示"), tr("你的密码设置为空，登录将不需要输入密码，是否确定?")))
        return SetOutcome::Declined;
    set(password);
    prompt.information(tr("提示"), tr("完成本地登录密码设置,请确认."));
    return SetOutcome::Saved;
}
