/*
 * Keeps greeting phrases grouped by occasion in the _BaseType and _Blessing tables, lists them a
 * page at a time, and downloads more from a configured source. where builds the filter and fills
 * its bound values, so count and page see the same rows. GreetingDownload asks the source for one
 * page, reads the JSON answer with readAnswer and hands the items to store. It then schedules the
 * next request 300 ms later on the event loop. The chain stops with finished on an empty list, an
 * error or cancel.
 */
#include "records/GreetingStore.h"

#include "data/Clock.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "link/TextError.h"
#include "wecom/AsyncHttp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QUrlQuery>
#include <QVariant>

GreetingStore::GreetingStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString GreetingStore::sourceAddress() const
{
    QSqlQuery q(m_db);
    return GetParameter(q, SettingNo::GreetingSourceAddress).trimmed();
}

QStringList GreetingStore::types() const
{
    // The all-types entry comes first, and its translated text is what where compares against to
    // skip the type condition.
    QStringList out {allTypes()};
    QSqlQuery q(m_db);
    ExecSql(q, QStringLiteral("select TypeName from _BaseType order by Uniqid"));
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

QString GreetingStore::where(const QString &type, const QString &keyword, QVariantList &values) const
{
    QString sql = QStringLiteral(" where 1=1");
    if (type != allTypes()) {
        sql += QStringLiteral(" and typename=?");
        values << type;
    }
    if (!keyword.isEmpty()) {
        QString literal = keyword;
        // Backslash is escaped first, then % and _, so the keyword matches literally: 50%_off
        // becomes 50\%\_off, wrapped in % on both sides.
        literal.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
        sql += QStringLiteral(" and content like ? escape '\\'");
        values << QLatin1Char('%') + literal + QLatin1Char('%');
    }
    return sql;
}

int GreetingStore::count(const QString &type, const QString &keyword) const
{
    QVariantList values;
    const QString w = where(type, keyword, values);
    return QueryScalar(m_db, QStringLiteral("select count(*) from _Blessing") + w, values).toInt();
}

QList<GreetingRow> GreetingStore::page(const QString &type, const QString &keyword, int page) const
{
    QVariantList values;
    const QString w = where(type, keyword, values);
    // Page numbers below 1 count as page 1. Page 3 binds limit 50, offset 100.
    values << kPageSize << (qMax(1, page) - 1) * kPageSize;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ExecSql(q,
            QStringLiteral("select Uniqid,TypeName,Content from _Blessing") + w
                + QStringLiteral(" order by Uniqid limit ? offset ?"),
            values);
    QList<GreetingRow> out;
    while (q.next())
        out << GreetingRow {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

int GreetingStore::store(const QList<QPair<QString, QString>> &items)
{
    int added = 0;
    InTransaction(m_db, [&] {
        for (const auto &[type, phrase] : items) {
            if (phrase.isEmpty())
                continue;
            if (QueryScalar(m_db, QStringLiteral("select count(*) from _BaseType where TypeName=?"), {type})
                    .toInt()
                == 0)
                ExecSql(m_db, QStringLiteral("insert into _BaseType(typename) values (?)"), {type});
            // The column holds 800 characters: a longer phrase is looked for as it would be stored.
            QString stored = phrase.left(kPhraseLength);
            // Cutting at 800 UTF-16 units can split a surrogate pair. Dropping the lone high half
            // keeps the stored text valid, and the duplicate check compares exactly what would be
            // stored.
            if (stored.size() < phrase.size() && stored.back().isHighSurrogate())
                stored.chop(1);
            // An equal phrase already stored under any occasion skips the item, and the item is
            // not counted.
            if (QueryScalar(m_db, QStringLiteral("select count(*) from _Blessing where content=?"), {stored})
                    .toInt())
                continue;
            ExecSql(m_db, QStringLiteral("insert into _Blessing(typename,content) values (?,?)"),
                    {type, stored});
            ++added;
        }
    });
    return added;
}

GreetingStore::Answer GreetingStore::readAnswer(const QByteArray &json)
{
    Answer a;
    const QJsonArray data = QJsonDocument::fromJson(json).object().value(QLatin1String("data")).toArray();
    // Any shape other than an array at data[0].disp_data leaves readable false and the item list
    // empty.
    if (data.isEmpty() || !data.first().isObject())
        return a;
    const QJsonValue disp = data.first().toObject().value(QLatin1String("disp_data"));
    if (!disp.isArray())
        return a;
    a.readable = true;
    // An empty disp_data array is what marks the end of the download.
    a.end = disp.toArray().isEmpty();
    for (const QJsonValue &v : disp.toArray()) {
        const QJsonObject o = v.toObject();
        a.items.append({o.value(QLatin1String("stat0")).toString().trimmed(),
                        o.value(QLatin1String("content")).toString().trimmed()});
    }
    return a;
}

GreetingDownload::GreetingDownload(const QSqlDatabase &db, const QString &address, QObject *parent)
    : QObject(parent)
    , m_store(db)
    , m_address(address)
{
}

void GreetingDownload::start()
{
    // The first request waits 300 ms like every later one and runs from the event loop, not inside
    // start.
    Clock::instance().singleShot(300, this, [this] { request(false); });
}

void GreetingDownload::request(bool retry)
{
    // Cancel takes effect at the next scheduled request and ends with an empty error, just as a
    // normal end does.
    if (m_cancelled)
        return emit finished(QString());
    QUrl url(m_address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("from_mid"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("ie"), QStringLiteral("utf-8"));
    query.addQueryItem(QStringLiteral("oe"), QStringLiteral("utf-8"));
    query.addQueryItem(QStringLiteral("subtitle"), QStringLiteral("祝福语"));
    query.addQueryItem(QStringLiteral("query"), QStringLiteral("祝福语"));
    query.addQueryItem(QStringLiteral("rn"), QStringLiteral("4"));
    query.addQueryItem(QStringLiteral("pn"), QString::number(m_page));
    query.addQueryItem(QStringLiteral("srcid"), QStringLiteral("4033"));
    query.addQueryItem(QStringLiteral("appid"), QStringLiteral("4033"));
    url.setQuery(query);
    HttpGetAsync(m_net, url.toString(QUrl::FullyEncoded), 15000, this, [this, retry](const HttpOutcome &out) {
        // A failed request is retried once straight away, and a second failure ends the download
        // with its error text. The failed first attempt is not counted in m_requests.
        if (!out.ok && !retry)
            return request(true); // one more try
        ++m_requests;
        if (!out.ok)
            return emit finished(out.errorText);
        // An empty body asks for the same page again after 300 ms, without advancing m_page.
        if (out.body.isEmpty())
            return Clock::instance().singleShot(300, this, [this] { request(false); }); // the same page again
        const GreetingStore::Answer a = GreetingStore::readAnswer(out.body);
        // An unreadable answer is not an end: its empty item list stores nothing and the next page
        // is requested.
        if (a.readable && a.end)
            return emit finished(QString());
        try {
            m_added += m_store.store(a.items);
        } catch (const TextError &e) {
            return emit finished(e.text());
        }
        emit progress(m_requests, m_added);
        ++m_page;
        Clock::instance().singleShot(300, this, [this] { request(false); });
    });
}
