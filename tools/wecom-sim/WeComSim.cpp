// The simulator's server: a request's way through the scripts, the WeChat web service, the
// picture host and the API's path table; and the public interface tests steer it with.
#include "WeComSimImpl.h"

#include <QCryptographicHash>

#include <chrono>

using SimJson::Error;
using SimJson::Json;

namespace {
using Impl = WeComSim::Impl;
using Request = WeComSim::Request;

// One API path. Calls marked tokenFirst answer a token error before anything else; the others
// check the token themselves, where they need one.
struct ApiCall
{
    // Compared whole with the request's path in route, not as a suffix, so a call to
    // "/cgi-bin/user/list_id" never lands on the "/cgi-bin/user/list" entry.
    const char *path;
    bool tokenFirst;
    // A plain function pointer: the lambdas in kApi capture nothing, so each converts to it.
    // Answers get the raw request too because uploads read its body themselves.
    QJsonObject (*answer)(Impl &sim, const Request &r, const httplib::Request &req);
};

// Searched in order by route, where the first exact path wins. Both user/list and user/simplelist
// answer through userList.
const ApiCall kApi[] = {
    {"/cgi-bin/gettoken", false,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.getToken(r); }},
    {"/cgi-bin/message/send", false,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.sendMessage(r); }},
    {"/cgi-bin/message/recall", false,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.recallMessage(r); }},
    {"/cgi-bin/media/upload", false,
     [](Impl &s, const Request &r, const httplib::Request &q) {
         return s.upload(q, r, Impl::Upload::Media);
     }},
    {"/cgi-bin/media/uploadimg", false,
     [](Impl &s, const Request &r, const httplib::Request &q) {
         return s.upload(q, r, Impl::Upload::Picture);
     }},
    {"/greetings/api", false,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.greetings(r); }},
    {"/ext/uploadimg.aspx", false,
     [](Impl &s, const Request &r, const httplib::Request &q) {
         return s.upload(q, r, Impl::Upload::PictureHost);
     }},
    {"/cgi-bin/agent/list", true,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.agentList(r); }},
    {"/cgi-bin/department/list", true,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.departmentList(r); }},
    {"/cgi-bin/user/list_id", true,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.listIds(r); }},
    {"/cgi-bin/user/list", true,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.userList(r); }},
    {"/cgi-bin/user/simplelist", true,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.userList(r); }},
    {"/cgi-bin/externalcontact/get_follow_user_list", true,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.followUsers(r); }},
    {"/cgi-bin/externalcontact/list", true,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.externalContacts(r); }},
    {"/cgi-bin/externalcontact/get", true,
     [](Impl &s, const Request &r, const httplib::Request &) { return s.externalContact(r); }},
};
} // namespace

// Returns the JSON body and writes *httpStatus only for an unknown path, so the caller must set it
// to 0 first. For example, "/cgi-bin/foo" with a bad token gets the token error and the status
// stays 0; with a good token it gets 404; "/other" gets 404 with no token check.
QJsonObject WeComSim::Impl::route(const Request &r, const httplib::Request &req, int *httpStatus)
{
    for (const ApiCall &call : kApi) {
        if (r.path != QLatin1String(call.path))
            continue;
        if (call.tokenFirst)
            if (QJsonObject e = checkToken(r); !e.isEmpty())
                return e;
        return call.answer(*this, r, req);
    }
    // An unknown WeCom path still answers a bad token as WeCom does, before "not found".
    if (r.path.startsWith(QLatin1String("/cgi-bin/")))
        if (QJsonObject e = checkToken(r); !e.isEmpty())
            return e;
    *httpStatus = 404;
    return {};
}

// Tokens, the clock offset, limits, uploaded media, pictures and the counter are kept across runs;
// only what one run produced is dropped.
void WeComSim::Impl::clearRun()
{
    scripts.clear();
    requests.clear();
    inboxes.clear();
    deliveredAt.clear();
    sentAt.clear();
    recalledIds.clear();
    recalled.clear();
    dropped = duplicates = 0;
    sendCalls.clear();
    // The WeChat fake's state is reset together with the run.
    web.reset();
}

