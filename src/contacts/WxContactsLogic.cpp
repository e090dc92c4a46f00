/*
 * Supplies the member list of the directory page, from the local database or from the remote
 * server, as chosen by the side given at construction. departments loads the department rows and
 * builds a path for each id. page filters members by department and by one field's keyword, counts
 * them, fetches one page and turns each row into shown strings. Because shown needs the department
 * paths, page loads the departments first when none are known. WxMemberModel holds the resulting
 * rows with one check flag per row for the table view, and setColumns and setRows reset both.
 */
#include "contacts/WxContactsLogic.h"

#include "console/RemoteHelpers.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "wecom/WxCorp.h"
#include "wecom/WxErrorText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Quotes a text as an SQL literal for the server conditions, which are sent as text rather than
// with bound values.
QString Q(const QString &s)
{
    return QLatin1Char('\'') + QuoteSql(s) + QLatin1Char('\'');
}

// The only fields a keyword may search, and the fields copied from each fetched row.
const QStringList kMemberKeys = {
    QStringLiteral("name"),   QStringLiteral("gender"),         QStringLiteral("userid"),
    QStringLiteral("alias"),  QStringLiteral("position"),       QStringLiteral("mobile"),
    QStringLiteral("email"),  QStringLiteral("weixinid"),       QStringLiteral("department"),
    QStringLiteral("status"), QStringLiteral("wxplugin_status")};
} // namespace

WxContactsLogic::WxContactsLogic(Side side)
    : m_side(side)
{
    // shown walks m_columns for every row, while columns() builds the translated list anew on each
    // call.
    m_columns = columns(); // once, not for every row shown
}

QList<WxMemberColumn> WxContactsLogic::columns() const
{
    QList<WxMemberColumn> c {{tr("姓名"), 80, QStringLiteral("name")},
                             {tr("性别"), 40, QStringLiteral("gender")},
                             {tr("帐号"), 80, QStringLiteral("userid")}};
    // Only the local side has the alias column, so the index of every later column differs between
    // sides. shown and details both follow this list.
    if (m_side == Side::Local)
        c << WxMemberColumn {tr("别名"), 80, QStringLiteral("alias")};
    c << WxMemberColumn {tr("职位"), 80, QStringLiteral("position")}
      << WxMemberColumn {tr("手机号"), 90, QStringLiteral("mobile")}
      << WxMemberColumn {tr("邮箱"), 170, QStringLiteral("email")}
      << WxMemberColumn {tr("微信号"), 80, QStringLiteral("weixinid")}
      << WxMemberColumn {tr("所属部门"), 160, QStringLiteral("department")}
      << WxMemberColumn {tr("激活状态"), 79, QStringLiteral("status")}
      << WxMemberColumn {tr("微信插件状态"), 100, QString()};
    return c;
}

// The searchable columns as caption and field pairs, without the plugin status column, which has
// no field.
QList<QPair<QString, QString>> WxContactsLogic::fields() const
{
    QList<QPair<QString, QString>> out;
    for (const WxMemberColumn &c : columns())
        if (!c.field.isEmpty())
            out << qMakePair(c.caption, c.field);
    return out;
}

QList<WxDepartmentRow> WxContactsLogic::departments()
{
    QList<WxDepartmentRow> out;
    if (m_side == Side::Local) {
        QSqlQuery q(TADOMain::connection());
        // Ordered by Uniqid, so buildPaths takes a repeated id's path from its earliest row and
        // its parent from its last row.
        ExecSql(q,
                QStringLiteral("select corpid,id,name,parentid from wx_department where isdel=0 and corpid=? "
                               "order by Uniqid"),
                {CurrentCorp().CorpId});
        while (q.next())
            out << WxDepartmentRow {q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toString(),
                                    q.value(3).toLongLong()};
    } else {
        // A failed remote query leaves the optional empty and yields no departments.
        const std::optional<RemoteDataSet> ds =
            remote_query(QStringLiteral("select * from wx_department where isdel=0 order by uniqid"));
        for (int i = 0; ds && i < ds->rowCount(); ++i)
            out << WxDepartmentRow {ds->text(i, QStringLiteral("corpid")),
                                    ds->integer(i, QStringLiteral("id")), ds->text(i, QStringLiteral("name")),
                                    ds->integer(i, QStringLiteral("parentid"))};
    }
    // Paths are rebuilt on every call, including the one page makes.
    buildPaths(out);
    return out;
}

void WxContactsLogic::buildPaths(const QList<WxDepartmentRow> &deps)
{
    // One pass: a department's path is its name after up to three ancestors (wx_department_path's
    // rule), each found through the index. An id that stands twice takes its first row's path; a
    // parent id names its last row, as the tree does.
    QHash<qint64, int> index;
    index.reserve(deps.size());
    for (int i = 0; i < deps.size(); ++i)
        index.insert(deps[i].id, i);
    m_paths.clear();
    m_paths.reserve(deps.size());
    for (const WxDepartmentRow &d : deps) {
        if (m_paths.contains(d.id))
            continue;
        QString path = d.name;
        // For example, A(1) ← B(2, parent 1) ← C(3, parent 2) gives C the path A\B\C. A department
        // five levels deep keeps only its last four names, and the three-level cap also ends any
        // loop of parent ids.
        int p = index.value(d.parentId, -1);
        for (int level = 0; level < 3 && p >= 0; ++level) {
            path = deps[p].name + QLatin1Char('\\') + path;
            p = index.value(deps[p].parentId, -1);
        }
        m_paths.insert(d.id, path);
    }
}

