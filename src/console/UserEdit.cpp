/*
 * Loads one users row into fields the editor can change, checks them, and saves through separate
 * remote calls for adding, renaming, setting the password and enabling. The snapshot in
 * m_savedName and m_savedEnabled lets save send only the fields that changed. The password is sent
 * when a user is created, or for an existing user only after it has been changed, and it is
 * cleared once saved.
 */
#include "console/UserEdit.h"

#include "console/RemoteError.h"
#include "console/RemoteHelpers.h"

#include <QRegularExpression>

UserEdit UserEdit::Load(qint64 uniqid)
{
    UserEdit e;
    // An id of zero or less gives an empty editor without running any query.
    if (uniqid <= 0)
        return e;
    const QString id = QString::number(uniqid);
    const std::optional<RemoteDataSet> user =
        remote_query(QStringLiteral("select userid, username, status, createtime from users "
                                    "where uniqid=%1 and isdel=0")
                         .arg(id));
    if (!user || user->rowCount() == 0)
        throw RemoteError(tr("用户不存在或已被删除."));
    e.m_uniqid = uniqid;
    e.userId = user->text(0, 0);
    e.name = e.m_savedName = user->text(0, 1);
    // A status of 0 means enabled; any other value means disabled.
    e.enabled = e.m_savedEnabled = user->integer(0, 2) == 0;
    // A timestamp with a 'T' separator becomes separated by a space and is cut to 19 characters,
    // which drops any fractions or offset.
    e.createTime = user->text(0, 3).replace(QLatin1Char('T'), QLatin1Char(' ')).left(19);
    // Only to show the fields ADMIN keeps as read-only: the server decides by the row.
    e.m_admin = e.userId.compare(QStringLiteral("ADMIN"), Qt::CaseInsensitive) == 0;
    return e;
}

UserEdit::Problem UserEdit::check() const
{
    static const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9_.@-]{1,32}$"));
    if (userId.trimmed().isEmpty())
        return {tr("请输入用户Id."), Field::UserId};
    // The ID format is enforced only for new users; existing IDs are accepted as they are stored.
    if (isNew() && !idForm.match(userId.trimmed()).hasMatch())
        return {tr("用户ID只能由1到32个字母、数字或 _ . @ - 组成."), Field::UserId};
    if (name.trimmed().isEmpty())
        return {tr("请输入用户名."), Field::Name};
    // An edit that leaves both boxes untouched keeps the stored password.
    if (!isNew() && !m_passwordChanged)
        return {};
    if (m_password.isEmpty())
        return {tr("请输入密码."), Field::Password};
    if (m_confirmation.isEmpty())
        return {tr("请输入确认密码."), Field::Confirmation};
    if (m_password != m_confirmation)
        return {tr("请密码与确认密码不一致，请重新输入."), Field::Confirmation};
    return {};
}

void UserEdit::save()
{
    const Problem problem = check();
    if (!problem.text.isEmpty())
        throw RemoteError(problem.text);
    const QString id = userId.trimmed();
    if (isNew()) {
        // A new user's password goes with the add call, so no separate password call is needed.
        m_uniqid = remote_add_user(id, name.trimmed(), m_password);
        m_savedName = name.trimmed();
    } else {
        if (name.trimmed() != m_savedName) {
            remote_rename_user(id, name.trimmed());
            m_savedName = name.trimmed();
        }
        if (m_passwordChanged)
            remote_set_password(id, m_password);
    }
    // Clearing these after a save means a second save does not send the password again.
    m_passwordChanged = false;
    m_password.clear();
    m_confirmation.clear();
    // The enabled flag is sent by itself after the user exists, and only when it differs from the
    // last value saved.
    if (enabled != m_savedEnabled) {
        remote_enable_user(id, enabled);
        m_savedEnabled = enabled;
    }
}
