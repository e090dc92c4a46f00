/*
 * Turns WeCom JSON answers into department and member lists and builds the SQL that merges them
 * into wx_department and wx_userlist. Parsing requires the answer to be a JSON object and checks
 * each entry. On any bad entry it clears the output and sets a translated error. The merge
 * statements stamp each row with the run's text in syncrun, and ServerMarkDeletedSql flags the
 * corporation's rows that carry another run.
 */
#include "wecom/Directory.h"

#include "data/SqlHelpers.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
bool ObjectOf(const QString &json, QJsonObject &o, QString *error)
{
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &perr);
    // A valid array or scalar at the top level is refused as well; only an object passes.
    if (perr.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QCoreApplication::translate("Directory", "应答不是有效的JSON.");
        return false;
    }
    o = doc.object();
    return true;
}

// A JSON number or a text of digits that is an integer; nothing else.
bool IntegerOf(const QJsonValue &v, qint64 &out)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A fractional number is refused: 3.5 fails, while 3.0 gives 3.
        if (d != double(qint64(d)))
            return false;
        out = qint64(d);
        return true;
    }
    if (v.isString()) {
        bool ok = false;
        // The text is trimmed first, so " 12 " gives 12, while "12a" fails.
        out = v.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    return false;
}

QString TextOf(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

QString Q(const QString &s)
{
    // Wraps QuoteSql's result in single quotes, giving the text literals that the merge statements
    // use.
    return QLatin1Char('\'') + QuoteSql(s) + QLatin1Char('\'');
}

QString IntOr(const QString &text, const QString &fallback)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    // The value is printed again from the parsed number, so "007" becomes "7", "-5" stays "-5" and
    // "x" becomes the fallback; no other text reaches the SQL unquoted.
    return ok ? QString::number(v) : fallback;
}
} // namespace

QString AnswerErrcode(const QString &json)
{
    QJsonObject o;
    QString ignored;
    // An answer that is not an object gives an empty errcode, which succeeded() treats as a
    // failure.
    if (!ObjectOf(json, o, &ignored))
        return QString();
    return TextOf(o.value(QStringLiteral("errcode")));
}

bool ParseDepartments(const QString &json, QList<WxDepartment> &out, QString *error)
{
    QJsonObject o;
    if (!ObjectOf(json, o, error))
        return false;
    const QJsonValue list = o.value(QStringLiteral("department"));
    // A missing department key means an empty list and succeeds; a key that is present but not an
    // array fails.
    if (!list.isArray() && !list.isUndefined()) {
        *error = QCoreApplication::translate("Directory", "部门列表格式不正确.");
        return false;
    }
    out.clear();
    for (const QJsonValue &v : list.toArray()) {
        // An entry that is not an object reads as an empty object and then fails on its missing
        // id.
        const QJsonObject d = v.toObject();
        WxDepartment dep;
        qint64 order = 0;
        // id and parentid must be integers; order may be missing, in which case it is 0, but if
        // present it must be an integer too.
        if (!IntegerOf(d.value(QStringLiteral("id")), dep.id)
            || !IntegerOf(d.value(QStringLiteral("parentid")), dep.parentId)
            || (d.contains(QStringLiteral("order")) && !IntegerOf(d.value(QStringLiteral("order")), order))) {
            *error = QCoreApplication::translate("Directory", "部门列表格式不正确: 部门ID不是数字.");
            out.clear();
            return false;
        }
        dep.order = order;
        dep.name = d.value(QStringLiteral("name")).toString();
        out << dep;
    }
    return true;
}

bool ParseMembers(const QString &json, QList<WxMember> &out, QString *error)
{
    QJsonObject o;
    if (!ObjectOf(json, o, error))
        return false;
    const QJsonValue list = o.value(QStringLiteral("userlist"));
    if (!list.isArray() && !list.isUndefined()) {
        *error = QCoreApplication::translate("Directory", "成员列表格式不正确.");
        return false;
    }
    out.clear();
    out.reserve(list.toArray().size());
    for (const QJsonValue &v : list.toArray()) {
        const QJsonObject u = v.toObject();
        WxMember m;
        m.userid = TextOf(u.value(QStringLiteral("userid")));
        // userid may be a string or a number; a missing or empty one fails the whole list.
        if (m.userid.isEmpty()) {
            *error = QCoreApplication::translate("Directory", "成员列表格式不正确: 缺少成员帐号.");
            out.clear();
            return false;
        }
        m.name = TextOf(u.value(QStringLiteral("name")));
        m.alias = TextOf(u.value(QStringLiteral("alias")));
        const QJsonValue deps = u.value(QStringLiteral("department"));
        // An array of department ids is kept as compact JSON text, such as [1,2]; a single value
        // is kept as plain text.
        if (deps.isArray())
            m.department = QString::fromUtf8(QJsonDocument(deps.toArray()).toJson(QJsonDocument::Compact));
        else
            m.department = TextOf(deps);
        m.position = TextOf(u.value(QStringLiteral("position")));
        m.mobile = TextOf(u.value(QStringLiteral("mobile")));
        // A missing or empty gender becomes "0", and a missing status becomes "4", the same
        // fallbacks IntOr uses in the merge.
        m.gender =
            u.contains(QStringLiteral("gender")) ? TextOf(u.value(QStringLiteral("gender"))) : QString();
        if (m.gender.isEmpty())
            m.gender = QStringLiteral("0");
        m.email = TextOf(u.value(QStringLiteral("email")));
        m.weixinid = TextOf(u.value(QStringLiteral("weixinid")));
        m.avatar = TextOf(u.value(QStringLiteral("avatar")));
        m.status = TextOf(u.value(QStringLiteral("status")));
        if (m.status.isEmpty())
            m.status = QStringLiteral("4");
        // wxpluginStatus has no field of its own here and copies status.
        m.wxpluginStatus = m.status;
        const QJsonValue ext = u.value(QStringLiteral("extattr"));
        if (ext.isObject())
            m.extattr = QString::fromUtf8(QJsonDocument(ext.toObject()).toJson(QJsonDocument::Compact));
        out << m;
    }
    return true;
}