QString WxContactsLogic::serverCondition(const Filter &filter, const QString &field,
                                         const QString &keyword) const
{
    // The corp id is quoted inline because the server condition is plain text.
    QString c = QStringLiteral("isdel=0 and CorpId=") + Q(CurrentCorp().CorpId);
    // Containment in the department array: a member of several departments is found under each.
    auto inDepartment = [](const QString &idExpr) {
        // Regex on the stored array text: id 2 gives the pattern [[,]2[],], which matches [2] and
        // [1,2,5] but not [12].
        return QStringLiteral("department ~ ('[[,]' || ") + idExpr + QStringLiteral(" || '[],]')");
    };
    if (!filter.all) {
        QStringList parts;
        for (qint64 id : filter.ids)
            parts << inDepartment(Q(QString::number(id)));
        // No selected departments becomes 1=0, so the page is empty rather than showing every
        // member.
        c += QStringLiteral(" and (")
            + (parts.isEmpty() ? QStringLiteral("1=0") : parts.join(QStringLiteral(" or ")))
            + QLatin1Char(')');
    }
    // An empty keyword or an unknown field leaves only the corp and department filter.
    if (keyword.isEmpty() || !kMemberKeys.contains(field))
        return c;
    if (field == QLatin1String("gender") || field == QLatin1String("status")) {
        // The keyword goes through wx_field_code and is compared as an integer.
        c += QStringLiteral(" and ") + field + QLatin1Char('=')
            + QString::number(wx_field_code(field, keyword).toInt());
    } else if (field == QLatin1String("department")) {
        // Members in any undeleted department of the same corp whose name is like the keyword.
        c += QStringLiteral(
                 " and exists (select 1 from wx_department d where d.isdel=0 and d.corpid=wx_userlist.corpid"
                 " and d.name like ")
            + Q(keyword) + QStringLiteral(" and wx_userlist.") + inDepartment(QStringLiteral("d.id::text"))
            + QLatin1Char(')');
    } else {
        // The keyword is used as typed, with no wildcard added; the local side appends % instead.
        c += QStringLiteral(" and ") + field + QStringLiteral(" like ") + Q(keyword);
    }
    return c;
}

WxContactsLogic::Page WxContactsLogic::page(const Filter &filter, const QString &field,
                                            const QString &keywordIn, int pageNo, int pageSize)
{
    Page out;
    const QString keyword = keywordIn.trimmed();
    // Page number and size are at least 1, so the page count division and the offset never use
    // zero or a negative value.
    pageSize = qMax(1, pageSize);
    pageNo = qMax(1, pageNo);
    // shown turns department ids into paths, so the paths must be known first.
    if (m_paths.isEmpty())
        departments();
    if (m_side == Side::Server) {
        const QString cond = serverCondition(filter, field, keyword);
        m_lastCondition = cond;
        // A negative count from remote_count is read as zero.
        out.rowCount = qMax<qint64>(0, remote_count(QStringLiteral("wx_userlist"), cond));
        // Pages round up: 101 rows at 50 per page give 3 pages, and 0 rows give 0.
        out.pageCount = int((out.rowCount + pageSize - 1) / pageSize);
        const std::optional<RemoteDataSet> ds = remote_query(
            BuildPagedSelect(QStringLiteral("wx_userlist"), QStringLiteral("*"), cond,
                             QStringLiteral("UNIQID"), pageNo, pageSize, QStringLiteral("ROWS_NO")));
        for (int i = 0; ds && i < ds->rowCount(); ++i) {
            QHash<QString, QString> rec;
            for (const QString &k : kMemberKeys)
                rec.insert(k, ds->text(i, k));
            // shown puts uniqid after the column strings, as the last item of each row.
            rec.insert(QStringLiteral("uniqid"), ds->text(i, QStringLiteral("uniqid")));
            out.rows << shown(rec);
        }
        return out;
    }

    // The local side binds values, so values must follow the order of the ? marks appended to
    // cond.
    QString cond = QStringLiteral("isdel=0 and corpid=?");
    QVariantList values {CurrentCorp().CorpId};
    // json_each walks the stored department array. An invalid array is read as empty, so its
    // member matches no department. %1 takes either an id list or a subquery.
    const QString inDepartments =
        QStringLiteral("exists (select 1 from json_each(case when json_valid(wx_userlist.department) then "
                       "wx_userlist.department "
                       "else '[]' end) j where j.value in (%1))");
    if (!filter.all) {
        QStringList ids;
        for (qint64 id : filter.ids)
            ids << QString::number(id);
        cond += QStringLiteral(" and ")
            + inDepartments.arg(ids.isEmpty() ? QStringLiteral("null") : ids.join(','));
    }
    if (!keyword.isEmpty() && kMemberKeys.contains(field)) {
        if (field == QLatin1String("gender") || field == QLatin1String("status")) {
            cond += QStringLiteral(" and ") + field + QStringLiteral("=?");
            values << wx_field_code(field, keyword).toInt();
        } else if (field == QLatin1String("department")) {
            cond += QStringLiteral(" and ")
                + inDepartments.arg(QStringLiteral(
                    "select d.id from wx_department d where d.isdel=0 and d.corpid=? and d.name like ?"));
            // Two values for the subquery's two ? marks, in order: corp id, then the name prefix.
            values << CurrentCorp().CorpId << keyword + QLatin1Char('%');
        } else {
            cond += QStringLiteral(" and ") + field + QStringLiteral(" like ?");
            // A prefix match: "Zh" finds "Zhang".
            values << keyword + QLatin1Char('%');
        }
    }
    m_lastCondition = cond;
    const QSqlDatabase db = TADOMain::connection();
    // The count and the page query share cond and values, so the count describes the same filter
    // as the rows shown.
    out.rowCount = QueryScalar(db, QStringLiteral("select count(*) from wx_userlist where ") + cond, values)
                       .toLongLong();
    out.pageCount = int((out.rowCount + pageSize - 1) / pageSize);
    QSqlQuery q(db);
    // The offset is computed in 64 bits: page 3 of size 50 skips 100 rows.
    ExecSql(q,
            QStringLiteral("select * from wx_userlist where ") + cond
                + QStringLiteral(" order by Uniqid limit %1 offset %2")
                      .arg(pageSize)
                      .arg(qint64(pageNo - 1) * pageSize),
            values);
    while (q.next()) {
        // Fields are read by name, and a column missing from the record gives an empty string.
        const QSqlRecord r = q.record();
        QHash<QString, QString> rec;
        for (const QString &k : kMemberKeys)
            rec.insert(k, r.value(k).toString());
        rec.insert(QStringLiteral("uniqid"), r.value(QStringLiteral("Uniqid")).toString());
        out.rows << shown(rec);
    }
    return out;
}

