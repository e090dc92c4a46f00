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
    // A new user (uniqid 0) or the row's user.
    static UserEdit Load(qint64 uniqid);

    static QString PasswordPlaceholder() { return QStringLiteral("********"); }

    bool isNew() const { return m_uniqid == 0; }
    bool isAdmin() const { return m_admin; }
    QString userId;
    QString name;
    bool enabled = true;
    QString createTime;

    // What was typed into the password box and its confirmation.
    void setPassword(const QString &password, const QString &confirmation)
    {
        m_password = password;
        m_confirmation = confirmation;
        m_passwordChanged = true;
    }
    void setPassword(const QString &password) { setPassword(password, password); }
    bool passwordChanged() const { return m_passwordChanged; }

    enum class Field { None, UserId, Name, Password, Confirmation };
    struct Problem
    {
        QString text; // "" when the fields may be saved
        Field field = Field::None;
    };
    // The dialog's checks, in their order.
    Problem check() const;
    // Sends what changed; RemoteError on a refusal. A new user is added with its password first.
    void save();

private:
    qint64 m_uniqid = 0;
    bool m_admin = false;
    QString m_password;
    QString m_confirmation;
    bool m_passwordChanged = false;
    QString m_savedName;
    bool m_savedEnabled = true;
};
