/*
 * Reads, checks and stores batches of corpdata rows typed into a text file separated by tabs or by
 * blank lines. readFile decodes the bytes, and parse splits them into ImportRow values. validate
 * then checks each row against the members from loadMembers and fills in its seconds and member
 * fields. alreadyStored counts rows already on the server, statements groups the valid rows into
 * multi-row inserts, and run sends them together. Rows with a non-empty error are skipped by
 * statements and alreadyStored, so validate must run after parse or applyBatch.
 */
#include "console/CorpDataImport.h"

#include "console/ConsoleKinds.h"
#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "data/TextHelpers.h"
#include "wecom/WxCorp.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>

namespace {
// Every kind except public data carries member columns, in the file, in details and in the insert.
bool HasMembers(int kind)
{
    return kind != ConsoleKind::PublicData;
}

// A date, or a date and time; 0 when it is neither. A bare date ends at 23:59:59 when it ends a
// validity, as a date typed in the dialog or given to `data add` does.
qint64 Seconds(const QString &text, bool endOfDay = false)
{
    const QString t = text.trimmed();
    // Full date-and-time formats are tried before bare dates, dash forms first and then slash
    // forms; slash forms accept unpadded months, days and hours. Text that no format accepts gives
    // 0, which callers treat as invalid.
    for (const char *format :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy/M/d H:mm:ss", "yyyy/M/d H:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return LocalSeconds(d);
    }
    for (const char *format : {"yyyy-MM-dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return LocalSeconds(QDateTime(d, endOfDay ? QTime(23, 59, 59) : QTime(0, 0, 0)));
    }
    return 0;
}

QString Tuple(const ImportRow &r, int kind, qint64 agentId, qint64 templateId)
{
    // Values follow the column order of the head in statements. The create time is taken on the
    // server when the insert runs. The tag is trimmed, while the title and content go in exactly
    // as read.
    QString s = QLatin1Char('(') + QString::number(templateId) + QStringLiteral(",dbo.unix_timestamp(),")
        + QString::number(kind) + QLatin1Char(',') + SqlText(CurrentCorp().CorpId) + QLatin1Char(',')
        + QString::number(agentId) + QLatin1Char(',') + QString::number(r.startSeconds) + QLatin1Char(',')
        + QString::number(r.expireSeconds) + QLatin1Char(',') + SqlText(r.tag.trimmed()) + QLatin1Char(',')
        + SqlText(r.title);
    if (HasMembers(kind))
        s += QLatin1Char(',') + SqlText(r.userId);
    return s + QLatin1Char(',') + SqlText(r.content) + QLatin1Char(')');
}
} // namespace

QStringList CorpDataImport::columns(int kind)
{
    // Public data gets five columns in all, and kinds with members get seven, with the content
    // always last.
    QStringList c {tr("有效开始日期"), tr("有效结束日期"), tr("交互标签"), tr("标题")};
    if (HasMembers(kind))
        c << tr("数据归属ID(成员ID)") << tr("数据归属(成员姓名)");
    return c << tr("消息内容");
}

QString CorpDataImport::templateText(int kind, Separator separator)
{
    // The blank-line template ignores the kind and shows three sample contents of two lines each,
    // separated by empty lines. The tab template is only a header line.
    if (separator == Separator::Blank)
        return tr("消息内容数据1") + QStringLiteral("\r\n") + tr("消息内容数据1") + QStringLiteral("\r\n\r\n")
            + tr("消息内容数据2") + QStringLiteral("\r\n") + tr("消息内容数据2") + QStringLiteral("\r\n\r\n")
            + tr("消息内容数据3") + QStringLiteral("\r\n") + tr("消息内容数据3") + QStringLiteral("\r\n");
    return columns(kind).join(QLatin1Char('\t')) + QStringLiteral("\r\n");
}

QString CorpDataImport::templateFileName(int kind, Separator separator)
{
    if (separator == Separator::Blank)
        return tr("公共数据_导入模版_(空行分隔符).txt");
    switch (kind) {
    case ConsoleKind::PublicData:
        return tr("公共数据_导入模版_(制表分隔符).txt");
    case ConsoleKind::PersonalData:
        return tr("个人数据_导入模版_(制表分隔符).txt");
    // Any kind other than public and personal data gets the event-data file name.
    default:
        return tr("事件数据_导入模版_(制表分隔符).txt");
    }
}

QString CorpDataImport::checkBatch(const ImportBatch &b)
{
    // The batch accepts only the dash forms, which is narrower than the per-row Seconds check:
    // Seconds also takes slash forms and times without seconds.
    auto isTime = [](const QString &t) {
        return QDateTime::fromString(t.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()
            || QDate::fromString(t.trimmed(), QStringLiteral("yyyy-MM-dd")).isValid();
    };
    // Fields left unset in the batch are not checked. A set start must be a time, while a set
    // expire may be empty, meaning no end.
    if (b.start && !isTime(*b.start))
        return tr("\"有效开始时间\" 日期格式不正确.");
    if (b.expire && !b.expire->trimmed().isEmpty() && !isTime(*b.expire))
        return tr("\"有效结束时间\" 日期格式不正确.");
    if (b.tag && b.tag->trimmed().isEmpty())
        return tr("\"交互标签\"不能为空.");
    if (b.tag && b.tag->trimmed().size() > kTagMax)
        return tr("\"交互标签\"超过 %1 个字符.").arg(kTagMax);
    if (b.title && b.title->size() > kTitleMax)
        return tr("\"标题\"超过 %1 个字符.").arg(kTitleMax);
    return QString();
}

void CorpDataImport::applyBatch(ImportRow &r, const ImportBatch &b)
{
    if (b.start)
        r.start = b.start->trimmed();
    if (b.expire)
        r.expire = b.expire->trimmed();
    if (b.tag)
        r.tag = b.tag->trimmed();
    if (b.title)
        r.title = *b.title;
    // Clearing the error makes the row count as valid to statements and alreadyStored until
    // validate runs again. The seconds are not recomputed here.
    r.error.clear();
}

QString CorpDataImport::details(const ImportRow &r, int kind)
{
    // "NO" plus the kind's columns lines up with the values by index, and each caption is padded
    // to 7 characters. For example, public data gives six lines and personal data gives eight.
    const QStringList captions = QStringList {tr("NO")} + columns(kind);
    QStringList values {QString::number(r.line), r.start, r.expire, r.tag, r.title};
    if (HasMembers(kind))
        values << r.userId << r.userName;
    values << r.content;
    QStringList lines;
    for (int i = 0; i < captions.size(); ++i)
        lines << QLatin1Char('[') + PadRight(captions[i], 7) + QStringLiteral("]:") + values.value(i);
    return lines.join(QStringLiteral("\r\n"));
}

QString CorpDataImport::decode(const QByteArray &bytes)
{
    // Stateless decoding lets hasError report an invalid byte anywhere in the buffer. A UTF-8
    // byte-order mark is dropped, and text that is not valid UTF-8 is read as GB18030 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    QStringDecoder gb("GB18030");
    return gb.decode(bytes);
}

CorpDataImport::ReadResult CorpDataImport::readFile(const QString &path, Separator separator, int kind)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {{}, tr("无法读取文件: %1").arg(path)};
    return parse(decode(f.readAll()), separator, kind);
}

CorpDataImport::ReadResult CorpDataImport::parse(const QString &text, Separator separator, int kind)
{
    ReadResult out;
    QString normal = text;
    // Line ends of \r\n, a lone \r and \n all become \n before splitting.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normal.split(QLatin1Char('\n'));
    if (separator == Separator::Blank) {
        QStringList block;
        int first = 0;
        auto flush = [&] {
            if (!block.isEmpty()) {
                ImportRow r;
                r.line = first;
                r.content = block.join(QStringLiteral("\r\n"));
                out.rows << r;
            }
            block.clear();
        };
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].trimmed().isEmpty()) {
                flush();
                continue;
            }
            if (block.isEmpty())
                first = i + 1;
            block << lines[i];
        }
        flush();
        return out;
    }
    // In tab mode the first line is a header and is never read. Only lines that are entirely empty
    // are skipped, so a line of spaces becomes a row.
    const int width = int(columns(kind).size());
    int dataLines = 0;
    for (int i = 1; i < lines.size(); ++i)
        dataLines += lines[i].isEmpty() ? 0 : 1;
    // A file holding only a header, or nothing at all, is refused as a whole.
    if (dataLines == 0)
        return {{}, tr("处理失败,数据文件没有任何数据.")};
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        QStringList f = lines[i].split(QLatin1Char('\t'));
        // More fields than the kind's columns stops the read at that line, keeping the rows
        // already parsed; fewer fields are padded with empty ones. For example, public data has
        // width 5, so a line with six tab-separated fields gives this error.
        if (f.size() > width) {
            out.error = tr("格式错误，请检查数据文件. 第 %1 行").arg(i + 1);
            return out;
        }
        while (f.size() < width)
            f << QString();
        ImportRow r;
        // Line numbers are one-based file lines, counting the header, so the first data line is 2.
        r.line = i + 1;
        r.start = f[0];
        r.expire = f[1];
        r.tag = f[2];
        r.title = f[3];
        if (HasMembers(kind)) {
            r.userId = f[4].trimmed();
            r.userName = f[5].trimmed();
        }
        // The content is the last field: index 4 for public data and index 6 otherwise.
        r.content = f.last();
        out.rows << r;
    }
    return out;
}

