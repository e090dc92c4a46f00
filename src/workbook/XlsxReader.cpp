/*
 * Loads the active sheet of an .xlsx workbook into the Workbook base. The constructor opens the
 * zip and reads xl/workbook.xml for the sheet list, the active tab and the date system, then finds
 * that sheet's part through xl/_rels/workbook.xml.rels. It loads the shared strings and builds one
 * XlsxStyle per cellXfs entry before handing the sheet to scanSheet, which walks the raw bytes
 * with memchr instead of QXmlStreamReader. This order is required: scanSheet checks shared-string
 * indexes against sharedCount() and indexes the styles list by each cell's s attribute. ReadPart
 * caps every part's size, and Check turns XML parse errors into WorkbookError.
 */
#include "workbook/XlsxReader.h"

#include <QCoreApplication>
#include <QHash>

#include <QXmlStreamReader>
#include <charconv>
#include <cstring>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {
// The reader's messages, gathered by lupdate under the context "Workbook".
struct Texts
{
    // Gives Texts a static tr(), so the free helpers below can translate messages without a
    // QObject.
    Q_DECLARE_TR_FUNCTIONS(Workbook)
};

// Reads a part whole, refusing it past the cap before it is read (by the size the zip states) and
// while it is read (a zip may state less than it holds), so a zip bomb never fills the memory.
QByteArray ReadPart(QuaZip &zip, const QString &name, bool required, qint64 cap)
{
    // Every call below passes a size already found to be above cap.
    const auto tooLarge = [&](qint64 bytes) { CheckPartSize(name, bytes, cap); };
    // An optional part that is absent returns an empty array, which Check later accepts as an
    // empty document.
    if (!zip.setCurrentFile(name)) {
        if (required)
            throw WorkbookError(Texts::tr("工作簿缺少部件 %1, 文件可能已损坏或不是Excel工作簿.").arg(name));
        return {};
    }
    QuaZipFileInfo64 info;
    // When the zip gives no entry info, the stated size is not checked here, and only the read
    // loop enforces the cap.
    const bool known = zip.getCurrentFileInfo(&info);
    if (known && qint64(info.uncompressedSize) > cap)
        tooLarge(qint64(info.uncompressedSize));
    QuaZipFile part(&zip);
    if (!part.open(QIODevice::ReadOnly))
        throw WorkbookError(Texts::tr("无法读取工作簿部件 %1 (文件可能已加密或损坏).").arg(name));
    // Read into a buffer of the size the zip states, so a large sheet is not copied while it grows.
    QByteArray data;
    const qint64 expected = known ? qint64(info.uncompressedSize) : 0;
    // Without a stated size, the buffer starts at 64 KiB, or at cap+1 if that is smaller. For
    // example, with cap 1000 the buffer is 1001 bytes, so a part of 1001 bytes fills it and the
    // next pass reports it.
    data.resize(expected > 0 ? expected : qMin<qint64>(65536, cap + 1));
    qint64 filled = 0;
    for (;;) {
        // Growth doubles the buffer but never past cap+1. With cap 100000, a 65536-byte buffer
        // grows to 100001. Filling that gives size > cap, so the extra byte exposes an oversized
        // part without reading it all. The loop ends only on a read of 0, so a part that exactly
        // fills its stated size still grows once.
        if (filled == data.size()) {
            if (data.size() > cap)
                tooLarge(data.size());
            data.resize(qMin<qint64>(data.size() * 2, cap + 1));
        }
        // read returns -1 on error and 0 at end of data.
        const qint64 n = part.read(data.data() + filled, data.size() - filled);
        if (n < 0)
            throw WorkbookError(Texts::tr("工作簿部件 %1 已损坏或被截断.").arg(name));
        if (n == 0)
            break;
        filled += n;
    }
    // Catches a final read that reached cap+1 bytes just before the end.
    if (filled > cap)
        tooLarge(filled);
    data.truncate(filled);
    // The error state is taken before close and again after it, because closing a fully read entry
    // is where the zip layer reports a CRC mismatch.
    const bool bad = part.getZipError() != UNZ_OK;
    part.close();
    if (bad || part.getZipError() != UNZ_OK)
        throw WorkbookError(Texts::tr("工作簿部件 %1 已损坏或被截断.").arg(name));
    return data;
}

