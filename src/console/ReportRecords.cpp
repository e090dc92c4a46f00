/*
 * Builds and sends the SQL that stores business reports (w_report) and their query controls
 * (w_reportdet), and supplies the fixed choices the report dialogs offer. A record is checked with
 * Check, then saved by Save, which picks InsertStatement or UpdateStatement by whether its id is
 * still 0. An insert reads the new key from its returning clause through InsertedKey and writes it
 * into the record, so saving the same object again sends an update. Load and Controls read rows
 * back into the same structs, and the delete functions remove reports or single controls by key.
 */
#include "console/ReportRecords.h"

#include "console/RemoteError.h"
#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "console/ReportStore.h"

#include <QStringList>

// The first of each pair is the value written to querytypename, in exactly the case given here;
// the second is the caption shown.
QList<QPair<QString, QString>> ReportRecords::ControlTypes()
{
    return {{QStringLiteral("datetimeformat"), tr("日期(YYYYMMDD)")},
            {QStringLiteral("datetime"), tr("日期(YYYY-MM-DD)")},
            {QStringLiteral("textbox"), tr("文本框(TextBox)")},
            {QStringLiteral("Combox"), tr("组合框(ComboBox)")},
            {QStringLiteral("Multbox"), tr("多选框(Multbox)")},
            {QStringLiteral("gridtitle"), tr("网格标题(GridTitle)")}};
}

QStringList ReportRecords::SqlTypes()
{
    return {tr("查询语句(条件)"), tr("存储过程"), tr("查询语句(变量)")};
}

QStringList ReportRecords::AuthTypes()
{
    // ReportGrid::mapRow looks captions up by the stored authtype, so a caption's position is its
    // value and reordering would relabel every report.
    return {tr("无"), tr("成员验证"), tr("报表授权")};
}

QStringList ReportRecords::Conditions()
{
    // The values written to querycondition; a new control starts with "=".
    return {QStringLiteral("in"), QStringLiteral("="), QStringLiteral("like")};
}

QList<QPair<QString, QString>> ReportRecords::LinkTemplates()
{
    return {{tr("链接地址:分组统计"),
             QStringLiteral("http://域名/wxreport/view/tplQueryGroupReport/searchGroup.php")},
            {tr("链接地址:分页显示"), QStringLiteral("http://域名/wxreport/view/tplQueryReport/search.php")}};
}

QString ReportRecords::Check(const ReportRecord &r)
{
    // Checks run in order and only the first failure is returned. A name of only spaces counts as
    // empty, matching the trimmed name the statements save.
    if (r.name.trimmed().isEmpty())
        return tr("请输入报表名称.");
    // An agent id of 0 means no application was chosen, the value a new ReportRecord starts with.
    if (r.corpId.isEmpty() || r.agentId == 0)
        return tr("未指定企业及自建应用");
    return QString();
}

QString ReportRecords::Check(const ReportControl &c)
{
    if (c.name.trimmed().isEmpty())
        return tr("请输入数据字段名称.");
    return QString();
}

int ReportRecords::NextSort(const QList<ReportControl> &controls)
{
    // Relies on the list being in sort order, as Controls returns it: sorts 0, 10, 25 propose 35,
    // and an empty list proposes 0.
    return controls.isEmpty() ? 0 : controls.last().sort + 10;
}

QString ReportRecords::InsertStatement(const ReportRecord &r)
{
    // Values follow the column list one to one: texts go through SqlText, while numbers and the
    // enabled flag are written bare. "returning reportid" gives InsertedKey the new key as a
    // one-row result.
    return QStringLiteral(
               "insert into "
               "w_report(reportname,corpid,agentid,groupidsort,groupid,linkurl,showcolumns,sqltype,"
               "sqltitle,txtsql,fcategory,fcatesort,authtype,memo,status)\nvalues (")
        + QStringList {SqlText(r.name.trimmed()),
                       SqlText(r.corpId),
                       QString::number(r.agentId),
                       QString::number(r.groupSort),
                       SqlText(r.group),
                       SqlText(r.linkUrl),
                       QString::number(r.showColumns),
                       QString::number(r.sqlType),
                       SqlText(r.sqlTitle),
                       SqlText(r.sql),
                       SqlText(r.category),
                       QString::number(r.categorySort),
                       QString::number(r.authType),
                       SqlText(r.memo),
                       r.enabled ? QStringLiteral("1") : QStringLiteral("0")}
              .join(QLatin1Char(','))
        + QStringLiteral(")\nreturning reportid");
}