ImportMembers CorpDataImport::loadMembers()
{
    ImportMembers members;
    const auto set =
        remote_query(QStringLiteral("select userid,name from wx_userlist where isdel=0 and corpid=")
                     + SqlText(CurrentCorp().CorpId));
    // A failed query yields an empty map, and validate then refuses every member id or name it is
    // given.
    for (int r = 0; set && r < set->rowCount(); ++r)
        members.insert(set->text(r, 0), set->text(r, 1));
    return members;
}

QString CorpDataImport::validate(ImportRow &r, int kind, const ImportMembers &members)
{
    // Checks run in a fixed order, and the first failure is stored in r.error and returned. An
    // empty result means the row is valid, with startSeconds and expireSeconds filled in; an empty
    // expire stores 0.
    r.error.clear();
    auto refuse = [&](const QString &text) { return r.error = text; };
    if (r.start.trimmed().isEmpty())
        return refuse(tr("\"有效开始时间\"不能为空."));
    r.startSeconds = Seconds(r.start);
    if (r.startSeconds == 0)
        return refuse(tr("\"有效开始时间\" 日期格式不正确."));
    r.expireSeconds = 0;
    if (!r.expire.trimmed().isEmpty()) {
        // A bare end date counts up to 23:59:59 of that day.
        r.expireSeconds = Seconds(r.expire, true);
        if (r.expireSeconds == 0)
            return refuse(tr("\"有效结束时间\" 日期格式不正确."));
    }
    if (r.tag.trimmed().isEmpty())
        return refuse(tr("\"交互标签\"不能为空."));
    // The server's columns hold no more: a longer text refuses its own row only.
    if (r.tag.trimmed().size() > kTagMax)
        return refuse(tr("\"交互标签\"超过 %1 个字符.").arg(kTagMax));
    if (r.title.size() > kTitleMax)
        return refuse(tr("\"标题\"超过 %1 个字符.").arg(kTitleMax));
    if (HasMembers(kind)) {
        // Event data may name no member, but personal data must name one.
        if (kind == ConsoleKind::PersonalData && r.userId.isEmpty() && r.userName.isEmpty())
            return refuse(tr("\"数据归属ID(成员ID)或数据归属(成员姓名)\" 不能同时为空."));
        // An id takes precedence over a name and replaces the typed name with the member's name. A
        // name must match exactly one member, whose id is then used.
        if (!r.userId.isEmpty()) {
            if (!members.contains(r.userId))
                return refuse(tr("\"数据归属ID(成员ID)\" %1 不存在.").arg(r.userId));
            r.userName = members.value(r.userId);
        } else if (!r.userName.isEmpty()) {
            const QStringList ids = members.keys(r.userName);
            if (ids.isEmpty())
                return refuse(tr("\"数据归属(成员姓名)\" %1 不存在.").arg(r.userName));
            if (ids.size() > 1)
                return refuse(tr("\"数据归属(成员姓名)\" %1 不止一位成员,请填写成员ID.").arg(r.userName));
            r.userId = ids.first();
        }
    }
    if (r.content.isEmpty())
        return refuse(tr("\"消息内容\"不能为空."));
    return QString();
}

