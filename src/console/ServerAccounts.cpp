/*
 * Keeps the saved server connections in the local table _account through Qt SQL. It reads them
 * into ServerAccount values, checks and saves a connection's fields, records a login's device
 * token and the pinned certificate fingerprint, and remembers which connection was used last. The
 * password column is only ever written as ''. A caller checks with check() before save();
 * storeLogin, setDeviceToken and setTlsPin then update single columns of a row that save()
 * created.
 */
#include "console/ServerAccounts.h"

#include "data/Settings.h"
#include "data/SqlHelpers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Columns are read by name. A column missing from the record gives an empty value, so its flag
// reads as false and its text as ''.
ServerAccount FromRecord(const QSqlRecord &r)
{
    ServerAccount a;
    a.uniqid = r.value(QStringLiteral("Uniqid")).toLongLong();
    a.name = r.value(QStringLiteral("name")).toString();
    a.addr = r.value(QStringLiteral("addr")).toString();
    a.userName = r.value(QStringLiteral("username")).toString();
    a.saveLogin = r.value(QStringLiteral("issavepwd")).toInt() != 0;
    a.deviceToken = r.value(QStringLiteral("devicetoken")).toString();
    a.plainLink = r.value(QStringLiteral("plainlink")).toInt() != 0;
    a.tlsPin = r.value(QStringLiteral("tlspin")).toString();
    return a;
}
} // namespace

ServerAccounts::ServerAccounts(const QSqlDatabase &db)
    : m_db(db)
{
}

QList<ServerAccount> ServerAccounts::accounts() const
{
    QSqlQuery q(m_db);
    ExecSql(q, QStringLiteral("select * from _account order by Uniqid"));
    QList<ServerAccount> out;
    while (q.next())
        out << FromRecord(q.record());
    return out;
}

// No matching row gives a default ServerAccount, whose uniqid of 0 marks it as not found.
ServerAccount ServerAccounts::find(qint64 uniqid) const
{
    QSqlQuery q(m_db);
    ExecSql(q, QStringLiteral("select * from _account where Uniqid=?"), {uniqid});
    return q.next() ? FromRecord(q.record()) : ServerAccount();
}

ServerAccount ServerAccounts::findByName(const QString &name) const
{
    QSqlQuery q(m_db);
    // If more than one row has the name, the one with the lowest Uniqid wins.
    ExecSql(q, QStringLiteral("select * from _account where name=? order by Uniqid limit 1"), {name});
    return q.next() ? FromRecord(q.record()) : ServerAccount();
}

QString ServerAccounts::check(const QString &name, const QString &addr, const QString &userName,
                              qint64 uniqid, Field *field) const
{
    // Checks run in this order and stop at the first failure, which sets both the message and the
    // field to focus; a value counts as blank when it is empty after trimming. The duplicate check
    // excludes the row's own uniqid, so saving a row under its unchanged name passes, and a new
    // row (uniqid 0) is compared with all rows.
    Field f = Field::None;
    QString text;
    if (name.trimmed().isEmpty()) {
        f = Field::Name;
        text = tr("请输入连接名.");
    } else if (addr.trimmed().isEmpty()) {
        f = Field::Addr;
        text = tr("请输入连接地址.");
    } else if (userName.trimmed().isEmpty()) {
        f = Field::UserName;
        text = tr("请输入用户名.");
    } else if (QueryScalar(m_db, QStringLiteral("select count(*) from _Account where name=? and Uniqid<>?"),
                           {name, uniqid})
                   .toInt()
               != 0) {
        f = Field::Name;
        text = tr("连接名:") + QLatin1Char('"') + name + QLatin1Char('"') + tr(" 已存在,请重新输入.");
    }
    if (field)
        *field = f;
    return text;
}

qint64 ServerAccounts::save(const ServerAccount &a)
{
    QSqlQuery q(m_db);
    // A new row starts with no password, device token or TLS pin; the token comes later from
    // storeLogin and the pin from setTlsPin.
    if (a.uniqid == 0) {
        ExecSql(
            q,
            QStringLiteral("Insert Into _Account(name,addr,UserName,Password,issavepwd,devicetoken,plainlink,"
                           "tlspin) values (?,?,?,'',?,'',?,'')"),
            {a.name, a.addr, a.userName, a.saveLogin ? 1 : 0, a.plainLink ? 1 : 0});
        return q.lastInsertId().toLongLong();
    }
    // A changed address or user makes a saved login meaningless: it goes with them.
    const ServerAccount before = find(a.uniqid);
    // The token survives only while the login stays saved and the address is exactly the same; the
    // user name may differ in case only. "Admin" changed to "admin" keeps the token, while a new
    // address drops it.
    const bool keep =
        a.saveLogin && before.addr == a.addr && before.userName.compare(a.userName, Qt::CaseInsensitive) == 0;
    // plainlink and tlspin are not in this update, so an existing row keeps its stored values for
    // them.
    ExecSql(
        q,
        QStringLiteral("update _account set name=?,addr=?,UserName=?,Password='',issavepwd=?,devicetoken=? "
                       "where Uniqid=?"),
        {a.name, a.addr, a.userName, a.saveLogin ? 1 : 0, keep ? before.deviceToken : QString(), a.uniqid});
    return a.uniqid;
}

void ServerAccounts::remove(const QList<qint64> &uniqids)
{
    // All deletes run inside one InTransaction call; an empty list deletes nothing.
    InTransaction(m_db, [&] {
        for (qint64 id : uniqids)
            ExecSql(m_db, QStringLiteral("Delete From _Account where Uniqid=?"), {id});
    });
}

void ServerAccounts::storeLogin(qint64 uniqid, const QString &userId, bool save, const QString &deviceToken)
{
    // When the login is not saved the token is written as '', so hasSavedLogin turns false for
    // that row.
    ExecSql(
        m_db,
        QStringLiteral("update _account set username=?,issavepwd=?,Password='',devicetoken=? where Uniqid=?"),
        {userId, save ? 1 : 0, save ? deviceToken : QString(), uniqid});
}

void ServerAccounts::setDeviceToken(qint64 uniqid, const QString &deviceToken)
{
    ExecSql(m_db, QStringLiteral("update _account set devicetoken=? where Uniqid=?"), {deviceToken, uniqid});
}

void ServerAccounts::setTlsPin(qint64 uniqid, const QString &pin)
{
    ExecSql(m_db, QStringLiteral("update _account set tlspin=? where Uniqid=?"), {pin, uniqid});
}

int ServerAccounts::lastUsed() const
{
    QSqlQuery q(m_db);
    bool ok = false;
    // A setting that is missing or not a number reads as -1.
    const int v = GetParameter(q, SettingNo::LastServerAccount).toInt(&ok);
    return ok ? v : -1;
}

void ServerAccounts::setLastUsed(qint64 uniqid)
{
    QSqlQuery q(m_db);
    SetParameter(q, SettingNo::LastServerAccount, QString::number(uniqid));
}

void ServerAccounts::ParseAddress(const QString &addr, QString *host, quint16 *port)
{
    const QString a = addr.trimmed();
    // Splits at the first colon: "host:9000" gives host and 9000, while "host", "host:abc",
    // "host:0" and "host:70000" all get 8181.
    const qsizetype colon = a.indexOf(QLatin1Char(':'));
    *host = colon < 0 ? a : a.left(colon);
    bool ok = false;
    const uint p = colon < 0 ? 0 : a.mid(colon + 1).toUInt(&ok);
    *port = ok && p > 0 && p < 65536 ? quint16(p) : quint16(8181);
}
