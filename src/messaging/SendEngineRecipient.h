#pragma once

#include "messaging/SendEngine.h"

// One recipient's (or one batch's) message in progress.
struct SendEngine::Recipient
{
    RecipientItem item; // the first of a batch
    QList<RecipientItem> batch; // every recipient of one call (one for a single send)
    QList<SendTarget> targets; // theirs, in the same order (empty for a single send)
    SendTarget to; // who the calls name
    QSet<QString> invalid; // lower-cased user ids and "party:" ids WeCom refused in a batch
    QString invalidReason;
    int backoff = 0; // 45009/45033 answers in a row
    QString key; // the trimmed name
    QString extra;
    MessageTemplates copy;
    MessageParts parts;
    int part = 0; // the part going out
    int firstPart = 0; // the first part of this run (the ones before reached it earlier)
    QString earlierWhen;
    QString lastResult;
    QString pictureAddress; // news
    QString coverMediaId; // mpnews
    QString link;
    QString linkGuid;
    QStringList sentPaths; // image and file messages, last sent first
    QString sentAt; // when its request left: the journal's time and the history's
    QStringList msgids; // what WeCom answered for each part delivered in this run
    bool marked = false; // its in-flight mark is committed
    bool wentOut = false; // a part of it was handed to the network
};
