/*
 * Reads the active sheet of a binary .xls workbook into the Workbook cell store. CompoundFile
 * parses the whole file's bytes as a compound file and hands out the "Workbook" stream.
 * RecordReader walks that stream's records, and Segments with ReadUnicodeString decode strings
 * that may be split across CONTINUE records. The constructor makes two passes: first the workbook
 * globals (sheet list, active tab, date mode, number formats, XF styles, shared strings), then the
 * chosen sheet's cell records from its recorded offset, each stored through put and the set*
 * helpers before finish orders them. Any inconsistency in the file ends in a WorkbookError raised
 * through Corrupt.
 */
#include "workbook/XlsReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QtEndian>

#include <cstring>

namespace {
// The reader's messages, gathered by lupdate under the context "Workbook".
struct Texts
{
    // Gives Texts a static tr, so the free functions and helper classes here can translate without
    // being QObjects.
    Q_DECLARE_TR_FUNCTIONS(Workbook)
};

// Every malformed-data path ends here. WHAT names the failed check and is appended to a common
// "corrupt or truncated" message.
[[noreturn]] void Corrupt(const QString &what)
{
    throw WorkbookError(Texts::tr("Excel文件已损坏或被截断: %1").arg(what));
}

// Every fixed-width read of file data goes through U16, U32 or F64. A short record or a lying
// offset, negative ones included, therefore ends in Corrupt rather than reading past the buffer.
quint16 U16(const QByteArray &b, qint64 at)
{
    if (at < 0 || at + 2 > b.size())
        Corrupt(Texts::tr("读取越界"));
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 U32(const QByteArray &b, qint64 at)
{
    if (at < 0 || at + 4 > b.size())
        Corrupt(Texts::tr("读取越界"));
    return qFromLittleEndian<quint32>(b.constData() + at);
}

double F64(const QByteArray &b, qint64 at)
{
    if (at < 0 || at + 8 > b.size())
        Corrupt(Texts::tr("读取越界"));
    const quint64 bits = qFromLittleEndian<quint64>(b.constData() + at);
    // The bits are copied rather than reached through a cast pointer, which keeps the
    // reinterpretation well defined.
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Unpacks an RK number. With bit 1 set, the upper 30 bits are a signed integer, and the arithmetic
// shift keeps its sign. Bit 0 divides by 100. For example, 0x192 gives 100 and 0x193 gives 1.0.
double RkValue(quint32 rk)
{
    double v;
    if (rk & 2) {
        v = double(qint32(rk) >> 2);
    } else {
        // The upper 30 bits become the top of a double whose low 34 bits are zero. For example,
        // 0x3FF00000 gives 1.0.
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 1) ? v / 100.0 : v;
}

// The compound file: just enough to take out one stream by name.
class CompoundFile
{
public:
    explicit CompoundFile(QByteArray data)
        : m_data(std::move(data))
    {
        // The header is the first 512 bytes. All header reads below lie inside it, including the
        // last header FAT slot, which ends exactly at byte 512.
        if (m_data.size() < 512)
            Corrupt(Texts::tr("文件头不完整"));
        const int sectorShift = U16(m_data, 30);
        const int miniShift = U16(m_data, 32);
        // Only 512- or 4096-byte sectors are taken, and only 64-byte mini sectors, the size
        // miniChain assumes.
        if (sectorShift != 9 && sectorShift != 12)
            Corrupt(Texts::tr("扇区大小无效"));
        if (miniShift != 6)
            Corrupt(Texts::tr("小扇区大小无效"));
        m_sector = 1 << sectorShift;
        const quint32 fatSectors = U32(m_data, 44);
        m_dirStart = U32(m_data, 48);
        m_miniCutoff = U32(m_data, 56);
        const quint32 miniFatStart = U32(m_data, 60);
        quint32 difatNext = U32(m_data, 68);
        const quint32 difatCount = U32(m_data, 72);
        // Checked before fatSectors sizes the reserve below, so a huge count cannot force a large
        // allocation.
        if (fatSectors > quint32(sectorCount()))
            Corrupt(Texts::tr("分配表声明的扇区数超过文件大小"));

        QList<quint32> fatList;
        // The header holds up to 109 FAT sector numbers from offset 76. Any further ones come from
        // the DIFAT chain.
        for (int i = 0; i < 109 && quint32(fatList.size()) < fatSectors; ++i)
            fatList << U32(m_data, 76 + 4 * i);
        // Each pass adds entries until fatSectors is reached, so the loop ends even when the DIFAT
        // chain loops back on itself.
        for (quint32 n = 0; n < difatCount && quint32(fatList.size()) < fatSectors; ++n) {
            if (difatNext >= quint32(sectorCount()))
                Corrupt(Texts::tr("DIFAT链无效"));
            const qint64 base = offsetOf(difatNext);
            // The last slot of each DIFAT sector links to the next one. For example, a 512-byte
            // sector holds 127 entries plus that link.
            const int per = m_sector / 4 - 1;
            for (int i = 0; i < per && quint32(fatList.size()) < fatSectors; ++i)
                fatList << U32(m_data, base + 4 * i);
            difatNext = U32(m_data, base + 4 * per);
        }
        if (quint32(fatList.size()) < fatSectors)
            Corrupt(Texts::tr("分配表不完整"));
        // m_fat holds one next-sector number for each sector, sector/4 of them per FAT sector.
        m_fat.reserve(int(fatSectors) * (m_sector / 4));
        for (quint32 s : fatList) {
            if (s >= quint32(sectorCount()))
                Corrupt(Texts::tr("分配表扇区超出文件"));
            const qint64 base = offsetOf(s);
            for (int i = 0; i < m_sector / 4; ++i)
                m_fat << U32(m_data, base + 4 * i);
        }

        // A size of -1 reads the directory chain to its end marker. Entries are 128 bytes each,
        // with a UTF-16 name whose byte count includes a terminating null, hence the nameBytes / 2
        // - 1 characters.
        const QByteArray dir = chain(m_dirStart, -1);
        for (qint64 at = 0; at + 128 <= dir.size(); at += 128) {
            const int nameBytes = U16(dir, at + 64);
            // Entries whose name length falls outside 2..64 bytes, such as empty slots, are
            // dropped, so m_entries positions do not match directory ids.
            if (nameBytes < 2 || nameBytes > 64)
                continue;
            Entry e;
            e.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(dir.constData() + at),
                                        nameBytes / 2 - 1);
            e.type = quint8(dir.at(at + 66));
            e.start = U32(dir, at + 116);
            e.size = U32(dir, at + 120);
            m_entries << e;
        }
        // The first kept entry must have type 5. Its start and size locate the mini stream that
        // small streams are read from.
        if (m_entries.isEmpty() || m_entries.first().type != 5)
            Corrupt(Texts::tr("目录无效"));
        m_miniStream = chain(m_entries.first().start, m_entries.first().size);
        // A start of 0xFFFFFFFA or above means there is no mini FAT. m_miniFat then stays empty,
        // and any small stream is refused in miniChain.
        if (miniFatStart < 0xFFFFFFFAu) {
            const QByteArray miniFat = chain(miniFatStart, -1);
            for (qint64 at = 0; at + 4 <= miniFat.size(); at += 4)
                m_miniFat << U32(miniFat, at);
        }
    }

    bool has(const QString &name) const { return find(name) != nullptr; }
    qint64 size(const QString &name) const
    {
        const Entry *e = find(name);
        return e ? qint64(e->size) : 0;
    }

    // Streams below the header's cutoff live in 64-byte mini sectors inside the mini stream.
    // Larger ones use full sectors.
    QByteArray stream(const QString &name) const
    {
        const Entry *e = find(name);
        if (!e)
            Corrupt(Texts::tr("缺少 %1 数据流").arg(name));
        if (e->size < m_miniCutoff)
            return miniChain(e->start, e->size);
        return chain(e->start, e->size);
    }

private:
    struct Entry
    {
        QString name;
        quint8 type = 0;
        quint32 start = 0;
        quint32 size = 0;
    };

    // Counts the sectors after the header, rounding a partial last one up. For example, a
    // 2000-byte file with 512-byte sectors gives (1488 + 511) / 512 = 3.
    qint64 sectorCount() const { return (m_data.size() - 512 + m_sector - 1) / m_sector; }
    qint64 offsetOf(quint32 sector) const { return 512 + qint64(sector) * m_sector; }

    // Only type-2 (stream) entries match. The comparison ignores case, and the first match wins.
    const Entry *find(const QString &name) const
    {
        for (const Entry &e : m_entries)
            if (e.type == 2 && e.name.compare(name, Qt::CaseInsensitive) == 0)
                return &e;
        return nullptr;
    }

    // Follows a sector chain; a loop or a sector outside the file is refused.
    QByteArray chain(quint32 start, qint64 size) const
    {
        QByteArray out;
        // Refused before reserve so that a lying size cannot demand a large allocation.
        if (size > m_data.size())
            Corrupt(Texts::tr("数据流长度超过文件大小"));
        // A stream whose sectors follow each other (the usual case) is read where it lies.
        if (size > 0) {
            // For example, start 3 and size 1200 with 512-byte sectors needs 3 sectors, so the
            // fast path needs m_fat[3] == 4 and m_fat[4] == 5. The result then shares m_data
            // without copying and is valid only while this CompoundFile lives.
            const qint64 sectors = (size + m_sector - 1) / m_sector;
            quint32 s = start;
            qint64 n = 1;
            while (n < sectors && s < quint32(m_fat.size()) && m_fat[int(s)] == s + 1) {
                ++s;
                ++n;
            }
            if (n == sectors && start < 0xFFFFFFFAu && offsetOf(start) + size <= m_data.size())
                return QByteArray::fromRawData(m_data.constData() + offsetOf(start), qsizetype(size));
        }
        if (size >= 0)
            out.reserve(size);
        quint32 s = start;
        qint64 steps = 0;
        while (s < 0xFFFFFFFAu) {
            // A chain longer than the FAT must revisit a sector, so the step count bounds any
            // loop.
            if (s >= quint32(m_fat.size()) || s >= quint32(sectorCount()) || ++steps > m_fat.size())
                Corrupt(Texts::tr("扇区链无效"));
            const qint64 at = offsetOf(s);
            // The last sector of the file may be partial, so only the bytes present are appended.
            out.append(m_data.constData() + at, int(qMin<qint64>(m_sector, m_data.size() - at)));
            // With a known size, reading stops once enough is gathered. With -1 (directory, mini
            // FAT), it follows the chain to its end marker.
            if (size >= 0 && out.size() >= size)
                break;
            s = m_fat[int(s)];
        }
        if (size >= 0) {
            if (out.size() < size)
                Corrupt(Texts::tr("数据流被截断"));
            // Drops the padding of the last sector.
            out.truncate(int(size));
        }
        return out;
    }

    // The same walk over 64-byte mini sectors. Each step checks that the mini sector lies inside
    // the mini stream, and a size of 0 returns an empty array without reading.
    QByteArray miniChain(quint32 start, qint64 size) const
    {
        QByteArray out;
        quint32 s = start;
        qint64 steps = 0;
        while (out.size() < size) {
            if (s >= quint32(m_miniFat.size()) || ++steps > m_miniFat.size()
                || qint64(s) * 64 + 64 > m_miniStream.size())
                Corrupt(Texts::tr("小扇区链无效"));
            out.append(m_miniStream.constData() + qint64(s) * 64, 64);
            s = m_miniFat[int(s)];
        }
        out.truncate(int(size));
        return out;
    }

    QByteArray m_data;
    int m_sector = 512;
    quint32 m_dirStart = 0;
    quint32 m_miniCutoff = 4096;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QList<Entry> m_entries;
    QByteArray m_miniStream;
};

// One record: the type and the payload that follows its 4-byte header of type and length.
struct Record
{
    quint16 type = 0;
    qint64 at = 0; // payload offset in the stream
    int size = 0;
};

class RecordReader
{
public:
    explicit RecordReader(const QByteArray &stream, qint64 at = 0)
        : m_s(stream)
        , m_at(at)
    {
    }
    // Returns false at a clean end, with fewer than 4 bytes left. A payload that runs past the
    // stream is refused. Payload sizes are at most 65535, from their 16-bit length.
    bool next(Record &r)
    {
        if (m_at + 4 > m_s.size())
            return false;
        r.type = U16(m_s, m_at);
        r.size = U16(m_s, m_at + 2);
        r.at = m_at + 4;
        if (r.at + r.size > m_s.size())
            Corrupt(Texts::tr("记录被截断"));
        m_at = r.at + r.size;
        return true;
    }
    // The record after the current one, without moving.
    bool peek(Record &r) const
    {
        // A copy reads ahead, so the caller's position is untouched until it calls next.
        RecordReader copy(m_s, m_at);
        return copy.next(r);
    }

private:
    // Only a reference is held, so the stream must outlive the reader.
    const QByteArray &m_s;
    qint64 m_at;
};

// Reads strings that may run on from a record into its CONTINUE records, where a character run
// restarts with a fresh flags byte.
class Segments
{
public:
    // PARTS are a record followed by its CONTINUE records. m_pos is an absolute stream offset
    // inside the current part.
    Segments(const QByteArray &s, QList<Record> parts)
        : m_s(s)
        , m_parts(std::move(parts))
    {
        if (!m_parts.isEmpty())
            m_pos = m_parts.first().at;
    }
    bool atEnd()
    {
        skipEmpty();
        return m_index >= m_parts.size();
    }
    quint8 byte()
    {
        skipEmpty();
        if (m_index >= m_parts.size())
            Corrupt(Texts::tr("字符串表被截断"));
        return quint8(m_s.at(m_pos++));
    }
    quint16 u16() { return quint16(byte() | (byte() << 8)); }
    quint32 u32() { return quint32(u16()) | (quint32(u16()) << 16); }
    // Skips rich-text runs and extension data across part boundaries. No flags byte is consumed
    // there, since only character data restarts with one.
    void skip(qint64 n)
    {
        while (n > 0) {
            skipEmpty();
            if (m_index >= m_parts.size())
                Corrupt(Texts::tr("字符串表被截断"));
            const qint64 take = qMin(n, left());
            m_pos += take;
            n -= take;
        }
    }
    // When a part runs out mid-string, the next part's leading flags byte chooses 8- or 16-bit
    // characters for the rest. For example, 10 characters with 6 Latin-1 bytes left read those 6,
    // then a flags byte of 1, then 4 two-byte characters.
    QString chars(int count, bool wide)
    {
        QString out;
        out.reserve(count);
        while (count > 0) {
            // Checked directly rather than through skipEmpty, which would not consume the new
            // part's flags byte.
            if (left() == 0) {
                ++m_index;
                if (m_index >= m_parts.size())
                    Corrupt(Texts::tr("字符串表被截断"));
                m_pos = m_parts[m_index].at;
                wide = byte() & 1;
            }
            const int width = wide ? 2 : 1;
            const int take = int(qMin<qint64>(count, left() / width));
            // Zero happens when a wide run has only one byte left in its part.
            if (take == 0)
                Corrupt(Texts::tr("字符串被截断"));
            const char *p = m_s.constData() + m_pos;
            if (wide)
                out.append(QString::fromUtf16(reinterpret_cast<const char16_t *>(p), take));
            else
                out.append(QString::fromLatin1(p, take));
            m_pos += qint64(take) * width;
            count -= take;
        }
        return out;
    }

private:
    qint64 left() const { return m_parts[m_index].at + m_parts[m_index].size - m_pos; }
    // Moves past exhausted parts to the start of the next. Reaching the end is left to the caller
    // to refuse.
    void skipEmpty()
    {
        while (m_index < m_parts.size() && left() == 0) {
            ++m_index;
            if (m_index < m_parts.size())
                m_pos = m_parts[m_index].at;
        }
    }
    const QByteArray &m_s;
    QList<Record> m_parts;
    int m_index = 0;
    qint64 m_pos = 0;
};

// COUNT is in characters. In the flags, bit 0 marks 16-bit characters, 0x08 adds a run count, and
// 0x04 adds an extension size. Both extras sit after the text and are skipped so the next string
// starts in the right place.
QString ReadUnicodeString(Segments &in, bool shortLength)
{
    const int count = shortLength ? in.byte() : in.u16();
    const quint8 flags = in.byte();
    int runs = 0;
    quint32 ext = 0;
    if (flags & 0x08)
        runs = in.u16();
    if (flags & 0x04)
        ext = in.u32();
    QString text = in.chars(count, flags & 1);
    in.skip(qint64(runs) * 4 + ext);
    return text;
}

// Reads a string lying wholly inside record R, OFFSET bytes into its payload. It cannot follow
// CONTINUE records, so a string past the record's end is refused.
QString StringAt(const QByteArray &s, const Record &r, qint64 offset, bool shortLength)
{
    Segments in(s, {{r.type, r.at + offset, int(r.size - offset)}});
    return ReadUnicodeString(in, shortLength);
}

constexpr quint16 kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kWindow1 = 0x003D, kFormat = 0x041E,
                  kXf = 0x00E0, kSst = 0x00FC, kContinue = 0x003C, kDateMode = 0x0022, kFilePass = 0x002F,
                  kLabelSst = 0x00FD, kLabel = 0x0204, kRk = 0x027E, kMulRk = 0x00BD, kNumber = 0x0203,
                  kFormula = 0x0006, kString = 0x0207, kBoolErr = 0x0205, kShrFmla = 0x04BC, kArray = 0x0221,
                  kTable = 0x0236, kColInfo = 0x007D;

} // namespace

XlsReader::XlsReader(const QString &path, const WorkbookLimits &limits)
    : Workbook(limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(Texts::tr("无法打开文件: %1 (%2)").arg(path, file.errorString()));
    // The streams read below may point into this buffer, which lives until the sheet is read.
    const CompoundFile cf(file.readAll());
    file.close();
    if (!cf.has(QStringLiteral("Workbook"))) {
        if (cf.has(QStringLiteral("Book")))
            throw WorkbookError(
                Texts::tr("不支持Excel 5.0/95格式的工作簿, 请在Excel中另存为.xls或.xlsx后再试."));
        if (cf.has(QStringLiteral("EncryptedPackage")))
            throw WorkbookError(Texts::tr("工作簿已加密, 请先取消密码保护."));
        throw WorkbookError(Texts::tr("文件不是Excel工作簿: %1").arg(path));
    }
    // Checked against the part cap before the stream is taken out.
    CheckPartSize(QStringLiteral("Workbook"), cf.size(QStringLiteral("Workbook")), limits.partBytes);
    const QByteArray s = cf.stream(QStringLiteral("Workbook"));

    // Workbook globals.
    struct Sheet
    {
        QString name;
        quint32 pos = 0;
        quint8 type = 0;
    };
    QList<Sheet> sheets;
    int activeTab = 0;
    bool date1904 = false;
    QHash<int, QString> custom;
    QList<int> xfFormat;
    RecordReader rr(s);
    Record r;
    // The first record must be BOF with 0x0600 as its first payload word; anything else gets the
    // version message.
    if (!rr.next(r) || r.type != kBof || U16(s, r.at) != 0x0600)
        throw WorkbookError(Texts::tr("不支持的Excel文件版本 (只支持Excel 97及以后的.xls)."));
    // The globals end at their EOF record, or at the end of the stream if that is missing.
    while (rr.next(r) && r.type != kEof) {
        switch (r.type) {
        case kFilePass:
            throw WorkbookError(Texts::tr("工作簿已加密, 请先取消密码保护."));
        case kBoundSheet:
            // The payload holds the absolute stream offset of the sheet's BOF, a type byte at 5
            // and a short-length name at 6.
            sheets.append({StringAt(s, r, 6, true), U32(s, r.at), quint8(s.at(r.at + 5))});
            break;
        case kWindow1:
            // A WINDOW1 too short to hold the tab leaves the first sheet active.
            if (r.size >= 12)
                activeTab = U16(s, r.at + 10);
            break;
        case kDateMode:
            date1904 = U16(s, r.at) == 1;
            break;
        case kFormat:
            // Maps a format id to its text. A later record with the same id replaces the earlier
            // one.
            custom.insert(U16(s, r.at), StringAt(s, r, 2, false));
            break;
        case kXf:
            // A cell's XF index is its position in this list, so order must follow the records.
            xfFormat << U16(s, r.at + 2);
            break;
        case kSst: {
            // The table continues in the CONTINUE records that follow it directly, so they are
            // gathered here before the loop moves on.
            QList<Record> parts {r};
            Record more;
            while (rr.peek(more) && more.type == kContinue) {
                rr.next(more);
                parts << more;
            }
            if (r.size < 8)
                Corrupt(Texts::tr("字符串表无效"));
            const quint32 unique = U32(s, r.at + 4);
            // Each string takes at least three bytes: a count beyond that is a lie.
            qint64 bytes = 0;
            for (const Record &p : parts)
                bytes += p.size;
            // The parts' bytes include the 8-byte header. For example, parts totalling 100 bytes
            // with 40 strings claimed would need 120 and are refused.
            if (qint64(unique) * 3 > bytes)
                Corrupt(Texts::tr("字符串表声明的字符串数超过其内容"));
            // Skips the header's two counts, so the first string starts where Segments begins.
            parts.first().at += 8;
            parts.first().size -= 8;
            Segments in(s, parts);
            // The reserve is capped so that a large claimed count alone cannot force a big
            // allocation.
            m_sharedEnd.reserve(size_t(qMin<qint64>(unique, limits.sharedStrings)));
            for (quint32 i = 0; i < unique; ++i)
                addShared(ReadUnicodeString(in, false));
            break;
        }
        default:
            break;
        }
    }
    if (sheets.isEmpty())
        throw WorkbookError(Texts::tr("工作簿中没有工作表."));
    // An out-of-range active tab falls back to the first sheet.
    if (activeTab < 0 || activeTab >= sheets.size())
        activeTab = 0;
    const Sheet &sheet = sheets[activeTab];
    m_sheetName = sheet.name;

    struct Style
    {
        quint16 format = 0;
        bool date = false;
    };
    QList<Style> styles;
    styles.reserve(xfFormat.size());
    // Styles follow xfFormat index for index. A custom format wins over a built-in one, and an
    // empty or "General" text maps to built-in format 0.
    for (int id : xfFormat) {
        QString text = custom.value(id);
        if (text.isEmpty())
            text = WorkbookText::BuiltinFormat(id);
        if (text.isEmpty() || text.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            text = WorkbookText::BuiltinFormat(0);
        styles.append({formatIndex(text), WorkbookText::IsDateFormat(id, text)});
    }
    // An XF index beyond the table gets the default style: format 0, not a date.
    const auto styleOf = [&](quint16 xf) { return xf < styles.size() ? styles[xf] : Style {}; };
    // BIFF rows and columns are 0-based, while put takes 1-based ones.
    const auto number = [&](int row, int col, quint16 xf, double v) {
        const Style st = styleOf(xf);
        WorkbookCell &c = put(row + 1, col + 1);
        c.format = st.format;
        setNumber(c, v, st.date, date1904);
    };
    const auto text = [&](int row, int col, quint16 xf, const QString &t, quint8 flags) {
        WorkbookCell &c = put(row + 1, col + 1);
        c.format = styleOf(xf).format;
        setText(c, t);
        // Assigned after setText, so the caller's flags are what the cell keeps.
        c.flags = flags;
    };

    // The sheet offset comes from the globals and must lie inside the stream.
    if (sheet.pos >= quint32(s.size()))
        Corrupt(Texts::tr("工作表位置超出文件"));
    // Reserved generously: untouched capacity costs nothing, growing copies the arena.
    m_arena.reserve(s.size() - sheet.pos);
    // A cell record takes at least 6 bytes (one of a MULRK), so this is never outgrown.
    m_cells.reserve(size_t(s.size() - sheet.pos) / 6);
    RecordReader sr(s, sheet.pos);
    // The sheet's records must begin with their own BOF.
    if (!sr.next(r) || r.type != kBof)
        Corrupt(Texts::tr("工作表开头无效"));
    while (sr.next(r) && r.type != kEof) {
        switch (r.type) {
        case kColInfo:
            // First and last column (0-based), width, format, options: bit 0 hides them.
            if (r.size >= 10 && (U16(s, r.at + 8) & 1))
                hideColumns(U16(s, r.at) + 1, U16(s, r.at + 2) + 1);
            break;
        case kLabelSst: {
            // The index is checked against the table built in the globals pass, which runs first.
            const quint32 at = U32(s, r.at + 6);
            if (at >= quint32(sharedCount()))
                Corrupt(Texts::tr("单元格引用了不存在的字符串"));
            WorkbookCell &c = put(U16(s, r.at) + 1, U16(s, r.at + 2) + 1);
            c.format = styleOf(U16(s, r.at + 4)).format;
            setShared(c, at);
            break;
        }
        case kLabel:
            text(U16(s, r.at), U16(s, r.at + 2), U16(s, r.at + 4), StringAt(s, r, 6, false),
                 WorkbookCell::Text);
            break;
        case kRk:
            number(U16(s, r.at), U16(s, r.at + 2), U16(s, r.at + 4), RkValue(U32(s, r.at + 6)));
            break;
        case kMulRk: {
            const int row = U16(s, r.at);
            const int first = U16(s, r.at + 2);
            // The payload holds the row and first column, then a 6-byte (xf, rk) pair per column,
            // with the last column in its final 2 bytes. For example, columns 1..3 need 4 + 18 + 2
            // = 24 bytes.
            const int last = U16(s, r.at + r.size - 2);
            if (last < first || 4 + (last - first + 1) * 6 + 2 > r.size)
                Corrupt(Texts::tr("MULRK记录无效"));
            for (int c = first; c <= last; ++c) {
                const qint64 at = r.at + 4 + qint64(c - first) * 6;
                number(row, c, U16(s, at), RkValue(U32(s, at + 2)));
            }
            break;
        }
        case kNumber:
            number(U16(s, r.at), U16(s, r.at + 2), U16(s, r.at + 4), F64(s, r.at + 6));
            break;
        case kFormula: {
            const int row = U16(s, r.at), col = U16(s, r.at + 2);
            const quint16 xf = U16(s, r.at + 4);
            // The 8-byte result at offset 6 is read as a double unless its top word is 0xFFFF. In
            // that case its first byte gives the kind and its third byte the value.
            if (U16(s, r.at + 12) != 0xFFFF) {
                number(row, col, xf, F64(s, r.at + 6));
                break;
            }
            const quint8 kind = quint8(s.at(r.at + 6));
            const quint8 val = quint8(s.at(r.at + 8));
            // When no STRING record follows, no cell is put.
            if (kind == 0) {
                // The first cell of a shared or array formula carries that formula's record
                // before the string result.
                Record str;
                while (sr.peek(str) && (str.type == kShrFmla || str.type == kArray || str.type == kTable))
                    sr.next(str);
                if (sr.peek(str) && str.type == kString) {
                    sr.next(str);
                    text(row, col, xf, StringAt(s, str, 0, false), WorkbookCell::Text);
                }
            } else if (kind == 1) {
                // Truth values are stored without the Text flag, so isText reports them as
                // non-text.
                text(row, col, xf, val ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), 0);
            } else if (kind == 2) {
                text(row, col, xf, WorkbookText::ErrorText(val), WorkbookCell::Error);
            } else {
                // An empty result is also what libraries that cannot calculate (xlwt) write for a
                // formula they never computed: the two cannot be told apart, so the cell counts as
                // a formula without its result, refused where a run reads it, as in a .xlsx.
                WorkbookCell &c = put(row + 1, col + 1);
                c.format = styleOf(xf).format;
                setNoValue(c);
            }
            break;
        }
        case kBoolErr: {
            // The value byte is at 6. A nonzero byte at 7 marks it as an error code rather than a
            // truth value.
            const quint8 val = quint8(s.at(r.at + 6));
            const bool isError = s.at(r.at + 7) != 0;
            text(U16(s, r.at), U16(s, r.at + 2), U16(s, r.at + 4),
                 isError ? WorkbookText::ErrorText(val)
                         : (val ? QStringLiteral("TRUE") : QStringLiteral("FALSE")),
                 isError ? quint8(WorkbookCell::Error) : quint8(0));
            break;
        }
        default:
            break;
        }
    }
    // Called once, after every cell is put.
    finish();
}
