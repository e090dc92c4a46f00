#include "WeComSim.h"

#include "WeChatWebSim.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

const char *const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                 "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗",
                                 "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹"};
const char *const kGiven[] = {"伟", "芳", "娜",   "秀英", "敏",   "静", "丽", "强", "磊",   "军",
                              "洋", "勇", "艳",   "杰",   "娟",   "涛", "明", "超", "秀兰", "霞",
                              "平", "刚", "桂英", "华",   "玉兰", "萍", "鑫", "红", "建华", "文",
                              "斌", "宇", "浩",   "凯",   "婷",   "雪", "琳", "晨", "欣",   "悦"};
const char *const kDepartments[] = {"研发中心", "市场部", "财务部",     "人力资源部", "行政部",
                                    "销售部",   "客服部", "采购部",     "法务部",     "生产部",
                                    "质量部",   "物流部", "信息技术部", "品牌部",     "运营部"};

constexpr int kSurnameCount = int(sizeof(kSurnames) / sizeof(kSurnames[0]));
constexpr int kGivenCount = int(sizeof(kGiven) / sizeof(kGiven[0]));
constexpr int kDepartmentNames = int(sizeof(kDepartments) / sizeof(kDepartments[0]));

QByteArray Json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QJsonObject Error(int code, const QString &msg)
{
    return QJsonObject {{"errcode", code}, {"errmsg", msg}};
}

qint64 MediaLimit(const QString &type)
{
    if (type == QLatin1String("image") || type == QLatin1String("video"))
        return 10 * 1024 * 1024;
    if (type == QLatin1String("voice"))
        return 2 * 1024 * 1024;
    return 20 * 1024 * 1024;
}

} // namespace

struct WeComSim::Impl
{
    Options options;
    QList<Department> departments;
    QList<Member> members;
    QHash<int, QList<int>> membersOfDepartment; // department id -> member indexes
    QHash<QString, int> memberIndex; // userid -> index
    QHash<int, QList<int>> childrenOf;

    httplib::Server server;
    WeChatWebSim web; // the WeChat web service, on the same port
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    QList<Request> requests;
    struct Scripted
    {
        QString suffix;
        Script answer;
        int remaining;
    };
    QList<Scripted> scripts;
    QHash<QString, qint64> tokens; // token -> time issued (sim clock)
    QString currentToken; // what gettoken hands out while it is valid
    QHash<QString, QList<Delivery>> inboxes;
    QHash<QString, qint64> sentAt; // msgid -> sim time of its send
    QSet<QString> recalledIds;
    QList<Recalled> recalled;
    QHash<QString, QList<qint64>> deliveredAt; // userid -> sim times, for the limits
    QList<qint64> sendCalls; // sim times of message/send calls
    int dropped = 0; // deliveries dropped by the per-member limits
    int duplicates = 0; // deliveries left out by the duplicate check
    Limits limits;
    QSet<QString> mediaIds;
    QHash<QString, QString> mediaNames; // media_id -> the uploaded file's name
    QHash<QString, QByteArray> pictures;
    qint64 clockOffset = 0;
    std::atomic<int> counter {0};

    qint64 now() const { return QDateTime::currentSecsSinceEpoch() + clockOffset; }

    void seed();
    void handle(const httplib::Request &req, httplib::Response &res);
    QJsonObject route(const Request &r, const httplib::Request &req, int *httpStatus);
    QJsonObject checkToken(const Request &r) const;
    QJsonObject memberJson(const Member &m) const;
    QJsonObject sendMessage(const Request &r);
    QJsonObject recallMessage(const Request &r);
    QString mintToken(); // caller holds the mutex
    bool tokenValid(const QString &token) const; // caller holds the mutex
    QJsonObject listIds(const Request &r) const;
    bool control(const Request &r, httplib::Response &res);
    QJsonObject greetings(const Request &r) const;
    enum class Upload { Media, Picture, PictureHost };
    QJsonObject upload(const httplib::Request &req, const Request &r, Upload kind);
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
};

