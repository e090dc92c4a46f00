#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>

// One business report and its query controls as the report windows edit them. The stored SQL
// (TxtSql, a control's source) is kept and shown as text; the console never runs it. Who created
// or last changed a row is the server's to record, from the session.
struct ReportRecord
{
    qint64 id = 0; // 0: not saved yet
    QString name;
    QString corpId;
    int agentId = 0;
    QString agentName; // shown only
    int groupSort = 0;
    QString group;
    int categorySort = 0;
    QString category;
    QString linkUrl;
    int showColumns = 0;
    int sqlType = 0; // 0 query (conditions), 1 stored procedure, 2 query (variables)
    QString sqlTitle;
    QString sql;
    QString memo;
    int authType = 2; // 0 none, 1 member check, 2 report grants
    bool enabled = true;
};

struct ReportControl
{
    qint64 id = 0; // 0: not saved yet
    qint64 reportId = 0;
    int sort = 0;
    QString typeName = QStringLiteral("datetimeformat");
    QString name;
    QString source;
    QString defaultValue;
    QString condition = QStringLiteral("=");
    bool editable = true;
    bool required = false;
    QString requiredText;
};

class ReportRecords
{
    Q_DECLARE_TR_FUNCTIONS(ReportRecords)
public:
    // Value and caption of each choice, in the order the dialogs offer them.
    static QList<QPair<QString, QString>> ControlTypes();
    static QStringList SqlTypes();
    static QStringList AuthTypes();
    static QStringList Conditions();
    // The link templates: caption and address (the host is a placeholder the user replaces).
    static QList<QPair<QString, QString>> LinkTemplates();

    // The warning for a record that cannot be saved, "" when it can.
    static QString Check(const ReportRecord &r);
    static QString Check(const ReportControl &c);

    // The sort a new control proposes: the last one's + 10, 0 for the first.
    static int NextSort(const QList<ReportControl> &controls);

    // Saves on the server; a new record gets its key. Link errors are thrown.
    static void Save(ReportRecord &r);
    static void Save(ReportControl &c);
    static QList<ReportControl> Controls(qint64 reportId); // by sort
    static QString ControlsStatement(qint64 reportId);
    static ReportRecord Load(qint64 reportId); // id 0 when there is none
    // Deletes the reports with their controls and grants, in one transaction; the reports deleted.
    static qint64 DeleteReports(const QList<qint64> &ids);
    static qint64 DeleteControls(const QList<qint64> &ids);

    static QString InsertStatement(const ReportRecord &r);
    static QString UpdateStatement(const ReportRecord &r);
    static QString InsertStatement(const ReportControl &c);
    static QString UpdateStatement(const ReportControl &c);
};
