/*
 * Fills the contact tree in the model's build order. beginBuild comes first, then the three group
 * nodes with their contact counts, then one node per contact whose parent key is its group's code.
 * arrange runs last. Groups are added before arrange so that each contact's parent key finds its
 * group.
 */
#include "contacts/WebContactTree.h"

#include "contacts/ContactTreeModel.h"

#include <QCoreApplication>

void LoadWebContacts(ContactTreeModel &model, const QList<WebContact> &contacts)
{
    struct Group
    {
        int code;
        const char *caption;
    };
    static const Group kGroups[] = {{WebContact::Chats, QT_TRANSLATE_NOOP("WebContactTree", "聊天")},
                                    {WebContact::Contacts, QT_TRANSLATE_NOOP("WebContactTree", "联系人")},
                                    {WebContact::Public, QT_TRANSLATE_NOOP("WebContactTree", "公众号")}};
    model.beginBuild();
    // Three more slots for the group nodes.
    model.reserve(int(contacts.size()) + 3);
    for (const Group &g : kGroups) {
        // Counted by scanning every contact once per group, so a group without contacts still
        // shows (0).
        int count = 0;
        for (const WebContact &c : contacts)
            count += c.group == g.code ? 1 : 0;
        ContactNode node;
        node.IsDepartment = 1;
        node.ImageIndex = 1;
        node.NodeKey = QString::number(g.code);
        node.ParentKey = QStringLiteral("-1");
        node.Caption =
            QCoreApplication::translate("WebContactTree", g.caption) + QStringLiteral("(%1)").arg(count);
        node.Name = node.Caption;
        model.addNode(node);
    }
    for (const WebContact &c : contacts) {
        ContactNode node;
        node.ImageIndex = 41;
        // A recent chat is also a contact: the group keeps the two apart.
        node.NodeKey = QString::number(c.group) + QLatin1Char('/') + c.userName;
        // A contact whose group is none of the three has no node with this key and stays at the
        // top level.
        node.ParentKey = QString::number(c.group);
        node.Caption = c.display();
        node.Name = c.display();
        node.Alias = c.remarkName;
        node.WeixinId = c.userName;
        model.addNode(node);
    }
    // false, because the group captions already carry their counts.
    model.arrange(false);
}