void WeComSim::Impl::seed()
{
    const int d = qMax(1, options.departments);
    for (int id = 1; id <= d; ++id) {
        Department dep;
        dep.id = id;
        if (id == 1) {
            dep.name = QStringLiteral("总公司");
        } else {
            const int k = id - 2;
            dep.name = QString::fromUtf8(kDepartments[k % kDepartmentNames]);
            if (k >= kDepartmentNames)
                dep.name += QString::number(k / kDepartmentNames + 1);
        }
        // A binary tree: four departments already nest three levels deep.
        dep.parentId = id == 1 ? 0 : id / 2;
        dep.order = 100000000 - id * 1000;
        departments << dep;
        if (dep.parentId)
            childrenOf[dep.parentId] << id;
    }
    for (int k = 1; k <= options.members; ++k) {
        Member m;
        m.userId = QStringLiteral("user%1").arg(k, 5, 10, QLatin1Char('0'));
        const int n = k == 2 ? 1 : k; // the first two members share a name
        m.name = QString::fromUtf8(kSurnames[(n - 1) % kSurnameCount])
            + QString::fromUtf8(kGiven[((n - 1) / kSurnameCount + n * 7) % kGivenCount]);
        m.departments << ((k - 1) % d) + 1;
        if (k == 1 && d >= 2)
            m.departments << 2; // one member in two departments
        m.gender = k % 2 ? 1 : 2;
        m.mobile = QStringLiteral("138%1").arg(k, 8, 10, QLatin1Char('0'));
        m.position = k == 1 ? QStringLiteral("总经理") : QStringLiteral("职员");
        if (options.members >= 6 && k == options.members)
            m.status = 4;
        else if (options.members >= 6 && k == options.members - 1)
            m.status = 2;
        memberIndex.insert(m.userId, int(members.size()));
        for (int dep : m.departments)
            membersOfDepartment[dep] << int(members.size());
        members << m;
    }
}

QJsonObject WeComSim::Impl::checkToken(const Request &r) const
{
    const QString token = r.query.value(QStringLiteral("access_token"));
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = tokens.constFind(token);
    if (token.isEmpty() || it == tokens.cend())
        return Error(40014, QStringLiteral("invalid access_token"));
    if (now() - it.value() >= options.tokenLifetime)
        return Error(42001, QStringLiteral("access_token expired"));
    return {};
}

QString WeComSim::Impl::mintToken()
{
    const QString token = QStringLiteral("simtoken-%1-%2").arg(++counter).arg(now());
    tokens.insert(token, now());
    return token;
}

bool WeComSim::Impl::tokenValid(const QString &token) const
{
    const auto it = tokens.constFind(token);
    return !token.isEmpty() && it != tokens.cend() && now() - it.value() < options.tokenLifetime;
}

QJsonObject WeComSim::Impl::listIds(const Request &r) const
{
    const QJsonObject body = QJsonDocument::fromJson(r.body).object();
    bool ok = false;
    qsizetype start = body.value("cursor").toString().toLongLong(&ok);
    if (!ok)
        start = 0;
    const int limit = body.contains("limit") ? body.value("limit").toInt() : 1000;
    if (limit < 1 || limit > 10000)
        return Error(40058, QStringLiteral("invalid limit"));
    QJsonArray list;
    qsizetype i = start;
    for (; i < members.size() && list.size() < limit; ++i)
        for (int d : members[i].departments)
            list << QJsonObject {{"userid", members[i].userId}, {"department", d}};
    return QJsonObject {{"errcode", 0},
                        {"errmsg", "ok"},
                        {"next_cursor", i < members.size() ? QString::number(i) : QString()},
                        {"dept_user", list}};
}

