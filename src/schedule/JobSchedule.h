#pragma once

#include <QString>

// The fields of a schedule document, read tolerantly: a missing field reads as empty, and the
// enable value may end with a second "<enable>" (as stored documents have it) or a closing tag.
struct JobSchedule
{
    QString datatag;
    QString name;
    QString enable;
    QString type;
    QString interval;
    QString freqType; // "0" once a day at freqTime, "1" repeatedly between beginTime and endTime
    QString freqTime;
    QString freqIntervalTag; // 0 hours, 1 minutes, 2 seconds
    QString freqIntervalValue;
    QString beginTime;
    QString endTime;
    QString beginDate;
    QString endDate; // empty: no end

    static JobSchedule Read(const QString &document);
    // The document in the one stored form (with the second "<enable>").
    QString toDocument() const;
    // Interval in days, 1 unless a whole number of at least 1.
    int intervalDays() const;
    // Seconds of one repeat step, at least 1.
    qint64 stepSeconds() const;
};
