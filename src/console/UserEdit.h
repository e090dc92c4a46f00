#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

// One console user as the user window edits it, and its save through the server's commands (the
// console's SQL only reads users). The password field starts with a placeholder: only an edit of
// it (the changed flag, not its text) sets a new password.
class UserEdit
{
    Q_DECLARE_TR_FUNCTIONS(UserEdit)
public:
    // The console functions a user may hold: code and caption, in menu order.
    static QList<QPair<int, QString>> Functions();
    // A new user (uniqid 0) or the row's user with the functions it holds.
    static UserEdit Load(qint64 uniqid);

    static QString PasswordPlaceholder() { return QStringLiteral("********"); }

    bool isNew() const { return m_uniqid == 0; }
    bool isAdmin() const { return m_admin; }
    QString userId;
    QString name;
    bool enabled = true;
    QSet<int> functions;

    void setPassword(const QString &password)
    {
        m_password = password;
        m_passwordChanged = true;
    }
    bool passwordChanged() const { return m_passwordChanged; }

    // "" when the fields may be saved, else what is wrong.
    QString check() const;
    // Sends what changed; RemoteError on a refusal. A new user is added with its password first.
    void save();

private:
    qint64 m_uniqid = 0;
    bool m_admin = false;
    QString m_password;
    bool m_passwordChanged = false;
    QString m_savedName;
    bool m_savedEnabled = true;
    QSet<int> m_savedFunctions;
};
