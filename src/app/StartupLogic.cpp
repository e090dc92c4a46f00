/*
 * Answers the start-up and close questions from the database and the tips file: the operating
 * mode, which deferred step follows the first show, the tips caption and hint, and whether a close
 * may go ahead. The mode and the tips address are read through a fresh QSqlQuery on the stored
 * connection, so every call sees current data. Closing first settles any unsaved message and only
 * then deletes orphaned rows.
 */
#include "app/StartupLogic.h"

#include "app/UnsavedMessage.h"
#include "data/Prompt.h"
#include "data/SqlError.h"
#include "data/SqlHelpers.h"
#include "link/TextDecoding.h"
#include "records/StartupPassword.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSqlQuery>

Q_LOGGING_CATEGORY(lcApp, "corvane.app", QtInfoMsg)

StartupLogic::StartupLogic(const QSqlDatabase &db, const AppPaths &paths)
    : m_db(db)
    , m_paths(paths)
{
}

OperatingMode StartupLogic::operatingMode() const
{
    QSqlQuery query(m_db);
    return GetOperatingMode(query);
}

StartupLogic::DeferredStep StartupLogic::deferredStep() const
{
    if (serverMode())
        return DeferredStep::ServerLogin;
    // Server mode is checked first, so the start-up password is never asked for in
    // corporate-server mode; there the server login takes its place.
    return StartupPassword(m_db).isRequired() ? DeferredStep::PasswordCheck : DeferredStep::None;
}

StartupLogic::Tips StartupLogic::readTips() const
{
    Tips tips;
    QFile file(m_paths.tipsFile());
    if (!file.open(QIODevice::ReadOnly))
        return tips;
    QStringList lines = DecodeUtf8OrGb18030(file.readAll()).split(QLatin1Char('\n'));
    // Strips the carriage return that CRLF line endings leave behind, since the split is on \n
    // only.
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    tips.caption = lines.value(0);
    // The lines after the first are joined with nothing between them, so only <BR> makes a break:
    // lines "Title", "A<BR>B" and "C" give caption "Title" and hint "A\nBC".
    tips.hint = lines.mid(1).join(QString()).replace(QLatin1String("<BR>"), QLatin1String("\n"));
    return tips;
}

QString StartupLogic::tipsAddress() const
{
    QSqlQuery query(m_db);
    return GetParameter(query, SettingNo::TipsAddress).trimmed();
}

bool StartupLogic::closeRequested(Prompt &prompt, UnsavedMessage *unsaved)
{
    // A null pointer skips the question. Cancel keeps the program open; Yes saves and No discards,
    // and both go on to the clean-up.
    if (unsaved && unsaved->hasUnsavedMessage()) {
        switch (prompt.questionYesNoCancel(tr("提示"), tr("当前消息内容已修改，是否保存？"))) {
        case Prompt::Answer::Cancel:
            return false;
        case Prompt::Answer::Yes:
            unsaved->saveMessage();
            break;
        case Prompt::Answer::No:
            unsaved->discardChanges();
            break;
        }
    }
    removeOrphanedContent();
    return true;
}

void StartupLogic::removeOrphanedContent()
{
    // Deletes SendSMS_Content_Excel rows whose uSendSMS matches no uniqid still present in
    // SendSMS.
    try {
        ExecSql(
            m_db,
            QStringLiteral(
                "delete from  SendSMS_Content_Excel where uSendSMS  not in (select uniqid from SendSMS)"));
    } catch (const SqlError &e) {
        qCWarning(lcApp) << "clean-up at close failed:" << e.text();
    }
}
