// corvane-cli message list|create|show: a project's messages and the copy a recipient gets.
#include "cli/CliCommon.h"
#include "cli/CliContext.h"
#include "cli/CliGroups.h"
#include "cli/CliProjectCommand.h"
#include "cli/CliRun.h"

#include "data/Csv.h"
#include "link/TextError.h"
#include "messaging/MessageContent.h"
#include "messaging/ProjectStore.h"
#include "messaging/RecipientStore.h"

#include <QFile>
#include <QFileInfo>

using namespace Cli;

namespace {

using C = CliCommand;

// Writes the shared usage text to whichever stream it is given and always returns the Ok code, so
// a caller that wants a failure code, as MessageGroup does for an empty command, must return its
// own.
int Usage(QTextStream &to)
{
    to << "Usage: corvane-cli message list --project NAME [--csv]\n"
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
    return CliExit::Ok;
}

// The options each kind of message takes besides its content.
QStringList OptionsOfKind(int kind)
{
    // Text has no case of its own and falls to the default with every unlisted value, so a text
    // message gets an empty list and accepts none of the extra options.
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

// Parses the options, resolves the kind, rejects options the kind does not take, reads and
// length-checks the content, checks any picture or file, then saves the message and prints its new
// id and kind.
int MessageCreate(const QSqlDatabase &db, int project, const QStringList &rest)
{
    QString kindName, title, picture, url, digest, author, contentFile, file;
    // Only --kind is required; the first option that fails to parse ends the command with the
    // usage exit code.
    if (!SingleValue(rest, QStringLiteral("--kind"), kindName, true)
        || !SingleValue(rest, QStringLiteral("--title"), title, false)
        || !SingleValue(rest, QStringLiteral("--picture"), picture, false)
        || !SingleValue(rest, QStringLiteral("--url"), url, false)
        || !SingleValue(rest, QStringLiteral("--digest"), digest, false)
        || !SingleValue(rest, QStringLiteral("--author"), author, false)
        || !SingleValue(rest, QStringLiteral("--content-file"), contentFile, false)
        || !SingleValue(rest, QStringLiteral("--file"), file, false))
        return CliExit::Usage;
    // A negative kind means the name matched none of the five kinds.
    const int kind = KindOfName(kindName);
    if (kind < 0)
        return Fail(CliExit::Usage,
                    QStringLiteral("unknown kind '%1' (text, news, mpnews, image, file)").arg(kindName));
    const QStringList allowed = OptionsOfKind(kind);
    // The test is whether the option token appears at all, so an option given with an empty value
    // is still refused. Example: --kind image --url x gives "a image message takes no --url (it
    // takes: --title, --picture)".
    for (const QString &option :
         {QStringLiteral("--title"), QStringLiteral("--picture"), QStringLiteral("--url"),
          QStringLiteral("--digest"), QStringLiteral("--author"), QStringLiteral("--file")})
        if (rest.contains(option) && !allowed.contains(option)) {
            // Text and file messages get a shorter message for a title, picture or link; a file
            // message given --digest or --author falls through to the general message, which lists
            // "--file", and a text message's list reads "its content only".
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
    // The QFile is built even when no name is given but is opened only for a named file; in refers
    // either to the context's standard input or to that file.
    QFile contentSource(contentFile);
    QIODevice &in = contentFile.isEmpty() ? CliContext::current().in() : contentSource;
    // An unopened standard input is a run failure, while an unreadable named file is treated as a
    // usage error.
    if (contentFile.isEmpty() ? !in.isOpen() : !contentSource.open(QIODevice::ReadOnly))
        return Fail(contentFile.isEmpty() ? CliExit::Failed : CliExit::Usage,
                    contentFile.isEmpty() ? QStringLiteral("cannot read standard input")
                                          : QStringLiteral("cannot read the content file: ") + contentFile);
    // Stored exactly as read: line feeds stay line feeds.
    const QString content = QString::fromUtf8(in.readAll());
    // The limit counts QString units. Example: a 900-unit content passes for mpnews (at most 8000)
    // but fails for text, news, image or file (at most 800).
    const int limit = kind == int(MessageKind::MPNews) ? 8000 : 800;
    if (content.size() > limit)
        return Fail(CliExit::Usage,
                    QStringLiteral("the content has %1 characters; a %2 message holds at most %3")
                        .arg(content.size())
                        .arg(kindName)
                        .arg(limit));
    // The option check above has already refused fields a kind does not take, so this limit
    // applies only to fields that are actually used.
    if (title.size() > 800 || url.size() > 800 || digest.size() > 800 || author.size() > 800)
        return Fail(CliExit::Usage,
                    QStringLiteral("--title, --url, --digest and --author hold at most 800 characters"));
    // Only a news picture may be an address, and it is kept as given; every other picture must be
    // a local file that CheckPictureFile accepts.
    if (!picture.isEmpty() && !(kind == int(MessageKind::News) && IsPictureAddress(picture))) {
        switch (CheckPictureFile(picture)) {
        case PictureCheck::TooLarge:
            return Fail(CliExit::Usage, QStringLiteral("the picture is larger than 500 KB: ") + picture);
        case PictureCheck::BadFormat:
            return Fail(CliExit::Usage, QStringLiteral("not a picture: ") + picture);
        case PictureCheck::Ok:
            // The accepted picture is stored as an absolute path, so it still resolves when a
            // later command runs from another directory.
            picture = QFileInfo(picture).absoluteFilePath();
            break;
        }
    }
    // --file reaches this point only for a file message, because the option check refuses it for
    // every other kind.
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
    // picurl carries the attachment path for file messages and the picture for every other kind.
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
    // Prints the new id and the kind name separated by a tab, e.g. "12\timage", so a script can
    // take the id from the first field.
    const int id = SaveMessage(db, project, m);
    Out() << id << '\t' << kindName << '\n' << Qt::flush;
    return CliExit::Ok;
}

// Loads one message of the project, resolves the recipient, composes that recipient's copy from
// the message's templates, and writes it as text.
int MessageShow(const QSqlDatabase &db, int project, const QStringList &rest)
{
    QString idText, who;
    if (!SingleValue(rest, QStringLiteral("--id"), idText, true)
        || !SingleValue(rest, QStringLiteral("--for"), who, true))
        return CliExit::Usage;
    bool ok = false;
    const int id = idText.toInt(&ok);
    // A non-numeric --id never reaches LoadMessage and yields a default MessageFields instead.
    const MessageFields m = ok ? LoadMessage(db, project, id) : MessageFields();
    // A zero id means no message was found; the error repeats the text given rather than a parsed
    // number.
    if (!m.id)
        return Fail(CliExit::Failed, QStringLiteral("no message %1 in this project").arg(idText));
    QList<int> shared;
    // findRecipient returns 0 when nothing matches, a negative value when several recipients share
    // the name (their row ids are then in shared), and otherwise the row id. Example: two
    // recipients named "Li" with rows 4 and 9 produce "row ids 4, 9".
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
    // The recipient's name and extra content are merged into the copy, and the extra content is
    // passed to CopyAsText again for the text it renders.
    const MessageTemplates copy = ComposeCopy(m, TemplatesOf(m), name, extra);
    WriteRaw((CopyAsText(m, copy, extra) + QLatin1Char('\n')).toUtf8());
    return CliExit::Ok;
}

// The message commands share one usage; each works on the project's messages.
class MessageCommand : public CliProjectCommand
{
public:
    using Work = int (*)(const QSqlDatabase &db, int project, const QStringList &args);

    // Registers the command under the "message" group; m_work is the function that does that
    // subcommand's work once the project is open.
    MessageCommand(const char *name, const char *summary, QList<Option> options, Work work)
        : CliProjectCommand("message", name, summary, std::move(options))
        , m_work(work)
    {
    }

    int help() const override { return Usage(Out()); }

    // Resolves --project, opens that project's scope, and runs the work function; a nonzero code
    // from open is returned unchanged.
    int run(const QStringList &args) const override
    {
        QString name;
        if (!projectName(args, name))
            return CliExit::Usage;
        Scope scope;
        if (const int rc = open(name, false, scope))
            return rc;
        try {
            // The full argument list, --project included, is passed on; each work function picks
            // out its own options by name.
            return m_work(scope.db, scope.project, args);
        } catch (const TextError &e) {
            // A TextError thrown anywhere in the work becomes a failure exit carrying the error's
            // text.
            return Fail(CliExit::Failed, e.text());
        }
    }

private:
    // A plain function pointer, so a command carries no state between runs.
    Work m_work;
};

// Lists the project's messages in the order messagesOf gives them, marking the current one with
// "*". Plain output is one tab-joined row per line; with --csv each row goes through CsvLine under
// a header, and the whole text through CsvBytes.
int MessageList(const QSqlDatabase &db, int project, const QStringList &args)
{
    const int current = RecipientStore::currentMessage(db, project);
    const bool csv = args.contains(QStringLiteral("--csv"));
    QString text = csv ? CsvLine({"id", "kind", "current", "caption"}) : QString();
    for (const MessageEntry &m : RecipientStore::messagesOf(db, project)) {
        const QStringList row {QString::number(m.id), KindName(m.msgType),
                               m.id == current ? QStringLiteral("*") : QString(), m.caption};
        text += csv ? CsvLine(row) : row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    WriteRaw(csv ? CsvBytes(text) : text.toUtf8());
    return CliExit::Ok;
}

} // namespace

// Registers list, create and show, which share the --project option; each option list declares
// what that subcommand accepts.
void AddMessageCommands(CliCommandList &list)
{
    const auto project = C::one("project", "NAME");
    list.push_back(std::make_unique<MessageCommand>("list", "the messages of a project",
                                                    QList<CliCommand::Option> {project, C::flag("csv")},
                                                    MessageList));
    list.push_back(std::make_unique<MessageCommand>(
        "create", "a new message",
        QList<CliCommand::Option> {project, C::one("kind", "KIND"), C::one("title", "T"),
                                   C::one("picture", "P"), C::one("url", "U"), C::one("digest", "D"),
                                   C::one("author", "A"), C::one("file", "F"),
                                   C::one("content-file", "FILE")},
        MessageCreate));
    list.push_back(std::make_unique<MessageCommand>(
        "show", "the copy a recipient gets",
        QList<CliCommand::Option> {project, C::one("id", "N"), C::one("for", "RECIPIENT")}, MessageShow));
}

int MessageGroup(const QStringList &args)
{
    // Reached for "message" without a known subcommand: an empty one prints the usage to the error
    // stream with the usage code, a help flag prints it to standard output with Ok, and anything
    // else is reported as unknown.
    const QString sub = args.value(0);
    if (sub.isEmpty()) {
        Usage(Err());
        return CliExit::Usage;
    }
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h"))
        return Usage(Out());
    return Fail(CliExit::Usage,
                QStringLiteral("unknown message command: '%1' (list, create, show)").arg(sub));
}