QStringList WxContactsLogic::shown(const QHash<QString, QString> &rec) const
{
    QStringList row;
    // One string per column in m_columns order, then the uniqid.
    for (const WxMemberColumn &c : m_columns) {
        if (c.field == QLatin1String("gender")) {
            row << wx_gender_text(rec.value(c.field));
        } else if (c.field == QLatin1String("status")) {
            row << wx_status_text(rec.value(c.field));
        } else if (c.field == QLatin1String("department")) {
            QStringList paths;
            // The field holds a JSON array of department ids, and each id becomes its path. An
            // unknown id gives an empty entry, and text that is not an array gives an empty cell.
            for (const QJsonValue &v : QJsonDocument::fromJson(rec.value(c.field).toUtf8()).array())
                paths << m_paths.value(qint64(v.toDouble()));
            row << paths.join(QStringLiteral("; "));
        } else if (c.field.isEmpty()) {
            // The column without a field shows the plugin status.
            row << wx_follow_text(rec.value(QStringLiteral("wxplugin_status")));
        } else {
            row << rec.value(c.field);
        }
    }
    row << rec.value(QStringLiteral("uniqid"));
    return row;
}

QString WxContactsLogic::details(const QStringList &row) const
{
    QStringList lines;
    // columns() gives the same order as m_columns, so position i matches what shown wrote.
    const QList<WxMemberColumn> cols = columns();
    for (int i = 0; i < cols.size(); ++i) {
        QString caption = cols[i].caption;
        // Captions shorter than seven characters are padded so the values line up. Longer captions
        // are left as they are.
        while (caption.size() < 7)
            caption += QLatin1Char(' ');
        // A missing value prints empty. The trailing uniqid is never printed, because only the
        // columns are walked.
        lines << QLatin1Char('[') + caption + QStringLiteral("]:") + row.value(i);
    }
    return lines.join(QStringLiteral("\r\n"));
}

WxMemberModel::WxMemberModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void WxMemberModel::setColumns(const QList<WxMemberColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_rows.clear();
    // New columns change the row layout, so rows and checks are dropped; setRows must follow.
    m_checked.clear();
    endResetModel();
}

void WxMemberModel::setRows(const QList<QStringList> &rows)
{
    beginResetModel();
    m_rows = rows;
    // One unchecked flag per row, keeping m_checked the same size as m_rows for data and setData.
    m_checked = QList<bool>(rows.size(), false);
    endResetModel();
}

void WxMemberModel::setAllChecked(bool checked)
{
    if (m_rows.isEmpty())
        return;
    m_checked.fill(checked);
    // One dataChanged covering column 0 of every row.
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::CheckStateRole});
}

int WxMemberModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WxMemberModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant WxMemberModel::data(const QModelIndex &index, int role) const
{
    // A column past the row's length gives an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_rows[index.row()].value(index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_checked[index.row()] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool WxMemberModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    // Any value other than Checked stores unchecked.
    m_checked[index.row()] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags WxMemberModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant WxMemberModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section).caption;
    return {};
}