void Check(const QXmlStreamReader &xml, const QString &part)
{
    // An optional part that is absent reads as an empty document, which is no fault.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        throw WorkbookError(Texts::tr("工作簿部件 %1 无法解析: %2").arg(part, xml.errorString()));
    // A premature end at offset 0 is an empty (absent) part, but after some characters it means a
    // truncated part.
    if (xml.hasError() && xml.characterOffset() > 0)
        throw WorkbookError(Texts::tr("工作簿部件 %1 无法解析: %2").arg(part, xml.errorString()));
}

QString ResolveTarget(const QString &target)
{
    // Relationship targets are relative to xl/ unless they start at the package root. So
    // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both give
    // "xl/worksheets/sheet1.xml".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

// The text of an <si> or <is>: every <t>, leaving out phonetic runs.
QString ReadRichText(QXmlStreamReader &xml, const QString &endTag)
{
    QString out;
    // phonetic counts the open rPh depth, so a t inside any rPh is skipped. readElementText
    // consumes through </t>, so the end-tag branch below never sees t.
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                out += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == endTag)
                break;
        }
    }
    return out;
}

} // namespace

XlsxReader::XlsxReader(const QString &path, const WorkbookLimits &limits)
    : Workbook(limits)
{
    // The cap applies to each part separately, not to the workbook as a whole.
    const qint64 cap = limits.partBytes;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        throw WorkbookError(Texts::tr("文件不是有效的Excel工作簿 (无法读取压缩包): %1").arg(path));

    // The workbook: its sheets in order, the active tab, the date system.
    struct SheetRef
    {
        QString name;
        QString rid;
    };
    QList<SheetRef> sheets;
    int activeTab = 0;
    bool date1904 = false;
    {
        QXmlStreamReader xml(ReadPart(zip, QStringLiteral("xl/workbook.xml"), true, cap));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("sheet"))
                sheets.append(
                    {a.value(QLatin1String("name")).toString(), a.value(QLatin1String("r:id")).toString()});
            else if (xml.name() == QLatin1String("workbookView")
                     && a.hasAttribute(QLatin1String("activeTab")))
                activeTab = a.value(QLatin1String("activeTab")).toInt();
            else if (xml.name() == QLatin1String("workbookPr"))
                date1904 = a.value(QLatin1String("date1904")) == QLatin1String("1")
                    || a.value(QLatin1String("date1904")) == QLatin1String("true");
        }
        Check(xml, QStringLiteral("xl/workbook.xml"));
    }
    if (sheets.isEmpty())
        throw WorkbookError(Texts::tr("工作簿中没有工作表."));
    // An out-of-range activeTab falls back to the first sheet. For example, activeTab 5 with 3
    // sheets selects sheet 0.
    if (activeTab < 0 || activeTab >= sheets.size())
        activeTab = 0;
    m_sheetName = sheets[activeTab].name;

    QString sheetPart;
    {
        QXmlStreamReader xml(ReadPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), true, cap));
        while (!xml.atEnd()) {
            // If several Relationship elements carry the same Id, the last one wins.
            if (xml.readNext() == QXmlStreamReader::StartElement
                && xml.name() == QLatin1String("Relationship")
                && xml.attributes().value(QLatin1String("Id")) == sheets[activeTab].rid)
                sheetPart = ResolveTarget(xml.attributes().value(QLatin1String("Target")).toString());
        }
        Check(xml, QStringLiteral("xl/_rels/workbook.xml.rels"));
    }
    if (sheetPart.isEmpty())
        throw WorkbookError(Texts::tr("找不到工作表 %1 的内容.").arg(m_sheetName));

    {
        const QByteArray data = ReadPart(zip, QStringLiteral("xl/sharedStrings.xml"), false, cap);
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                addShared(ReadRichText(xml, QStringLiteral("si")));
        }
        Check(xml, QStringLiteral("xl/sharedStrings.xml"));
    }

    // Styles: the number format of every cell style, as an index into this sheet's format table.
    QList<XlsxStyle> styles;
    {
        QHash<int, QString> custom;
        QList<int> xfFormats;
        QXmlStreamReader xml(ReadPart(zip, QStringLiteral("xl/styles.xml"), false, cap));
        // cellStyleXfs also holds xf elements, so only those inside cellXfs are counted; cells' s
        // attributes index that list.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const auto a = xml.attributes();
                if (xml.name() == QLatin1String("numFmt"))
                    custom.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                  a.value(QLatin1String("formatCode")).toString());
                else if (xml.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (inCellXfs && xml.name() == QLatin1String("xf"))
                    xfFormats << a.value(QLatin1String("numFmtId")).toInt();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        Check(xml, QStringLiteral("xl/styles.xml"));
        // Each entry yields exactly one XlsxStyle in the same order, so a cell's s value indexes
        // styles directly.
        for (int id : xfFormats) {
            // The fallbacks run custom format, then built-in format, then built-in 0. "General" in
            // any letter case also maps to built-in 0, so all of them share one format index.
            QString text = custom.value(id);
            if (text.isEmpty())
                text = WorkbookText::BuiltinFormat(id);
            if (text.isEmpty())
                text = WorkbookText::BuiltinFormat(0);
            if (text.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                text = WorkbookText::BuiltinFormat(0);
            styles.append({formatIndex(text), WorkbookText::IsDateFormat(id, text)});
        }
    }

    // The sheet, read once by a scanner of its own: a sheet is the bulk of a workbook, and its
    // markup is regular enough that a general XML reader costs most of the time.
    scanSheet(ReadPart(zip, sheetPart, true, cap), styles, date1904);
    finish();
}

