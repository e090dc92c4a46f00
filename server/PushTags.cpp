/*
 * Checks a job's message content and fills it for each member. refusal() tests every complete data
 * tag against the rules and flags opening tags left without their end. fill() replaces the brace
 * placeholders, then swaps each function tag and then each address tag for the lines that
 * callFunction() or fetchJson() return, and finally strips the layout tags. fill() stores the
 * content's captions in m_captions before either fetcher runs, since Line() reads them for every
 * row.
 */
#include "PushTags.h"

#include "PgConnection.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>

namespace {
// Caps both the rows a function may return, through the query's limit, and the records kept from
// one JSON answer.
constexpr int kMaxRows = 200;
// Largest JSON answer kept (1 MiB); one byte more is read so that going past the cap can be told
// apart from reaching it exactly.
constexpr qint64 kMaxAnswerBytes = 1024 * 1024;
// Used as the request's transfer timeout; the event loop's own safety timer waits one second
// longer.
constexpr int kFetchTimeoutMs = 10000;

const QRegularExpression &FunctionTag()
{
    // Non-greedy, with dots matching newlines: a tag spanning lines still matches, and two tags in
    // one content give two matches rather than one running from the first opening to the last end.
    static const QRegularExpression re(QStringLiteral("<GET_FUNCTION>(.*?)</GET_FUNCTION>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}

const QRegularExpression &UrlTag()
{
    static const QRegularExpression re(QStringLiteral("<GET_JSON_URL>(.*?)</GET_JSON_URL>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}

QString Inner(const QString &content, const QString &tag)
{
    // Returns the first capture, or an empty string when the tag is absent; no captions then
    // splits into an empty list.
    const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(tag),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(content).captured(1);
}

QString Shown(const QString &tag, const QString &value)
{
    // Error messages quote at most 120 characters of a tag's value.
    return QStringLiteral("<%1>%2</%1>").arg(tag, value.left(120));
}

bool FunctionName(const QString &name, QStringList *parts)
{
    // Accepts exactly two ASCII identifiers joined by one dot: "public.report" gives {"public",
    // "report"}, while "report" or "a.b.c" is rejected.
    static const QRegularExpression re(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)$"));
    const QRegularExpressionMatch m = re.match(name);
    if (!m.hasMatch())
        return false;
    *parts = {m.captured(1), m.captured(2)};
    return true;
}

// Whether the address starts with an allowed prefix at a boundary: "https://a.example/x" allows
// "https://a.example/x/y" and "https://a.example/x?q", never "https://a.example/xy" or another host.
bool UrlAllowed(const QString &address, const QStringList &prefixes)
{
    // A strict parse, an http or https scheme and no user name or password are required first; the
    // prefix test then runs on the address text as written, and a prefix ending in "/" allows
    // anything after it.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || !url.userInfo().isEmpty())
        return false;
    for (const QString &prefix : prefixes) {
        if (!address.startsWith(prefix))
            continue;
        if (address.size() == prefix.size() || prefix.endsWith(QLatin1Char('/')))
            return true;
        const QChar next = address.at(prefix.size());
        if (next == QLatin1Char('/') || next == QLatin1Char('?'))
            return true;
    }
    return false;
}

QString Line(const QStringList &captions, const QStringList &names, const QStringList &values)
{
    // One cell per value, labelled with the caption at the same position or the column name when
    // captions run out: captions {"Name"}, names {"n","m"}, values {"A","B"} give "Name: A, m: B".
    QStringList cells;
    for (int i = 0; i < values.size(); ++i)
        cells << captions.value(i, names.value(i)) + QStringLiteral(": ") + values[i];
    return cells.join(QStringLiteral(", "));
}
} // namespace

PushTags::PushTags(PgConnection &db, const Rules &rules)
    : m_db(db)
    , m_rules(rules)
{
}

QString PushTags::refusal(const QString &content) const
{
    QStringList refused;
    int functions = 0;
    // Counts only tags that have their end, so the opening-tag counts below can be compared with
    // these.
    for (auto it = FunctionTag().globalMatch(content); it.hasNext();) {
        ++functions;
        const QString name = it.next().captured(1).trimmed();
        QStringList parts;
        if (!FunctionName(name, &parts))
            refused << Shown(QStringLiteral("GET_FUNCTION"), name) + QStringLiteral(" 不是函数名");
        else if (!m_rules.functions.contains(name, Qt::CaseInsensitive))
            refused << Shown(QStringLiteral("GET_FUNCTION"), name) + QStringLiteral(" 不在允许的函数之列");
        else if (m_rules.functionRole.isEmpty())
            refused << Shown(QStringLiteral("GET_FUNCTION"), name)
                    + QStringLiteral(" 没有配置运行函数的只读角色");
    }
    int urls = 0;
    for (auto it = UrlTag().globalMatch(content); it.hasNext();) {
        ++urls;
        const QString address = it.next().captured(1).trimmed();
        if (!UrlAllowed(address, m_rules.urlPrefixes))
            refused << Shown(QStringLiteral("GET_JSON_URL"), address) + QStringLiteral(" 不在允许的地址之列");
    }
    // An opening tag without its end would reach the member as it is.
    if (content.count(QStringLiteral("<GET_FUNCTION>")) != functions)
        refused << QStringLiteral("<GET_FUNCTION> 没有结束标签");
    // For example "<GET_JSON_URL>x" with no end counts one opening tag but zero matches, so the
    // content is refused.
    if (content.count(QStringLiteral("<GET_JSON_URL>")) != urls)
        refused << QStringLiteral("<GET_JSON_URL> 没有结束标签");
    // A null string means the content may be sent; otherwise every reason, joined by semicolons,
    // behind a fixed prefix.
    return refused.isEmpty() ? QString() : QStringLiteral("拒绝 ") + refused.join(QStringLiteral("; "));
}

bool PushTags::fill(const QString &content, const Member &member, const QString &keyword,
                    const QString &title, const QDateTime &now, QString *text, QString *error)
{
    QString out = content;
    out.replace(QStringLiteral("{姓名}"), member.name);
    out.replace(QStringLiteral("{手机号}"), member.mobile);
    out.replace(QStringLiteral("{帐号}"), member.userId);
    out.replace(QStringLiteral("{日期}"), now.toString(QStringLiteral("yyyy-MM-dd")));
    out.replace(QStringLiteral("{时间}"), now.toString(QStringLiteral("HH:mm:ss")));
    out.replace(QStringLiteral("{交互标签}"), keyword);
    out.replace(QStringLiteral("{标题}"), title);
    // With no '<' left there is no tag to fill, so the text is returned untrimmed and neither
    // fetcher runs.
    if (!out.contains(QLatin1Char('<'))) {
        *text = out;
        return true;
    }
    // Captions and the no-data text are read from the original content, so placeholders inside
    // them are not replaced.
    const QStringList captions =
        Inner(content, QStringLiteral("FIELDS_CAPTION")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString noData = Inner(content, QStringLiteral("GET_NO_DATA_MSG"));
    const auto fillTags = [&](const QRegularExpression &re, bool function) {
        QString result;
        qsizetype from = 0;
        // Matches are taken over out as it stands and result is rebuilt from the text between
        // them; on a failure out keeps its previous text and the caller's text is never written.
        for (auto it = re.globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QStringList lines;
            const QString value = m.captured(1).trimmed();
            const bool ok =
                function ? callFunction(value, member, &lines, error) : fetchJson(value, &lines, error);
            if (!ok)
                return false;
            result += out.mid(from, m.capturedStart() - from)
                + (lines.isEmpty() ? noData : lines.join(QLatin1Char('\n')));
            from = m.capturedEnd();
        }
        out = result + out.mid(from);
        return true;
    };
    m_captions = captions;
    // Function tags are filled before address tags, and a failed function tag stops the fill
    // before any address is fetched.
    if (!fillTags(FunctionTag(), true) || !fillTags(UrlTag(), false))
        return false;
    // The backreference makes each layout tag close with its own name; they are removed only after
    // the data tags that used them.
    static const QRegularExpression layout(QStringLiteral("<(FIELDS_CAPTION|GET_NO_DATA_MSG)>.*?</\\1>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    out.remove(layout);
    *text = out.trimmed();
    return true;
}

bool PushTags::callFunction(const QString &name, const Member &member, QStringList *lines, QString *error)
{
    QStringList parts;
    const QString shown = Shown(QStringLiteral("GET_FUNCTION"), name);
    // Repeats refusal()'s tests here, so a function that fails them is never run even when fill()
    // is reached without refusal().
    if (!FunctionName(name, &parts) || !m_rules.functions.contains(name, Qt::CaseInsensitive)
        || m_rules.functionRole.isEmpty()) {
        *error = QStringLiteral("拒绝 ") + shown;
        return false;
    }
    // A role that may do anything is no read-only role.
    const auto role = m_db.execParams(
        QStringLiteral(
            "select count(*) from pg_roles where rolname=$1 and not rolsuper and not rolbypassrls"),
        {m_rules.functionRole});
    // The count is 1 only when the role exists and is neither a superuser nor able to bypass
    // row-level security; a failed query refuses as well.
    if (!role.ok || role.rows.integer(0, 0) != 1) {
        *error = QStringLiteral("拒绝 ") + shown
            + QStringLiteral(": 角色 %1 不能用作只读角色").arg(m_rules.functionRole);
        return false;
    }
    // Quotes through libpq for this connection's encoding; a null result from libpq becomes an
    // empty string.
    const auto quote = [this](const QString &identifier) {
        const QByteArray bytes = identifier.toUtf8();
        char *quoted = PQescapeIdentifier(m_db.handle(), bytes.constData(), size_t(bytes.size()));
        const QString out = quoted ? QString::fromUtf8(quoted) : QString();
        PQfreemem(quoted);
        return out;
    };
    const QString function = quote(parts[0]) + QLatin1Char('.') + quote(parts[1]);
    const QString roleName = quote(m_rules.functionRole);
    if (function.size() < 5 || roleName.isEmpty()) {
        *error = QStringLiteral("拒绝 ") + shown;
        return false;
    }
    // Read only, under the function role, and undone whatever happens.
    if (!m_db.exec(QStringLiteral("begin transaction read only")).ok) {
        *error = shown + QStringLiteral(": 无法开始只读事务");
        return false;
    }
    // Created only after begin succeeded, the guard rolls back on every return, success included,
    // so nothing the function did is kept and the local role ends with the transaction.
    const auto end = qScopeGuard([this] { m_db.exec(QStringLiteral("rollback")); });
    const auto set = m_db.exec(QStringLiteral("set local role ") + roleName);
    if (!set.ok) {
        *error = shown + QStringLiteral(": ") + set.error;
        return false;
    }
    // The member's account goes in as the one parameter and is never written into the text; only
    // the quoted function name and the row cap are.
    const auto rows = m_db.execParams(
        QStringLiteral("select * from %1($1) limit %2").arg(function).arg(kMaxRows), {member.userId});
    if (!rows.ok) {
        *error = shown + QStringLiteral(": ") + rows.error;
        return false;
    }
    QStringList names;
    for (const auto &c : rows.rows.columns)
        names << c.name;
    // Each row becomes one line with one cell per column, in column order.
    for (int r = 0; r < rows.rows.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < names.size(); ++c)
            values << rows.rows.text(r, c);
        *lines << Line(m_captions, names, values);
    }
    return true;
}

bool PushTags::fetchJson(const QString &address, QStringList *lines, QString *error)
{
    const QString shown = Shown(QStringLiteral("GET_JSON_URL"), address);
    if (!UrlAllowed(address, m_rules.urlPrefixes)) {
        *error = QStringLiteral("拒绝 ") + shown;
        return false;
    }
    // The manager and reply live only for this call; the local event loop blocks until the reply
    // finishes or the safety timer fires.
    QNetworkAccessManager manager;
    QNetworkRequest request((QUrl(address)));
    request.setTransferTimeout(kFetchTimeoutMs);
    // A redirect could lead off the allowed addresses.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    QByteArray bytes;
    bool tooLarge = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // Reads at most one byte past the cap, so bytes grows to no more than 1 MiB + 1 before the
        // reply is aborted.
        bytes += reply->read(kMaxAnswerBytes + 1 - bytes.size());
        if (bytes.size() > kMaxAnswerBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kFetchTimeoutMs + 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool finished = reply->isFinished();
    if (!finished)
        reply->abort();
    if (!tooLarge && finished)
        bytes += reply->readAll().left(kMaxAnswerBytes + 1 - bytes.size());
    const bool transportOk = finished && reply->error() == QNetworkReply::NoError;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString transportError = reply->errorString();
    delete reply;
    if (tooLarge || bytes.size() > kMaxAnswerBytes) {
        *error = shown + QStringLiteral(": 应答超过 1 MB");
        return false;
    }
    // A redirect also ends here: with manual redirects its 3xx status is not 200.
    if (!transportOk || status != 200) {
        *error = shown + QStringLiteral(": ") + (finished ? transportError : QStringLiteral("超时"));
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    // A top-level array is taken as it is; an object gives its "result" array, or no records when
    // that is missing or not an array, so the tag shows the no-data text. Unparsable bytes give a
    // null document, which the next test refuses.
    const QJsonArray records =
        doc.isArray() ? doc.array() : doc.object().value(QStringLiteral("result")).toArray();
    if (!doc.isArray() && !doc.isObject()) {
        *error = shown + QStringLiteral(": 无法识别的应答");
        return false;
    }
    for (const QJsonValue &v : records) {
        const QJsonObject record = v.toObject();
        QStringList values;
        // QJsonObject keys come in sorted order, so captions pair with keys alphabetically, not in
        // the order the answer listed them.
        for (const QString &key : record.keys())
            values << record.value(key).toVariant().toString();
        *lines << Line(m_captions, record.keys(), values);
        // lines is fresh for each tag, so this keeps at most 200 records per address.
        if (lines->size() >= kMaxRows)
            break;
    }
    return true;
}
