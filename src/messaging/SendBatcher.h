#pragma once

#include "messaging/MessageContent.h"
#include "messaging/RecipientListModel.h"
#include "wecom/MessageSend.h"

#include <functional>

// Who a recipient is, or why it cannot be sent to.
struct ResolvedTarget
{
    bool ok = false;
    QString error;
    SendTarget target;
};

// Recipients that share one copy go out in one call: up to 1,000 members and 100 departments,
// members and departments together.
class SendBatcher
{
public:
    using Resolver = std::function<ResolvedTarget(const RecipientItem &)>;
    using Eligible = std::function<bool(const RecipientItem &)>;

    struct Group
    {
        QList<RecipientItem> items; // the top first
        QList<SendTarget> targets; // theirs, in the same order; empty for a single recipient
    };

    static constexpr int kMaxMembers = 1000;
    static constexpr int kMaxParties = 100;

    // Whether every recipient gets the same copy of this message: no name keyword, and a kind
    // whose copy does not depend on the recipient (a hosted or tracked news link does).
    static bool copiesAlike(const MessageFields &m, const MessageTemplates &t);
    // top and the eligible recipients after it in the list, each resolved.
    static Group group(const RecipientItem &top, const RecipientListModel &pending, const Eligible &eligible,
                       const Resolver &resolve);
    // One target naming every member and every department of a group.
    static SendTarget combined(const QList<SendTarget> &targets);
};
