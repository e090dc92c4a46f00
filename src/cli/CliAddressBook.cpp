// corvane-cli addressbook import|export: the address book to and from CSV files.
#include "cli/CliCommon.h"
#include "cli/CliGroups.h"
#include "cli/CliRun.h"

#include "contacts/AddressBookCsv.h"
#include "data/Csv.h"
#include "data/TADOMain.h"
#include "link/TextError.h"

#include <QFile>

#include <algorithm>

using namespace Cli;

namespace {

using C = CliCommand;

// Writes the usage to whichever stream the caller passes, with the field captions listed in
// AddressFields() order, and always answers CliExit::Ok; a caller that prints it as an error picks
// its own exit code.
int Usage(QTextStream &to)
{
    QStringList captions;
    for (const AddressField &f : AddressFields())
        captions << QString::fromUtf8(f.caption);
    to << "Usage: corvane-cli addressbook import FILE [--encoding utf-8|gb18030]\n"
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
    return CliExit::Ok;
}

// Serves both subcommands: name() is "import" or "export" and run() branches on it, while the
// group "addressbook", the argument name FILE and exactly one plain argument are fixed here for
// parse().
class AddressBookCommand : public CliCommand
{
public:
    AddressBookCommand(const char *name, const char *summary, QList<Option> options)
        : CliCommand("addressbook", name, summary, std::move(options), "FILE", 1, 1)
    {
    }

    int help() const override { return Usage(Out()); }

    int run(const QStringList &args) const override
    {
        const QString sub = name();
        const QStringList &rest = args;
        // The file has to come first. parse() keeps arguments in the order given, so with an
        // option before the file, args starts with "--" and is refused here.
        if (rest.isEmpty() || rest.first().startsWith(QLatin1String("--")))
            return Fail(CliExit::Usage, QStringLiteral("addressbook %1 needs a FILE").arg(sub));
        const QString file = rest.first();
        const QStringList options = rest.mid(1);
        QString fieldsText, encodingText;
        // Both options are optional. When absent their text stays empty and the defaults below
        // apply.
        if (!SingleValue(options, QStringLiteral("--fields"), fieldsText, false)
            || !SingleValue(options, QStringLiteral("--encoding"), encodingText, false))
            return CliExit::Usage;
        QList<int> fields;
        // With no --fields, every field but the one whose column is "Password" is exported, in
        // AddressFields() order; that is the 密码 the usage leaves out.
        if (fieldsText.isEmpty()) {
            for (int i = 0; i < AddressFields().size(); ++i)
                if (qstrcmp(AddressFields().at(i).column, "Password") != 0)
                    fields << i;
        } else {
            // Captions are split on commas with empty pieces dropped, so "名称,,手机号码" names two
            // fields. A repeated caption stays in the list twice, and one unknown caption refuses
            // the whole command.
            for (const QString &c : fieldsText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const int f = AddressFieldOfCaption(c);
                if (f < 0)
                    return Fail(CliExit::Usage, QStringLiteral("not an address-book field: ") + c);
                fields << f;
            }
        }
        // Lower-cased so "UTF-8" and "GBK" are taken as well.
        const QString encoding = encodingText.toLower();
        // Export takes only utf-8 or gbk; left out, it writes UTF-8 with a byte-order mark.
        if (sub == QLatin1String("export") && !encoding.isEmpty() && encoding != QLatin1String("utf-8")
            && encoding != QLatin1String("gbk"))
            return Fail(CliExit::Usage, QStringLiteral("--encoding is utf-8 or gbk"));
        CsvCharset charset = CsvCharset::Auto; // checked here, before the database is opened
        if (sub == QLatin1String("import") && !encoding.isEmpty() && !CsvCharsetOfName(encoding, charset))
            return Fail(CliExit::Usage, QStringLiteral("--encoding is utf-8 or gb18030"));
        // Opened without the run lock, and only after every usage check, so a bad command line
        // never touches the database.
        Session s;
        if (const int rc = s.open(false))
            return rc;
        try {
            AddressBookCsv book(TADOMain::connection());
            if (sub == QLatin1String("export")) {
                QFile out(file);
                // The whole CSV is encoded in memory first. Then a failed open, a short write or a
                // failed flush each count as failure, and Truncate replaces an existing file.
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
            // When ReadCsvFile answers non-zero it has already said what went wrong, so its code
            // is passed on as is.
            if (const int rc = ReadCsvFile(file, encoding, table))
                return rc;
            const QList<QStringList> &lines = table.rows;
            if (lines.isEmpty())
                return Fail(CliExit::Failed, QStringLiteral("%1 is empty").arg(file));
            QStringList ignored;
            // mapping has one entry per header column: a field index, or a negative value for a
            // column that is no field, whose header is collected in ignored.
            const QList<int> mapping = AddressBookCsv::mapHeader(lines.first(), &ignored);
            if (!ignored.isEmpty())
                Err() << "columns left out (not address-book fields): " << ignored.join(QStringLiteral(", "))
                      << Qt::endl;
            if (std::all_of(mapping.cbegin(), mapping.cend(), [](int m) { return m < 0; }))
                return Fail(CliExit::Failed,
                            QStringLiteral("no column of the header is an address-book field"));
            // Field index 0 is the one the message calls 名称. Without a column for it the import
            // stops before any row is read.
            if (!mapping.contains(0))
                return Fail(CliExit::Failed,
                            QStringLiteral("no column of the header is 名称: every contact needs a name"));
            const AddressBookCsv::ImportResult r = book.import(table, mapping);
            ReportRefused(file, r.refused, QStringLiteral("no name (名称)"));
            // The counts are printed before r.error is checked, so they appear even when the
            // import ends with an error.
            Out() << r.imported << " imported\n"
                  << r.skipped << " skipped (every field empty)\n"
                  << r.refused.size() << " refused (no name)\n"
                  << Qt::flush;
            if (!r.error.isEmpty())
                return Fail(CliExit::Failed, r.error);
            // Refused rows make the exit code Failed even though the other rows went in.
            return r.refused.isEmpty() ? CliExit::Ok : CliExit::Failed;
        } catch (const TextError &e) {
            // A TextError thrown anywhere in the try block ends the command with its text as one
            // line and exit Failed.
            return Fail(CliExit::Failed, e.text());
        }
    }
};

} // namespace

// Import is registered with --encoding only, so parse() refuses --fields on import before run() is
// reached; export takes both.
void AddAddressBookCommands(CliCommandList &list)
{
    list.push_back(std::make_unique<AddressBookCommand>(
        "import", "contacts from a CSV", QList<CliCommand::Option> {C::one("encoding", "NAME")}));
    list.push_back(std::make_unique<AddressBookCommand>(
        "export", "contacts to a CSV",
        QList<CliCommand::Option> {C::one("fields", "LIST"), C::one("encoding", "NAME")}));
}

// Answers the group word given without a subcommand it has. With nothing after it, the usage goes
// to standard error with exit Usage; --help or -h prints it on standard output; any other word is
// refused as unknown.
int AddressBookGroup(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub.isEmpty()) {
        Usage(Err());
        return CliExit::Usage;
    }
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h"))
        return Usage(Out());
    return Fail(CliExit::Usage,
                QStringLiteral("unknown addressbook command: '%1' (import, export)").arg(sub));
}