QJsonObject WeComSim::Impl::memberJson(const Member &m) const
{
    QJsonArray deps;
    for (int d : m.departments)
        deps << d;
    if (options.omitPrivateFields)
        return QJsonObject {{"userid", m.userId}, {"name", m.name},
                            {"department", deps}, {"position", m.position},
                            {"status", m.status}, {"enable", m.status == 2 ? 0 : 1}};
    return QJsonObject {{"userid", m.userId},
                        {"name", m.name},
                        {"department", deps},
                        {"position", m.position},
                        {"mobile", m.mobile},
                        {"gender", QString::number(m.gender)},
                        {"email", m.userId + QStringLiteral("@example.com")},
                        {"weixinid", QString()},
                        {"avatar", base() + QStringLiteral("/avatar/") + m.userId + QStringLiteral(".png")},
                        {"status", m.status},
                        {"alias", QString()},
                        {"enable", m.status == 2 ? 0 : 1},
                        {"extattr", QJsonObject {{"attrs", QJsonArray()}}}};
}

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
    if (valid == 0) {
        answer["errcode"] = 81013;
        answer["errmsg"] = QStringLiteral("user & party & tag all invalid");
        answer.remove("msgid");
        return answer;
    }
    // Who receives it: named members, members of named departments and their sub-departments.
    QList<int> receivers;
    QSet<int> seen;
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
        sendCalls.removeIf([t](qint64 c) { return c < t; });
        if (sendCalls.size() >= limits.callsPerSecond)
            return Error(45009, QStringLiteral("api freq out of limit"));
        sendCalls << t;
    }
    const bool duplicateCheck = body.value("enable_duplicate_check").toVariant().toInt() == 1;
    const qint64 interval = qBound(
        qint64(0), qint64(body.value("duplicate_check_interval").toVariant().toLongLong()), qint64(4 * 3600));
    Delivery delivery;
    delivery.msgtype = type;
    delivery.content = payload;
    if (payload.contains("media_id"))
        delivery.content.insert("file_name", mediaNames.value(payload.value("media_id").toString()));
    delivery.time = t;
    delivery.msgid = answer.value("msgid").toString();
    sentAt.insert(delivery.msgid, t);
    for (int idx : receivers) {
        const QString &user = members[idx].userId;
        QList<qint64> &times = deliveredAt[user];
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
    if (t - sentAt.value(msgid) > 24 * 3600)
        return Error(WeComSim::kRecallExpired,
                     QStringLiteral("message sent more than 24 hours ago can not be recalled"));
    // Taken back from every member the call reached.
    recalledIds.insert(msgid);
    for (auto it = inboxes.begin(); it != inboxes.end(); ++it)
        it.value().removeIf([&](const Delivery &d) {
            if (d.msgid != msgid)
                return false;
            recalled << Recalled {it.key(), d, t};
            return true;
        });
    return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}};
}

namespace {
// The "media" part of an upload's multipart body, read raw (see the pre-routing handler).
bool MediaPart(const httplib::Request &req, QByteArray &bytes, QString &fileName)
{
    const QByteArray type = QByteArray::fromStdString(req.get_header_value("X-Sim-Multipart"));
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return false;
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray body = QByteArray::fromStdString(req.body);
    const QByteArray delimiter = "--" + boundary;
    for (qsizetype start = body.indexOf(delimiter); start >= 0;) {
        const qsizetype headersAt = start + delimiter.size() + 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersAt);
        if (headersEnd < 0)
            return false;
        const QByteArray headers = body.mid(headersAt, headersEnd - headersAt);
        const qsizetype next = body.indexOf("\r\n" + delimiter, headersEnd + 4);
        if (next < 0)
            return false;
        if (headers.contains("name=\"media\"")) {
            bytes = body.mid(headersEnd + 4, next - headersEnd - 4);
            const qsizetype f = headers.indexOf("filename=\"");
            if (f >= 0)
                fileName = QString::fromUtf8(headers.mid(f + 10, headers.indexOf('"', f + 10) - f - 10));
            return true;
        }
        start = next + 2;
    }
    return false;
}
} // namespace

