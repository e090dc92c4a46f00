#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A Windows initialisation file: sections and key=value lines, names compared without case,
// order kept, values taken verbatim (no list splitting, no escapes).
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
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    const Section *find(const QString &section) const;
    QList<Section> m_sections;
};
