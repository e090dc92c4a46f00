// The /sim/ calls: scripted answers, recorded requests, inboxes, limits, the clock and reset.
#include "WeComSimImpl.h"

#include <QJsonArray>

using SimJson::Error;

namespace {
using Impl = WeComSim::Impl;
using Request = WeComSim::Request;
// A control call's answer; `in` is its JSON body (empty for a GET).
using Control = QJsonDocument (*)(Impl &sim, const Request &r, const QJsonObject &in, httplib::Response &res);

// The success envelope used by most control calls; Limits and Clock build their own so they can
// add counters or the time.
QJsonDocument Ok()
{
    return QJsonDocument(QJsonObject {{"errcode", 0}, {"errmsg", "ok"}});
}

// Reads one scripted answer from the body. Absent numbers become 0 and an absent drop becomes
// false. Match values are turned into strings, so {"match": {"agentid": 5}} stores "5". The entry
// is queued with its path and a use count taken from times, or 1 when times is absent.
QJsonDocument Script(Impl &sim, const Request &, const QJsonObject &in, httplib::Response &res)
{
    WeComSim::Script sc;
    sc.errcode = in.value("errcode").toInt();
    sc.httpStatus = in.value("http_status").toInt();
    sc.rawBody = in.value("raw_body").toString().toUtf8();
    sc.delayMs = in.value("delay_ms").toInt();
    sc.drop = in.value("drop").toBool();
    sc.trickleMs = in.value("trickle_ms").toInt();
    const QJsonObject match = in.value("match").toObject();
    for (auto it = match.begin(); it != match.end(); ++it)
        sc.match.insert(it.key(), it.value().toVariant().toString());
    const QString path = in.value("path").toString();
    // The path is checked only after the body is read; without it nothing is queued and the reply
    // is HTTP 400 with errcode 40058.
    if (path.isEmpty()) {
        res.status = 400;
        return QJsonDocument(Error(40058, QStringLiteral("path is missing")));
    }
    std::lock_guard<std::mutex> lock(sim.mutex);
    sim.scripts << Impl::Scripted {path, sc, in.contains("times") ? in.value("times").toInt() : 1};
    return Ok();
}

// Takes the simulator's mutex itself because expireAllTokens does not lock.
QJsonDocument ExpireTokens(Impl &sim, const Request &, const QJsonObject &, httplib::Response &)
{
    std::lock_guard<std::mutex> lock(sim.mutex);
    sim.expireAllTokens();
    return Ok();
}

// Lists recorded requests in recording order, narrowed to one exact path when the path query is
// given. Each body comes back as UTF-8 text and each query as a JSON object.
QJsonDocument Requests(Impl &sim, const Request &r, const QJsonObject &, httplib::Response &)
{
    const QString only = r.query.value("path");
    QJsonArray list;
    std::lock_guard<std::mutex> lock(sim.mutex);
    for (const Request &q : std::as_const(sim.requests)) {
        if (!only.isEmpty() && q.path != only)
            continue;
        QJsonObject query;
        for (auto it = q.query.cbegin(); it != q.query.cend(); ++it)
            query.insert(it.key(), it.value());
        list << QJsonObject {{"method", QString::fromLatin1(q.method)},
                             {"path", q.path},
                             {"query", query},
                             {"body", QString::fromUtf8(q.body)}};
    }
    return QJsonDocument(list);
}

// An unknown or absent userid yields an empty list. Text deliveries are flattened so that content
// is the text itself; other types return the whole payload object.
QJsonDocument Inbox(Impl &sim, const Request &r, const QJsonObject &, httplib::Response &)
{
    QJsonArray list;
    std::lock_guard<std::mutex> lock(sim.mutex);
    for (const WeComSim::Delivery &dl : sim.inboxes.value(r.query.value("userid"))) {
        QJsonObject o {{"msgtype", dl.msgtype}, {"time", dl.time}, {"msgid", dl.msgid}};
        if (dl.msgtype == QLatin1String("text"))
            o.insert("content", dl.content.value("content"));
        else
            o.insert("content", dl.content);
        list << o;
    }
    return QJsonDocument(list);
}

// Lists every recalled delivery, or only one member's when userid is given, with the time it was
// taken back.
QJsonDocument Recalled(Impl &sim, const Request &r, const QJsonObject &, httplib::Response &)
{
    const QString only = r.query.value("userid");
    QJsonArray list;
    std::lock_guard<std::mutex> lock(sim.mutex);
    for (const WeComSim::Recalled &rc : std::as_const(sim.recalled)) {
        if (!only.isEmpty() && rc.userId != only)
            continue;
        list << QJsonObject {{"userid", rc.userId},
                             {"msgid", rc.delivery.msgid},
                             {"msgtype", rc.delivery.msgtype},
                             {"time", rc.delivery.time},
                             {"recalled_at", rc.recalledAt}};
    }
    return QJsonDocument(list);
}

// All three limits are replaced on each call, so a field left out becomes 0, which sendMessage
// treats as no limit. The answer also reports how many deliveries have so far been dropped by the
// limits or skipped as duplicates.
QJsonDocument Limits(Impl &sim, const Request &, const QJsonObject &in, httplib::Response &)
{
    std::lock_guard<std::mutex> lock(sim.mutex);
    sim.limits.perMemberPerMinute = in.value("per_member_per_minute").toInt();
    sim.limits.perMemberPerHour = in.value("per_member_per_hour").toInt();
    sim.limits.callsPerSecond = in.value("calls_per_second").toInt();
    return QJsonDocument(QJsonObject {
        {"errcode", 0}, {"errmsg", "ok"}, {"dropped", sim.dropped}, {"duplicates", sim.duplicates}});
}

QJsonDocument Clock(Impl &sim, const Request &, const QJsonObject &in, httplib::Response &)
{
    std::lock_guard<std::mutex> lock(sim.mutex);
    // advance_seconds is added to the offset, so calls accumulate and a negative value subtracts;
    // the reply shows now() after the change.
    sim.clockOffset += in.value("advance_seconds").toInteger();
    return QJsonDocument(QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"now", sim.now()}});
}