QJsonObject WeComSim::Impl::upload(const httplib::Request &req, const Request &r, Upload kind)
{
    if (kind != Upload::PictureHost) {
        if (QJsonObject e = checkToken(r); !e.isEmpty())
            return e;
    }
    const QString type =
        kind == Upload::Media ? r.query.value(QStringLiteral("type")) : QStringLiteral("image");
    if (!QStringList {"image", "voice", "video", "file"}.contains(type))
        return Error(40004, QStringLiteral("invalid media type"));
    QByteArray bytes;
    QString fileName;
    if (!MediaPart(req, bytes, fileName) || bytes.isEmpty())
        return Error(44001, QStringLiteral("empty media data"));
    const qint64 size = bytes.size();
    // WeCom's limits: media/uploadimg takes pictures up to 2 MB.
    const qint64 limit = kind == Upload::Media ? MediaLimit(type) : 2 * 1024 * 1024;
    if (size <= 5 || size > limit)
        return Error(40006, QStringLiteral("invalid file size"));
    if (kind != Upload::Media) {
        const QString name =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
        std::lock_guard<std::mutex> lock(mutex);
        pictures.insert(name, bytes);
        return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"url", base() + "/pic/" + name + ".jpg"}};
    }
    const QString id = QStringLiteral("3sim%1_%2").arg(type).arg(++counter);
    std::lock_guard<std::mutex> lock(mutex);
    mediaIds.insert(id);
    mediaNames.insert(id, fileName);
    return QJsonObject {{"errcode", 0},
                        {"errmsg", ""},
                        {"type", type},
                        {"media_id", id},
                        {"created_at", QString::number(now())}};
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
    const int page = r.query.value(QStringLiteral("pn")).toInt();
    QJsonArray items;
    for (int i = page * 4; i < page * 4 + 4 && i < 12; ++i)
        items << QJsonObject {{"stat0", QString::fromUtf8(phrases[i][0])},
                              {"content", QString::fromUtf8(phrases[i][1])}};
    return QJsonObject {{"status", "0"},
                        {"data", QJsonArray {QJsonObject {{"listNum", 12}, {"disp_data", items}}}}};
}

