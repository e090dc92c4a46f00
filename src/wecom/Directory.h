#pragma once

#include <QList>
#include <QString>

// The directory as the API answers it, checked before anything reaches SQL.
struct WxDepartment
{
    qint64 id = 0;
    QString name;
    qint64 parentId = 0;
    qint64 order = 0;
};

struct WxMember
{
    QString userid, name, alias, department, position, mobile, gender, email, weixinid, avatar, status,
        wxpluginStatus, extattr, rspdata;
};

// false (error says why) when the text is not a department/list answer or an id, parent id or
// order is not an integer.
bool ParseDepartments(const QString &json, QList<WxDepartment> &out, QString *error);
// Missing gender is "0", missing status "4"; department is the JSON text of the array; extattr the
// JSON text of the object; wxplugin_status equals status; rspdata is empty.
bool ParseMembers(const QString &json, QList<WxMember> &out, QString *error);

// The errcode of a JSON answer as text; "" when there is none.
QString AnswerErrcode(const QString &json);

// Statements for the corporate server (PostgreSQL), one atomic statement per answer: rows in the
// answer are inserted or updated and stamped with the run; nothing else is touched.
QString ServerDepartmentMergeSql(const QString &corpId, const QList<WxDepartment> &deps, const QString &run);
QString ServerMemberMergeSql(const QString &corpId, const QList<WxMember> &members, const QString &run);
// After a complete run: every row of the corporation the run did not stamp is marked deleted.
QString ServerMarkDeletedSql(const QString &corpId, const QString &run);
