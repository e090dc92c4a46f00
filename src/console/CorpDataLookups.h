#pragma once

#include <QList>
#include <QString>

// A value and its caption, as the edit dialog's boxes and the grid's name columns use them.
struct LookupEntry
{
    QString value;
    QString caption;
};

// The lists business data is shown and edited with: the members and applications of the current
// corporation, the data kinds and the rich-article templates ("0" first, for none).
class CorpDataLookups
{
public:
    void load(); // throws RemoteError

    QList<LookupEntry> members;
    QList<LookupEntry> kinds;
    QList<LookupEntry> applications;
    QList<LookupEntry> templates;

    static QString captionOf(const QList<LookupEntry> &list, const QString &value);

    // Members of the current corporation as codeid, tagname: all of them, or those whose user id
    // or name begins with the typed text.
    static QString memberStatement();
    static QString memberLookupStatement(const QString &typed);
    // The members the typed text finds (user id as value, name as caption).
    static QList<LookupEntry> findMembers(const QString &typed);
};
