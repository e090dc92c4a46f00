#include "records/StartupPassword.h"

#include "data/Prompt.h"
#include "data/SqlHelpers.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>

namespace {
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 100000;
constexpr int kKeyLength = 32;

QByteArray Derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyLength);
}

bool ConstantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

StartupPassword::StartupPassword(const QSqlDatabase &db)
    : m_db(db)
{
}

QString StartupPassword::stored() const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    ExecSql(query, QStringLiteral("Select * from _Login"));
    return query.next() ? query.value(0).toString() : QString();
}

QString StartupPassword::hash(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    return QStringList {kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                        QString::fromLatin1(Derive(password, salt, kIterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool StartupPassword::isHash(const QString &stored)
{
    return stored.startsWith(kScheme + QLatin1Char('$')) && stored.count(QLatin1Char('$')) == 3;
}

bool StartupPassword::verifyHash(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    return ConstantTimeEqual(Derive(password, salt, iterations), key);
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
    store(hash(typed));
    return true;
}

void StartupPassword::set(const QString &password)
{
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
    prompt.error(QStringLiteral("登录"), QStringLiteral("密码错误，请重新输入"));
    return false;
}

StartupPassword::SetOutcome StartupPassword::confirmNewPassword(const QString &password,
                                                                const QString &confirmation, Prompt &prompt)
{
    if (password != confirmation) {
        prompt.warning(QStringLiteral("提示"), QStringLiteral("新密码与确认密码不一致,请重新设置."));
        return SetOutcome::Mismatch;
    }
    if (password.isEmpty()
        && !prompt.question(QStringLiteral("提示"),
                            QStringLiteral("你的密码设置为空，登录将不需要输入密码，是否确定?")))
        return SetOutcome::Declined;
    set(password);
    prompt.information(QStringLiteral("提示"), QStringLiteral("完成本地登录密码设置,请确认."));
    return SetOutcome::Saved;
}