QString ServerDepartmentMergeSql(const QString &corpId, const QList<WxDepartment> &deps, const QString &run)
{
    // An empty list yields an empty string rather than a statement with no rows.
    if (deps.isEmpty())
        return QString();
    // One row per key: ON CONFLICT may not touch a row twice in one statement.
    QHash<qint64, int> last;
    // The last occurrence of an id wins: for ids 5, 7, 5 only indexes 1 and 2 are kept.
    for (int i = 0; i < deps.size(); ++i)
        last.insert(deps[i].id, i);
    QStringList tuples;
    for (int i = 0; i < deps.size(); ++i) {
        if (last.value(deps[i].id) != i)
            continue;
        const WxDepartment &d = deps[i];
        // The 0 column is isdel, so a department that is merged becomes live again.
        tuples << QStringLiteral("(%1,%2,%3,%4,%5,0,%6)")
                      .arg(Q(corpId), QString::number(d.id), Q(d.name), QString::number(d.parentId),
                           QString::number(d.order), Q(run));
    }
    return QStringLiteral(
               "insert into wx_department(corpid,id,name,parentid,\"order\",isdel,syncrun) values ")
        + tuples.join(QLatin1Char(','))
        + QStringLiteral(
               "\r\non conflict (corpid,id) do update set name=excluded.name,parentid=excluded.parentid,"
               "\"order\"=excluded.\"order\",isdel=0,syncrun=excluded.syncrun");
}

QString ServerMemberMergeSql(const QString &corpId, const QList<WxMember> &members, const QString &run)
{
    if (members.isEmpty())
        return QString();
    // Repeated userids collapse to the last occurrence, as with departments.
    QHash<QString, int> last;
    for (int i = 0; i < members.size(); ++i)
        last.insert(members[i].userid, i);
    QStringList tuples;
    for (int i = 0; i < members.size(); ++i) {
        if (last.value(members[i].userid) != i)
            continue;
        const WxMember &m = members[i];
        // The column order must match the insert list below; numeric columns go through IntOr
        // unquoted, and text columns go through Q.
        tuples << QLatin1Char('(')
                + QStringList {Q(corpId),
                               Q(m.userid),
                               Q(m.name),
                               Q(m.alias),
                               Q(m.department),
                               Q(m.position),
                               Q(m.mobile),
                               IntOr(m.gender, QStringLiteral("0")),
                               Q(m.email),
                               Q(m.weixinid),
                               Q(m.avatar),
                               IntOr(m.status, QStringLiteral("4")),
                               IntOr(m.wxpluginStatus, QStringLiteral("4")),
                               Q(m.extattr),
                               Q(m.rspdata),
                               QStringLiteral("0"),
                               Q(run)}
                      .join(QLatin1Char(','))
                + QLatin1Char(')');
    }
    // On a conflict, every column except corpid and userid is overwritten and isdel is reset to 0.
    return QStringLiteral(
               "insert into wx_userlist(corpid,userid,name,alias,department,position,mobile,gender,"
               "email,weixinid,avatar,status,wxplugin_status,extattr,rspdata,isdel,syncrun) values ")
        + tuples.join(QLatin1Char(','))
        + QStringLiteral(
               "\r\non conflict (corpid,userid) do update set name=excluded.name,alias=excluded.alias,"
               "department=excluded.department,position=excluded.position,mobile=excluded.mobile,"
               "gender=excluded.gender,email=excluded.email,weixinid=excluded.weixinid,avatar=excluded."
               "avatar,"
               "status=excluded.status,wxplugin_status=excluded.wxplugin_status,extattr=excluded.extattr,"
               "rspdata=excluded.rspdata,isdel=0,syncrun=excluded.syncrun");
}

QString ServerMarkDeletedSql(const QString &corpId, const QString &run)
{
    // Rows of the corporation whose syncrun differs from this run, meaning rows this run's merges
    // did not write, are flagged deleted; the two updates are returned as one text separated by a
    // semicolon.
    return QStringLiteral("update wx_department set isdel=1 where corpid=") + Q(corpId)
        + QStringLiteral(" and syncrun<>") + Q(run)
        + QStringLiteral(";\r\nupdate wx_userlist set isdel=1 where corpid=") + Q(corpId)
        + QStringLiteral(" and syncrun<>") + Q(run);
}
