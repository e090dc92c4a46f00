#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Why a text stands for nobody.
enum class MatchRefusal {
    None,
    NoMember, // neither a member's name nor a member's user id
    SharedName, // the name of several members
    NameAndId, // the name of one member and the user id of another
};

// Who a typed or imported text stands for.
struct MemberMatch
{
    QString userId; // as the directory spells it; empty when refused
    MatchRefusal refusal = MatchRefusal::NoMember;
    QStringList candidates; // the user ids the text could stand for, when it is refused for several
};

// The one rule that turns a text into a member, from what the directory knows of it: the members
// whose name is exactly the trimmed text, and the member whose user id it is (compared without
// case). A name of one member and nobody's id is that member; an id and nobody's name is its
// member; anything else is nobody.
MemberMatch MatchMember(const QStringList &namedUserIds, const QString &idOwner);

// The reason of a refusal as the guides and the command line print it.
QString RefusalText(const MemberMatch &m, const QString &text);

// The members of one directory, indexed for MatchMember.
class MemberIndex
{
    Q_DECLARE_TR_FUNCTIONS(MemberIndex)
public:
    // The members of corpId in the local directory (none for an empty corpId).
    static MemberIndex Load(const QSqlDatabase &db, const QString &corpId);

    void add(const QString &userId, const QString &name);
    bool isEmpty() const { return m_byId.isEmpty(); }
    MemberMatch match(const QString &text) const;
    // The user id as the directory spells it, found without case; empty when no member has it.
    QString userId(const QString &anyCase) const { return m_byId.value(anyCase.trimmed().toLower()); }
    // The member's name; empty for a user id the index does not hold.
    QString nameOf(const QString &userId) const;
    // The members carrying this exact name.
    QStringList withName(const QString &name) const { return m_byName.value(name.trimmed()); }

private:
    QHash<QString, QString> m_byId; // lower-cased user id -> user id
    QHash<QString, QString> m_names; // user id -> name
    QHash<QString, QStringList> m_byName; // trimmed name -> user ids
};
