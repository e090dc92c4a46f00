// corvane-cli wechat send: a QR login of the user's own WeChat account, then the project's run through it.
#include "cli/CliCommon.h"
#include "cli/CliGroups.h"
#include "cli/CliProjectCommand.h"
#include "cli/CliRun.h"

#include "messaging/MessageContent.h"
#include "messaging/RecipientListModel.h"
#include "messaging/RecipientStore.h"
#include "wecom/WebSession.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

using namespace Cli;

namespace {

using C = CliCommand;

// Shared by help() and by WeChatGroup, so the group's help and the command's own help print the
// same text to standard output.
void Usage()
{
    Out() << "Usage: corvane-cli wechat send --project NAME [--message ID] --qr FILE [--timeout S]\n"
             "Logs the user's own WeChat account in through the WeChat web service: the QR code is\n"
             "written to FILE (a JPEG) for the phone to scan, and the login waits S seconds (default\n"
             "120) for the scan and its confirmation. Then the account's contacts are loaded and the\n"
             "project's checked pending recipients are sent the current (or given) message as text,\n"
             "as `send` does; a recipient's name is a contact's remark name, else its nickname.\n"
             "The project, the message and the checked recipients are checked before the QR code\n"
             "is written. The session is logged out at the end; a session the service ends during\n"
             "the run ends the run, and the recipients not reached are named as not attempted.\n"
             "Exit 0 when every checked recipient was sent, 1 when any failed, none was checked or\n"
             "the scan did not come in time.\n"
          << Qt::flush;
}

// Runs in a fixed order. run() parses --qr and --timeout, check() refuses a bad project, message
// or recipient list, and CheckWeChatMessage refuses a non-text message. Only then is the QR login
// started, the send done through SendThrough and the session stopped.
class WeChatSendCommand : public CliProjectCommand
{
public:
    WeChatSendCommand()
        : CliProjectCommand("wechat", "send", "send through personal WeChat",
                            {C::one("project", "NAME"), C::one("message", "ID"), C::one("qr", "FILE"),
                             C::one("timeout", "S")})
    {
    }

    int help() const override
    {
        Usage();
        return CliExit::Ok;
    }

