#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

// One business data row as the edit dialog and the command line fill it.
struct CorpDataRecord
{
    qint64 id = 0; // 0 for a new row
    int kind = 0; // 7810, 7820, 7830; 0 for none chosen
    QString tag;
    QString agentId; // "" for none chosen
    QString userId;
    QString title;
    qint64 startTime = 0; // seconds of the local clock time; 0 for none
    qint64 expireTime = 0; // 0: never expires
    qint64 templateId = 0;
    QString content;
};

// Saving and deleting business data on the server (corpdata of the current corporation).
class CorpDataStore
{
    Q_DECLARE_TR_FUNCTIONS(CorpDataStore)
public:
    enum class Field { None, Kind, Tag, Agent, Start, Content, Title, Member, Template };
    static constexpr int kTagMax = 24; // the server's column widths
    static constexpr int kTitleMax = 254;
    struct Refusal
    {
        QString text; // "" when the record may be saved
        Field field = Field::None;
    };
    // The dialog's checks, in their order.
    static Refusal check(const CorpDataRecord &record);
    // What the dialog's lists guarantee and a typed record must prove against the server: the
    // application, the member (required for personal data) and the template exist. Link errors are
    // thrown.
    static Refusal checkReferences(const CorpDataRecord &record);
    // Inserts (setting record.id) or updates the row. Answers false, with the reason in *error,
    // when the server did not confirm it; link errors are thrown.
    static bool save(CorpDataRecord &record, QString *error);
    // Deletes the rows of the current corporation with these ids; the count deleted.
    static qint64 remove(const QList<qint64> &ids);
    // The live rows of the current corporation that use any of these templates.
    static qint64 countUsingTemplates(const QList<qint64> &templateIds);
};