// corpid and agentid are not in the set list, so an update never moves a report to another
// corporation or application; the row is chosen by r.id alone.
QString ReportRecords::UpdateStatement(const ReportRecord &r)
{
    // Put together, never arg()'d: a typed "%11" in the SQL stays text.
    const QList<QPair<const char *, QString>> values {
        {"reportname", SqlText(r.name.trimmed())},
        {"groupidsort", QString::number(r.groupSort)},
        {"groupid", SqlText(r.group)},
        {"linkurl", SqlText(r.linkUrl)},
        {"showcolumns", QString::number(r.showColumns)},
        {"sqltype", QString::number(r.sqlType)},
        {"sqltitle", SqlText(r.sqlTitle)},
        {"txtsql", SqlText(r.sql)},
        {"fcategory", SqlText(r.category)},
        {"fcatesort", QString::number(r.categorySort)},
        {"authtype", QString::number(r.authType)},
        {"memo", SqlText(r.memo)},
        {"status", r.enabled ? QStringLiteral("1") : QStringLiteral("0")}};
    // Each pair becomes column=value and the pairs are joined with commas in the order listed
    // above, giving for example reportname=<text>,groupidsort=3,… .
    QStringList sets;
    for (const auto &[column, value] : values)
        sets << QLatin1String(column) + QLatin1Char('=') + value;
    return QStringLiteral("update w_report set\n") + sets.join(QLatin1Char(','))
        + QStringLiteral(" where reportid=") + QString::number(r.id);
}

QString ReportRecords::InsertStatement(const ReportControl &c)
{
    // Same layout as the report insert. reportId must already be the saved report's key, and
    // "returning uniqid" hands the control's new key to InsertedKey.
    return QStringLiteral(
               "insert into w_reportdet(reportid,sort,querytypename,queryname,querysql,defaultvalue,"
               "querycondition,isedit,ismust,mustcontent)\nvalues (")
        + QStringList {QString::number(c.reportId),
                       QString::number(c.sort),
                       SqlText(c.typeName),
                       SqlText(c.name.trimmed()),
                       SqlText(c.source),
                       SqlText(c.defaultValue),
                       SqlText(c.condition),
                       c.editable ? QStringLiteral("1") : QStringLiteral("0"),
                       c.required ? QStringLiteral("1") : QStringLiteral("0"),
                       SqlText(c.requiredText)}
              .join(QLatin1Char(','))
        + QStringLiteral(")\nreturning uniqid");
}

