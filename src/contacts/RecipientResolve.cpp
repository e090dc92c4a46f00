#include "contacts/RecipientResolve.h"

#include "contacts/ContactTreeModel.h"

#include <QSet>

ResolvedRecipient ResolveRecipient(const ContactTreeModel &tree, const QString &name, const QString &fxUserId)
{
    ResolvedRecipient r;
    const QList<int> nodes = fxUserId.isEmpty() ? tree.nodesWithCaption(name) : tree.nodesWithKey(fxUserId);
    QSet<QString> keys;
    for (int n : nodes)
        keys.insert(tree.node(n).NodeKey);
    if (keys.size() > 1) {
        r.ambiguous = true;
        r.error = QCoreApplication::translate("RecipientResolve",
                                              "[ERR00].企业微信通讯簿中有多个同名的成员或部门(%1)，"
                                              "无法确定收信人，请从通讯录添加或改用帐号.")
                      .arg(name);
        return r;
    }
    if (nodes.isEmpty() || tree.node(nodes.first()).Name.isEmpty()) {
        r.error =
            QCoreApplication::translate("RecipientResolve", "[ERR00].企业微信通讯簿中找不到成员或部门(%1)")
                .arg(fxUserId.isEmpty() ? name : name + QLatin1Char('/') + fxUserId);
        return r;
    }
    r.node = nodes.first();
    return r;
}
