#pragma once

#include <QCoreApplication>

#include <QSqlDatabase>
#include <QString>

class Prompt;

// The local start-up password in the one-row table _Login. Only a salted PBKDF2 hash is stored;
// a plain value left by an older database is accepted once and then replaced by its hash.
class StartupPassword
{
    Q_DECLARE_TR_FUNCTIONS(StartupPassword)
public:
    explicit StartupPassword(const QSqlDatabase &db);

    // The stored value: "" means no password is asked for.
    QString stored() const;
    bool isRequired() const { return !stored().isEmpty(); }

    // Exact, case-sensitive comparison with what was set.
    bool matches(const QString &typed);
    // Sets the password; "" removes the start-up check.
    void set(const QString &password);

    // The start-up check's confirm: false (after the error message) when the password is wrong.
    bool confirmLogin(const QString &typed, Prompt &prompt);

    enum class SetOutcome { Saved, Mismatch, Declined };
    // The setting dialog's confirm: Mismatch asks for the second box again, Declined for the first.
    SetOutcome confirmNewPassword(const QString &password, const QString &confirmation, Prompt &prompt);

    static QString hash(const QString &password);
    static bool isHash(const QString &stored);
    static bool verifyHash(const QString &password, const QString &stored);

private:
    void store(const QString &value);

    QSqlDatabase m_db;
};
