#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One row of an import as read from a file or a workbook, and as the preview shows it.
struct ImportRow
{
    int line = 0; // the file line it came from (0: not from a file)
    QString start; // "yyyy-MM-dd[ HH:mm:ss]"
    QString expire;
    QString tag;
    QString title;
    QString userId;
    QString userName;
    QString content;
    // Filled by validation.
    QString error; // "" when the row passed
    qint64 startSeconds = 0;
    qint64 expireSeconds = 0;
};

// The batch tool's replacements: each given value replaces that field in every checked row.
struct ImportBatch
{
    std::optional<QString> start; // "yyyy-MM-dd HH:mm:ss"
    std::optional<QString> expire;
    std::optional<QString> tag;
    std::optional<QString> title;
    bool isEmpty() const { return !start && !expire && !tag && !title; }
};

// The members an import may name: user id -> name.
using ImportMembers = QHash<QString, QString>;

// Business data brought in bulk: text files read, rows checked one by one, and every row that passed
// written in one transaction on the server in batches of kBatch rows.
class CorpDataImport
{
    Q_DECLARE_TR_FUNCTIONS(CorpDataImport)
public:
    static constexpr int kBatch = 500;
    static constexpr int kTagMax = 24;
    static constexpr int kTitleMax = 254;
    enum class Separator { Tab, Blank };

    struct ReadResult
    {
        QList<ImportRow> rows;
        QString error; // "" when the whole file was read
    };
    // Tab-separated: a header line, then one row per line (start, expire, tag, title, [user id, user
    // name,] content). Blank-line separated (public data only): each block of lines is one content.
    // Read as UTF-8, else GB18030.
    static ReadResult readFile(const QString &path, Separator separator, int kind);
    static ReadResult parse(const QString &text, Separator separator, int kind);
    static QString decode(const QByteArray &bytes);
    // The tab-separated template's header line.
    static QStringList columns(int kind);
    // A downloadable template: its text and its default file name.
    static QString templateText(int kind, Separator separator);
    static QString templateFileName(int kind, Separator separator);

    // Why these replacements cannot be applied ("" when they can): dates as the batch tool writes
    // them, the tag and title within the server's widths.
    static QString checkBatch(const ImportBatch &batch);
    static void applyBatch(ImportRow &row, const ImportBatch &batch);
    // "[caption]:value" lines of a row for its details view.
    static QString details(const ImportRow &row, int kind);

    // The members of the current corporation.
    static ImportMembers loadMembers();
    // Checks a row (texts in order); a member id fills the name, a name the id. Returns row.error.
    static QString validate(ImportRow &row, int kind, const ImportMembers &members);

    // The statements of an import of the rows that passed: one insert per batch.
    static QStringList statements(const QList<ImportRow> &rows, int kind, qint64 agentId, qint64 templateId);
    // How many of these rows are already stored (same kind, application, dates, tag, title, member
    // and content).
    static qint64 alreadyStored(const QList<ImportRow> &rows, int kind, qint64 agentId);
    // Sends the statements as one transaction; false when the server did not confirm it. Link and
    // server errors are thrown (nothing is stored then).
    static bool run(const QStringList &statements);
};