namespace {

// The local name of a tag at p (after '<' and an optional '/'), without a namespace prefix.
QByteArrayView TagName(const char *p, const char *end)
{
    const char *q = p;
    // For example, "x:row r=..." gives "row", and "c>" gives "c".
    while (q < end && *q != ' ' && *q != '>' && *q != '/' && *q != '\t' && *q != '\r' && *q != '\n')
        ++q;
    QByteArrayView name(p, q - p);
    const qsizetype colon = name.indexOf(':');
    return colon >= 0 ? name.sliced(colon + 1) : name;
}

// An attribute's value inside the tag [p, tagEnd), or a null view.
QByteArrayView Attribute(const char *p, const char *tagEnd, QByteArrayView name)
{
    QByteArrayView tag(p, tagEnd - p);
    qsizetype at = 0;
    // A hit counts only when whitespace comes before it and =" or =' comes right after it.
    // Searching "s" in c r="A1" t="s" s="2" first meets the quoted value s (preceded by a quote,
    // so it is skipped) and then returns "2". A position-0 hit is also rejected, so the tag's own
    // name never matches. A present but empty value comes back as a non-null empty view.
    while ((at = tag.indexOf(name, at)) >= 0) {
        const qsizetype after = at + name.size();
        const bool startsWord = at > 0
            && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' || tag[at - 1] == '\r');
        if (startsWord && after + 1 < tag.size() && tag[after] == '='
            && (tag[after + 1] == '"' || tag[after + 1] == '\'')) {
            const char quote = tag[after + 1];
            const qsizetype close = tag.indexOf(quote, after + 2);
            if (close < 0)
                return {};
            return tag.sliced(after + 2, close - after - 2);
        }
        at = after;
    }
    return {};
}

// XML character data to text: the five named entities and numeric references.
QString Decode(QByteArrayView raw)
{
    // Without '&', the bytes are UTF-8 text as they stand.
    if (!raw.contains('&'))
        return QString::fromUtf8(raw);
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const qsizetype semi = raw.indexOf(';', i);
        if (semi < 0)
            throw WorkbookError(Texts::tr("工作表内容无法解析: 不完整的实体引用."));
        const QByteArrayView ent = raw.sliced(i + 1, semi - i - 1);
        if (ent == "lt")
            out += '<';
        else if (ent == "gt")
            out += '>';
        else if (ent == "amp")
            out += '&';
        else if (ent == "quot")
            out += '"';
        else if (ent == "apos")
            out += '\'';
        else if (ent.startsWith('#')) {
            bool ok = false;
            // For example, "&#x41;" and "&#65;" both give code 0x41, which is appended as UTF-8
            // "A".
            const uint code =
                ent.startsWith("#x") ? ent.sliced(2).toUInt(&ok, 16) : ent.sliced(1).toUInt(&ok, 10);
            if (!ok || code > 0x10FFFF)
                throw WorkbookError(Texts::tr("工作表内容无法解析: 无效的字符引用."));
            const char32_t c = code;
            out += QString::fromUcs4(&c, 1).toUtf8();
        } else {
            throw WorkbookError(Texts::tr("工作表内容无法解析: 未知的实体引用."));
        }
        // Setting i to the ';' lets the loop's ++i continue after the reference.
        i = semi;
    }
    return QString::fromUtf8(out);
}

