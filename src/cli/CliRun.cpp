#include "cli/CliRun.h"

#include "cli/CliCommon.h"
#include "cli/CliConsole.h"
#include "cli/CliContext.h"
#include "cli/CliPrompt.h"
#include "cli/CliRegistry.h"
#include "cli/CliRuns.h"
#include "cli/CliSettings.h"
#include "cli/GuideCommands.h"

#include "console/RemoteHelpers.h"
#include "console/ServerAccounts.h"
#include "console/ServerLogin.h"
#include "contacts/AddressBookCsv.h"
#include "contacts/ContactTreeLoad.h"
#include "contacts/ContactTreeModel.h"
#include "data/AppPaths.h"
#include "data/Csv.h"
#include "data/Prompt.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "data/TextHelpers.h"
#include "guides/ExcelGuideCore.h"
#include "link/TextError.h"
#include "messaging/ExtraContentCheck.h"
#include "messaging/MessageContent.h"
#include "messaging/ProjectStore.h"
#include "messaging/RecipientListModel.h"
#include "messaging/RecipientStore.h"
#include "messaging/SendEngine.h"
#include "wecom/WebSession.h"
#include "records/HistoryStore.h"
#include "wecom/DirectorySync.h"
#include "wecom/TokenService.h"
#include "wecom/WxConfigLogic.h"
#include "wecom/WxCorp.h"
#include "workbook/Workbook.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlQuery>
#include <QTextStream>

#include <memory>
#include <unistd.h>

namespace {

QTextStream &Out()
{
    return CliContext::current().out();
}

QTextStream &Err()
{
    return CliErr();
}

// One line, whatever line breaks the explanation had.
QString OneLine(const QString &text)
{
    return text.simplified();
}

int Fail(int code, const QString &line)
{
    Err() << "corvane-cli: " << OneLine(line) << Qt::endl;
    return code;
}

const char *const kUsage = R"(Usage: corvane-cli <command> [options]

Commands:
  wecom set --corpid ID [--agentid N]   store the WeCom application (Secret from standard input
                                        or CORVANE_WECOM_SECRET), fetch its token and applications
  wecom token                           fetch a token for the stored application and store it
  sync [--pause MS]                     synchronise the WeCom directory into the local database
  project list                          the message projects
  project create NAME                   a new message project
  recipients list --project NAME [--csv]
  recipients add --project NAME (--user USERID... | --party ID... | --csv FILE)
  recipients clear --project NAME       remove the pending recipients (failed ones stay)
  message list --project NAME [--csv]  the messages of a project (* marks the current one)
  message create --project NAME --kind text|news|mpnews|image|file [--title T] [--picture P]
                 [--url U] [--digest D] [--author A] [--file F] [--content-file FILE]
                                        a new message, current, its content from standard input
  message show --project NAME --id N --for RECIPIENT
                                        the copy that recipient gets (name, user id or row id)
  send --project NAME [--message ID] [--dry-run] [--pause-ms N] [--no-batch] [--force]
                                        send the project's current (or given) message to its
                                        checked pending recipients
  history [--from DATE] [--to DATE] [--csv]
                                        the sending history (dates yyyy-MM-dd, whole days)
  runs list [--project NAME] [--csv]    the send runs, newest first
  runs show --id N [--csv]              one run's receipt: a line per recipient
  recall --run N [--dry-run]            recall a run's WeCom messages (within 24 hours)
  recall --history-id N...              recall these history rows' messages
  addressbook import FILE              contacts from a CSV whose header names address-book fields
  addressbook export FILE [--fields 名称,手机号码,...] [--encoding utf-8|gbk]
  payslips --project NAME --workbook FILE --name-column N [--style S] [--separator X]
           [--columns LIST] [--digits N] [--drop-zero] [--dry-run]
                                        one recipient per workbook row with its payslip text
  custom --project NAME --workbook FILE --name-column N [--digits N] [--dry-run]
                                        one recipient per workbook row, every column a keyword
  attach --project NAME (--file FILE... | --folder DIR)
         --rule equal|contains|starts|ends|not-contains --source pending|members [--append]
         [--dry-run]                    each recipient the files whose names match theirs
  server add NAME --address HOST:PORT --user ID [--plain]
  server login --connection NAME        password from standard input; keeps a saved login
  server logout [--connection NAME]     revokes and forgets the saved login
  server devices [--user ID]            the saved logins in force (ADMIN: every user's)
  server revoke --user ID [--device ID] ends a user's saved logins (ADMIN: any user's)
  data list|add|delete|import ...       business data on the server (see data --help)
  jobs list|add|enable|disable|delete|run ...  the server's job schedule (see jobs --help)
  templates list|add|delete ...         rich-article templates on the server (see templates --help)
  messages chats|show|send ...          the message centre on the server (see messages --help)
  users list|add|passwd|enable|disable|delete|grant|revoke ...
                                        console users and their functions (see users --help)
  reports list|grant|revoke ...         business reports and their members (see reports --help)
  log [--from D --to D] [--csv]         the server's system log
  settings get NUMBER | settings set NUMBER VALUE | settings list [--csv]
                                        the numbered settings a user sets (range checked)
  where                                 the application folder (shared with Corvane)
  wechat send --project NAME [--message ID] --qr FILE [--timeout S]
                                        log in to personal WeChat by QR code and send as `send`

The application folder is $CORVANE_HOME when set, else the one Corvane uses (corvane-cli where).
Exit codes: 0 success, 1 the work failed,
2 bad usage or missing configuration.
)";

struct Session
{
    AppPaths paths = AppPaths::resolve();
    std::unique_ptr<TADOMain> data;
    std::unique_ptr<QLockFile> lock;
    CliPrompt prompt;
};

// Opens the database and loads the current application; a code other than Ok on failure.
int Open(Session &s, bool needLock)
{
    Prompt::setInstance(&s.prompt);
    s.data = std::make_unique<TADOMain>(s.paths);
    if (!s.data->open())
        return Fail(CliExit::Failed, QStringLiteral("cannot open the database: ") + s.data->errorText());
    if (needLock) {
        s.lock = std::make_unique<QLockFile>(s.paths.dataFolder() + QStringLiteral("run.lock"));
        s.lock->setStaleLockTime(0);
        if (!s.lock->tryLock(0)) {
            qint64 pid = 0;
            QString host, app;
            s.lock->getLockInfo(&pid, &host, &app);
            return Fail(CliExit::Failed,
                        QStringLiteral("the application folder is in use by %1 (pid %2 on %3)")
                            .arg(app, QString::number(pid), host));
        }
    }
    QSqlQuery q(TADOMain::connection());
    LoadCorpLocal(q);
    TokenService::instance().adoptCurrent();
    return CliExit::Ok;
}

QString ReadSecret()
{
    const QString env = qEnvironmentVariable("CORVANE_WECOM_SECRET").trimmed();
    if (!env.isEmpty())
        return env;
    if (isatty(STDIN_FILENO))
        Err() << "Secret: " << Qt::flush;
    QIODevice &in = CliContext::current().in();
    if (!in.isOpen())
        return QString();
    return QString::fromUtf8(in.readLine()).trimmed();
}

