/*
 * Sends each business row of a data tag that is valid at the run's time to WeCom members, one
 * message per row and member. run reads corpdata joined to its optional news template and checks
 * each row's content with PushTags. It then finds the row's recipients in wx_userlist. For each
 * recipient it claims a jobsends row before filling placeholders and posting through WeComJobs.
 * The claim is marked sent on success, kept with the masked error when the outcome is unknown, or
 * deleted when the send was refused or could not be filled, so only deleted claims can be tried
 * again on a later run.
 */
#include "CorpDataPush.h"

#include "link/SecretMask.h"

#include "PgConnection.h"
#include "WeComJobs.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace {
// Only these two datatag values are read; a row whose tag is kPersonalData goes to its own userid,
// any other to the whole corporation.
constexpr int kPublicData = 7810;
constexpr int kPersonalData = 7820;
} // namespace

CorpDataPush::CorpDataPush(PgConnection &db, WeComJobs &wecom, const QDateTime &now,
                           const PushTags::Rules &rules)
    : m_db(db)
    , m_wecom(wecom)
    , m_now(now)
    , m_tags(db, rules)
{
}

bool CorpDataPush::run(const QString &tag, QString *result)
{
    if (tag.isEmpty()) {
        *result = QStringLiteral("作业没有数据标签");
        return false;
    }
    // Business data keeps the local clock time as seconds since 1970.
    const qint64 now = QDateTime(m_now.date(), m_now.time(), Qt::UTC).toSecsSinceEpoch();
    // A row is due when starttime <= now and its expiretime is 0 (no end) or not before now. Rows
    // are ordered by uniqid, so the sends of one run follow row order.
    const auto rows = m_db.execParams(
        QStringLiteral(
            "select d.uniqid, d.corpid, d.agentid, d.datatag, d.userid, d.title, d.keyword, d.content, "
            "d.starttime, "
            "d.expiretime, coalesce(t.uniqid, 0) as tid, coalesce(t.pic_url, '') as pic_url, "
            "coalesce(t.url, '') as url from corpdata d left join wx_template t on t.uniqid = d.utemplate "
            "and t.isdel = 0 where d.isdel = 0 and d.keyword = $1 and d.datatag in (%1, %2) "
            "and d.starttime <= $2 and (d.expiretime = 0 or d.expiretime >= $2) order by d.uniqid")
            .arg(kPublicData)
            .arg(kPersonalData),
        {tag, QString::number(now)});
    // A failed read ends the run before anything is sent, with the database error as the result.
    if (!rows.ok) {
        *result = rows.error;
        return false;
    }
    int sent = 0;
    int skipped = 0;
    QStringList failures;
    for (int i = 0; i < rows.rows.rowCount(); ++i) {
        const QString corpId = rows.rows.text(i, QStringLiteral("corpid"));
        const QString content = rows.rows.text(i, QStringLiteral("content"));
        // A refused row counts as one failure, is sent to nobody, and leaves no jobsends claim, so
        // it is checked again on the next run.
        if (const QString refused = m_tags.refusal(content); !refused.isEmpty()) {
            failures << QStringLiteral("数据 %1: ").arg(rows.rows.text(i, QStringLiteral("uniqid")))
                    + refused;
            continue;
        }
        QList<PushTags::Member> members;
        const bool personal = rows.rows.integer(i, QStringLiteral("datatag")) == kPersonalData;
        // Public rows take every undeleted member of the corporation, personal rows only the row's
        // userid. A failed lookup leaves members empty, because the loop below checks known.ok.
        const auto known = m_db.execParams(
            QStringLiteral("select userid, name, mobile from wx_userlist where isdel=0 and corpid=$1 %1 "
                           "order by userid")
                .arg(personal ? QStringLiteral("and userid=$2") : QStringLiteral("and $2=''")),
            {corpId, personal ? rows.rows.text(i, QStringLiteral("userid")) : QString()});
        for (int m = 0; known.ok && m < known.rows.rowCount(); ++m)
            members << PushTags::Member {known.rows.text(m, 0), known.rows.text(m, 1), known.rows.text(m, 2)};
        // A member the directory does not know yet still gets personal data, by id.
        if (personal && members.isEmpty())
            members << PushTags::Member {rows.rows.text(i, QStringLiteral("userid")), QString(), QString()};
        QJsonObject message {{"agentid", rows.rows.integer(i, QStringLiteral("agentid"))}};
        // The join drops deleted templates, so tid is 0 both without a template and with a deleted
        // one, and the row goes out as plain text.
        const bool news = rows.rows.integer(i, QStringLiteral("tid")) != 0;
        if (news) {
            message["msgtype"] = QStringLiteral("news");
            message["news"] = QJsonObject {
                {"articles",
                 QJsonArray {QJsonObject {{"title", rows.rows.text(i, QStringLiteral("title"))},
                                          {"description", content},
                                          {"url", rows.rows.text(i, QStringLiteral("url"))},
                                          {"picurl", rows.rows.text(i, QStringLiteral("pic_url"))}}}}};
        } else {
            message["msgtype"] = QStringLiteral("text");
            message["text"] = QJsonObject {{"content", content}};
        }
        // The claim key holds the validity period, so the same row sent again with a new starttime
        // or expiretime gets fresh claims and is sent once more.
        const QStringList key {rows.rows.text(i, QStringLiteral("uniqid")),
                               rows.rows.text(i, QStringLiteral("starttime")),
                               rows.rows.text(i, QStringLiteral("expiretime"))};
        for (const PushTags::Member &who : members) {
            const QString &member = who.userId;
            // An empty member id gets no claim and is not counted as sent, skipped or failed.
            if (member.isEmpty())
                continue;
            // Journalled and committed before the request leaves; a row already there was sent,
            // or its outcome is unknown: either way it is not sent again.
            const auto claim = m_db.execParams(
                QStringLiteral("insert into jobsends(corpdataid, starttime, expiretime, userid, status) "
                               "values($1, $2, $3, $4, 3) on conflict do nothing returning uniqid"),
                key + QStringList {member});
            if (!claim.ok) {
                failures << member + QStringLiteral(": ") + claim.error;
                continue;
            }
            // No returned row means the insert hit an existing claim, so this member is counted as
            // already sent.
            if (claim.rows.isEmpty()) {
                ++skipped;
                continue;
            }
            const QString journal = claim.rows.text(0, 0);
            // Filled for this member only once it is known to be due to him.
            QString text;
            QString fillError;
            if (!m_tags.fill(content, who, rows.rows.text(i, QStringLiteral("keyword")),
                             rows.rows.text(i, QStringLiteral("title")), m_now, &text, &fillError)) {
                failures << member + QStringLiteral(": ") + fillError;
                // A placeholder that cannot be filled releases the claim, so a later run may try
                // again.
                m_db.execParams(QStringLiteral("delete from jobsends where uniqid=$1"), {journal});
                continue;
            }
            // message is shared by all members of a row. Each pass overwrites the description or
            // content and the touser field, so one member's filled text never reaches the next
            // member.
            if (news) {
                QJsonObject n = message["news"].toObject();
                QJsonArray articles = n["articles"].toArray();
                QJsonObject article = articles.first().toObject();
                article["description"] = text;
                n["articles"] = QJsonArray {article};
                message["news"] = n;
            } else {
                message["text"] = QJsonObject {{"content", text}};
            }
            QString error;
            const QString token = m_wecom.tokenFor(corpId, &error);
            QJsonObject answer;
            bool unknown = false;
            message["touser"] = member;
            // Without a token nothing is posted, and unknown stays false. The claim is then
            // deleted in the last branch, so the send is retried on the next run.
            const bool ok = !token.isEmpty()
                && m_wecom.postJson(QStringLiteral("/cgi-bin/message/send?access_token=")
                                        + QString::fromLatin1(QUrl::toPercentEncoding(token)),
                                    message, &answer, &error, &unknown);
            if (ok) {
                ++sent;
                m_db.execParams(QStringLiteral("update jobsends set status=1 where uniqid=$1"), {journal});
            } else if (unknown && !token.isEmpty()) {
                failures << member + QStringLiteral(": ") + error;
                m_db.execParams(QStringLiteral("update jobsends set result=$2 where uniqid=$1"),
                                {journal, MaskSecrets(error)});
            } else {
                // Refused for certain: the next run may try again.
                failures << member + QStringLiteral(": ") + error;
                m_db.execParams(QStringLiteral("delete from jobsends where uniqid=$1"), {journal});
            }
        }
    }
    *result = QStringLiteral("推送: 发送 %1 条, 已发送过 %2 条, 失败 %3 条")
                  .arg(sent)
                  .arg(skipped)
                  .arg(failures.size());
    if (!failures.isEmpty())
        *result += QStringLiteral("; ") + failures.join(QStringLiteral("; "));
    // A single failure makes the whole run fail, even when other sends went out. The counts in the
    // result still show them.
    return failures.isEmpty();
}