QStringList CorpDataImport::statements(const QList<ImportRow> &rows, int kind, qint64 agentId,
                                       qint64 templateId)
{
    // The two column lists differ only by userid, matching what Tuple writes for the kind.
    const QString head = HasMembers(kind)
        ? QStringLiteral(
            "insert into corpdata(utemplate,createtime,datatag,corpid,agentid,starttime,expiretime,"
            "keyword,title,userid,content) values ")
        : QStringLiteral(
            "insert into corpdata(utemplate,createtime,datatag,corpid,agentid,starttime,expiretime,"
            "keyword,title,content) values ");
    QStringList out;
    QStringList batch;
    for (const ImportRow &r : rows) {
        if (!r.error.isEmpty())
            continue;
        batch << Tuple(r, kind, agentId, templateId);
        // Each statement holds at most kBatch tuples. With 2×kBatch+1 valid rows, the result is
        // three statements, the last holding one tuple.
        if (batch.size() == kBatch) {
            out << head + batch.join(QLatin1Char(','));
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        out << head + batch.join(QLatin1Char(','));
    return out;
}

qint64 CorpDataImport::alreadyStored(const QList<ImportRow> &rows, int kind, qint64 agentId)
{
    QStringList values;
    for (const ImportRow &r : rows)
        if (r.error.isEmpty())
            values << QLatin1Char('(') + QString::number(r.startSeconds) + QLatin1Char(',')
                    + QString::number(r.expireSeconds) + QLatin1Char(',') + SqlText(r.tag.trimmed())
                    + QLatin1Char(',') + SqlText(r.title) + QLatin1Char(',')
                    + SqlText(HasMembers(kind) ? r.userId : QString()) + QLatin1Char(',') + SqlText(r.content)
                    + QLatin1Char(')');
    if (values.isEmpty())
        return 0;
    // A row counts once if any live row with the same corporation, kind and agent matches all six
    // of its values. Trimming the tag here matches what Tuple stores.
    return remote_scalar(
               QStringLiteral("select count(*) from (values ") + values.join(QLatin1Char(','))
               + QStringLiteral(") v(s,e,k,t,u,c) where exists (select 1 from corpdata d where d.isdel=0 and "
                                "d.corpid=")
               + SqlText(CurrentCorp().CorpId) + QStringLiteral(" and d.datatag=") + QString::number(kind)
               + QStringLiteral(" and d.agentid=") + QString::number(agentId)
               + QStringLiteral(" and d.starttime=v.s and d.expiretime=v.e and d.keyword=v.k and d.title=v.t "
                                "and d.userid=v.u and d.content=v.c)"))
        .toLongLong();
}

bool CorpDataImport::run(const QStringList &statements)
{
    // An empty list counts as success without contacting the server.
    if (statements.isEmpty())
        return true;
    // One request is one transaction on the server: every batch is stored, or none. The answer
    // counts the last batch's rows.
    return remote_exec(statements.join(QStringLiteral(";\n"))) > 0;
}