// Like the report update, reportid is left out, so a control stays with its report; the row is
// found by c.id.
QString ReportRecords::UpdateStatement(const ReportControl &c)
{
    // One arg() per value: a typed "%1" stays text.
    return QStringLiteral("update w_reportdet set\nsort=") + QString::number(c.sort)
        + QStringLiteral(",querytypename=") + SqlText(c.typeName) + QStringLiteral(",queryname=")
        + SqlText(c.name.trimmed()) + QStringLiteral(",querysql=") + SqlText(c.source)
        + QStringLiteral(",defaultvalue=") + SqlText(c.defaultValue) + QStringLiteral(",querycondition=")
        + SqlText(c.condition) + QStringLiteral(",isedit=")
        + (c.editable ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(",ismust=")
        + (c.required ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(",mustcontent=")
        + SqlText(c.requiredText) + QStringLiteral(" where uniqid=") + QString::number(c.id);
}

namespace {
// Used for inserts only. A missing dataset or an empty result becomes a thrown RemoteError, so
// Save never stores a key of 0 for a row it takes as inserted. Otherwise the first column of the
// first row is the key.
qint64 InsertedKey(const QString &statement)
{
    // The key comes back as the insert's own result: texts may hold anything, semicolons included.
    const std::optional<RemoteDataSet> ds = remote_query(statement);
    if (!ds || ds->isEmpty())
        throw RemoteError(QStringLiteral("保存失败."));
    return ds->integer(0, 0);
}
} // namespace

void ReportRecords::Save(ReportRecord &r)
{
    // The count that remote_exec answers for the update is not read, so only errors thrown by
    // remote_exec reach the caller.
    if (r.id == 0)
        r.id = InsertedKey(InsertStatement(r));
    else
        remote_exec(UpdateStatement(r));
}

void ReportRecords::Save(ReportControl &c)
{
    if (c.id == 0)
        c.id = InsertedKey(InsertStatement(c));
    else
        remote_exec(UpdateStatement(c));
}

QString ReportRecords::ControlsStatement(qint64 reportId)
{
    // Ordered by sort and then uniqid, so controls with equal sort come back in a fixed order by
    // key.
    return QStringLiteral("select * from w_reportdet where reportid=%1 order by sort, uniqid").arg(reportId);
}

QList<ReportControl> ReportRecords::Controls(qint64 reportId)
{
    QList<ReportControl> out;
    const std::optional<RemoteDataSet> ds = remote_query(ControlsStatement(reportId));
    // A failed query (no dataset) ends the loop at once and answers an empty list, the same as a
    // report without controls.
    for (int i = 0; ds && i < ds->rowCount(); ++i) {
        auto t = [&](const char *c) { return ds->text(i, QLatin1String(c)); };
        auto n = [&](const char *c) { return ds->integer(i, QLatin1String(c)); };
        ReportControl c;
        c.id = n("uniqid");
        c.reportId = n("reportid");
        c.sort = int(n("sort"));
        c.typeName = t("querytypename");
        c.name = t("queryname");
        c.source = t("querysql");
        c.defaultValue = t("defaultvalue");
        c.condition = t("querycondition");
        // Flags count as set for any nonzero stored value.
        c.editable = n("isedit") != 0;
        c.required = n("ismust") != 0;
        c.requiredText = t("mustcontent");
        out << c;
    }
    return out;
}

ReportRecord ReportRecords::Load(qint64 reportId)
{
    ReportRecord r;
    // The application name comes from the live wx_agentlist row with the lowest uniqid for the
    // report's corporation and agent. It is '' when there is none, so a report of a removed
    // application still loads.
    const std::optional<RemoteDataSet> ds = remote_query(
        QStringLiteral(
            "select r.*, coalesce((select a.name from wx_agentlist a where a.corpid=r.corpid and "
            "a.agentid=r.agentid and a.isdel=0 order by a.uniqid limit 1),'') as agentname from w_report "
            "r where r.reportid=%1")
            .arg(reportId));
    // A failed query or a missing report returns the default record, whose id of 0 tells the
    // caller there was none.
    if (!ds || ds->isEmpty())
        return r;
    auto t = [&](const char *c) { return ds->text(0, QLatin1String(c)); };
    auto n = [&](const char *c) { return ds->integer(0, QLatin1String(c)); };
    r.id = n("reportid");
    r.name = t("reportname");
    r.corpId = t("corpid");
    r.agentId = int(n("agentid"));
    r.agentName = t("agentname");
    r.groupSort = int(n("groupidsort"));
    r.group = t("groupid");
    r.categorySort = int(n("fcatesort"));
    r.category = t("fcategory");
    r.linkUrl = t("linkurl");
    r.showColumns = int(n("showcolumns"));
    r.sqlType = int(n("sqltype"));
    r.sqlTitle = t("sqltitle");
    r.sql = t("txtsql");
    r.memo = t("memo");
    r.authType = int(n("authtype"));
    // Only a status of exactly 1 counts as enabled; any other stored value loads as disabled.
    r.enabled = n("status") == 1;
    return r;
}

qint64 ReportRecords::DeleteReports(const QList<qint64> &ids)
{
    // Uses ReportStore's statement, so controls and grants go with the reports. An empty list
    // sends nothing and answers 0.
    return ids.isEmpty() ? 0 : remote_exec(ReportStore::DeleteStatement(ids));
}

qint64 ReportRecords::DeleteControls(const QList<qint64> &ids)
{
    // An empty list sends nothing. Otherwise the keys are joined into one in-list, and the
    // server's count of deleted controls is returned.
    return ids.isEmpty()
        ? 0
        : remote_exec(QStringLiteral("delete from w_reportdet where uniqid in (%1)").arg(JoinIds(ids)));
}