QJsonObject WeComSim::Impl::route(const Request &r, const httplib::Request &req, int *httpStatus)
{
    const QString &path = r.path;
    if (path == QLatin1String("/cgi-bin/gettoken")) {
        if (r.query.value("corpid") != options.corpId)
            return Error(40013, QStringLiteral("invalid corpid"));
        if (r.query.value("corpsecret") != options.secret)
            return Error(40001, QStringLiteral("invalid credential"));
        std::lock_guard<std::mutex> lock(mutex);
        // As WeCom does: the same token while it is valid, with the seconds it has left.
        if (!tokenValid(currentToken))
            currentToken = mintToken();
        const qint64 left = options.tokenLifetime - (now() - tokens.value(currentToken));
        return QJsonObject {
            {"errcode", 0}, {"errmsg", "ok"}, {"access_token", currentToken}, {"expires_in", left}};
    }
    if (path == QLatin1String("/cgi-bin/message/send"))
        return sendMessage(r);
    if (path == QLatin1String("/cgi-bin/message/recall"))
        return recallMessage(r);
    if (path == QLatin1String("/cgi-bin/media/upload"))
        return upload(req, r, Upload::Media);
    if (path == QLatin1String("/cgi-bin/media/uploadimg"))
        return upload(req, r, Upload::Picture);
    if (path == QLatin1String("/greetings/api"))
        return greetings(r);
    if (path == QLatin1String("/ext/uploadimg.aspx"))
        return upload(req, r, Upload::PictureHost);
    if (!path.startsWith(QLatin1String("/cgi-bin/"))) {
        *httpStatus = 404;
        return {};
    }
    if (QJsonObject e = checkToken(r); !e.isEmpty())
        return e;

    if (path == QLatin1String("/cgi-bin/agent/list")) {
        QJsonArray list;
        list << QJsonObject {{"agentid", options.agentId},
                             {"name", QStringLiteral("企业通知")},
                             {"square_logo_url", base() + "/logo/1.png"},
                             {"round_logo_url", base() + "/logo/1r.png"}};
        list << QJsonObject {{"agentid", options.agentId + 1},
                             {"name", QStringLiteral("工资条助手")},
                             {"square_logo_url", base() + "/logo/2.png"},
                             {"round_logo_url", base() + "/logo/2r.png"}};
        return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"agentlist", list}};
    }
    if (path == QLatin1String("/cgi-bin/department/list")) {
        QJsonArray list;
        for (const Department &d : departments)
            list << QJsonObject {
                {"id", d.id}, {"name", d.name}, {"parentid", d.parentId}, {"order", d.order}};
        return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"department", list}};
    }
    if (path == QLatin1String("/cgi-bin/user/list_id"))
        return listIds(r);
    if (path == QLatin1String("/cgi-bin/user/list") || path == QLatin1String("/cgi-bin/user/simplelist")) {
        const bool simple = path.endsWith(QLatin1String("simplelist"));
        bool ok = false;
        const int dep = r.query.value("department_id").toInt(&ok);
        if (!ok || dep < 1 || dep > departments.size())
            return Error(60003, QStringLiteral("department not found"));
        QList<int> deps {dep};
        if (r.query.value("fetch_child") == QLatin1String("1"))
            for (int i = 0; i < deps.size(); ++i)
                deps += childrenOf.value(deps[i]);
        QJsonArray list;
        QSet<int> seen;
        for (int d : deps)
            for (int idx : membersOfDepartment.value(d))
                if (!seen.contains(idx)) {
                    seen.insert(idx);
                    QJsonObject m = memberJson(members[idx]);
                    if (simple)
                        m = QJsonObject {{"userid", m.value("userid")},
                                         {"name", m.value("name")},
                                         {"department", m.value("department")},
                                         {"open_userid", QStringLiteral("wo") + members[idx].userId}};
                    list << m;
                }
        return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"userlist", list}};
    }
    if (path == QLatin1String("/cgi-bin/externalcontact/get_follow_user_list")) {
        QJsonArray list;
        for (int i = 0; i < qMin(3, int(members.size())); ++i)
            list << members[i].userId;
        return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"follow_user", list}};
    }
    if (path == QLatin1String("/cgi-bin/externalcontact/list")) {
        const int idx = memberIndex.value(r.query.value("userid"), -1);
        if (idx < 0 || idx >= 3)
            return Error(84061, QStringLiteral("not external contact"));
        return QJsonObject {
            {"errcode", 0},
            {"errmsg", "ok"},
            {"external_userid",
             QJsonArray {QStringLiteral("wmsim%1a").arg(idx + 1), QStringLiteral("wmsim%1b").arg(idx + 1)}}};
    }
    if (path == QLatin1String("/cgi-bin/externalcontact/get")) {
        const QString id = r.query.value("external_userid");
        static const QRegularExpression re(QStringLiteral("^wmsim(\\d+)([ab])$"));
        const QRegularExpressionMatch m = re.match(id);
        const int owner = m.hasMatch() ? m.captured(1).toInt() - 1 : -1;
        if (owner < 0 || owner >= qMin(3, int(members.size())))
            return Error(40096, QStringLiteral("invalid external userid"));
        const bool a = m.captured(2) == QLatin1String("a");
        return QJsonObject {
            {"errcode", 0},
            {"errmsg", "ok"},
            {"external_contact",
             QJsonObject {
                 {"external_userid", id},
                 {"name",
                  (a ? QStringLiteral("客户甲") : QStringLiteral("客户乙")) + QString::number(owner + 1)},
                 {"type", 1},
                 {"avatar", base() + "/avatar/" + id + ".png"},
                 {"gender", a ? 1 : 2}}},
            {"follow_user",
             QJsonArray {QJsonObject {
                 {"userid", members[owner].userId}, {"remark", ""}, {"createtime", 1700000000}}}}};
    }
    *httpStatus = 404;
    return {};
}

