#pragma once

#include "PushTags.h"

#include <QDateTime>
#include <QString>

class PgConnection;
class WeComJobs;

// What a custom job does: sends each business row of its data tag that is valid now (public rows to
// every member of the corporation, personal rows to their member) through WeCom, as text or as the
// row's news template, once per row, validity period and member. Each send is journalled in
// jobsends before it leaves; a send whose outcome is unknown (a crash, a timeout) is never
// repeated, one WeCom refused is tried again on the next run. The placeholders of a row are filled
// for each member (PushTags); a row with a data tag that is not allowed is sent to nobody and named
// in the result.
class CorpDataPush
{
public:
    CorpDataPush(PgConnection &db, WeComJobs &wecom, const QDateTime &now, const PushTags::Rules &rules = {});
    bool run(const QString &tag, QString *result);

private:
    PgConnection &m_db;
    WeComJobs &m_wecom;
    QDateTime m_now;
    PushTags m_tags;
};