QJsonDocument Reset(Impl &sim, const Request &, const QJsonObject &, httplib::Response &)
{
    std::lock_guard<std::mutex> lock(sim.mutex);
    sim.clearRun();
    return Ok();
}

// One row of the dispatch table: the HTTP method and exact path it answers, and the function that
// builds the reply.
struct ControlCall
{
    const char *method;
    const char *path;
    Control answer;
};

const ControlCall kControls[] = {
    {"POST", "/sim/script", Script},    {"POST", "/sim/expire-tokens", ExpireTokens},
    {"GET", "/sim/requests", Requests}, {"GET", "/sim/inbox", Inbox},
    {"GET", "/sim/recalled", Recalled}, {"POST", "/sim/limits", Limits},
    {"POST", "/sim/clock", Clock},      {"POST", "/sim/reset", Reset},
};
} // namespace

// Finds the row whose method and path both match. A body that is empty or not a JSON object
// reaches the handler as an empty object. The handler's result is sent as compact JSON, keeping
// any status it set, such as Script's 400. Returns false when no row matches, so the request can
// be routed elsewhere.
bool WeComSim::Impl::control(const Request &r, httplib::Response &res)
{
    for (const ControlCall &c : kControls) {
        if (r.method != c.method || r.path != QLatin1String(c.path))
            continue;
        const QJsonObject in = QJsonDocument::fromJson(r.body).object();
        const QJsonDocument out = c.answer(*this, r, in, res);
        res.set_content(out.toJson(QJsonDocument::Compact).toStdString(), "application/json; charset=utf-8");
        return true;
    }
    return false;
}
