/*
 * Turns a typed or imported text into at most one member. MemberIndex::Load fills the index with
 * the undeleted members of one corp in the local directory. add files each member under its
 * lower-cased id, its id and its trimmed name. match looks the trimmed text up in the name and id
 * maps, then MatchMember applies the rule. RefusalText turns a refused match into the message
 * shown for it.
 */
#include "contacts/MemberMatch.h"

#include "data/SqlHelpers.h"

#include <QSqlQuery>

MemberMatch MatchMember(const QStringList &namedUserIds, const QString &idOwner)
{
    MemberMatch m;
    // Several members share the name. The id owner, when it is not already one of them, joins the
    // candidates so every possible member is listed: names {a,b} with id owner c give a, b, c,
    // while owner a gives a, b.
    if (namedUserIds.size() > 1) {
        m.refusal = MatchRefusal::SharedName;
        m.candidates = namedUserIds;
        if (!idOwner.isEmpty() && !m.candidates.contains(idOwner))
            m.candidates << idOwner;
        return m;
    }
    // The named member comes first and the id owner second, the order RefusalText prints them in.
    if (namedUserIds.size() == 1 && !idOwner.isEmpty() && namedUserIds.first() != idOwner) {
        m.refusal = MatchRefusal::NameAndId;
        m.candidates = {namedUserIds.first(), idOwner};
        return m;
    }
    // The name's only member wins, or failing that the id owner. A name and an id that both point
    // to the same member is accepted, and both empty leaves NoMember.
    m.userId = namedUserIds.isEmpty() ? idOwner : namedUserIds.first();
    m.refusal = m.userId.isEmpty() ? MatchRefusal::NoMember : MatchRefusal::None;
    return m;
}

QString RefusalText(const MemberMatch &m, const QString &text)
{
    switch (m.refusal) {
    case MatchRefusal::SharedName:
        // The count may include the id owner added to the candidates above.
        return MemberIndex::tr("同名: %1位成员名为\"%2\" (%3)")
            .arg(m.candidates.size())
            .arg(text.trimmed(), m.candidates.join(QStringLiteral(", ")));
    case MatchRefusal::NameAndId:
        return MemberIndex::tr("同名: \"%1\"是成员 %2 的名称, 又是成员 %3 的帐号")
            .arg(text.trimmed(), m.candidates.value(0), m.candidates.value(1));
    case MatchRefusal::NoMember:
        if (text.trimmed().isEmpty())
            return MemberIndex::tr("没有收信人名称");
        return MemberIndex::tr("通讯录中没有名称或帐号为\"%1\"的成员").arg(text.trimmed());
    case MatchRefusal::None:
        break;
    }
    return {};
}

MemberIndex MemberIndex::Load(const QSqlDatabase &db, const QString &corpId)
{
    MemberIndex index;
    // With an empty corp id nothing loads, so match gives NoMember for every text.
    if (corpId.isEmpty())
        return index;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    ExecSql(q, QStringLiteral("select userid,name from wx_userlist where isdel=0 and corpid=?"), {corpId});
    while (q.next())
        index.add(q.value(0).toString(), q.value(1).toString());
    return index;
}

void MemberIndex::add(const QString &userId, const QString &name)
{
    // The first row for an id, compared without case, wins. A later duplicate adds neither its
    // name nor a name entry.
    if (userId.isEmpty() || m_byId.contains(userId.toLower()))
        return;
    m_byId.insert(userId.toLower(), userId);
    m_names.insert(userId, name);
    const QString key = name.trimmed();
    // A member with a blank name can only be matched by id.
    if (!key.isEmpty())
        m_byName[key] << userId;
}

MemberMatch MemberIndex::match(const QString &text) const
{
    const QString t = text.trimmed();
    // A default MemberMatch is NoMember with no candidates, which RefusalText reports as the
    // missing-name message.
    if (t.isEmpty())
        return {};
    return MatchMember(m_byName.value(t), m_byId.value(t.toLower()));
}

QString MemberIndex::nameOf(const QString &userId) const
{
    return m_names.value(userId);
}
