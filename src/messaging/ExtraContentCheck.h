#pragma once

#include "messaging/MessageContent.h"
#include "messaging/RecipientListModel.h"

#include <QList>
#include <QString>

// Whether a recipient's extra content reaches its copy of the message: through "{附加消息内容}" or
// one of the content's own keys in a text, or as the picture or the attachments of the kinds that
// take it from there.
bool ExtraContentUsed(const MessageFields &m, const MessageTemplates &t, const QString &extra);

// The checked pending recipients a send would take (an unknown outcome is left out) whose extra
// content the message never uses.
int UnusedExtraCount(const MessageFields &m, const MessageTemplates &t, const QList<RecipientItem> &pending);

// "N 位收信人的附加内容不会被发送", with what to do about it.
QString UnusedExtraText(int count);