    int run(const QStringList &args) const override;

private:
    // What the run would refuse, said before the phone is asked for anything; the hosts to use.
    static int check(const QString &projectName, const QStringList &args, WebHosts &hosts);
};

// Returns 0 with hosts filled, or the exit code of the first refusal, with hosts left untouched.
// The message is the one given by --message, else the project's current one, and at least one
// pending recipient must be checked.
int WeChatSendCommand::check(const QString &projectName, const QStringList &args, WebHosts &hosts)
{
    Scope scope;
    // With the run lock, as the run takes it: another process sending here is said now.
    if (const int rc = open(projectName, true, scope))
        return rc;
    QString messageText;
    if (!SingleValue(args, QStringLiteral("--message"), messageText, false))
        return CliExit::Usage;
    int messageId = 0;
    // A given --message must parse as an integer: "7" is taken, while "7a" fails toInt and exits
    // with the usage code.
    if (!messageText.isEmpty()) {
        bool ok = false;
        messageId = messageText.toInt(&ok);
        if (!ok)
            return Fail(CliExit::Usage, QStringLiteral("--message takes a message id"));
    } else {
        messageId = RecipientStore::currentMessage(scope.db, scope.project);
    }
    // A loaded message with id 0 counts as missing. The error names the given id, or points to
    // message create when the current message was used.
    if (!LoadMessage(scope.db, scope.project, messageId).id)
        return Fail(CliExit::Usage,
                    messageText.isEmpty()
                        ? QStringLiteral("the project has no current message (message create)")
                        : QStringLiteral("no message %1 in this project").arg(messageText));
    // LoadRecipientLists fills both models together; only the pending list's checked count decides
    // here.
    RecipientListModel pending(scope.db, RecipientListModel::Kind::Pending);
    RecipientListModel sent(scope.db, RecipientListModel::Kind::Sent);
    LoadRecipientLists(scope.db, scope.project, pending, sent);
    if (pending.checkedCount() == 0)
        return Fail(CliExit::Failed,
                    QStringLiteral("no checked pending recipient in the project; nothing to send"));
    hosts = WebHosts::fromSettings();
    return CliExit::Ok;
}

int WeChatSendCommand::run(const QStringList &args) const
{
    // A copy, because --qr and --timeout are taken out of it before the rest is passed on.
    QStringList rest = args;
    QString qrFile, timeoutText;
    if (!SingleValue(rest, QStringLiteral("--qr"), qrFile, true)
        || !SingleValue(rest, QStringLiteral("--timeout"), timeoutText, false))
        return CliExit::Usage;
    bool ok = true;
    // ok stays true when --timeout is absent, so the default 120 passes the range check. "0",
    // "3601" or "abc" end with the usage code.
    const int timeout = timeoutText.isEmpty() ? 120 : timeoutText.toInt(&ok);
    if (!ok || timeout < 1 || timeout > 3600)
        return Fail(CliExit::Usage, QStringLiteral("--timeout takes seconds from 1 to 3600"));
    // Removes the first occurrence of each option together with the value after it, so check(),
    // CheckWeChatMessage and SendThrough see only the remaining options.
    for (const QString &option : {QStringLiteral("--qr"), QStringLiteral("--timeout")}) {
        const qsizetype at = rest.indexOf(option);
        if (at >= 0)
            rest.remove(at, 2);
    }
    QString projectName;
    if (!SingleValue(rest, QStringLiteral("--project"), projectName, true))
        return CliExit::Usage;
    WebHosts hosts;
    if (const int rc = check(projectName, rest, hosts))
        return rc;
    // Personal WeChat carries texts only: another kind is refused before the login.
    if (const int rc = CheckWeChatMessage(rest))
        return rc;
    WebSession web(hosts);
    // The login long-polls the service; a minute's polls when it answers at once.
    web.setPollLimits(1000, 120);
    // The loop ends on whichever comes first: Ready, a failed signal or the timeout. failure keeps
    // the reason given by the last two.
    QEventLoop loop;
    QString failure;
    // A QR code that cannot be written is only reported; the login keeps waiting until one of the
    // handlers below ends the loop.
    QObject::connect(&web, &WebSession::qrCode, &web, [&qrFile](const QByteArray &jpeg) {
        QFile out(qrFile);
        if (out.open(QIODevice::WriteOnly) && out.write(jpeg) == jpeg.size() && out.flush())
            Err() << "the QR code is in " << qrFile << ": scan it with WeChat on the phone" << Qt::endl;
        else
            Err() << "corvane-cli: cannot write " << qrFile << ": " << out.errorString() << Qt::endl;
    });
    QObject::connect(&web, &WebSession::stateChanged, &web, [&](WebSession::State state) {
        if (state == WebSession::State::Scanned)
            Err() << "scanned; confirm the login on the phone" << Qt::endl;
        if (state == WebSession::State::Ready)
            loop.quit();
    });
    QObject::connect(&web, &WebSession::failed, &web, [&](const QString &message) {
        failure = message;
        loop.quit();
    });
    // Started before login(), so the limit covers the whole login: with the default 120 the loop
    // is quit after 120000 ms. The timer's context is loop, so it cannot fire once loop is gone.
    QTimer::singleShot(timeout * 1000, &loop, [&] {
        failure = QStringLiteral("no scan came within %1 s").arg(timeout);
        loop.quit();
    });
    web.login();
    loop.exec();
    // Any ending other than Ready is a failure, whatever ended the loop; stop() runs before the
    // exit code is returned.
    if (web.state() != WebSession::State::Ready) {
        web.stop();
        return Fail(CliExit::Failed,
                    OneLine(failure.isEmpty() ? QStringLiteral("the login did not finish") : failure));
    }
    Err() << "logged in as " << web.nickName() << ", " << web.contacts().size() << " contacts" << Qt::endl;
    // SendThrough's exit code becomes the command's, returned after the session is stopped.
    const int rc = SendThrough(&web, rest);
    web.stop();
    // The logout request leaves before the program ends.
    QEventLoop settle;
    // A fixed 300 ms of event processing, not a wait for the logout's answer.
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    return rc;
}

} // namespace

// Registers the single wechat send command.
void AddWeChatCommands(CliCommandList &list)
{
    list.push_back(std::make_unique<WeChatSendCommand>());
}

// Prints the usage whatever the arguments. Exits 0 with no subcommand or a help request, and with
// the usage code for anything else, such as "wechat foo".
int WeChatGroup(const QStringList &args)
{
    Usage();
    const QString sub = args.value(0);
    return sub.isEmpty() || HelpAsked(args) ? CliExit::Ok : CliExit::Usage;
}
