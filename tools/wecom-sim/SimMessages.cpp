// message/send with its limits and duplicate check, message/recall, and the greeting source.
#include "WeComSimImpl.h"

#include <QJsonArray>

#include <algorithm>

using SimJson::Error;

// Validates the token, JSON, msgtype, agentid and payload in that order, each failure returning
// its own errcode before anything is counted or delivered. It then resolves recipients, applies
// the per-second call rate, and delivers to each member subject to the per-member limits and the
// duplicate check.
QJsonObject WeComSim::Impl::sendMessage(const Request &r)
{
    if (QJsonObject e = checkToken(r); !e.isEmpty())
        return e;
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(r.body, &perr);
    if (perr.error != QJsonParseError::NoError || !doc.isObject())
        return Error(47001, QStringLiteral("data format error"));
    const QJsonObject body = doc.object();
    const QString type = body.value("msgtype").toString();
    static const QStringList kinds {"text", "news", "mpnews", "image", "file"};
    if (!kinds.contains(type))
        return Error(40008, QStringLiteral("invalid message type"));
    // Compared as text, so both the number 1000002 and the string "1000002" match an agentId of
    // 1000002.
    if (body.value("agentid").toVariant().toString() != QString::number(options.agentId))
        return Error(40056, QStringLiteral("invalid agentid"));
    const QJsonObject payload = body.value(type).toObject();
    if (type == QLatin1String("text")) {
        if (payload.value("content").toString().isEmpty())
            return Error(44004, QStringLiteral("empty content"));
    } else if (type == QLatin1String("news") || type == QLatin1String("mpnews")) {
        const QJsonArray articles = payload.value("articles").toArray();
        if (articles.isEmpty())
            return Error(44004, QStringLiteral("empty articles"));
        for (const QJsonValue &a : articles) {
            if (a.toObject().value("title").toString().isEmpty())
                return Error(41016, QStringLiteral("missing title"));
            // Each mpnews article also needs a thumbnail id recorded by media/upload; the lock is
            // held only for that lookup.
            if (type == QLatin1String("mpnews")) {
                std::lock_guard<std::mutex> lock(mutex);
                if (!mediaIds.contains(a.toObject().value("thumb_media_id").toString()))
                    return Error(40007, QStringLiteral("invalid media_id"));
            }
        }
    } else {
        std::lock_guard<std::mutex> lock(mutex);
        if (!mediaIds.contains(payload.value("media_id").toString()))
            return Error(40007, QStringLiteral("invalid media_id"));
    }

    // This first pass only counts valid targets and collects the invalid ones for the reply; an
    // empty touser or toparty adds nothing.
    QStringList invalidUsers, invalidParties;
    int valid = 0;
    const QString touser = body.value("touser").toString();
    const QString toparty = body.value("toparty").toVariant().toString();
    if (touser == QLatin1String("@all")) {
        valid = int(members.size());
    } else {
        for (const QString &u : touser.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            memberIndex.contains(u) ? ++valid : (invalidUsers << u.toLower(), 0); // WeCom answers lower-cased
    }
    // A party is valid when it is a number within 1..departments.size(); its members are not
    // counted here.
    for (const QString &p : toparty.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = p.toInt(&ok);
        (ok && id >= 1 && id <= departments.size()) ? ++valid : (invalidParties << p, 0);
    }
    QJsonObject answer {{"errcode", 0},
                        {"errmsg", "ok"},
                        {"invaliduser", invalidUsers.join(QLatin1Char('|'))},
                        {"invalidparty", invalidParties.join(QLatin1Char('|'))},
                        {"invalidtag", QString()},
                        {"unlicenseduser", QString()},
                        {"msgid", QStringLiteral("sim-msg-%1").arg(++counter)},
                        {"response_code", QString()}};
    // When no user or party is valid, the call fails with 81013, still listing the invalid ones,
    // and the msgid is removed even though the counter has already advanced.
    if (valid == 0) {
        answer["errcode"] = 81013;
        answer["errmsg"] = QStringLiteral("user & party & tag all invalid");
        answer.remove("msgid");
        return answer;
    }
    // Who receives it: named members, members of named departments and their sub-departments.
    QList<int> receivers;
    QSet<int> seen;
    // Adds each member once, keeping the order in which members are first seen.
    auto add = [&](int idx) {
        if (!seen.contains(idx)) {
            seen.insert(idx);
            receivers << idx;
        }
    };
    if (touser == QLatin1String("@all")) {
        for (int i = 0; i < members.size(); ++i)
            add(i);
    } else {
        for (const QString &u : touser.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            if (memberIndex.contains(u))
                add(memberIndex.value(u));
    }
    for (const QString &p : toparty.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // An invalid party parses to 0 or to an unknown id, which has no members or children, so
        // it adds nobody.
        QList<int> deps {p.toInt()};
        for (int i = 0; i < deps.size(); ++i)
            deps += childrenOf.value(deps[i]);
        for (int d : deps)
            for (int idx : membersOfDepartment.value(d))
                add(idx);
    }
    std::lock_guard<std::mutex> lock(mutex);
    const qint64 t = now();
    // Calls beyond the chosen rate are refused; nothing is delivered.
    if (limits.callsPerSecond > 0) {
        // Only calls made in the current second are kept. With a limit of 2, a third call at the
        // same now() is refused, and the next second starts empty.
        sendCalls.removeIf([t](qint64 c) { return c < t; });
        if (sendCalls.size() >= limits.callsPerSecond)
            return Error(45009, QStringLiteral("api freq out of limit"));
        sendCalls << t;
    }
    const bool duplicateCheck = body.value("enable_duplicate_check").toVariant().toInt() == 1;
    // The interval is clamped to 0..4 hours. At 0, no earlier delivery is newer than t, so nothing
    // counts as a duplicate.
    const qint64 interval = qBound(
        qint64(0), qint64(body.value("duplicate_check_interval").toVariant().toLongLong()), qint64(4 * 3600));
    Delivery delivery;
    delivery.msgtype = type;
    delivery.content = payload;
    // Media deliveries carry the uploaded file name, and the duplicate check compares this
    // enriched content.
    if (payload.contains("media_id"))
        delivery.content.insert("file_name", mediaNames.value(payload.value("media_id").toString()));
    delivery.time = t;
    delivery.msgid = answer.value("msgid").toString();
    // The send time per msgid lets recallMessage enforce its 24-hour window.
    sentAt.insert(delivery.msgid, t);
    for (int idx : receivers) {
        const QString &user = members[idx].userId;
        QList<qint64> &times = deliveredAt[user];
        // Counts this member's earlier deliveries newer than secs ago. Only actual deliveries are
        // recorded, so dropped and duplicate sends do not use up the limit.
        const auto inLast = [&](qint64 secs) {
            return std::count_if(times.cbegin(), times.cend(), [&](qint64 x) { return x > t - secs; });
        };
        // As WeCom does: beyond a member's limits the message is accepted and silently dropped.
        if ((limits.perMemberPerMinute > 0 && inLast(60) >= limits.perMemberPerMinute)
            || (limits.perMemberPerHour > 0 && inLast(3600) >= limits.perMemberPerHour)) {
            ++dropped;
            continue;
        }
        // The same content to the same member within the interval is not delivered again.
        if (duplicateCheck) {
            // Looks only at what is still in the inbox, so a recalled message can be sent again
            // without counting as a repeat.
            const QList<Delivery> &box = inboxes.value(user);
            const bool repeat = std::any_of(box.cbegin(), box.cend(), [&](const Delivery &d) {
                return d.msgtype == delivery.msgtype && d.content == delivery.content
                    && d.time > t - interval;
            });
            if (repeat) {
                ++duplicates;
                continue;
            }
        }
        inboxes[user] << delivery;
        times << t;
    }
    return answer;
}

// Checks, in order, that the msgid was issued, is not yet recalled, and is at most 24 hours old by
// the simulator clock. A send whose deliveries were all dropped still has a sentAt entry and can
// be recalled.
QJsonObject WeComSim::Impl::recallMessage(const Request &r)
{
    if (QJsonObject e = checkToken(r); !e.isEmpty())
        return e;
    const QJsonObject body = QJsonDocument::fromJson(r.body).object();
    const QString msgid = body.value("msgid").toString();
    if (msgid.isEmpty())
        return Error(40058, QStringLiteral("msgid is missing"));
    std::lock_guard<std::mutex> lock(mutex);
    if (!sentAt.contains(msgid))
        return Error(WeComSim::kRecallInvalidMsgid, QStringLiteral("invalid msgid"));
    if (recalledIds.contains(msgid))
        return Error(WeComSim::kRecallRecalled, QStringLiteral("message has been recalled"));
    const qint64 t = now();
    // Exactly 24 hours is still allowed; one second more returns kRecallExpired.
    if (t - sentAt.value(msgid) > 24 * 3600)
        return Error(WeComSim::kRecallExpired,
                     QStringLiteral("message sent more than 24 hours ago can not be recalled"));
    // Taken back from every member the call reached.
    recalledIds.insert(msgid);
    // Each removed delivery is logged with its owner and the recall time, for /sim/recalled.
    for (auto it = inboxes.begin(); it != inboxes.end(); ++it)
        it.value().removeIf([&](const Delivery &d) {
            if (d.msgid != msgid)
                return false;
            recalled << Recalled {it.key(), d, t};
            return true;
        });
    return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}};
}

