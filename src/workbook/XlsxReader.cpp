#include "workbook/XlsxReader.h"

#include <QHash>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// A part larger than this is not a sheet anyone sends payslips from; refusing it keeps a zip bomb
// from filling the memory.
constexpr qint64 kMaxPart = qint64(1) << 31;

QByteArray ReadPart(QuaZip &zip, const QString &name, bool required)
{
    if (!zip.setCurrentFile(name)) {
        if (required)
            throw WorkbookError(
                QStringLiteral("工作簿缺少部件 %1, 文件可能已损坏或不是Excel工作簿.").arg(name));
        return {};
    }
    QuaZipFileInfo64 info;
    if (zip.getCurrentFileInfo(&info) && qint64(info.uncompressedSize) > kMaxPart)
        throw WorkbookError(QStringLiteral("工作簿部件 %1 过大.").arg(name));
    QuaZipFile part(&zip);
    if (!part.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("无法读取工作簿部件 %1 (文件可能已加密或损坏).").arg(name));
    QByteArray data = part.readAll();
    const bool bad = part.getZipError() != UNZ_OK;
    part.close();
    if (bad || part.getZipError() != UNZ_OK)
        throw WorkbookError(QStringLiteral("工作簿部件 %1 已损坏或被截断.").arg(name));
    return data;
}

void Check(const QXmlStreamReader &xml, const QString &part)
{
    // An optional part that is absent reads as an empty document, which is no fault.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        throw WorkbookError(QStringLiteral("工作簿部件 %1 无法解析: %2").arg(part, xml.errorString()));
    if (xml.hasError() && xml.characterOffset() > 0)
        throw WorkbookError(QStringLiteral("工作簿部件 %1 无法解析: %2").arg(part, xml.errorString()));
}

// "AB12" -> column 28, row 12.
bool ParseRef(QStringView ref, int &row, int &column)
{
    int c = 0;
    int i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384)
            return false;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1)
        return false;
    row = r;
    column = c;
    return true;
}

QString ResolveTarget(const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

// The text of an <si> or <is>: every <t>, leaving out phonetic runs.
QString ReadRichText(QXmlStreamReader &xml, const QString &endTag)
{
    QString out;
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

XlsxReader::XlsxReader(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        throw WorkbookError(QStringLiteral("文件不是有效的Excel工作簿 (无法读取压缩包): %1").arg(path));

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
        QXmlStreamReader xml(ReadPart(zip, QStringLiteral("xl/workbook.xml"), true));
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
        throw WorkbookError(QStringLiteral("工作簿中没有工作表."));
    if (activeTab < 0 || activeTab >= sheets.size())
        activeTab = 0;
    m_sheetName = sheets[activeTab].name;

    QString sheetPart;
    {
        QXmlStreamReader xml(ReadPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), true));
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement
                && xml.name() == QLatin1String("Relationship")
                && xml.attributes().value(QLatin1String("Id")) == sheets[activeTab].rid)
                sheetPart = ResolveTarget(xml.attributes().value(QLatin1String("Target")).toString());
        }
        Check(xml, QStringLiteral("xl/_rels/workbook.xml.rels"));
    }
    if (sheetPart.isEmpty())
        throw WorkbookError(QStringLiteral("找不到工作表 %1 的内容.").arg(m_sheetName));

    QStringList shared;
    {
        const QByteArray data = ReadPart(zip, QStringLiteral("xl/sharedStrings.xml"), false);
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                shared << ReadRichText(xml, QStringLiteral("si"));
        }
        Check(xml, QStringLiteral("xl/sharedStrings.xml"));
    }

    // Styles: the number format of every cell style, as an index into this sheet's format table.
    struct Style
    {
        quint16 format = 0;
        bool date = false;
    };
    QList<Style> styles;
    {
        QHash<int, QString> custom;
        QList<int> xfFormats;
        QXmlStreamReader xml(ReadPart(zip, QStringLiteral("xl/styles.xml"), false));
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
        for (int id : xfFormats) {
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

    // The sheet, read once.
    QXmlStreamReader xml(ReadPart(zip, sheetPart, true));
    int currentRow = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            currentRow = r > 0 ? r : currentRow + 1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const auto a = xml.attributes();
        int row = currentRow;
        int column = 0;
        const QStringView ref = a.value(QLatin1String("r"));
        if (!ref.isEmpty() && !ParseRef(ref, row, column))
            throw WorkbookError(QStringLiteral("单元格位置无效: %1").arg(ref.toString()));
        if (ref.isEmpty()) {
            // Cells without a reference follow the previous one in the row.
            const auto &cells =
                row >= 1 && row <= int(m_rows.size()) ? m_rows[size_t(row - 1)] : std::vector<WorkbookCell>();
            column = int(cells.size()) + 1;
        }
        const QStringView type = a.value(QLatin1String("t"));
        const int styleIndex = a.value(QLatin1String("s")).toInt();
        const Style style = styleIndex >= 0 && styleIndex < styles.size() ? styles[styleIndex] : Style {};
        QString raw;
        bool inlineText = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    raw = xml.readElementText();
                } else if (xml.name() == QLatin1String("is")) {
                    raw = ReadRichText(xml, QStringLiteral("is"));
                    inlineText = true;
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        if (raw.isEmpty() && !inlineText && type != QLatin1String("str"))
            continue;
        WorkbookCell &cell = put(row, column);
        cell.format = style.format;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int at = raw.toInt(&ok);
            if (!ok || at < 0 || at >= shared.size())
                throw WorkbookError(
                    QStringLiteral("单元格引用了不存在的共享字符串 (%1), 文件已损坏.").arg(raw));
            cell.text = shared[at];
        } else if (type == QLatin1String("b")) {
            cell.text = raw == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == QLatin1String("e")) {
            cell.text = raw;
            cell.error = true;
        } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str") || inlineText) {
            cell.text = raw;
        } else if (type == QLatin1String("d")) {
            cell.text = raw;
        } else {
            bool ok = false;
            const double v = raw.toDouble(&ok);
            if (!ok)
                cell.text = raw;
            else
                cell.text = style.date ? WorkbookText::DateText(v, date1904) : WorkbookText::NumberText(v);
        }
    }
    Check(xml, sheetPart);
}
