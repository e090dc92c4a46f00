/*
 * Decides whether one composed copy can serve every recipient of a message. When it can, it
 * gathers the top pending recipient with later eligible ones into a group, and combined joins the
 * group's targets into one user list and one department list. group walks the pending model once,
 * capping members at kMaxMembers and departments at kMaxParties.
 */
#include "messaging/SendBatcher.h"

#include "messaging/Keywords.h"

bool SendBatcher::copiesAlike(const MessageFields &m, const MessageTemplates &t)
{
    // A name keyword in any template field makes each copy differ.
    if ((t.content + t.title + t.description + t.author + t.sourceUrl).contains(Keywords::RecipientName))
        return false;
    switch (MessageKind(m.msgType)) {
    case MessageKind::Text:
    case MessageKind::MPNews:
        return true;
    case MessageKind::Image:
        return m.imageType == 1;
    case MessageKind::News:
        // A news link containing "appkey=" or "?id=" rules batching out.
        return !t.url.contains(QLatin1String("appkey=")) && !t.url.contains(QLatin1String("?id="));
    default:
        return false;
    }
}

SendBatcher::Group SendBatcher::group(const RecipientItem &top, const RecipientListModel &pending,
                                      const Eligible &eligible, const Resolver &resolve)
{
    Group g;
    g.items << top;
    // With no resolver, or an ineligible top, the group is the top alone with no targets.
    if (!resolve || !eligible(top))
        return g;
    const ResolvedTarget first = resolve(top);
    if (!first.ok)
        return g;
    g.targets << first.target;
    int members = first.target.userId.isEmpty() ? 0 : 1;
    int parties = first.target.partyId.isEmpty() ? 0 : 1;
    // The scan stops at 1000 members. A department found after 100 are taken is skipped, but the
    // scan goes on looking for members.
    for (int row = 0; row < pending.rowCount() && members < kMaxMembers; ++row) {
        const RecipientItem &i = pending.item(row);
        if (i.id == top.id || !eligible(i))
            continue;
        const ResolvedTarget r = resolve(i);
        if (!r.ok)
            continue;
        const bool party = !r.target.partyId.isEmpty();
        if (party && parties >= kMaxParties)
            continue;
        g.items << i;
        g.targets << r.target;
        party ? ++parties : ++members;
    }
    // When nobody joined, the targets are cleared so the lone recipient is resolved as an
    // unbatched one.
    if (g.items.size() == 1)
        g.targets.clear();
    return g;
}

SendTarget SendBatcher::combined(const QList<SendTarget> &targets)
{
    QStringList users, parties;
    for (const SendTarget &t : targets) {
        if (!t.userId.isEmpty())
            users << t.userId;
        if (!t.partyId.isEmpty())
            parties << t.partyId;
    }
    SendTarget to;
    // Ids are joined with '|'. A target carrying both a user id and a party id adds to both lists.
    to.userId = users.join(QLatin1Char('|'));
    to.partyId = parties.join(QLatin1Char('|'));
    return to;
}
