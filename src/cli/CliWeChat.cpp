// corvane-cli wechat send: a QR login of the user's own WeChat account, then the project's run through it.
#include "cli/CliCommon.h"
#include "cli/CliGroups.h"
#include "cli/CliRun.h"

#include "wecom/WebSession.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

using namespace Cli;

namespace {

using C = CliCommand;

void Usage()
{
    Out() << "Usage: corvane-cli wechat send --project NAME [--message ID] --qr FILE [--timeout S]\n"
             "Logs the user's own WeChat account in through the WeChat web service: the QR code is\n"
             "written to FILE (a JPEG) for the phone to scan, and the login waits S seconds (default\n"
             "120) for the scan and its confirmation. Then the account's contacts are loaded and the\n"
             "project's checked pending recipients are sent the current (or given) message as text,\n"
             "as `send` does; a recipient's name is a contact's remark name, else its nickname.\n"
             "The session is logged out at the end. Exit 0 when every checked recipient was sent,\n"
             "1 when any failed, none was checked or the scan did not come in time.\n"
          << Qt::flush;
}

class WeChatSendCommand : public CliCommand
{
public:
    WeChatSendCommand()
        : CliCommand("wechat", "send", "send through personal WeChat",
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
};

int WeChatSendCommand::run(const QStringList &args) const
{
    QStringList rest = args;
    QString qrFile, timeoutText;
    if (!SingleValue(rest, QStringLiteral("--qr"), qrFile, true)
        || !SingleValue(rest, QStringLiteral("--timeout"), timeoutText, false))
        return CliExit::Usage;
    bool ok = true;
    const int timeout = timeoutText.isEmpty() ? 120 : timeoutText.toInt(&ok);
    if (!ok || timeout < 1 || timeout > 3600)
        return Fail(CliExit::Usage, QStringLiteral("--timeout takes seconds from 1 to 3600"));
    for (const QString &option : {QStringLiteral("--qr"), QStringLiteral("--timeout")}) {
        const qsizetype at = rest.indexOf(option);
        if (at >= 0)
            rest.remove(at, 2);
    }
    QString projectName;
    if (!SingleValue(rest, QStringLiteral("--project"), projectName, true))
        return CliExit::Usage;
    WebHosts hosts;
    {
        Session s;
        if (const int rc = s.open(false))
            return rc;
        hosts = WebHosts::fromSettings();
    }
    // Personal WeChat carries texts only: another kind is refused before the login.
    if (const int rc = CheckWeChatMessage(rest))
        return rc;
    WebSession web(hosts);
    // The login long-polls the service; a minute's polls when it answers at once.
    web.setPollLimits(1000, 120);
    QEventLoop loop;
    QString failure;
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
    QTimer::singleShot(timeout * 1000, &loop, [&] {
        failure = QStringLiteral("no scan came within %1 s").arg(timeout);
        loop.quit();
    });
    web.login();
    loop.exec();
    if (web.state() != WebSession::State::Ready) {
        web.stop();
        return Fail(CliExit::Failed,
                    OneLine(failure.isEmpty() ? QStringLiteral("the login did not finish") : failure));
    }
    Err() << "logged in as " << web.nickName() << ", " << web.contacts().size() << " contacts" << Qt::endl;
    const int rc = SendThrough(&web, rest);
    web.stop();
    // The logout request leaves before the program ends.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    return rc;
}

} // namespace

void AddWeChatCommands(CliCommandList &list)
{
    list.push_back(std::make_unique<WeChatSendCommand>());
}

int WeChatGroup(const QStringList &args)
{
    Usage();
    const QString sub = args.value(0);
    return sub.isEmpty() || HelpAsked(args) ? CliExit::Ok : CliExit::Usage;
}