bool WeComSim::Impl::control(const Request &r, httplib::Response &res)
{
    const QJsonObject in = QJsonDocument::fromJson(r.body).object();
    QJsonDocument out(QJsonObject {{"errcode", 0}, {"errmsg", "ok"}});
    const QString &p = r.path;
    if (p == QLatin1String("/sim/script") && r.method == "POST") {
        Script sc;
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
        if (path.isEmpty()) {
            out = QJsonDocument(Error(40058, QStringLiteral("path is missing")));
            res.status = 400;
        } else {
            std::lock_guard<std::mutex> lock(mutex);
            scripts << Scripted {path, sc, in.contains("times") ? in.value("times").toInt() : 1};
        }
    } else if (p == QLatin1String("/sim/expire-tokens") && r.method == "POST") {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = tokens.begin(); it != tokens.end(); ++it)
            it.value() = now() - options.tokenLifetime;
        currentToken.clear();
    } else if (p == QLatin1String("/sim/requests") && r.method == "GET") {
        const QString only = r.query.value("path");
        QJsonArray list;
        std::lock_guard<std::mutex> lock(mutex);
        for (const Request &q : std::as_const(requests)) {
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
        out = QJsonDocument(list);
    } else if (p == QLatin1String("/sim/inbox") && r.method == "GET") {
        QJsonArray list;
        std::lock_guard<std::mutex> lock(mutex);
        for (const Delivery &dl : inboxes.value(r.query.value("userid"))) {
            QJsonObject o {{"msgtype", dl.msgtype}, {"time", dl.time}, {"msgid", dl.msgid}};
            if (dl.msgtype == QLatin1String("text"))
                o.insert("content", dl.content.value("content"));
            else
                o.insert("content", dl.content);
            list << o;
        }
        out = QJsonDocument(list);
    } else if (p == QLatin1String("/sim/recalled") && r.method == "GET") {
        const QString only = r.query.value("userid");
        QJsonArray list;
        std::lock_guard<std::mutex> lock(mutex);
        for (const Recalled &rc : std::as_const(recalled)) {
            if (!only.isEmpty() && rc.userId != only)
                continue;
            list << QJsonObject {{"userid", rc.userId},
                                 {"msgid", rc.delivery.msgid},
                                 {"msgtype", rc.delivery.msgtype},
                                 {"time", rc.delivery.time},
                                 {"recalled_at", rc.recalledAt}};
        }
        out = QJsonDocument(list);
    } else if (p == QLatin1String("/sim/limits") && r.method == "POST") {
        std::lock_guard<std::mutex> lock(mutex);
        limits.perMemberPerMinute = in.value("per_member_per_minute").toInt();
        limits.perMemberPerHour = in.value("per_member_per_hour").toInt();
        limits.callsPerSecond = in.value("calls_per_second").toInt();
        out = QJsonDocument(
            QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"dropped", dropped}, {"duplicates", duplicates}});
    } else if (p == QLatin1String("/sim/clock") && r.method == "POST") {
        std::lock_guard<std::mutex> lock(mutex);
        clockOffset += in.value("advance_seconds").toInteger();
        out = QJsonDocument(QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"now", now()}});
    } else if (p == QLatin1String("/sim/reset") && r.method == "POST") {
        std::lock_guard<std::mutex> lock(mutex);
        scripts.clear();
        requests.clear();
        inboxes.clear();
        deliveredAt.clear();
        sentAt.clear();
        recalledIds.clear();
        recalled.clear();
        dropped = duplicates = 0;
        sendCalls.clear();
        web.reset();
    } else {
        return false;
    }
    res.set_content(out.toJson(QJsonDocument::Compact).toStdString(), "application/json; charset=utf-8");
    return true;
}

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
        std::lock_guard<std::mutex> lock(mutex);
        requests << r;
        for (Scripted &s : scripts) {
            bool matches = s.remaining > 0 && r.path.endsWith(s.suffix);
            for (auto it = s.answer.match.cbegin(); matches && it != s.answer.match.cend(); ++it)
                matches = r.query.value(it.key()) == it.value();
            if (matches) {
                --s.remaining;
                answer = s.answer;
                scripted = true;
                break;
            }
        }
    }
    if (scripted && answer.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
    if (scripted && answer.drop) {
        // Announce a body and close the connection before sending it.
        res.set_content_provider(1024, "application/json",
                                 [](size_t, size_t, httplib::DataSink &) { return false; });
        return;
    }
    if (scripted) {
        for (const QByteArray &c : answer.cookies)
            res.headers.emplace("Set-Cookie", c.toStdString());
        if (answer.httpStatus) {
            res.status = answer.httpStatus;
            res.set_content(answer.rawBody.toStdString(), "text/plain");
            return;
        }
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
        if (answer.errcode) {
            res.set_content(Json(Error(answer.errcode, QStringLiteral("scripted error"))).toStdString(),
                            "application/json; charset=utf-8");
            return;
        }
    }
    if (web.handle(r, res, base()))
        return;
    if (r.path.startsWith(QLatin1String("/pic/"))) {
        std::lock_guard<std::mutex> lock(mutex);
        const QString name = r.path.mid(5).section(QLatin1Char('.'), 0, 0);
        if (pictures.contains(name)) {
            res.set_content(pictures.value(name).toStdString(), "image/jpeg");
            return;
        }
        res.status = 404;
        return;
    }
    int status = 0;
    const QJsonObject body = route(r, req, &status);
    if (status) {
        res.status = status;
        res.set_content("not found", "text/plain");
        return;
    }
    res.set_content(Json(body).toStdString(), "application/json; charset=utf-8");
}

