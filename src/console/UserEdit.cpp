#include "console/UserEdit.h"

#include "console/RemoteError.h"
#include "console/RemoteHelpers.h"

#include <QRegularExpression>

QList<QPair<int, QString>> UserEdit::Functions()
{
    const std::optional<RemoteDataSet> ds = remote_query(
        QStringLiteral("select nm, caption from _mainmenu where codeid=5 and isdel=0 order by orderid, nm"));
    QList<QPair<int, QString>> list;
    if (ds)
        for (int r = 0; r < ds->rowCount(); ++r)
            list << qMakePair(int(ds->integer(r, 0)), ds->text(r, 1));
    return list;
}

UserEdit UserEdit::Load(qint64 uniqid)
{
    UserEdit e;
    if (uniqid <= 0)
        return e;
    const QString id = QString::number(uniqid);
    const std::optional<RemoteDataSet> user =
        remote_query(QStringLiteral("select userid, username, status from users "
                                    "where uniqid=%1 and isdel=0")
                         .arg(id));
    if (!user || user->rowCount() == 0)
        throw RemoteError(tr("用户不存在或已被删除."));
    e.m_uniqid = uniqid;
    e.userId = user->text(0, 0);
    e.name = e.m_savedName = user->text(0, 1);
    e.enabled = e.m_savedEnabled = user->integer(0, 2) == 0;
    // Only to show the fields ADMIN keeps as read-only: the server decides by the row.
    e.m_admin = e.userId.compare(QStringLiteral("ADMIN"), Qt::CaseInsensitive) == 0;
    const std::optional<RemoteDataSet> held = remote_query(
        QStringLiteral("select nm from userprivileges where uusers=%1 and enable=1 and isdel=0").arg(id));
    if (held)
        for (int r = 0; r < held->rowCount(); ++r)
            e.functions.insert(int(held->integer(r, 0)));
    e.m_savedFunctions = e.functions;
    return e;
}

QString UserEdit::check() const
{
    static const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9_.@-]{1,32}$"));
    if (isNew() && !idForm.match(userId.trimmed()).hasMatch())
        return tr("用户ID只能由1到32个字母、数字或 _ . @ - 组成.");
    if (name.trimmed().isEmpty())
        return tr("请输入用户名称.");
    if (isNew() && (!m_passwordChanged || m_password.isEmpty()))
        return tr("请输入新用户的密码.");
    if (!isNew() && m_passwordChanged && m_password.isEmpty())
        return tr("密码不能为空.");
    return QString();
}

void UserEdit::save()
{
    const QString problem = check();
    if (!problem.isEmpty())
        throw RemoteError(problem);
    const QString id = userId.trimmed();
    if (isNew()) {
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
    m_passwordChanged = false;
    m_password.clear();
    const QSet<int> added = functions - m_savedFunctions;
    const QSet<int> removed = m_savedFunctions - functions;
    if (!added.isEmpty())
        remote_set_privileges(id, added.values(), true);
    if (!removed.isEmpty())
        remote_set_privileges(id, removed.values(), false);
    m_savedFunctions = functions;
    if (enabled != m_savedEnabled) {
        remote_enable_user(id, enabled);
        m_savedEnabled = enabled;
    }
}
