#include "JobSchedule.h"

namespace {

// Returns an empty string when the opening tag, or a closing tag after it, is missing; only the
// first occurrence of the tag counts.
QString Field(const QString &doc, const QString &tag)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype start = doc.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype from = start + open.size();
    const qsizetype end = doc.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), from);
    if (end < 0)
        return {};
    return doc.mid(from, end - from);
}

bool WholeNumber(const QString &s)
{
    // Nine digits at most keep the value inside int range, so toInt and toLongLong cannot
    // overflow; a sign, a space or an empty string is rejected.
    if (s.isEmpty() || s.size() > 9)
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

JobSchedule JobSchedule::Read(const QString &document)
{
    JobSchedule s;
    s.datatag = Field(document, QStringLiteral("datatag"));
    s.name = Field(document, QStringLiteral("name"));
    // "<enable>1<enable>" or "<enable>1</enable>": the value runs to the next tag either way.
    const qsizetype e = document.indexOf(QStringLiteral("<enable>"));
    if (e >= 0) {
        // 8 is the length of "<enable>"; with no later '<' the value reads as empty.
        const qsizetype from = e + 8;
        const qsizetype to = document.indexOf(QLatin1Char('<'), from);
        s.enable = to < 0 ? QString() : document.mid(from, to - from);
    }
    s.type = Field(document, QStringLiteral("type"));
    s.interval = Field(document, QStringLiteral("interval"));
    s.freqType = Field(document, QStringLiteral("freq_type"));
    s.freqTime = Field(document, QStringLiteral("freq_time"));
    s.freqIntervalTag = Field(document, QStringLiteral("freq_interval_tag"));
    s.freqIntervalValue = Field(document, QStringLiteral("freq_interval_value"));
    s.beginTime = Field(document, QStringLiteral("freq_interval_begintime"));
    s.endTime = Field(document, QStringLiteral("freq_interval_endtime"));
    s.beginDate = Field(document, QStringLiteral("duration_begindate"));
    s.endDate = Field(document, QStringLiteral("duration_enddate"));
    return s;
}

QString JobSchedule::toDocument() const
{
    auto tag = [](const char *t, const QString &v) {
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(t), v);
    };
    // enable is written between two opening tags, a form the '<' search in Read accepts; the
    // closing tag carries a leading space.
    return QStringLiteral("<xml>") + tag("datatag", datatag) + tag("name", name) + QStringLiteral("<enable>")
        + enable + QStringLiteral("<enable>") + tag("type", type) + tag("interval", interval)
        + tag("freq_type", freqType) + tag("freq_time", freqTime) + tag("freq_interval_tag", freqIntervalTag)
        + tag("freq_interval_value", freqIntervalValue) + tag("freq_interval_begintime", beginTime)
        + tag("freq_interval_endtime", endTime) + tag("duration_begindate", beginDate)
        + tag("duration_enddate", endDate) + QStringLiteral(" </xml>");
}

int JobSchedule::intervalDays() const
{
    if (!WholeNumber(interval))
        return 1;
    return qMax(1, interval.toInt());
}

qint64 JobSchedule::stepSeconds() const
{
    // A bad or missing value counts as 1; tag "0" multiplies by 3600, "1" by 60, anything else by
    // 1. Example: value 5 with tag "1" gives 300 seconds.
    const qint64 value = WholeNumber(freqIntervalValue) ? freqIntervalValue.toLongLong() : 1;
    const qint64 unit = freqIntervalTag == QLatin1String("0") ? 3600
        : freqIntervalTag == QLatin1String("1")               ? 60
                                                              : 1;
    return qMax<qint64>(1, value * unit);
}
