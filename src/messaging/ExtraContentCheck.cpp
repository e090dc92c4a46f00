/*
 * Decides whether a recipient's extra content appears anywhere in its message. It counts the
 * checked pending recipients for which it does not, and words the warning for that count.
 */
#include "messaging/ExtraContentCheck.h"

#include "messaging/Keywords.h"

#include <QCoreApplication>

bool ExtraContentUsed(const MessageFields &m, const MessageTemplates &t, const QString &extra)
{
    // Blank extra content counts as used, because there is nothing to lose.
    if (extra.trimmed().isEmpty())
        return true;
    // A picture drawn from the text shows it; guide pictures and files are its paths.
    if (m.msgType == int(MessageKind::File)
        || (m.msgType == int(MessageKind::Image) && (m.imageType == 0 || m.imageType == 2)))
        return true;
    // A keyword list drops "{附加消息内容}": its own keys carry it.
    const QStringList keys = extra.contains(Keywords::ListSeparator) ? CustomKeywords(extra)
                                                                     : QStringList {Keywords::ExtraContent};
    // Only these five templates are searched; url is left out because ComposeCopy never fills
    // keywords into it.
    for (const QString *text : {&t.content, &t.title, &t.description, &t.author, &t.sourceUrl})
        for (const QString &key : keys)
            if (text->contains(key))
                return true;
    return false;
}

int UnusedExtraCount(const MessageFields &m, const MessageTemplates &t, const QList<RecipientItem> &pending)
{
    int count = 0;
    // Unchecked recipients and those with status 3 are not counted.
    for (const RecipientItem &i : pending)
        if (i.checked && i.status != 3 && !ExtraContentUsed(m, t, i.extraRaw))
            ++count;
    return count;
}

QString UnusedExtraText(int count)
{
    return QCoreApplication::translate("ExtraContentCheck",
                                       "%1 位收信人的附加内容不会被发送: 消息中没有{附加消息内容}"
                                       "(或附加内容中的关键字).")
        .arg(count);
}
