#include "contacts/RecipientResolve.h"

#include "contacts/ContactTreeModel.h"
#include "contacts/MemberMatch.h"

namespace {

QStringList DistinctKeys(const ContactTreeModel &tree, const QList<int> &nodes)
{
    QStringList keys;
    for (int n : nodes)
        if (!keys.contains(tree.node(n).NodeKey))
            keys << tree.node(n).NodeKey;
    return keys;
}

// The texts of this file, gathered by lupdate under the context "RecipientResolve".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RecipientResolve)
};

} // namespace

ResolvedRecipient ResolveRecipient(const ContactTreeModel &tree, const QString &name, const QString &fxUserId)
{
    ResolvedRecipient r;
    QStringList keys;
    if (!fxUserId.isEmpty()) {
        keys = DistinctKeys(tree, tree.nodesWithKey(fxUserId));
    } else {
        // A name is turned into a member or department by the one rule; a text that is neither a
        // name nor a user id may still be a caption of another display mode.
        const MemberMatch m = MatchMember(DistinctKeys(tree, tree.nodesWithName(name)),
                                          DistinctKeys(tree, tree.nodesWithUserId(name)).value(0));
        if (m.refusal == MatchRefusal::NameAndId) {
            r.ambiguous = true;
            r.error = Texts::tr("[ERR00].(%1)既是企业微信通讯簿中成员或部门(%2)的名称，又是成员(%3)的帐号，"
                                "无法确定收信人，请从通讯录添加或改用帐号.")
                          .arg(name, m.candidates.value(0), m.candidates.value(1));
            return r;
        }
        if (m.refusal == MatchRefusal::SharedName)
            keys = m.candidates;
        else if (!m.userId.isEmpty())
            keys = {m.userId};
        else
            for (int n : tree.nodesWithCaption(name))
                if (tree.caption(n).trimmed() == name.trimmed() && !keys.contains(tree.node(n).NodeKey))
                    keys << tree.node(n).NodeKey;
    }
    if (keys.size() > 1) {
        r.ambiguous = true;
        r.error = Texts::tr("[ERR00].企业微信通讯簿中有多个同名的成员或部门(%1)"
                            "，无法确定收信人，请从通讯录添加或改用帐号.")
                      .arg(name);
        return r;
    }
    const QList<int> nodes = keys.isEmpty() ? QList<int>() : tree.nodesWithKey(keys.first());
    if (nodes.isEmpty() || tree.node(nodes.first()).Name.isEmpty()) {
        r.error = Texts::tr("[ERR00].企业微信通讯簿中找不到成员或部门(%1)")
                      .arg(fxUserId.isEmpty() ? name : name + QLatin1Char('/') + fxUserId);
        return r;
    }
    r.node = nodes.first();
    return r;
}
