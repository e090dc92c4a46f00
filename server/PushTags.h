#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class PgConnection;

// The placeholders of business data a custom job fills in for each member before sending:
// "{姓名}", "{手机号}", "{帐号}", "{日期}", "{时间}", "{交互标签}", "{标题}", and the data tags
// "<GET_FUNCTION>schema.function</GET_FUNCTION>" (the function's rows for the member) and
// "<GET_JSON_URL>address</GET_JSON_URL>" (the "result" records of a JSON answer), laid out with
// "<FIELDS_CAPTION>a,b</FIELDS_CAPTION>" and "<GET_NO_DATA_MSG>…</GET_NO_DATA_MSG>".
// A function runs only when it is on the allow-list, under the configured read-only role, in a
// read-only transaction; an address is fetched only when it starts with an allowed prefix.
class PushTags
{
public:
    struct Rules
    {
        QStringList functions; // schema-qualified names, compared without case
        QString functionRole; // the role functions run under; empty: none run
        QStringList urlPrefixes;
    };
    struct Member
    {
        QString userId;
        QString name;
        QString mobile;
    };

    PushTags(PgConnection &db, const Rules &rules);

    // Why the content cannot be sent at all (a tag not allowed, named), or "" when it may.
    QString refusal(const QString &content) const;
    // The content for one member; false with the reason when a tag could not be filled.
    bool fill(const QString &content, const Member &member, const QString &keyword, const QString &title,
              const QDateTime &now, QString *text, QString *error);

private:
    bool callFunction(const QString &name, const Member &member, QStringList *lines, QString *error);
    bool fetchJson(const QString &address, QStringList *lines, QString *error);

    PgConnection &m_db;
    Rules m_rules;
    QStringList m_captions; // of the content being filled
};