bool ParseRef(QByteArrayView ref, int &row, int &column)
{
    int c = 0;
    qsizetype i = 0;
    // Columns use bijective base 26, and & 0xDF upper-cases an ASCII letter. For "AB12": A gives
    // 1, B gives 1*26+2 = 28, and the row is 12. The limits 16384 and 1048576 are Excel's largest
    // column and row.
    for (; i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')); ++i) {
        c = c * 26 + ((ref[i] & 0xDF) - 'A' + 1);
        if (c > 16384)
            return false;
    }
    // A reference needs at least one letter and at least one digit.
    if (i == 0 || i == ref.size())
        return false;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9')
            return false;
        r = r * 10 + (ref[i] - '0');
        if (r > 1048576)
            return false;
    }
    // row and column are set before the r >= 1 test, so a row of 0 changes them while returning
    // false. The caller throws in that case.
    row = int(r);
    column = c;
    return r >= 1;
}

// A plain decimal written as Excel would show it, or false when it needs converting.
bool PlainNumber(QByteArrayView raw, QByteArrayView &shown)
{
    qsizetype i = raw.startsWith('-') ? 1 : 0;
    int digits = 0;
    qsizetype dot = -1;
    for (qsizetype k = i; k < raw.size(); ++k) {
        if (raw[k] == '.' && dot < 0)
            dot = k;
        else if (raw[k] >= '0' && raw[k] <= '9')
            ++digits;
        else
            return false;
    }
    // This rejects a missing digit, more than 15 digits (what a double keeps exactly), a leading
    // or trailing dot, and a leading zero not followed by a dot such as "007". Exponents fail in
    // the loop above.
    if (digits == 0 || digits > 15 || dot == i || dot == raw.size() - 1
        || (raw.size() - i > 1 && raw[i] == '0' && dot != i + 1))
        return false;
    qsizetype end = raw.size();
    if (dot >= 0) {
        // The dot is never a trailing character here, so trimming stops at it at the latest.
        // "2.500" gives "2.5" and "3.00" gives "3".
        while (raw[end - 1] == '0')
            --end;
        if (end - 1 == dot)
            --end;
    }
    shown = raw.first(end);
    // "-0.0" trims to "-0", which is refused so that from_chars produces the number instead.
    return shown != "-0";
}

} // namespace