QJsonObject WeComSim::Impl::greetings(const Request &r) const
{
    // A greeting source: four phrases a page ("pn"), three pages, then none; one phrase repeats.
    static const char *const phrases[][2] = {
        {"春节", "新春快乐,万事如意!"},       {"春节", "恭喜发财,红包拿来!"},
        {"生日", "生日快乐,心想事成."},       {"生日", "愿你每一岁都奔走在热爱里."},
        {"中秋", "花好月圆,阖家团圆."},       {"中秋", "但愿人长久,千里共婵娟."},
        {"元旦", "新年新气象,一切顺利!"},     {"春节", "新春快乐,万事如意!"},
        {"端午", "粽叶飘香,端午安康."},       {"教师节", "桃李满天下,节日快乐!"},
        {"国庆", "祝祖国繁荣昌盛,国庆快乐!"}, {"生日", "岁岁平安,生日快乐!"}};
    // A missing pn reads as page 0. Pages 0 to 2 hold four phrases each and page 3 or later is
    // empty, while listNum always says 12.
    const int page = r.query.value(QStringLiteral("pn")).toInt();
    QJsonArray items;
    for (int i = page * 4; i < page * 4 + 4 && i < 12; ++i)
        items << QJsonObject {{"stat0", QString::fromUtf8(phrases[i][0])},
                              {"content", QString::fromUtf8(phrases[i][1])}};
    return QJsonObject {{"status", "0"},
                        {"data", QJsonArray {QJsonObject {{"listNum", 12}, {"disp_data", items}}}}};
}
