#pragma once

#include <QList>
#include <QString>

// A Windows initialisation file: sections and key=value lines, names compared without case,
// order kept, values taken verbatim (no list splitting, no escapes). Comment and blank lines stay
// where they were, so a file an administrator annotated keeps its notes when a program saves it.
class IniFile
{
public:
    bool load(const QString &path);
    bool save(const QString &path) const;
    void parse(const QString &text);
    QString text() const;

    QString value(const QString &section, const QString &key, const QString &fallback = QString()) const;
    bool contains(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);

private:
    struct Line
    {
        QString key; // empty: a comment or blank line, kept as raw
        QString value;
        QString raw;
    };
    struct Section
    {
        QString name; // empty for the lines before the first section
        QList<Line> lines;
        bool added = false; // made by setValue, not read from the text
    };
    const Section *find(const QString &section) const;
    QList<Section> m_sections;
};
