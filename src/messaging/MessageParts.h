#pragma once

#include "messaging/MessageContent.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// One call of a recipient's message: a text (or one part of a split text), the news or mpnews
// article, or a picture or file.
struct MessagePart
{
    enum class Kind { Text, News, MPNews, Media, RenderedPicture };
    Kind kind = Kind::Text;
    QString text; // Text: what is sent
    QString path; // Media: the file
    QString media; // Media and RenderedPicture: "image" or "file"
};

// The calls one recipient's copy takes, in order. A message goes out part by part and stops at
// the first part that does not arrive; the key names this exact list, so that a recipient sent
// again gets only the parts it did not get, and only while the message is the same.
struct MessageParts
{
    Q_DECLARE_TR_FUNCTIONS(MessageParts)
public:
    QList<MessagePart> parts;
    QString error; // a picture or file that is missing: nothing of the message is sent
    QString key;

    static MessageParts of(const MessageFields &m, const MessageTemplates &copy, const QString &extra,
                           bool split, int splitLength);
    // "第2-3部分(共3部分)" for parts [from, to) of count.
    static QString rangeText(int from, int to, int count);
};