bool HelpAsked(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

int WecomSet(const QStringList &args)
{
    QCommandLineParser p;
    const QCommandLineOption corpid(QStringLiteral("corpid"), QString(), QStringLiteral("ID"));
    const QCommandLineOption agentid(QStringLiteral("agentid"), QString(), QStringLiteral("N"));
    p.addOptions({corpid, agentid});
    if (HelpAsked(args)) {
        Out() << "Usage: corvane-cli wecom set --corpid ID [--agentid N]\n"
                 "Stores the WeCom application. The Secret is read from standard input or from\n"
                 "CORVANE_WECOM_SECRET, never from an argument. Without --agentid the corporation's\n"
                 "only application is taken; with several, or an --agentid not in the list, nothing\n"
                 "is stored (exit 2) and the applications are named.\n";
        return CliExit::Ok;
    }
    if (!p.parse(QStringList {QStringLiteral("wecom-set")} + args) || !p.positionalArguments().isEmpty())
        return Fail(CliExit::Usage,
                    p.errorText().isEmpty() ? QStringLiteral("unexpected argument: ")
                            + p.positionalArguments().join(QLatin1Char(' '))
                                            : p.errorText());
    const QString agent = p.value(agentid).trimmed();
    if (!agent.isEmpty() && (agent.toLongLong() <= 0 || QString::number(agent.toLongLong()) != agent))
        return Fail(CliExit::Usage, QStringLiteral("--agentid must be a number"));
    const QString corp = p.value(corpid).trimmed();
    if (const QString refusal = WxConfigLogic::checkInput(corp, QStringLiteral("-")); !refusal.isEmpty())
        return Fail(CliExit::Usage, refusal);
    const QString secret = ReadSecret();
    if (const QString refusal = WxConfigLogic::checkInput(corp, secret); !refusal.isEmpty())
        return Fail(CliExit::Usage, refusal);

    Session s;
    if (const int rc = Open(s, true))
        return rc;
    try {
        WxConfigLogic logic;
        const WxConfigLogic::FetchResult r = logic.fetch(corp, secret, agent, WxConfigLogic::Policy::Strict);
        if (r.choice != WxConfigLogic::FetchResult::Choice::Settled) {
            QStringList listed;
            for (const AgentRow &a : r.agents)
                listed << a.agentId + QLatin1Char(' ') + a.name;
            const QString list = listed.join(QStringLiteral(", "));
            return Fail(CliExit::Usage,
                        r.choice == WxConfigLogic::FetchResult::Choice::Ambiguous
                            ? QStringLiteral("the corporation has several applications (%1): choose one "
                                             "with --agentid; nothing stored")
                                  .arg(list)
                            : QStringLiteral("application %1 is not in the corporation's list (%2); "
                                             "nothing stored")
                                  .arg(agent, list));
        }
        for (const WxConfigLogic::Message &m : r.messages)
            if (m.kind == WxConfigLogic::Message::Warning)
                Err() << "corvane-cli: " << OneLine(m.text) << Qt::endl;
        if (!r.tokenOk || !r.agentsOk)
            return CliExit::Failed;
        Out() << "corpid " << corp << "\nagent " << r.agentId << ' ' << r.agentName << "\nexpires in "
              << CurrentCorp().ExpiresIn << " s\n"
              << Qt::flush;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

int WecomToken(const QStringList &args)
{
    if (HelpAsked(args)) {
        Out() << "Usage: corvane-cli wecom token\nFetches a token for the stored application and stores it; "
                 "prints the application and the token's lifetime, never the token.\n";
        return CliExit::Ok;
    }
    if (!args.isEmpty())
        return Fail(CliExit::Usage, QStringLiteral("unexpected argument: ") + args.join(QLatin1Char(' ')));
    Session s;
    if (const int rc = Open(s, false))
        return rc;
    const TWXCORPData &c = CurrentCorp();
    if (c.CorpId.isEmpty() || c.CorpSecret.isEmpty())
        return Fail(CliExit::Usage,
                    QStringLiteral("no WeCom application configured (corvane-cli wecom set)"));
    try {
        WxConfigLogic logic;
        const WxConfigLogic::FetchResult r = logic.fetch(c.CorpId, c.CorpSecret, c.AgentId);
        for (const WxConfigLogic::Message &m : r.messages)
            if (m.kind == WxConfigLogic::Message::Warning)
                Err() << "corvane-cli: " << OneLine(m.text) << Qt::endl;
        if (!r.tokenOk)
            return CliExit::Failed;
        Out() << "agent " << r.agentId << ' ' << r.agentName << "\nobtained " << c.TokenTime
              << "\nexpires in " << c.ExpiresIn << " s\n"
              << Qt::flush;
        return r.agentsOk ? CliExit::Ok : CliExit::Failed;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

int Sync(const QStringList &args)
{
    QCommandLineParser p;
    const QCommandLineOption pause(QStringLiteral("pause"), QString(), QStringLiteral("MS"),
                                   QStringLiteral("100"));
    p.addOption(pause);
    if (HelpAsked(args)) {
        Out() << "Usage: corvane-cli sync [--pause MS]\n"
                 "Synchronises the WeCom directory of the stored application into the local database:\n"
                 "the department list, then one member request per department (started MS apart,\n"
                 "100 by default). Nothing is written unless every answer arrived.\n";
        return CliExit::Ok;
    }
    if (!p.parse(QStringList {QStringLiteral("sync")} + args) || !p.positionalArguments().isEmpty())
        return Fail(CliExit::Usage,
                    p.errorText().isEmpty() ? QStringLiteral("unexpected argument: ")
                            + p.positionalArguments().join(QLatin1Char(' '))
                                            : p.errorText());
    bool ok = false;
    const int pauseMs = p.value(pause).toInt(&ok);
    if (!ok || pauseMs < 0)
        return Fail(CliExit::Usage, QStringLiteral("--pause must be a number of milliseconds"));
    Session s;
    if (const int rc = Open(s, true))
        return rc;
    if (CurrentCorp().CorpId.isEmpty() || CurrentCorp().CorpSecret.isEmpty())
        return Fail(CliExit::Usage,
                    QStringLiteral("no WeCom application configured (corvane-cli wecom set)"));

    DirectorySync sync(DirectorySync::Side::Local);
    sync.setRequestPause(pauseMs);
    QEventLoop loop;
    QObject::connect(&sync, &DirectorySync::departmentDone,
                     [](int done, int total, qint64 id, bool ok, const QString &error) {
                         Err() << QStringLiteral("department %1 (%2/%3): ").arg(id).arg(done).arg(total)
                               << (ok ? QStringLiteral("ok") : QStringLiteral("failed: ") + OneLine(error))
                               << Qt::endl;
                     });
    QObject::connect(&sync, &DirectorySync::finished, &loop, &QEventLoop::quit);
    sync.start();
    if (sync.running())
        loop.exec();
    const SyncResult &r = sync.result();
    if (!r.complete) {
        for (const QString &f : r.failures)
            Err() << "corvane-cli: failed: " << OneLine(f) << Qt::endl;
        return Fail(CliExit::Failed, r.error);
    }
    Out() << "departments " << r.departments << "\nmembers " << r.members << '\n' << Qt::flush;
    return CliExit::Ok;
}

// False, after saying so, when an option is not one the command knows.
bool OnlyKnownOptions(const QStringList &args, const QStringList &known)
{
    for (const QString &a : args)
        if (a.startsWith(QLatin1String("--")) && !known.contains(a)) {
            Fail(CliExit::Usage, QStringLiteral("unknown option: ") + a);
            return false;
        }
    return true;
}

// The option value, or every argument after the option up to the next option.
QStringList ValuesAfter(const QStringList &args, const QString &option)
{
    QStringList out;
    const qsizetype at = args.indexOf(option);
    if (at < 0)
        return out;
    for (qsizetype i = at + 1; i < args.size() && !args[i].startsWith(QLatin1String("--")); ++i)
        out << args[i];
    return out;
}

int Project(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h") || sub.isEmpty()) {
        (sub.isEmpty() ? Err() : Out())
            << "Usage: corvane-cli project list\n       corvane-cli project create NAME\n"
            << Qt::flush;
        return sub.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    if (sub != QLatin1String("list") && sub != QLatin1String("create"))
        return Fail(CliExit::Usage, QStringLiteral("unknown project command: '%1' (list, create)").arg(sub));
    if (sub == QLatin1String("create") && (args.size() != 2 || args[1].trimmed().isEmpty()))
        return Fail(CliExit::Usage, QStringLiteral("project create needs one NAME"));
    if (sub == QLatin1String("list") && args.size() != 1)
        return Fail(CliExit::Usage,
                    QStringLiteral("unexpected argument: ") + args.mid(1).join(QLatin1Char(' ')));
    Session s;
    if (const int rc = Open(s, false))
        return rc;
    const QSqlDatabase db = TADOMain::connection();
    try {
        if (sub == QLatin1String("create")) {
            const QString name = args[1].trimmed();
            if (RecipientStore::findProject(db, name))
                return Fail(CliExit::Failed, QStringLiteral("a project named '%1' exists").arg(name));
            Out() << RecipientStore::createProject(db, name) << '\t' << name << '\n' << Qt::flush;
            return CliExit::Ok;
        }
        for (const RecipientStore::ProjectCounts &p : RecipientStore::projectsWithCounts(db))
            Out() << p.id << '\t' << p.name << '\t' << p.pending << " pending\t" << p.sent << " sent\n";
        Out() << Qt::flush;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// The value after an option, "" when it is missing; several values or none are a usage error.
bool SingleValue(const QStringList &args, const QString &option, QString &value, bool required)
{
    const QStringList values = ValuesAfter(args, option);
    if (!args.contains(option)) {
        if (required)
            Fail(CliExit::Usage, option + QStringLiteral(" is needed"));
        return !required;
    }
    if (values.size() != 1) {
        Fail(CliExit::Usage, option + QStringLiteral(" takes one value"));
        return false;
    }
    value = values.first();
    return true;
}

// The options each kind of message takes besides its content.
QStringList OptionsOfKind(int kind)
{
    switch (MessageKind(kind)) {
    case MessageKind::News:
        return {QStringLiteral("--title"), QStringLiteral("--picture"), QStringLiteral("--url"),
                QStringLiteral("--digest")};
    case MessageKind::MPNews:
        return {QStringLiteral("--title"), QStringLiteral("--picture"), QStringLiteral("--url"),
                QStringLiteral("--digest"), QStringLiteral("--author")};
    case MessageKind::Image:
        return {QStringLiteral("--title"), QStringLiteral("--picture")};
    case MessageKind::File:
        return {QStringLiteral("--file")};
    default:
        return {};
    }
}

int MessageCreate(const QSqlDatabase &db, int project, const QStringList &rest)
{
    QString kindName, title, picture, url, digest, author, contentFile, file;
    if (!SingleValue(rest, QStringLiteral("--kind"), kindName, true)
        || !SingleValue(rest, QStringLiteral("--title"), title, false)
        || !SingleValue(rest, QStringLiteral("--picture"), picture, false)
        || !SingleValue(rest, QStringLiteral("--url"), url, false)
        || !SingleValue(rest, QStringLiteral("--digest"), digest, false)
        || !SingleValue(rest, QStringLiteral("--author"), author, false)
        || !SingleValue(rest, QStringLiteral("--content-file"), contentFile, false)
        || !SingleValue(rest, QStringLiteral("--file"), file, false))
        return CliExit::Usage;
    const int kind = KindOfName(kindName);
    if (kind < 0)
        return Fail(CliExit::Usage,
                    QStringLiteral("unknown kind '%1' (text, news, mpnews, image, file)").arg(kindName));
    const QStringList allowed = OptionsOfKind(kind);
    for (const QString &option :
         {QStringLiteral("--title"), QStringLiteral("--picture"), QStringLiteral("--url"),
          QStringLiteral("--digest"), QStringLiteral("--author"), QStringLiteral("--file")})
        if (rest.contains(option) && !allowed.contains(option)) {
            if (kind == int(MessageKind::Text) || kind == int(MessageKind::File))
                if (option == QLatin1String("--title") || option == QLatin1String("--picture")
                    || option == QLatin1String("--url"))
                    return Fail(CliExit::Usage,
                                QStringLiteral("a %1 message has no title, picture or link").arg(kindName));
            return Fail(CliExit::Usage,
                        QStringLiteral("a %1 message takes no %2 (it takes: %3)")
                            .arg(kindName, option,
                                 allowed.isEmpty() ? QStringLiteral("its content only")
                                                   : allowed.join(QStringLiteral(", "))));
        }
    QFile contentSource(contentFile);
    QIODevice &in = contentFile.isEmpty() ? CliContext::current().in() : contentSource;
    if (contentFile.isEmpty() ? !in.isOpen() : !contentSource.open(QIODevice::ReadOnly))
        return Fail(contentFile.isEmpty() ? CliExit::Failed : CliExit::Usage,
                    contentFile.isEmpty() ? QStringLiteral("cannot read standard input")
                                          : QStringLiteral("cannot read the content file: ") + contentFile);
    // Stored exactly as read: line feeds stay line feeds.
    const QString content = QString::fromUtf8(in.readAll());
    const int limit = kind == int(MessageKind::MPNews) ? 8000 : 800;
    if (content.size() > limit)
        return Fail(CliExit::Usage,
                    QStringLiteral("the content has %1 characters; a %2 message holds at most %3")
                        .arg(content.size())
                        .arg(kindName)
                        .arg(limit));
    if (title.size() > 800 || url.size() > 800 || digest.size() > 800 || author.size() > 800)
        return Fail(CliExit::Usage,
                    QStringLiteral("--title, --url, --digest and --author hold at most 800 characters"));
    if (!picture.isEmpty() && !(kind == int(MessageKind::News) && IsPictureAddress(picture))) {
        switch (CheckPictureFile(picture)) {
        case PictureCheck::TooLarge:
            return Fail(CliExit::Usage, QStringLiteral("the picture is larger than 500 KB: ") + picture);
        case PictureCheck::BadFormat:
            return Fail(CliExit::Usage, QStringLiteral("not a picture: ") + picture);
        case PictureCheck::Ok:
            picture = QFileInfo(picture).absoluteFilePath();
            break;
        }
    }
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable())
            return Fail(CliExit::Usage, QStringLiteral("no readable file: ") + file);
        file = info.absoluteFilePath();
    }
    MessageFields m;
    m.msgType = kind;
    m.content = content;
    m.title = title;
    m.picurl = kind == int(MessageKind::File) ? file : picture;
    m.url = url;
    m.description = digest;
    m.author = author;
    // A news card shows its digest only when one is given; otherwise its text.
    if (kind == int(MessageKind::News))
        m.isdescription = digest.isEmpty() ? 0 : 1;
    // A given picture is sent as it is; without one the text is drawn into a picture.
    if (kind == int(MessageKind::Image))
        m.imageType = picture.isEmpty() ? 0 : 1;
    const int id = SaveMessage(db, project, m);
    Out() << id << '\t' << kindName << '\n' << Qt::flush;
    return CliExit::Ok;
}

int MessageShow(const QSqlDatabase &db, int project, const QStringList &rest)
{
    QString idText, who;
    if (!SingleValue(rest, QStringLiteral("--id"), idText, true)
        || !SingleValue(rest, QStringLiteral("--for"), who, true))
        return CliExit::Usage;
    bool ok = false;
    const int id = idText.toInt(&ok);
    const MessageFields m = ok ? LoadMessage(db, project, id) : MessageFields();
    if (!m.id)
        return Fail(CliExit::Failed, QStringLiteral("no message %1 in this project").arg(idText));
    QList<int> shared;
    const int recipient = RecipientStore::findRecipient(db, project, who, &shared);
    if (recipient == 0)
        return Fail(CliExit::Failed, QStringLiteral("no recipient '%1' in this project").arg(who));
    if (recipient < 0) {
        QStringList ids;
        for (int i : shared)
            ids << QString::number(i);
        return Fail(CliExit::Failed,
                    QStringLiteral("several recipients are named '%1' (row ids %2): give a row id")
                        .arg(who, ids.join(QStringLiteral(", "))));
    }
    const QString name = RecipientStore::recipientName(db, recipient);
    const QString extra = RecipientStore::extraContent(db, recipient);
    const MessageTemplates copy = ComposeCopy(m, TemplatesOf(m), name, extra);
    QIODevice &out = CliContext::current().rawOut();
    out.write((CopyAsText(m, copy, extra) + QLatin1Char('\n')).toUtf8());
    return CliExit::Ok;
}

int Message(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h") || sub.isEmpty()) {
        (sub.isEmpty() ? Err() : Out())
            << "Usage: corvane-cli message list --project NAME [--csv]\n"
               "       corvane-cli message create --project NAME --kind text|news|mpnews|image|file\n"
               "                  [--title T] [--picture P] [--url U] [--digest D] [--author A]\n"
               "                  [--file F] [--content-file FILE]   (else content from standard input)\n"
               "       corvane-cli message show --project NAME --id N --for RECIPIENT\n"
               "Fields by kind: news --title --picture (file or address) --url --digest; mpnews (a rich\n"
               "article, its HTML as content) --title --picture (cover) --url (source) --digest --author;\n"
               "image --title --picture; file --file (sent to every recipient whose extra content names\n"
               "no file); text none. A new message becomes the project's current one. An image message\n"
               "with --picture sends that picture; without one its text is drawn into a picture.\n"
               "RECIPIENT is a row id, a user id or a name; a name several recipients share must be\n"
               "given as a row id.\n"
            << Qt::flush;
        return sub.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    if (sub != QLatin1String("list") && sub != QLatin1String("create") && sub != QLatin1String("show"))
        return Fail(CliExit::Usage,
                    QStringLiteral("unknown message command: '%1' (list, create, show)").arg(sub));
    const QStringList rest = args.mid(1);
    const QStringList known {
        QStringLiteral("--project"), QStringLiteral("--csv"),     QStringLiteral("--kind"),
        QStringLiteral("--title"),   QStringLiteral("--picture"), QStringLiteral("--url"),
        QStringLiteral("--digest"),  QStringLiteral("--author"),  QStringLiteral("--content-file"),
        QStringLiteral("--file"),    QStringLiteral("--id"),      QStringLiteral("--for")};
    if (!OnlyKnownOptions(rest, known))
        return CliExit::Usage;
    QString projectName;
    if (!SingleValue(rest, QStringLiteral("--project"), projectName, true))
        return CliExit::Usage;
    Session s;
    if (const int rc = Open(s, false))
        return rc;
    const QSqlDatabase db = TADOMain::connection();
    try {
        const int project = RecipientStore::findProject(db, projectName);
        if (!project)
            return Fail(CliExit::Usage, QStringLiteral("no project named '%1'").arg(projectName));
        if (sub == QLatin1String("create"))
            return MessageCreate(db, project, rest);
        if (sub == QLatin1String("show"))
            return MessageShow(db, project, rest);
        const int current = RecipientStore::currentMessage(db, project);
        const bool csv = rest.contains(QStringLiteral("--csv"));
        QString text = csv ? CsvLine({"id", "kind", "current", "caption"}) : QString();
        for (const MessageEntry &m : RecipientStore::messagesOf(db, project)) {
            const QStringList row {QString::number(m.id), KindName(m.msgType),
                                   m.id == current ? QStringLiteral("*") : QString(), m.caption};
            text += csv ? CsvLine(row) : row.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        QIODevice &out = CliContext::current().rawOut();
        out.write(csv ? CsvBytes(text) : text.toUtf8());
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// web: the personal WeChat session to send through (corvane-cli wechat send); none: WeCom.
int Send(const QStringList &args, WebSession *web = nullptr)
{
    if (args.value(0) == QLatin1String("--help") || args.value(0) == QLatin1String("-h")) {
        Out() << "Usage: corvane-cli send --project NAME [--message ID] [--dry-run] [--pause-ms N] "
                 "[--no-batch]\n"
                 "                       [--force]\n"
                 "Sends the project's current message (or message ID) to every checked pending\n"
                 "recipient through the stored WeCom application, one at a time. A recipient that\n"
                 "fails stays pending, marked failed and checked, so the next run tries it again.\n"
                 "Progress on standard error, a summary on standard output. Exit 0 when every\n"
                 "checked recipient was sent, 1 when any failed or none was checked.\n"
                 "--dry-run prints each recipient's copy and sends nothing. --pause-ms sets the pace\n"
                 "for this run (0: no pauses), --no-batch sends one call per recipient.\n"
                 "A send stops with exit 1 before sending anything when checked recipients hold extra\n"
                 "content the message never uses (no {附加消息内容} in its texts). --force sends anyway,\n"
                 "and past the day's quota (setting 67, seats x 200).\n"
                 "A recipient whose outcome is unknown (结果未知: a run ended while its request was\n"
                 "out) is not sent again until it is checked in the project view.\n"
              << Qt::flush;
        return CliExit::Ok;
    }
    const QStringList known {QStringLiteral("--project"),  QStringLiteral("--message"),
                             QStringLiteral("--dry-run"),  QStringLiteral("--pause-ms"),
                             QStringLiteral("--no-batch"), QStringLiteral("--force")};
    if (!OnlyKnownOptions(args, known))
        return CliExit::Usage;
    QString projectName, messageText, paceText;
    if (!SingleValue(args, QStringLiteral("--project"), projectName, true)
        || !SingleValue(args, QStringLiteral("--message"), messageText, false)
        || !SingleValue(args, QStringLiteral("--pause-ms"), paceText, false))
        return CliExit::Usage;
    bool paceOk = true;
    const int pace = paceText.isEmpty() ? -1 : paceText.toInt(&paceOk);
    if (!paceOk || (!paceText.isEmpty() && (pace < 0 || pace > 10000)))
        return Fail(CliExit::Usage, QStringLiteral("--pause-ms takes milliseconds from 0 to 10000"));
    const bool dryRun = args.contains(QStringLiteral("--dry-run"));
    Session s;
    if (const int rc = Open(s, !dryRun))
        return rc;
    const QSqlDatabase db = TADOMain::connection();
    try {
        const int project = RecipientStore::findProject(db, projectName);
        if (!project)
            return Fail(CliExit::Usage, QStringLiteral("no project named '%1'").arg(projectName));
        int messageId = 0;
        if (!messageText.isEmpty()) {
            bool ok = false;
            messageId = messageText.toInt(&ok);
            if (!ok)
                return Fail(CliExit::Usage, QStringLiteral("--message takes a message id"));
        } else {
            messageId = RecipientStore::currentMessage(db, project);
        }
        const MessageFields message = LoadMessage(db, project, messageId);
        if (!message.id)
            return Fail(CliExit::Usage,
                        messageText.isEmpty()
                            ? QStringLiteral("the project has no current message (message create)")
                            : QStringLiteral("no message %1 in this project").arg(messageText));
        RecipientListModel pending(db, RecipientListModel::Kind::Pending);
        RecipientListModel sent(db, RecipientListModel::Kind::Sent);
        LoadRecipientLists(db, project, pending, sent);
        const MessageTemplates templates = TemplatesOf(message);
        const bool force = args.contains(QStringLiteral("--force"));
        if (const int unused = UnusedExtraCount(message, templates, pending.items())) {
            if (!dryRun && !force)
                return Fail(CliExit::Failed, UnusedExtraText(unused)
                                                 + QStringLiteral(" Nothing was sent (--force sends anyway)."));
            Err() << "corvane-cli: " << OneLine(UnusedExtraText(unused)) << Qt::endl;
        }
        if (dryRun) {
            QString text;
            int checked = 0;
            for (const RecipientItem &i : pending.items()) {
                if (!i.checked)
                    continue;
                ++checked;
                const QString extra = RecipientStore::extraContent(db, i.id);
                text += QStringLiteral("== %1 (%2)\n")
                            .arg(i.name, i.fxUserId.isEmpty() ? QStringLiteral("-") : i.fxUserId)
                    + CopyAsText(message, ComposeCopy(message, templates, i.name.trimmed(), extra), extra)
                    + QLatin1Char('\n');
            }
            QIODevice &out = CliContext::current().rawOut();
            out.write(text.toUtf8());
            Err() << checked << " recipients, nothing sent (dry run)" << Qt::endl;
            return checked ? CliExit::Ok : CliExit::Failed;
        }
        if (!web && (CurrentCorp().CorpId.isEmpty() || CurrentCorp().CorpSecret.isEmpty()))
            return Fail(CliExit::Usage,
                        QStringLiteral("no WeCom application is stored (corvane-cli wecom set)"));
        ContactTreeModel tree;
        if (!web)
            Load_Users_List_Local(tree, CurrentCorp().CorpId);
        if (!web && tree.rowCount() == 0)
            return Fail(CliExit::Usage, QStringLiteral("the local directory is empty (corvane-cli sync)"));
        SendEngine engine(db, pending, sent);
        SendJob job;
        job.project = project;
        job.message = message;
        job.templates = templates;
        if (web) {
            engine.setWebSender([web](const QString &key, const QString &text,
                                      std::function<void(const WebSendResult &)> done) {
                web->send(key, text, std::move(done));
            });
            // The session's contacts are the directory; names are looked up as each is sent.
            engine.setResolver([](const RecipientItem &) { return ResolvedTarget(); }, !web->contacts().isEmpty());
            job.mode = OperatingMode::PersonalWeChat;
        } else {
            engine.setResolver([&tree](const RecipientItem &item) { return TargetFromTree(tree, item); }, true);
            job.mode = OperatingMode::WeCom;
        }
        job.options = LoadSendOptions(db);
        if (pace >= 0)
            job.options.paceMs = pace;
        if (args.contains(QStringLiteral("--no-batch")))
            job.options.batch = false;
        job.policy = FailurePolicy::Continue;
        job.origin = QStringLiteral("cli");
        job.confirm = false;
        job.reportEnd = false;
        job.quota = force ? QuotaCheck::Ignore : QuotaCheck::Refuse;
        int unknown = 0;
        for (const RecipientItem &i : pending.items())
            unknown += i.status == 3 ? 1 : 0;
        if (unknown)
            Err() << unknown
                  << " recipients with an unknown outcome (结果未知) are left out; check them to send again"
                  << Qt::endl;
        QObject::connect(&engine, &SendEngine::recipientFinished, &engine,
                         [&pending, &sent](int id, const QString &name, bool ok, const QString &result) {
                             QString userId;
                             // The sent list's last row or the pending list's first: no search.
                             for (const RecipientListModel *m : {&sent, &pending})
                                 if (const int row = m->rowOfId(id); row >= 0) {
                                     userId = m->item(row).fxUserId;
                                     break;
                                 }
                             const QString who = name + QStringLiteral(" (")
                                 + (userId.isEmpty() ? QStringLiteral("-") : userId) + ')';
                             // A message sent again says which of its parts went in this run.
                             const qsizetype success = result.indexOf(QLatin1String("<post_success>"));
                             const QString note = ok && success > 0 ? OneLine(result.left(success)) : QString();
                             if (ok)
                                 Err() << "sent    " << who << (note.isEmpty() ? QString() : ": " + note)
                                       << Qt::endl;
                             else
                                 Err() << "FAILED  " << who << ": " << OneLine(result) << Qt::endl;
                         });
        QEventLoop loop;
        QObject::connect(&engine, &SendEngine::finished, &loop, &QEventLoop::quit);
        if (!engine.start(job, s.prompt))
            return CliExit::Failed;
        loop.exec();
        const RunSummary &sum = engine.summary();
        Out() << "sent " << sum.sent << ", failed " << sum.failed << ", skipped " << sum.skipped << '\n'
              << Qt::flush;
        if (sum.unknown)
            Err() << sum.unknown
                  << " recipients with an unknown outcome (结果未知): their request left without an answer, "
                     "so they may have got it; check them (recipients check) to send again"
                  << Qt::endl;
        if (!sum.error.isEmpty())
            Err() << "the run ended by an error: " << OneLine(sum.error) << "; " << sum.notAttempted
                  << " checked recipients were not attempted" << Qt::endl;
        return sum.failed == 0 && sum.unknown == 0 && sum.error.isEmpty() && sum.sent > 0 ? CliExit::Ok
                                                                                          : CliExit::Failed;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

int History(const QStringList &args)
{
    if (args.value(0) == QLatin1String("--help") || args.value(0) == QLatin1String("-h")) {
        Out() << "Usage: corvane-cli history [--from DATE] [--to DATE] [--csv]\n"
                 "The local sending history in the order it was written; DATE is yyyy-MM-dd and both\n"
                 "ends are whole days (without them, all of it). Plain output is one line per message\n"
                 "(time, sender, recipient, content with line breaks as \\n), tab-separated; --csv\n"
                 "writes RFC 4180 CSV in UTF-8 with a byte-order mark.\n"
              << Qt::flush;
        return CliExit::Ok;
    }
    if (!OnlyKnownOptions(args, {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--csv")}))
        return CliExit::Usage;
    QString from, to;
    if (!SingleValue(args, QStringLiteral("--from"), from, false)
        || !SingleValue(args, QStringLiteral("--to"), to, false))
        return CliExit::Usage;
    HistoryFilter filter;
    filter.begin = from.isEmpty() ? QDate(1900, 1, 1) : QDate::fromString(from, QStringLiteral("yyyy-MM-dd"));
    filter.end = to.isEmpty() ? QDate(9999, 12, 31) : QDate::fromString(to, QStringLiteral("yyyy-MM-dd"));
    if (!filter.begin.isValid() || !filter.end.isValid())
        return Fail(CliExit::Usage, QStringLiteral("dates are written yyyy-MM-dd"));
    filter.keyword.clear();
    Session s;
    if (const int rc = Open(s, false))
        return rc;
    try {
        const HistoryStore store(TADOMain::connection(), s.paths.storeDataFolder());
        const QList<HistoryRow> rows = store.all(filter);
        QIODevice &out = CliContext::current().rawOut();
        if (args.contains(QStringLiteral("--csv"))) {
            out.write(CsvBytes(HistoryStore::csv(rows)));
            return CliExit::Ok;
        }
        QString text;
        for (const HistoryRow &r : rows) {
            QString content = r.content;
            content.replace(QLatin1String("\r\n"), QLatin1String("\\n"))
                .replace(QLatin1Char('\n'), QLatin1String("\\n"));
            text += QStringList {r.time, r.from, r.to, content}.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        out.write(text.toUtf8());
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// A CSV file read as --encoding names (decided from the whole file without it). Answers the exit
// code: 0 with the table read, otherwise after saying what is wrong.
int ReadCsvFile(const QString &file, const QString &encodingText, CsvTable &table)
{
    CsvCharset charset = CsvCharset::Auto;
    if (!encodingText.isEmpty() && !CsvCharsetOfName(encodingText, charset))
        return Fail(CliExit::Usage, QStringLiteral("--encoding is utf-8 or gb18030"));
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(CliExit::Failed, QStringLiteral("cannot read %1: %2").arg(file, in.errorString()));
    table = ReadCsv(in.readAll(), charset);
    const QString at = QStringLiteral("%1 line %2").arg(file).arg(table.faultLine);
    const QString byte =
        QStringLiteral("0x") + QString::number(table.faultByte, 16).rightJustified(2, QLatin1Char('0'));
    switch (table.fault) {
    case CsvTable::Fault::None:
        break;
    case CsvTable::Fault::Unclosed:
        return Fail(
            CliExit::Failed,
            at + QStringLiteral(": a quoted value starts here and is never closed; nothing was read"));
    case CsvTable::Fault::NotUtf8:
        if (table.requested == CsvCharset::Utf8)
            return Fail(CliExit::Failed, at + QStringLiteral(": byte %1 is not UTF-8").arg(byte));
        return Fail(
            CliExit::Failed,
            at
                + QStringLiteral(": byte %1 is not UTF-8, though the file is UTF-8; mend the line, or give "
                                 "--encoding gb18030 if the file is GBK")
                      .arg(byte));
    case CsvTable::Fault::NotGb18030:
        return Fail(CliExit::Failed, at + QStringLiteral(": byte %1 is not GB18030 (GBK)").arg(byte));
    case CsvTable::Fault::Neither:
        return Fail(
            CliExit::Failed,
            QStringLiteral("%1 is neither UTF-8 nor GB18030 (GBK) (line %2, byte %3); save it as UTF-8 "
                           "or GBK")
                .arg(file)
                .arg(table.faultLine)
                .arg(byte));
    }
    Err() << file << ": read as " << table.encodingName() << Qt::endl;
    return CliExit::Ok;
}

// The refused lines, one message each, on standard error.
void ReportRefused(const QString &file, const QList<int> &lines, const QString &why)
{
    for (int line : lines)
        Err() << file << " line " << line << ": " << why << ", refused" << Qt::endl;
}

int AddressBook(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h") || sub.isEmpty()) {
        QStringList captions;
        for (const AddressField &f : AddressFields())
            captions << QString::fromUtf8(f.caption);
        (sub.isEmpty() ? Err() : Out())
            << "Usage: corvane-cli addressbook import FILE [--encoding utf-8|gb18030]\n"
               "       corvane-cli addressbook export FILE [--fields 名称,手机号码,...] [--encoding "
               "utf-8|gbk]\n"
               "The fields: "
            << captions.join(QLatin1Char(',')) << "\n"
            << "Import maps each column whose header is a field's caption (other columns are named and\n"
               "left out). The file is read as UTF-8 when it all is, else as GB18030, unless --encoding\n"
               "says. Rows of empty fields are skipped; a row without 名称 is refused (exit 1, the other\n"
               "rows go in). A quote opens a quoted value only at the start of a field.\n"
               "Export writes every field but 密码 unless --fields names them, in UTF-8 with a\n"
               "byte-order mark unless --encoding gbk. Values with commas, quotes and line breaks are\n"
               "quoted (RFC 4180) and come back exactly.\n"
            << Qt::flush;
        return sub.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    if (sub != QLatin1String("import") && sub != QLatin1String("export"))
        return Fail(CliExit::Usage,
                    QStringLiteral("unknown addressbook command: '%1' (import, export)").arg(sub));
    const QStringList rest = args.mid(1);
    if (rest.isEmpty() || rest.first().startsWith(QLatin1String("--")))
        return Fail(CliExit::Usage, QStringLiteral("addressbook %1 needs a FILE").arg(sub));
    const QString file = rest.first();
    const QStringList options = rest.mid(1);
    const QStringList known = sub == QLatin1String("export")
        ? QStringList {QStringLiteral("--fields"), QStringLiteral("--encoding")}
        : QStringList {QStringLiteral("--encoding")};
    if (!OnlyKnownOptions(options, known))
        return CliExit::Usage;
    QString fieldsText, encodingText;
    if (!SingleValue(options, QStringLiteral("--fields"), fieldsText, false)
        || !SingleValue(options, QStringLiteral("--encoding"), encodingText, false))
        return CliExit::Usage;
    QList<int> fields;
    if (fieldsText.isEmpty()) {
        for (int i = 0; i < AddressFields().size(); ++i)
            if (qstrcmp(AddressFields().at(i).column, "Password") != 0)
                fields << i;
    } else {
        for (const QString &c : fieldsText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int f = AddressFieldOfCaption(c);
            if (f < 0)
                return Fail(CliExit::Usage, QStringLiteral("not an address-book field: ") + c);
            fields << f;
        }
    }
    const QString encoding = encodingText.toLower();
    if (sub == QLatin1String("export") && !encoding.isEmpty() && encoding != QLatin1String("utf-8")
        && encoding != QLatin1String("gbk"))
        return Fail(CliExit::Usage, QStringLiteral("--encoding is utf-8 or gbk"));
    CsvCharset charset = CsvCharset::Auto; // checked here, before the database is opened
    if (sub == QLatin1String("import") && !encoding.isEmpty() && !CsvCharsetOfName(encoding, charset))
        return Fail(CliExit::Usage, QStringLiteral("--encoding is utf-8 or gb18030"));
    Session s;
    if (const int rc = Open(s, false))
        return rc;
    try {
        AddressBookCsv book(TADOMain::connection());
        if (sub == QLatin1String("export")) {
            QFile out(file);
            const QByteArray bytes =
                EncodeCsv(book.exportText(fields),
                          encoding == QLatin1String("gbk") ? CsvEncoding::Gbk : CsvEncoding::Utf8Bom);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()
                || !out.flush())
                return Fail(CliExit::Failed,
                            QStringLiteral("cannot write %1: %2").arg(file, out.errorString()));
            return CliExit::Ok;
        }
        CsvTable table;
        if (const int rc = ReadCsvFile(file, encoding, table))
            return rc;
        const QList<QStringList> &lines = table.rows;
        if (lines.isEmpty())
            return Fail(CliExit::Failed, QStringLiteral("%1 is empty").arg(file));
        QStringList ignored;
        const QList<int> mapping = AddressBookCsv::mapHeader(lines.first(), &ignored);
        if (!ignored.isEmpty())
            Err() << "columns left out (not address-book fields): " << ignored.join(QStringLiteral(", "))
                  << Qt::endl;
        if (std::all_of(mapping.cbegin(), mapping.cend(), [](int m) { return m < 0; }))
            return Fail(CliExit::Failed, QStringLiteral("no column of the header is an address-book field"));
        if (!mapping.contains(0))
            return Fail(CliExit::Failed,
                        QStringLiteral("no column of the header is 名称: every contact needs a name"));
        const AddressBookCsv::ImportResult r = book.import(table, mapping);
        ReportRefused(file, r.refused, QStringLiteral("no name (名称)"));
        Out() << r.imported << " imported\n"
              << r.skipped << " skipped (every field empty)\n"
              << r.refused.size() << " refused (no name)\n"
              << Qt::flush;
        if (!r.error.isEmpty())
            return Fail(CliExit::Failed, r.error);
        return r.refused.isEmpty() ? CliExit::Ok : CliExit::Failed;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

int Recipients(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h") || sub.isEmpty()) {
        (sub.isEmpty() ? Err() : Out())
            << "Usage: corvane-cli recipients list --project NAME [--csv]\n"
               "       corvane-cli recipients add --project NAME (--user USERID... | --party ID... | --csv "
               "FILE [--encoding utf-8|gb18030])\n"
               "       corvane-cli recipients clear --project NAME\n"
               "       corvane-cli recipients check --project NAME (--unknown | --user USERID...)\n"
               "A member added by user id is named as in the local directory; a CSV has the header\n"
               "name,userid,extra, and a row without a userid is added by its name alone; it is read as\n"
               "UTF-8 when it all is, else as GB18030, unless --encoding says. Rows of empty fields are\n"
               "skipped; a row with neither name nor userid is refused (exit 1, the other rows go in).\n"
               "clear removes every pending recipient (failed and unknown ones too). check checks\n"
               "recipients whose outcome is unknown (status unknown: a run ended while their request\n"
               "was out, so they may have got it) so that the next send sends them again.\n"
            << Qt::flush;
        return sub.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    if (sub != QLatin1String("list") && sub != QLatin1String("add") && sub != QLatin1String("clear")
        && sub != QLatin1String("check"))
        return Fail(CliExit::Usage,
                    QStringLiteral("unknown recipients command: '%1' (list, add, clear, check)").arg(sub));
    const QStringList rest = args.mid(1);
    const QStringList projectArg = ValuesAfter(rest, QStringLiteral("--project"));
    if (projectArg.size() != 1)
        return Fail(CliExit::Usage, QStringLiteral("--project NAME is needed"));
    const QStringList known {QStringLiteral("--project"), QStringLiteral("--csv"), QStringLiteral("--user"),
                             QStringLiteral("--party"), QStringLiteral("--unknown"), QStringLiteral("--encoding")};
    if (!OnlyKnownOptions(rest, known))
        return CliExit::Usage;
    QString encoding;
    if (!SingleValue(rest, QStringLiteral("--encoding"), encoding, false))
        return CliExit::Usage;
    CsvCharset charset = CsvCharset::Auto; // checked here, before the database is opened
    if (rest.contains(QStringLiteral("--encoding"))
        && (sub != QLatin1String("add") || !rest.contains(QStringLiteral("--csv"))))
        return Fail(CliExit::Usage, QStringLiteral("--encoding goes with add --csv FILE"));
    if (!encoding.isEmpty() && !CsvCharsetOfName(encoding, charset))
        return Fail(CliExit::Usage, QStringLiteral("--encoding is utf-8 or gb18030"));
    Session s;
    if (const int rc = Open(s, sub != QLatin1String("list")))
        return rc;
    const QSqlDatabase db = TADOMain::connection();
    try {
        const int project = RecipientStore::findProject(db, projectArg.first());
        if (!project)
            return Fail(CliExit::Usage, QStringLiteral("no project named '%1'").arg(projectArg.first()));
        if (sub == QLatin1String("list")) {
            const bool csv = rest.contains(QStringLiteral("--csv"));
            QString text = csv ? CsvLine({"status", "name", "userid", "checked", "extra"}) : QString();
            for (const RecipientItem &i : ReadRecipients(db, project)) {
                if (i.status < 0 || i.status > 3)
                    continue;
                // An unknown outcome is never checked when listed: a run leaves it so.
                const QStringList row {i.status == 3 ? QStringLiteral("unknown") : RecipientListModel::statusText(i),
                                       i.name, i.fxUserId,
                                       i.status == 1 ? QString() : (i.checked && i.status != 3 ? "1" : "0"),
                                       i.extra};
                text += csv ? CsvLine(row)
                            : row.join(QLatin1Char('\t'))
                                  .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
                                  .replace(QLatin1Char('\r'), QString())
                        + QLatin1Char('\n');
            }
            QIODevice &out = CliContext::current().rawOut();
            out.write(csv ? CsvBytes(text) : text.toUtf8());
            return CliExit::Ok;
        }
        if (sub == QLatin1String("clear")) {
            Out() << RecipientStore::clearPending(db, project) << " removed\n" << Qt::flush;
            return CliExit::Ok;
        }
        if (sub == QLatin1String("check")) {
            const QStringList users = ValuesAfter(rest, QStringLiteral("--user"));
            const bool unknown = rest.contains(QStringLiteral("--unknown"));
            if (unknown == !users.isEmpty() || rest.contains(QStringLiteral("--csv"))
                || rest.contains(QStringLiteral("--party")))
                return Fail(CliExit::Usage, QStringLiteral("give one of --unknown or --user USERID..."));
            const int n = RecipientStore::checkAgain(db, project, users);
            if (n < 0)
                return Fail(CliExit::Failed, QStringLiteral("no pending recipient with that user id"));
            Out() << n << " checked\n" << Qt::flush;
            return CliExit::Ok;
        }
        // add: gather everything first, so a bad id adds nothing.
        struct Row
        {
            QString name, id, extra;
        };
        QList<Row> rows;
        const QString corp = CurrentCorp().CorpId;
        const QStringList users = ValuesAfter(rest, QStringLiteral("--user"));
        const QStringList parties = ValuesAfter(rest, QStringLiteral("--party"));
        const QStringList csvFile = ValuesAfter(rest, QStringLiteral("--csv"));
        const int sources = (rest.contains(QStringLiteral("--user")) ? 1 : 0)
            + (rest.contains(QStringLiteral("--party")) ? 1 : 0)
            + (rest.contains(QStringLiteral("--csv")) ? 1 : 0);
        if (sources != 1 || (users.isEmpty() && parties.isEmpty() && csvFile.size() != 1))
            return Fail(CliExit::Usage,
                        QStringLiteral("give one of --user USERID..., --party ID... or --csv FILE"));
        for (const QString &u : users) {
            const RecipientStore::Member m = RecipientStore::member(db, corp, u);
            if (m.name.isEmpty())
                return Fail(
                    CliExit::Failed,
                    QStringLiteral("no member '%1' in the local directory (corvane-cli sync)").arg(u));
            rows << Row {m.name, m.userId, QString()};
        }
        for (const QString &p : parties) {
            bool ok = false;
            p.toLongLong(&ok);
            const QString name = ok ? RecipientStore::departmentName(db, corp, p) : QString();
            if (name.isEmpty())
                return Fail(CliExit::Failed,
                            QStringLiteral("no department '%1' in the local directory").arg(p));
            rows << Row {name, QStringLiteral("dept.") + p, QString()};
        }
        int skipped = 0;
        QList<int> refused;
        if (csvFile.size() == 1) {
            const QString fileName = csvFile.first();
            CsvTable csv;
            if (const int rc = ReadCsvFile(fileName, encoding, csv))
                return rc;
            const QList<QStringList> &table = csv.rows;
            if (table.isEmpty() || table.first().value(0).trimmed().toLower() != QLatin1String("name")
                || table.first().value(1).trimmed().toLower() != QLatin1String("userid"))
                return Fail(CliExit::Failed,
                            QStringLiteral("%1: the header must be name,userid,extra").arg(fileName));
            for (int r = 1; r < table.size(); ++r) {
                const QStringList &t = table[r];
                const int line = csv.lines.value(r);
                if (CsvTable::isBlank(t)) {
                    ++skipped;
                    continue;
                }
                const QString id = t.value(1).trimmed();
                QString name = t.value(0).trimmed();
                QString storedId = id;
                if (!id.isEmpty()) {
                    const RecipientStore::Member m = RecipientStore::member(db, corp, id);
                    const QString known = m.name;
                    storedId = m.userId;
                    if (known.isEmpty())
                        return Fail(CliExit::Failed,
                                    QStringLiteral("%1 line %2: no member '%3' in the local directory")
                                        .arg(fileName)
                                        .arg(line)
                                        .arg(id));
                    name = known;
                } else if (name.isEmpty()) {
                    refused << line;
                    continue;
                }
                rows << Row {name, storedId, InertTags(t.value(2))}; // a file's text never names files
            }
        }
        InTransaction(db, [&] {
            for (const Row &r : std::as_const(rows))
                RecipientStore::addRecipient(db, project, r.name, r.id, QString(), r.extra);
        });
        if (csvFile.size() == 1) {
            ReportRefused(csvFile.first(), refused, QStringLiteral("neither name nor userid"));
            Out() << rows.size() << " added\n"
                  << skipped << " skipped (every field empty)\n"
                  << refused.size() << " refused (neither name nor userid)\n"
                  << Qt::flush;
            return refused.isEmpty() ? CliExit::Ok : CliExit::Failed;
        }
        Out() << rows.size() << " added\n" << Qt::flush;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

QString ReadPassword()
{
    if (isatty(STDIN_FILENO))
        Err() << "Password: " << Qt::flush;
    QIODevice &in = CliContext::current().in();
    if (!in.isOpen())
        return QString();
    QString line = QString::fromUtf8(in.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

// devices and revoke: done through the connection's saved login, as its user.
int ServerDevices(const QString &sub, const QStringList &rest, Session &s)
{
    QString user, device, connection;
    if (!SingleValue(rest, QStringLiteral("--user"), user, sub == QLatin1String("revoke"))
        || !SingleValue(rest, QStringLiteral("--device"), device, false)
        || !SingleValue(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    if (sub == QLatin1String("devices") && rest.contains(QStringLiteral("--device")))
        return Fail(CliExit::Usage, QStringLiteral("server devices takes no --device"));
    bool ok = true;
    const qint64 deviceId = device.isEmpty() ? 0 : device.toLongLong(&ok);
    if (!ok || deviceId < 0 || (!device.isEmpty() && deviceId == 0))
        return Fail(CliExit::Usage, QStringLiteral("--device takes a device number (see server devices)"));
    if (const int rc = Open(s, false))
        return rc;
    try {
        ServerAccounts accounts(TADOMain::connection());
        const ServerAccount a =
            connection.isEmpty() ? accounts.find(accounts.lastUsed()) : accounts.findByName(connection);
        if (!a.uniqid)
            return Fail(CliExit::Usage,
                        connection.isEmpty() ? QStringLiteral("no connection used yet")
                                             : QStringLiteral("no connection named '%1'").arg(connection));
        if (!a.hasSavedLogin())
            return Fail(
                CliExit::Usage,
                QStringLiteral("no saved login for '%1': run corvane-cli server login first").arg(a.name));
        ServerLogin login(TADOMain::connection());
        if (!login.connect(a, a.userName, QString(), true, true, s.prompt))
            return CliExit::Failed;
        struct LogoutAtEnd
        {
            ~LogoutAtEnd() { remote_logout(); }
        } logout;
        if (sub == QLatin1String("revoke")) {
            const qint64 n = remote_revoke_devices(user, deviceId);
            Out() << "revoked " << n << " saved login(s) of " << user.trimmed().toUpper() << '\n'
                  << Qt::flush;
            return CliExit::Ok;
        }
        const RemoteDataSet ds = remote_list_devices(user);
        const auto time = [&](int row, const char *column) {
            const QDateTime t = ds.dateTime(row, QLatin1String(column));
            return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("-");
        };
        for (int r = 0; r < ds.rowCount(); ++r)
            Out() << ds.integer(r, QStringLiteral("device")) << '\t' << ds.text(r, QStringLiteral("userid"))
                  << '\t' << ds.text(r, QStringLiteral("username")) << '\t' << time(r, "createtime") << '\t'
                  << time(r, "lastuse") << '\n';
        Out() << Qt::flush;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

int Server(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h") || sub.isEmpty()
        || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        (sub.isEmpty() ? Err() : Out())
            << "Usage: corvane-cli server add NAME --address HOST:PORT --user ID [--plain]\n"
               "       corvane-cli server login --connection NAME   (password from standard input)\n"
               "       corvane-cli server logout [--connection NAME]\n"
               "       corvane-cli server devices [--user ID] [--connection NAME]\n"
               "       corvane-cli server revoke --user ID [--device ID] [--connection NAME]\n"
               "A login keeps a saved login for this machine that the server issued and can revoke;\n"
               "the password itself is never stored. A new password ends every saved login of its user.\n"
               "devices lists the saved logins in force (device, user id, name, created, last used):\n"
               "one's own, or with ADMIN every user's; revoke ends one of a user's (--device) or all\n"
               "of them. Both log in with the connection's saved login (the one used last unless\n"
               "--connection is given).\n"
            << Qt::flush;
        return sub.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    const QStringList rest = args.mid(1);
    const QStringList known {QStringLiteral("--address"), QStringLiteral("--user"), QStringLiteral("--plain"),
                             QStringLiteral("--connection"), QStringLiteral("--device")};
    if (!OnlyKnownOptions(rest, known))
        return CliExit::Usage;
    Session s;
    if (sub == QLatin1String("devices") || sub == QLatin1String("revoke"))
        return ServerDevices(sub, rest, s);
    if (sub == QLatin1String("add")) {
        const QString name = rest.value(0);
        const QStringList address = ValuesAfter(rest, QStringLiteral("--address"));
        const QStringList user = ValuesAfter(rest, QStringLiteral("--user"));
        if (name.isEmpty() || name.startsWith(QLatin1String("--")) || address.size() != 1 || user.size() != 1)
            return Fail(CliExit::Usage, QStringLiteral("server add NAME --address HOST:PORT --user ID"));
        if (const int rc = Open(s, false))
            return rc;
        try {
            ServerAccounts accounts(TADOMain::connection());
            if (const QString refusal = accounts.check(name, address.first(), user.first(), 0);
                !refusal.isEmpty())
                return Fail(CliExit::Failed, refusal);
            ServerAccount a;
            a.name = name;
            a.addr = address.first();
            a.userName = user.first();
            a.saveLogin = true;
            a.plainLink = rest.contains(QStringLiteral("--plain"));
            const qint64 id = accounts.save(a);
            Out() << id << '\t' << name << '\n' << Qt::flush;
            return CliExit::Ok;
        } catch (const TextError &e) {
            return Fail(CliExit::Failed, e.text());
        }
    }
    if (sub != QLatin1String("login") && sub != QLatin1String("logout"))
        return Fail(
            CliExit::Usage,
            QStringLiteral("unknown server command: '%1' (add, login, logout, devices, revoke)").arg(sub));
    const QStringList connection = ValuesAfter(rest, QStringLiteral("--connection"));
    if (sub == QLatin1String("login") && connection.size() != 1)
        return Fail(CliExit::Usage, QStringLiteral("--connection NAME is needed"));
    if (const int rc = Open(s, false))
        return rc;
    try {
        ServerAccounts accounts(TADOMain::connection());
        const ServerAccount a = connection.isEmpty() ? accounts.find(accounts.lastUsed())
                                                     : accounts.findByName(connection.first());
        if (!a.uniqid)
            return Fail(CliExit::Usage,
                        connection.isEmpty()
                            ? QStringLiteral("no connection used yet")
                            : QStringLiteral("no connection named '%1'").arg(connection.first()));
        ServerLogin login(TADOMain::connection());
        if (sub == QLatin1String("logout")) {
            CurrentServerLogin().account = a.uniqid;
            QString host;
            quint16 port = 8181;
            ServerAccounts::ParseAddress(a.addr, &host, &port);
            SetRemoteServer(host, port);
            SetRemoteTls(!a.plainLink, a.tlsPin);
            login.disconnect(true);
            Out() << "logged out of " << a.name << '\n' << Qt::flush;
            return CliExit::Ok;
        }
        const QString password = ReadPassword();
        if (!login.connect(a, a.userName, password, false, true, s.prompt))
            return CliExit::Failed;
        if (!login.firstPin().isEmpty())
            Err() << "corvane-cli: pinned the server certificate of " << a.name << ": " << login.firstPin()
                  << Qt::endl;
        Out() << "logged in to " << a.name << " as " << CurrentServerLogin().userId << " ("
              << CurrentServerLogin().userName << ")\n"
              << Qt::flush;
        remote_logout();
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

int Payslips(const QStringList &args)
{
    if (args.value(0) == QLatin1String("--help") || args.value(0) == QLatin1String("-h")) {
        Out() << "Usage: corvane-cli payslips --project NAME --workbook FILE --name-column N [--style S]\n"
                 "                            [--separator X] [--columns LIST] [--digits N] [--drop-zero]\n"
                 "                            [--dry-run]\n"
                 "Every data row of the workbook's active sheet, up to the first row whose column 1 is\n"
                 "empty, becomes a recipient of the project, named by column N (1-based), with the row's\n"
                 "fields as its extra content. --columns names the fields in order (1-based, comma\n"
                 "separated, e.g. 1,3,4); without it every visible column takes part (a column the\n"
                 "workbook hides only when named). Styles: 0 标题:数据,\n"
                 "1 <标题>:数据, 2 [标题]:数据, 3 标题数据, 4 数据(列), 5 数据(行); the separator is a\n"
                 "line break unless given ('newline' or a literal text). --digits N writes numbers\n"
                 "with N decimals (0 to 6; percentages keep their own), --drop-zero leaves out fields\n"
                 "that are empty or zero.\n"
                 "A name is a member's exact name or a member's user id (without case). A row whose\n"
                 "name stands for nobody (no member, the name of several members, or the name of one\n"
                 "and the user id of another) makes no payslip, nor do rows that come to one member;\n"
                 "each is named on standard error with why, and so are rows left after an early stop.\n"
                 "--dry-run prints each text block and writes nothing.\n"
              << Qt::flush;
        return CliExit::Ok;
    }
    const QStringList known {QStringLiteral("--project"),     QStringLiteral("--workbook"),
                             QStringLiteral("--name-column"), QStringLiteral("--style"),
                             QStringLiteral("--separator"),   QStringLiteral("--dry-run"),
                             QStringLiteral("--columns"),     QStringLiteral("--digits"),
                             QStringLiteral("--drop-zero")};
    if (!OnlyKnownOptions(args, known))
        return CliExit::Usage;
    QString projectName, file, columnText, styleText, separator = QStringLiteral("newline");
    QString columnsText, digitsText;
    if (!SingleValue(args, QStringLiteral("--project"), projectName, true)
        || !SingleValue(args, QStringLiteral("--workbook"), file, true)
        || !SingleValue(args, QStringLiteral("--name-column"), columnText, true)
        || !SingleValue(args, QStringLiteral("--style"), styleText, false)
        || !SingleValue(args, QStringLiteral("--separator"), separator, false)
        || !SingleValue(args, QStringLiteral("--columns"), columnsText, false)
        || !SingleValue(args, QStringLiteral("--digits"), digitsText, false))
        return CliExit::Usage;
    bool ok = false;
    const int nameColumn = columnText.toInt(&ok);
    if (!ok || nameColumn < 1)
        return Fail(CliExit::Usage, QStringLiteral("--name-column takes a column number from 1"));
    ExcelGuide::FieldOptions options;
    options.style = styleText.isEmpty() ? 0 : styleText.toInt(&ok);
    if (!styleText.isEmpty() && (!ok || options.style < 0 || options.style > 5))
        return Fail(CliExit::Usage, QStringLiteral("--style takes 0 to 5"));
    options.separator = separator == QLatin1String("newline") ? QStringLiteral("<换行>") : separator;
    if (!digitsText.isEmpty()) {
        options.fixDigits = true;
        options.digits = digitsText.toInt(&ok);
        if (!ok || options.digits < 0 || options.digits > 6)
            return Fail(CliExit::Usage, QStringLiteral("--digits takes 0 to 6"));
    }
    options.dropZero = args.contains(QStringLiteral("--drop-zero"));
    const bool dryRun = args.contains(QStringLiteral("--dry-run"));

    Session s;
    if (const int rc = Open(s, !dryRun))
        return rc;
    const QSqlDatabase db = TADOMain::connection();
    std::unique_ptr<Workbook> book;
    ExcelGuide::SheetHeader header;
    try {
        book = Workbook::open(file, Workbook::limitsFrom(db));
        header = ExcelGuide::ReadHeader(*book);
    } catch (const WorkbookError &e) {
        return Fail(CliExit::Failed, ExcelErrorText(e.message()));
    }
    if (header.titles.isEmpty())
        return Fail(CliExit::Failed,
                    QStringLiteral("the first row of sheet '%1' holds no titles").arg(header.sheetName));
    if (nameColumn > header.titles.size())
        return Fail(CliExit::Usage,
                    QStringLiteral("--name-column %1 is past the last title (%2 columns)")
                        .arg(nameColumn)
                        .arg(header.titles.size()));
    QList<int> columns;
    if (columnsText.isEmpty()) {
        // Every visible column: a hidden one goes only when --columns names it.
        for (int c = 1; c <= header.titles.size(); ++c)
            if (!header.hidden.value(c - 1))
                columns << c;
    }
    for (const QString &part : columnsText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int c = part.trimmed().toInt(&ok);
        if (!ok || c < 1 || c > header.titles.size())
            return Fail(CliExit::Usage, QStringLiteral("--columns takes column numbers from 1 to %1, comma "
                                                       "separated: '%2'")
                                            .arg(header.titles.size())
                                            .arg(part));
        columns << c;
    }
    if (columns.isEmpty())
        return Fail(CliExit::Usage, QStringLiteral("--columns names no column"));

    try {
        const int project = RecipientStore::findProject(db, projectName);
        if (!project)
            return Fail(CliExit::Usage, QStringLiteral("no project named '%1'").arg(projectName));
        int errors = 0;
        ExcelGuide::CheckNames(*book, nameColumn, &errors);
        if (errors > 0)
            return Fail(CliExit::Failed,
                        QStringLiteral("%1 row(s) have no name in column %2: is it the name column?")
                            .arg(errors)
                            .arg(nameColumn));
        const ExcelGuide::PayslipPlan plan =
            ExcelGuide::PlanPayslips(*book, nameColumn, columns, options, db, CurrentCorp().CorpId, !dryRun);
        if (dryRun) {
            // Composed and printed one at a time: a large sheet's texts are never all held.
            ExcelGuide::PayslipComposer composer(*book, columns, options);
            QIODevice &out = CliContext::current().rawOut();
            for (const ExcelGuide::Payslip &p : plan.slips) {
                QString head = QStringLiteral("== %1 (row %2)").arg(p.name.trimmed()).arg(p.row);
                if (!p.fxUserId.isEmpty())
                    head += QStringLiteral(" -> %1 (%2)").arg(p.fxUserId, p.memberName);
                out.write((head + QLatin1Char('\n') + composer.text(p.row) + QLatin1Char('\n')).toUtf8());
            }
        } else {
            ExcelGuide::WritePayslips(db, project, plan.slips);
            const ExcelGuide::KeywordAppend keyword = ExcelGuide::AppendExtraKeyword(db, project);
            if (!keyword.refusal.isEmpty())
                Err() << "corvane-cli: " << OneLine(keyword.refusal) << Qt::endl;
        }
        Err() << (dryRun ? "payslips " : "written ") << plan.slips.size() << ", refused rows "
              << plan.refused.size() << Qt::endl;
        for (const ExcelGuide::RefusedRow &r : plan.refused)
            Err() << "refused row " << r.row << " (" << r.name.trimmed() << "): " << OneLine(r.reason)
                  << Qt::endl;
        if (plan.rowsAfterStop > 0)
            Err() << "stopped at row " << plan.stopRow << " (column 1 is empty): " << plan.rowsAfterStop
                  << " rows from there on hold data and were not read" << Qt::endl;
        return CliExit::Ok;
    } catch (const WorkbookError &e) {
        return Fail(CliExit::Failed, ExcelErrorText(e.message()));
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// corvane-cli wechat send: a QR login of the user's own account, then the project's run through it.
int WeChat(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub != QLatin1String("send") || HelpAsked(args)) {
        Out() << "Usage: corvane-cli wechat send --project NAME [--message ID] --qr FILE [--timeout S]\n"
                 "Logs the user's own WeChat account in through the WeChat web service: the QR code is\n"
                 "written to FILE (a JPEG) for the phone to scan, and the login waits S seconds (default\n"
                 "120) for the scan and its confirmation. Then the account's contacts are loaded and the\n"
                 "project's checked pending recipients are sent the current (or given) message as text,\n"
                 "as `send` does; a recipient's name is a contact's remark name, else its nickname.\n"
                 "The session is logged out at the end. Exit 0 when every checked recipient was sent,\n"
                 "1 when any failed, none was checked or the scan did not come in time.\n"
              << Qt::flush;
        return sub == QLatin1String("send") || sub.isEmpty() || HelpAsked(args) ? CliExit::Ok : CliExit::Usage;
    }
    QStringList rest = args.mid(1);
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
    const QStringList known {QStringLiteral("--project"), QStringLiteral("--message")};
    if (!OnlyKnownOptions(rest, known))
        return CliExit::Usage;
    QString projectName;
    if (!SingleValue(rest, QStringLiteral("--project"), projectName, true))
        return CliExit::Usage;
    WebHosts hosts;
    {
        Session s;
        if (const int rc = Open(s, false))
            return rc;
        hosts = WebHosts::fromSettings();
    }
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
        return Fail(CliExit::Failed, OneLine(failure.isEmpty() ? QStringLiteral("the login did not finish") : failure));
    }
    Err() << "logged in as " << web.nickName() << ", " << web.contacts().size() << " contacts" << Qt::endl;
    const int rc = Send(rest, &web);
    web.stop();
    // The logout request leaves before the program ends.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    return rc;
}

// Runs the command args name, its options already checked against the registry.
int Dispatch(const QStringList &args)
{
    const QString cmd = args.first();
    if (cmd == QLatin1String("wecom")) {
        const QString sub = args.value(1);
        if (sub == QLatin1String("set"))
            return WecomSet(args.mid(2));
        if (sub == QLatin1String("token"))
            return WecomToken(args.mid(2));
        if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
            Out() << "Usage: corvane-cli wecom set --corpid ID [--agentid N]\n"
                     "       corvane-cli wecom token\n";
            return CliExit::Ok;
        }
        return Fail(CliExit::Usage, QStringLiteral("unknown wecom command: '%1' (set, token)").arg(sub));
    }
    if (cmd == QLatin1String("sync"))
        return Sync(args.mid(1));
    if (cmd == QLatin1String("project"))
        return Project(args.mid(1));
    if (cmd == QLatin1String("recipients"))
        return Recipients(args.mid(1));
    if (cmd == QLatin1String("message"))
        return Message(args.mid(1));
    if (cmd == QLatin1String("send"))
        return Send(args.mid(1));
    if (cmd == QLatin1String("runs"))
        return RunsCommand(args.mid(1));
    if (cmd == QLatin1String("recall"))
        return RecallCommand(args.mid(1));
    if (cmd == QLatin1String("history"))
        return History(args.mid(1));
    if (cmd == QLatin1String("addressbook"))
        return AddressBook(args.mid(1));
    if (cmd == QLatin1String("server"))
        return Server(args.mid(1));
    if (cmd == QLatin1String("payslips"))
        return Payslips(args.mid(1));
    if (cmd == QLatin1String("custom"))
        return CustomCommand(args.mid(1));
    if (cmd == QLatin1String("attach"))
        return AttachCommand(args.mid(1));
    if (cmd == QLatin1String("data"))
        return DataCommand(args.mid(1));
    if (cmd == QLatin1String("messages"))
        return MessagesCommand(args.mid(1));
    if (cmd == QLatin1String("templates"))
        return TemplatesCommand(args.mid(1));
    if (cmd == QLatin1String("jobs"))
        return JobsCommand(args.mid(1));
    if (cmd == QLatin1String("users"))
        return UsersCommand(args.mid(1));
    if (cmd == QLatin1String("reports"))
        return ReportsCommand(args.mid(1));
    if (cmd == QLatin1String("log"))
        return LogCommand(args.mid(1));
    if (cmd == QLatin1String("settings"))
        return RunSettings(args.mid(1));
    if (cmd == QLatin1String("where"))
        return RunWhere(args.mid(1));
    if (cmd == QLatin1String("wechat"))
        return WeChat(args.mid(1));
    return Fail(CliExit::Usage, QStringLiteral("unknown command: '%1' (see corvane-cli --help)").arg(cmd));
}

int RunChecked(const QStringList &args)
{
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")
        || args.first() == QLatin1String("help")) {
        (args.isEmpty() ? Err() : Out()) << kUsage << Qt::flush;
        return args.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    if (args.first() == QLatin1String("--version")) {
        Out() << "corvane-cli " << CORVANE_VERSION << '\n' << Qt::flush;
        return CliExit::Ok;
    }
    // A group without its subcommand (or with its own --help) and an unknown subcommand are the
    // group's to answer, with its usage or the subcommands it has.
    int words = 0;
    const CliCommand *command = CliFindCommand(args, words);
    if (!command)
        return Dispatch(args);
    QStringList rest = args.mid(words);
    QString error;
    switch (command->parse(rest, error)) {
    case CliCommand::Outcome::Help:
    {
        // These groups print one usage for all their subcommands; the others answer --help themselves.
        static const QStringList oneUsage {QStringLiteral("project"), QStringLiteral("recipients"),
                                           QStringLiteral("message"), QStringLiteral("runs"),
                                           QStringLiteral("addressbook")};
        if (oneUsage.contains(command->group()))
            return Dispatch({command->group(), QStringLiteral("--help")});
        return Dispatch(args.mid(0, words) << QStringLiteral("--help"));
    }
    case CliCommand::Outcome::Refused:
        return Fail(CliExit::Usage, command->words() + QStringLiteral(": ") + error);
    case CliCommand::Outcome::Run:
        break;
    }
    return Dispatch(args.mid(0, words) + rest);
}

} // namespace

int RunCli(const QStringList &args)
{
    const int rc = RunChecked(args);
    // Some commands leave their last lines in the stream; a caller in the same process reads them now.
    CliContext::current().flush();
    return rc;
}

// The shared pieces for the command groups kept in their own files.
namespace Cli {

QTextStream &Out()
{
    return ::Out();
}

QTextStream &Err()
{
    return ::Err();
}

int Fail(int code, const QString &line)
{
    return ::Fail(code, line);
}

QString OneLine(const QString &text)
{
    return ::OneLine(text);
}

bool OnlyKnownOptions(const QStringList &args, const QStringList &known)
{
    return ::OnlyKnownOptions(args, known);
}

bool SingleValue(const QStringList &args, const QString &option, QString &value, bool required)
{
    return ::SingleValue(args, option, value, required);
}

QStringList ValuesAfter(const QStringList &args, const QString &option)
{
    return ::ValuesAfter(args, option);
}

struct Session::Data
{
    ::Session s;
};

Session::Session()
    : d(std::make_unique<Data>())
{
}

Session::~Session() = default;

int Session::open(bool needLock)
{
    return ::Open(d->s, needLock);
}

} // namespace Cli
