#pragma once

#include <QList>
#include <QString>

// Explanations of WeCom error codes and the words lists show for stored codes.
QString wxapi_errcode_text(const QString &errcode, const QString &errmsg);
// The explanation of a JSON answer's errcode and errmsg; the input itself when it is not JSON.
QString wxapi_errtext(const QString &json);

QString wx_field_code(const QString &field, const QString &word);
QString wx_gender_text(const QString &code);
QString wx_status_text(const QString &code);
QString wx_follow_text(const QString &code);
QString wx_job_state_text(const QString &code);
int wx_auth_kind_code(const QString &word);
QString wx_auth_kind_text(int kind);
QString wx_yes_no_text(bool yes);
bool wx_is_yes(const QString &word);
QString wx_yes_no_code(const QString &word);
QString wx_function_name(int code);

// A node of a department tree in display order; parent is an index into the same list, -1 on top.
struct DepartmentNode
{
    QString id;
    QString name;
    int parent = -1;
};
// "name" preceded by up to three ancestors, each followed by "\"; "" when no node has the key "[id]".
QString wx_department_path(const QString &key, const QList<DepartmentNode> &tree);
// "yyyy-mm-dd hh:nn:ss"; "" for ""; ok is false (and the result empty) for a text that is not a date.
QString wx_format_datetime(const QString &text, bool *ok = nullptr);
