#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// A saved connection of the local table _account. The password column is never used: a saved
// login is a device token the server issued (and can revoke), not a password.
struct ServerAccount
{
    qint64 uniqid = 0;
    QString name;
    QString addr;
    QString userName;
    bool saveLogin = false;
    QString deviceToken;
    bool plainLink = false; // the server speaks the link without TLS (LinkTls=0)
    QString tlsPin; // the server certificate's fingerprint, pinned at the first connection
    bool hasSavedLogin() const { return saveLogin && !deviceToken.isEmpty(); }
};

class ServerAccounts
{
    Q_DECLARE_TR_FUNCTIONS(ServerAccounts)
public:
    explicit ServerAccounts(const QSqlDatabase &db);

    QList<ServerAccount> accounts() const;
    ServerAccount find(qint64 uniqid) const; // uniqid 0 when none
    ServerAccount findByName(const QString &name) const;

    enum class Field { None, Name, Addr, UserName };
    // The refusal of a connection's fields ("" when they may be saved); uniqid 0 for a new row.
    QString check(const QString &name, const QString &addr, const QString &userName, qint64 uniqid,
                  Field *field = nullptr) const;
    // Inserts (uniqid 0) or updates the row; answers its uniqid.
    qint64 save(const ServerAccount &account);
    void remove(const QList<qint64> &uniqids);
    // After a login: the user id, whether the login is saved, and the device token that saves it.
    void storeLogin(qint64 uniqid, const QString &userId, bool save, const QString &deviceToken);
    void setDeviceToken(qint64 uniqid, const QString &deviceToken);
    void setTlsPin(qint64 uniqid, const QString &pin);

    // Setting 999: the connection used last (-1 when none).
    int lastUsed() const;
    void setLastUsed(qint64 uniqid);

    // "host[:port]": the port after the first ":", 8181 when missing or not a number.
    static void ParseAddress(const QString &addr, QString *host, quint16 *port);

private:
    QSqlDatabase m_db;
};