// The order is: /sim/ control calls, then recording and scripts, then the WeChat web paths, the
// picture host, and finally the API table. A script therefore overrides every other answer except
// the control calls.
void WeComSim::Impl::handle(const httplib::Request &req, httplib::Response &res)
{
    Request r;
    r.method = QByteArray::fromStdString(req.method);
    r.path = QString::fromStdString(req.path);
    for (const auto &[k, v] : req.params)
        r.query.insert(QString::fromStdString(k), QString::fromStdString(v));
    for (const auto &[k, v] : req.headers)
        r.headers.insert(QByteArray::fromStdString(k).toLower(), QByteArray::fromStdString(v));
    r.body = QByteArray::fromStdString(req.body);

    // Control calls are not recorded and no script applies to them. WeChatWebSim's control is
    // tried first, then Impl::control.
    if (r.path.startsWith(QLatin1String("/sim/"))) {
        if (!web.control(r, res) && !control(r, res)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
        }
        return;
    }
    Script answer;
    bool scripted = false;
    {
        // The lock covers only recording and taking a script. It is released before any delay, so
        // a slow scripted answer does not hold up other requests or test calls.
        std::lock_guard<std::mutex> lock(mutex);
        requests << r;
        // The first script in the order added wins. It must have calls left, a matching path
        // suffix, and every match pair equal to the query's value.
        for (Scripted &s : scripts) {
            bool matches = s.remaining > 0 && r.path.endsWith(s.suffix);
            for (auto it = s.answer.match.cbegin(); matches && it != s.answer.match.cend(); ++it)
                matches = r.query.value(it.key()) == it.value();
            if (matches) {
                // An exhausted script stays in the list but can no longer match; clearRun removes
                // it.
                --s.remaining;
                // Copied so the answer can still be used after the lock is released.
                answer = s.answer;
                scripted = true;
                break;
            }
        }
    }
    // The delay comes before every other effect of the script, including drop.
    if (scripted && answer.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
    // The client is promised 1024 bytes, but the provider fails at once, so the connection ends
    // with no body.
    if (scripted && answer.drop) {
        // Announce a body and close the connection before sending it.
        res.set_content_provider(1024, "application/json",
                                 [](size_t, size_t, httplib::DataSink &) { return false; });
        return;
    }
    // Cookies are always added, and then the first of these that applies is used: httpStatus,
    // trickled raw body, raw body, errcode. A script with none of them falls through to the normal
    // answer, but its delay and cookies still take effect.
    if (scripted) {
        for (const QByteArray &c : answer.cookies)
            res.headers.emplace("Set-Cookie", c.toStdString());
        if (answer.httpStatus) {
            res.status = answer.httpStatus;
            res.set_content(answer.rawBody.toStdString(), "text/plain");
            return;
        }
        // The provider is called again at each new offset and writes one byte per call. A 10-byte
        // body with trickleMs 100 therefore takes about a second. The body is captured by value so
        // it outlives handle.
        if (!answer.rawBody.isEmpty() && answer.trickleMs > 0) {
            const std::string body = answer.rawBody.toStdString();
            const int pause = answer.trickleMs;
            res.set_content_provider(body.size(), "text/plain; charset=utf-8",
                                     [body, pause](size_t offset, size_t, httplib::DataSink &sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                                         return sink.write(body.data() + offset, 1);
                                     });
            return;
        }
        if (!answer.rawBody.isEmpty()) {
            res.set_content(answer.rawBody.toStdString(), "text/plain; charset=utf-8");
            return;
        }
        // The answer is HTTP 200 with {"errcode":N,"errmsg":"scripted error"}, which is how WeCom
        // reports errors.
        if (answer.errcode) {
            res.set_content(Json(Error(answer.errcode, QStringLiteral("scripted error"))).toStdString(),
                            "application/json; charset=utf-8");
            return;
        }
    }
    if (web.handle(r, res, base()))
        return;
    if (r.path.startsWith(QLatin1String("/pic/"))) {
        servePicture(r, res);
        return;
    }
    int status = 0;
    const QJsonObject body = route(r, req, &status);
    if (status) {
        res.status = status;
        res.set_content("not found", "text/plain");
        return;
    }
    // API answers are always HTTP 200; their errors are carried in errcode.
    res.set_content(Json(body).toStdString(), "application/json; charset=utf-8");
}

WeComSim::WeComSim(const Options &options)
    : d(std::make_unique<Impl>())
{
    d->options = options;
    // The corporation is seeded before any handler is set, so the first request already sees it.
    d->seed();
    auto handler = [this](const httplib::Request &req, httplib::Response &res) { d->handle(req, res); };
    // The pattern ".*" sends every GET and POST through Impl::handle.
    d->server.Get(".*", handler);
    d->server.Post(".*", handler);
    // Control calls without a body (curl -X POST …/sim/reset) send no Content-Length, which the
    // server would refuse before routing; answer them here.
    d->server.set_pre_routing_handler([this](const httplib::Request &req, httplib::Response &res) {
        // Uploads are read raw and their parts parsed here as WeCom accepts them (a part header
        // with "; filelength=N" after the file name, which the library's own parser refuses).
        const std::string type = req.get_header_value("Content-Type");
        // rfind at position 0 is a starts-with test. The body is relabelled as octet-stream so the
        // server keeps it raw. The original type, which holds the boundary, is kept in
        // X-Sim-Multipart for the upload parser.
        if (type.rfind("multipart/form-data", 0) == 0) {
            // The pre-routing handler only gets a const request, so it is cast to change the
            // headers.
            auto &headers = const_cast<httplib::Request &>(req).headers;
            headers.erase("Content-Type");
            headers.emplace("Content-Type", "application/octet-stream");
            headers.emplace("X-Sim-Multipart", type);
        }
        // A POST to /sim/ with neither a length nor chunked encoding carries no body, so it is
        // answered here, before the server's body reading.
        if (req.method == "POST" && req.path.rfind("/sim/", 0) == 0 && !req.has_header("Content-Length")
            && !req.has_header("Transfer-Encoding")) {
            d->handle(req, res);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Turns off Nagle's delay, so single trickled bytes go out as they are written.
    d->server.set_tcp_nodelay(true);
    // Idle keep-alive connections would hold stop() up to this long.
    d->server.set_keep_alive_timeout(1);
}

WeComSim::WeComSim()
    : WeComSim(Options())
{
}

WeComSim::~WeComSim()
{
    stop();
}

bool WeComSim::start()
{
    // While the server thread runs, calling start again does nothing and reports success.
    if (d->thread.joinable())
        return true;
    if (d->options.port)
        d->port = d->server.bind_to_port("127.0.0.1", d->options.port) ? d->options.port : -1;
    else
        d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        return false;
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // Waits until the server is accepting, so requests sent right after start are not refused.
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void WeComSim::stop()
{
    // server.stop makes listen_after_bind return so join can finish. Once joined, the thread is no
    // longer joinable, so a second call (for example from the destructor) does nothing.
    if (d->thread.joinable()) {
        d->server.stop();
        d->thread.join();
    }
}

quint16 WeComSim::port() const
{
    // A failed bind (-1) reads as port 0.
    return quint16(qMax(0, d->port));
}

QString WeComSim::baseUrl() const
{
    return d->base();
}

const WeComSim::Options &WeComSim::options() const
{
    return d->options;
}

const QList<WeComSim::Department> &WeComSim::departments() const
{
    return d->departments;
}

const QList<WeComSim::Member> &WeComSim::members() const
{
    return d->members;
}

QString WeComSim::issueToken()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // mintToken needs the mutex held, which the lock here provides.
    return d->mintToken();
}

void WeComSim::expireTokens()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->expireAllTokens();
}

void WeComSim::reset()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->clearRun();
}

WeChatWebSim &WeComSim::wechat()
{
    return d->web;
}

QList<WeComSim::Recalled> WeComSim::recalled() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // A copy is returned, taken under the lock, so the server thread cannot change it while the
    // caller reads it.
    return d->recalled;
}

QList<WeComSim::Delivery> WeComSim::inbox(const QString &userId) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // An unknown userId gives an empty list.
    return d->inboxes.value(userId);
}