WeComSim::WeComSim(const Options &options)
    : d(std::make_unique<Impl>())
{
    d->options = options;
    d->seed();
    auto handler = [this](const httplib::Request &req, httplib::Response &res) { d->handle(req, res); };
    d->server.Get(".*", handler);
    d->server.Post(".*", handler);
    // Control calls without a body (curl -X POST …/sim/reset) send no Content-Length, which the
    // server would refuse before routing; answer them here.
    d->server.set_pre_routing_handler([this](const httplib::Request &req, httplib::Response &res) {
        // Uploads are read raw and their parts parsed here as WeCom accepts them (a part header
        // with "; filelength=N" after the file name, which the library's own parser refuses).
        const std::string type = req.get_header_value("Content-Type");
        if (type.rfind("multipart/form-data", 0) == 0) {
            auto &headers = const_cast<httplib::Request &>(req).headers;
            headers.erase("Content-Type");
            headers.emplace("Content-Type", "application/octet-stream");
            headers.emplace("X-Sim-Multipart", type);
        }
        if (req.method == "POST" && req.path.rfind("/sim/", 0) == 0 && !req.has_header("Content-Length")
            && !req.has_header("Transfer-Encoding")) {
            d->handle(req, res);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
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
    if (d->thread.joinable())
        return true;
    if (d->options.port)
        d->port = d->server.bind_to_port("127.0.0.1", d->options.port) ? d->options.port : -1;
    else
        d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        return false;
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void WeComSim::stop()
{
    if (d->thread.joinable()) {
        d->server.stop();
        d->thread.join();
    }
}

quint16 WeComSim::port() const
{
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
    return d->mintToken();
}

void WeComSim::expireTokens()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    for (auto it = d->tokens.begin(); it != d->tokens.end(); ++it)
        it.value() = d->now() - d->options.tokenLifetime;
    d->currentToken.clear();
}

void WeComSim::reset()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->scripts.clear();
    d->requests.clear();
    d->inboxes.clear();
    d->deliveredAt.clear();
    d->sentAt.clear();
    d->recalledIds.clear();
    d->recalled.clear();
    d->dropped = d->duplicates = 0;
    d->sendCalls.clear();
    d->web.reset();
}

WeChatWebSim &WeComSim::wechat()
{
    return d->web;
}

QList<WeComSim::Recalled> WeComSim::recalled() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->recalled;
}

QList<WeComSim::Delivery> WeComSim::inbox(const QString &userId) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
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
    d->clockOffset += seconds;
}

void WeComSim::script(const QString &pathSuffix, const Script &answer, int times)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->scripts << Impl::Scripted {pathSuffix, answer, times};
}

void WeComSim::failNext(const QString &pathSuffix, int errcode, int times)
{
    Script s;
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
    return d->base() + "/pic/"
        + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()) + ".jpg";
}
