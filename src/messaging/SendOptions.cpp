/*
 * Moves the send settings between the database's parameter store and a SendOptions value.
 * LoadSendOptions reads each setting through one shared query, and StoreSendOptions writes each
 * one back. Flags are stored as the text "1" or "0", and numbers as decimal text. Both functions
 * must name the same SettingNo key for each field, or a store followed by a load would not give
 * back the same options.
 */
#include "messaging/SendEngine.h"

#include "data/SqlHelpers.h"

#include <QSqlQuery>

SendOptions LoadSendOptions(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    SendOptions o;
    o.pauseSeconds = GetIntParameter(q, SettingNo::SendPause);
    o.autoResend = GetFlagParameter(q, SettingNo::SkipOnError);
    o.resendSeconds = GetIntParameter(q, SettingNo::SkipOnErrorWait);
    o.safe = GetFlagParameter(q, SettingNo::Confidential);
    o.split = GetFlagParameter(q, SettingNo::SplitText);
    o.splitLength = GetIntParameter(q, SettingNo::SplitLength);
    o.maxLinkLength = GetIntParameter(q, SettingNo::MaxLinkLength);
    o.paceMs = GetIntParameter(q, SettingNo::PaceMs);
    o.duplicateCheck = GetFlagParameter(q, SettingNo::DuplicateCheck);
    o.duplicateInterval = GetIntParameter(q, SettingNo::DuplicateInterval);
    // The seat limit is read as raw text and trimmed before conversion, so an empty stored value
    // gives 0.
    o.seatLimit = GetParameter(q, SettingNo::SeatLimit).trimmed().toInt();
    o.batch = GetFlagParameter(q, SettingNo::BatchSend);
    return o;
}

void StoreSendOptions(const QSqlDatabase &db, const SendOptions &o)
{
    QSqlQuery q(db);
    // Flags are written as the text "1" or "0", one character each.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    SetParameter(q, SettingNo::SendPause, QString::number(o.pauseSeconds));
    SetParameter(q, SettingNo::SkipOnError, flag(o.autoResend));
    SetParameter(q, SettingNo::SkipOnErrorWait, QString::number(o.resendSeconds));
    SetParameter(q, SettingNo::Confidential, flag(o.safe));
    SetParameter(q, SettingNo::SplitText, flag(o.split));
    SetParameter(q, SettingNo::SplitLength, QString::number(o.splitLength));
    SetParameter(q, SettingNo::MaxLinkLength, QString::number(o.maxLinkLength));
    SetParameter(q, SettingNo::PaceMs, QString::number(o.paceMs));
    SetParameter(q, SettingNo::DuplicateCheck, flag(o.duplicateCheck));
    SetParameter(q, SettingNo::DuplicateInterval, QString::number(o.duplicateInterval));
    // A limit of 0 or below is stored as empty text rather than a number, and the load above turns
    // that back into 0.
    SetParameter(q, SettingNo::SeatLimit, o.seatLimit > 0 ? QString::number(o.seatLimit) : QString());
    SetParameter(q, SettingNo::BatchSend, flag(o.batch));
}