void XlsxReader::scanSheet(const QByteArray &xml, const QList<XlsxStyle> &styles, bool date1904)
{
    const char *p = xml.constData();
    const char *const end = p + xml.size();
    m_arena.reserve(xml.size() / 3);
    // A cell takes at least 15 bytes of markup; capacity never touched costs no memory, while
    // growing copies every cell.
    m_cells.reserve(size_t(xml.size() / 15));
    // bad always throws, which is why findTagEnd can return q without a second null check.
    const auto bad = [] { throw WorkbookError(Texts::tr("工作表内容无法解析, 文件可能已损坏或被截断.")); };
    const auto findTagEnd = [&](const char *from) {
        const char *q = static_cast<const char *>(memchr(from, '>', size_t(end - from)));
        if (!q)
            bad();
        return q;
    };
    int currentRow = 0;
    int nextColumn = 1;
    bool inSheetData = false;
    bool sawEnd = false;
    while (p < end) {
        const char *lt = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
        if (!lt)
            break;
        p = lt + 1;
        if (p >= end)
            bad();
        if (*p == '?' || *p == '!') {
            // Comments are skipped to "-->", since a comment may contain '>'. Declarations and
            // processing instructions end at the next '>'.
            if (end - p >= 3 && p[1] == '-' && p[2] == '-') {
                const QByteArrayView rest(p, end - p);
                const qsizetype close = rest.indexOf("-->");
                if (close < 0)
                    bad();
                p += close + 3;
            } else {
                p = findTagEnd(p) + 1;
            }
            continue;
        }
        const bool closing = *p == '/';
        const QByteArrayView name = TagName(closing ? p + 1 : p, end);
        const char *tagEnd = findTagEnd(p);
        const bool selfClosing = tagEnd[-1] == '/';
        // Only </sheetData> matters among closing tags at this level. sawEnd makes a part cut off
        // inside sheetData fail at the end.
        if (closing) {
            if (name == "sheetData") {
                inSheetData = false;
                sawEnd = true;
            }
            p = tagEnd + 1;
            continue;
        }
        if (name == "sheetData") {
            // <sheetData/> is an empty but complete sheet.
            inSheetData = !selfClosing;
            sawEnd = selfClosing;
            p = tagEnd + 1;
            continue;
        }
        if (!inSheetData) {
            // For example, col min="2" max="4" hidden="1" hides columns 2 to 4, and a missing max
            // hides min alone.
            if (name == "col") {
                const QByteArrayView hidden = Attribute(p, tagEnd, "hidden");
                if (hidden == "1" || hidden == "true") {
                    const QByteArrayView lo = Attribute(p, tagEnd, "min");
                    const QByteArrayView hi = Attribute(p, tagEnd, "max");
                    const int first = QByteArray::fromRawData(lo.data(), lo.size()).toInt();
                    const int last =
                        hi.isNull() ? first : QByteArray::fromRawData(hi.data(), hi.size()).toInt();
                    hideColumns(first, last);
                }
            }
            p = tagEnd + 1;
            continue;
        }
        if (name == "row") {
            const QByteArrayView r = Attribute(p, tagEnd, "r");
            bool ok = false;
            const int n = r.isNull() ? 0 : QByteArray::fromRawData(r.data(), r.size()).toInt(&ok);
            // A row with no valid r follows the previous one, and nextColumn restarts so cells
            // without r count from column A.
            currentRow = ok && n > 0 ? n : currentRow + 1;
            nextColumn = 1;
            p = tagEnd + 1;
            continue;
        }
        if (name != "c") {
            p = tagEnd + 1;
            continue;
        }
        // A cell without r takes the current row and the column after the previous cell. In row 3,
        // c r="C3" followed by a bare c gives D3.
        int row = currentRow;
        int column = nextColumn;
        const QByteArrayView ref = Attribute(p, tagEnd, "r");
        if (!ref.isNull() && !ParseRef(ref, row, column))
            throw WorkbookError(Texts::tr("单元格位置无效: %1").arg(QString::fromUtf8(ref)));
        nextColumn = column + 1;
        const QByteArrayView type = Attribute(p, tagEnd, "t");
        const QByteArrayView s = Attribute(p, tagEnd, "s");
        const int styleIndex = s.isNull() ? 0 : QByteArray::fromRawData(s.data(), s.size()).toInt();
        // A negative or out-of-range s falls back to the default style, which is format 0 and not
        // a date.
        const XlsxStyle style =
            styleIndex >= 0 && styleIndex < styles.size() ? styles[styleIndex] : XlsxStyle {};
        p = tagEnd + 1;
        // A self-closing cell has no content and is not stored.
        if (selfClosing)
            continue;

        // The cell's content up to its end tag: <v>, <is> with its <t> runs, <f> left out.
        QByteArrayView raw;
        bool hasValue = false;
        bool hasFormula = false;
        QString inlineText;
        bool inlineString = false;
        int phonetic = 0;
        bool inIs = false;
        // Consumes the cell up to </c>; a part that ends first reaches bad().
        for (;;) {
            const char *open = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
            if (!open || open + 1 >= end)
                bad();
            const bool close = open[1] == '/';
            const QByteArrayView inner = TagName(close ? open + 2 : open + 1, end);
            const char *innerEnd = findTagEnd(open);
            const bool innerSelf = innerEnd[-1] == '/';
            p = innerEnd + 1;
            if (close) {
                if (inner == "c")
                    break;
                if (inner == "is")
                    inIs = false;
                else if (inner == "rPh")
                    --phonetic;
                continue;
            }
            // This is set before the self-closing test, so an empty f still marks the cell as a
            // formula.
            if (inner == "f")
                hasFormula = true;
            if (innerSelf)
                continue;
            if (inner == "is") {
                inIs = true;
                inlineString = true;
            } else if (inner == "rPh") {
                ++phonetic;
            } else if (inner == "v" || (inner == "t" && inIs)) {
                // The text runs up to the next '<' and p stops there, so the closing tag is
                // handled on the next pass. The v text is kept undecoded until its type is known.
                const char *textEnd = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
                if (!textEnd)
                    bad();
                const QByteArrayView text(p, textEnd - p);
                if (inner == "v") {
                    raw = text;
                    hasValue = true;
                } else if (phonetic == 0) {
                    inlineText += Decode(text);
                }
                p = textEnd;
            } else if (inner == "f") {
                const QByteArrayView rest(p, end - p);
                // The formula's text is not kept; the scan jumps to its closing tag.
                const qsizetype fend = rest.indexOf("</");
                if (fend < 0)
                    bad();
                p += fend;
            }
        }
        // A formula saved without its result (as some libraries write them): only a text result
        // may be empty.
        const bool noValue = hasFormula && !inlineString && (!hasValue || (raw.isEmpty() && type != "str"));
        // A cell with neither a value, an inline string nor a formula is dropped even if it
        // carries a style.
        if (!hasValue && !inlineString && !noValue)
            continue;
        WorkbookCell &cell = put(row, column);
        cell.format = style.format;
        if (noValue) {
            setNoValue(cell);
        } else if (inlineString && (type == "inlineStr" || !hasValue)) {
            setText(cell, inlineText);
            cell.flags |= WorkbookCell::Text;
        } else if (type == "s") {
            bool ok = false;
            const qsizetype at = QByteArray::fromRawData(raw.data(), raw.size()).toLongLong(&ok);
            // The index must fall within the strings loaded from sharedStrings.xml, which is why
            // those are read before the sheet.
            if (!ok || at < 0 || at >= sharedCount())
                throw WorkbookError(Texts::tr("单元格引用了不存在的共享字符串 (%1), 文件已损坏.")
                                        .arg(QString::fromUtf8(raw)));
            setShared(cell, at);
        } else if (type == "b") {
            // Only "1" is TRUE; any other value reads as FALSE.
            setText(cell, raw == "1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        } else if (type == "e") {
            setText(cell, Decode(raw));
            cell.flags |= WorkbookCell::Error;
        } else if (type == "str" || type == "inlineStr") {
            setText(cell, Decode(raw));
            cell.flags |= WorkbookCell::Text;
        } else if (type == "d") {
            // A t="d" value is kept as its text, without the Text flag.
            setText(cell, Decode(raw));
        } else {
            QByteArrayView shown;
            // A plain decimal in a non-date style is stored as its own text, which skips the
            // double conversion. For example, "12.50" is stored as "12.5".
            if (!style.date && PlainNumber(raw, shown)) {
                setLatin1(cell, shown.data(), shown.size());
                continue;
            }
            double v = 0;
            // The whole value must parse as a double. "1E-3" gives 0.001, while "12abc" is kept as
            // decoded text.
            const auto r = std::from_chars(raw.data(), raw.data() + raw.size(), v);
            if (r.ec != std::errc() || r.ptr != raw.data() + raw.size())
                setText(cell, Decode(raw));
            else
                setNumber(cell, v, style.date, date1904);
        }
    }
    // The loop can finish without </sheetData> or <sheetData/> being seen; a part that ends this
    // way is reported through bad().
    if (!sawEnd)
        bad();
}
