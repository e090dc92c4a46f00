/*
 * Holds an INI file as an ordered list of sections, each an ordered list of lines, so saving
 * writes back comments, blank lines and odd lines exactly as they were read. load decodes the
 * bytes as UTF-8 or GB18030 and parse rebuilds the sections. Lookups by section and key ignore
 * case, and setValue edits in place or adds keys and sections, which text then writes with CRLF
 * line ends. save writes UTF-8 through QSaveFile, so the target is replaced only when commit
 * succeeds.
 */
#include "link/IniFile.h"

#include "link/TextDecoding.h"

#include <QFile>
#include <QSaveFile>

bool IniFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(DecodeUtf8OrGb18030(file.readAll()));
    return true;
}

bool IniFile::save(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text().toUtf8());
    return file.commit();
}

void IniFile::parse(const QString &text)
{
    m_sections.clear();
    // The nameless first section holds the lines before any header, and text writes it without a
    // header.
    m_sections.append(Section {QString(), {}, false});
    Section *current = nullptr;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    for (QString line : std::as_const(lines)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            // A repeated header reuses the earlier section, so their keys merge into one; find
            // returns a const pointer, hence the const_cast.
            current = const_cast<Section *>(find(name));
            if (!current) {
                m_sections.append(Section {name, {}, false});
                current = &m_sections.last();
            }
            continue;
        }
        Section *target = current ? current : &m_sections.first();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Blank lines, ';' comments, lines with no '=' or starting with it, and any line before
        // the first header are kept raw, with an empty key.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || !current || eq <= 0) {
            target->lines.append(Line {QString(), QString(), line});
            continue;
        }
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1);
        bool replaced = false;
        for (Line &entry : current->lines)
            if (!entry.key.isEmpty() && entry.key.compare(key, Qt::CaseInsensitive) == 0) {
                entry.value = value;
                replaced = true;
            }
        if (!replaced)
            current->lines.append(Line {key, value, QString()});
    }
}

QString IniFile::text() const
{
    QString out;
    for (const Section &s : m_sections) {
        if (!s.name.isEmpty()) {
            // A section added since loading is set apart by a blank line; read ones keep their layout.
            if (s.added && !out.isEmpty() && !out.endsWith(QLatin1String("\r\n\r\n")))
                out += QStringLiteral("\r\n");
            out += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        }
        for (const Line &l : s.lines)
            out += (l.key.isEmpty() ? l.raw : l.key + QLatin1Char('=') + l.value) + QStringLiteral("\r\n");
    }
    return out;
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    for (const Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    // Only the first section that matches is searched; parse and setValue never create a second
    // section whose name differs only in case.
    if (const Section *s = find(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0)
                return l.value;
    return fallback;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    if (const Section *s = find(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = const_cast<Section *>(find(section));
    if (!s) {
        m_sections.append(Section {section, {}, true});
        s = &m_sections.last();
    }
    qsizetype after = 0; // a new key goes after the section's last key, before its trailing notes
    for (qsizetype i = 0; i < s->lines.size(); ++i) {
        Line &l = s->lines[i];
        if (l.key.isEmpty())
            continue;
        if (l.key.compare(key, Qt::CaseInsensitive) == 0) {
            l.value = value;
            return;
        }
        // For lines a=1, ;note, b=2 and a blank line, after ends at 3, so a new key lands after b
        // and before the blank line.
        after = i + 1;
    }
    s->lines.insert(after, Line {key, value, QString()});
}