int WeComSim::dropped() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->dropped;
}

int WeComSim::duplicates() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->duplicates;
}

void WeComSim::setLimits(const Limits &limits)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->limits = limits;
}

void WeComSim::advanceClock(int seconds)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // A negative value moves the clock back. now() uses this offset for token expiry, delivery
    // times and the limits.
    d->clockOffset += seconds;
}

void WeComSim::script(const QString &pathSuffix, const Script &answer, int times)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Appended at the end, so earlier scripts for the same suffix are used up first. A times of 0
    // or less never matches.
    d->scripts << Impl::Scripted {pathSuffix, answer, times};
}

void WeComSim::failNext(const QString &pathSuffix, int errcode, int times)
{
    Script s;
    // Only errcode is set, so the answer is HTTP 200 with the scripted error JSON.
    s.errcode = errcode;
    script(pathSuffix, s, times);
}

QList<WeComSim::Request> WeComSim::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

QList<WeComSim::Request> WeComSim::requestsTo(const QString &pathSuffix) const
{
    QList<Request> out;
    // Filters one snapshot taken from requests(), so the lock is taken only once.
    for (const Request &r : requests())
        if (r.path.endsWith(pathSuffix))
            out << r;
    return out;
}

void WeComSim::clearRequests()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->requests.clear();
}

QString WeComSim::pictureUrl(const QByteArray &bytes) const
{
    // The name is the 32-character MD5 hex of the bytes, so identical bytes always give the same
    // URL. The URL uses the current port, so it is only meaningful after start.
    return d->base() + "/pic/"
        + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()) + ".jpg";
}
