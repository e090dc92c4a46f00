/*
 * Turns WeCom error answers into readable explanations and converts between stored codes and the
 * words that lists show. Words typed by the user are compared with both the Chinese source text
 * and its translation, so either language is accepted, while shown words always come from
 * Texts::tr. Codes arrive as text and pass through IsNumeric first, and each converter picks its
 * own fallback for text that is not a number.
 */
#include "wecom/WxErrorText.h"

#include "data/DateHelpers.h"
#include "data/TextHelpers.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {
// The explanations and display words, gathered by lupdate under the context "WxErrorText".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(WxErrorText)
};

// A word typed or shown in either language.
bool IsWord(const QString &word, const char *chinese)
{
    // True when the word matches either the untranslated source or the current translation.
    return word == QString::fromUtf8(chinese) || word == Texts::tr(chinese);
}

// The numeric check of the helpers; a text that fails it takes the rule's default.
int CodeOf(const QString &code, int defaultValue)
{
    // For example, "2" gives 2, while "" or "abc" gives defaultValue; a numeric text with a
    // fraction is truncated by the int conversion.
    return IsNumeric(code) ? int(code.toDouble()) : defaultValue;
}

QString JsonText(const QJsonValue &v)
{
    // A JSON number comes back as whole-number text, so errcode 40001 reads "40001", the same as
    // it would as a string; values that are neither a number nor a string give "".
    if (v.isDouble())
        return QString::number(v.toInteger());
    return v.toString();
}
} // namespace

QString wxapi_errcode_text(const QString &errcode, const QString &errmsg)
{
    QString explanation;
    // Any code that is not numeric maps to -99999, which matches no case, so the caller gets only
    // the raw fields.
    switch (IsNumeric(errcode) ? int(errcode.toDouble()) : -99999) {
    case 0:
        explanation = Texts::tr("接收人不在应用的可见范围内,请登录[企业微信]管理后台配置应用可见范围.\r\n");
        break;
    case 40001:
        explanation =
            Texts::tr("不合法的Secret参数，需要确认Secret是否填写正确，请登录[企业微信]管理后台查看.\r\n");
        break;
    case 40013:
        explanation =
            Texts::tr("不合法的CorpID参数，需要确认CorpID是否填写正确，请登录[企业微信]管理后台查看.\r\n");
        break;
    case 40056:
        explanation = Texts::tr("不合法的应用ID(AgentId)：该应用不是此企业的应用或已停用.请在[企业微信配置]的"
                                "\"发送所用应用\"中选择发送消息所用的应用.\r\n");
        break;
    case 42001:
        explanation = Texts::tr("企业微信授权AccessToken已过期，请点击软件上的 [企业微信配置] 重新获取.\r\n");
        break;
    case 48002:
        explanation = Texts::tr("API接口无权限调用，请登录[企业微信]管理后台授权.\r\n");
        break;
    case 60011:
        explanation =
            Texts::tr("权限受限。请登录[企业微信]管理后台授权.\r\n指定的成员/部门标签参数无权限\r\n");
        break;
    case 81013:
        explanation = Texts::tr("收信人无效：成员和部门都不存在或不在应用的可见范围内.请同步通讯录，"
                                "并在[企业微信]管理后台检查应用可见范围.\r\n");
        break;
    case 82001:
        explanation = Texts::tr("该成员未关注企业微信号，无法向他/她发送消息.\r\n");
        break;
    case 84061:
        explanation = Texts::tr("没有外部联系人\r\n");
        break;
    default:
        break;
    }
    // Every explanation ends with "\r\n", so the raw fields always follow on their own line, e.g.
    // "…\r\nerrcode : 42001 errmsg : …"; a code with no explanation returns the fields alone.
    return explanation + QStringLiteral("errcode : ") + errcode + QStringLiteral(" errmsg : ") + errmsg;
}

QString wxapi_errtext(const QString &json)
{
    // Text that is not a JSON object is treated as a failed request's envelope, with only its tags
    // removed.
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    // A failed request's envelope: what failed, without the envelope's markup.
    if (!doc.isObject())
        return WithoutEnvelopeTags(json);
    const QJsonObject o = doc.object();
    // A missing errcode or errmsg member reads as "".
    return wxapi_errcode_text(JsonText(o.value(QLatin1String("errcode"))),
                              JsonText(o.value(QLatin1String("errmsg"))));
}

QString wx_field_code(const QString &field, const QString &word)
{
    // Only the gender and status fields have words; any other field, or a word that matches
    // nothing, gives "-1".
    if (field == QLatin1String("gender")) {
        if (IsWord(word, "男"))
            return QStringLiteral("1");
        if (IsWord(word, "女"))
            return QStringLiteral("2");
        if (IsWord(word, "未定义"))
            return QStringLiteral("0");
    } else if (field == QLatin1String("status")) {
        if (IsWord(word, "关注"))
            return QStringLiteral("1");
        if (IsWord(word, "禁用"))
            return QStringLiteral("2");
        if (IsWord(word, "未关注"))
            return QStringLiteral("4");
    }
    return QStringLiteral("-1");
}

QString wx_gender_text(const QString &code)
{
    // A code that is not numeric shows the word for 0, and numbers outside 0 to 2 give "".
    switch (CodeOf(code, 0)) {
    case 0:
        return Texts::tr("未定义");
    case 1:
        return Texts::tr("男");
    case 2:
        return Texts::tr("女");
    default:
        return QString();
    }
}

QString wx_status_text(const QString &code)
{
    // Here a code that is not numeric falls back to 4 instead of 0, so an empty status shows the
    // word for 4.
    switch (CodeOf(code, 4)) {
    case 1:
        return Texts::tr("已激活");
    case 2:
        return Texts::tr("禁用");
    case 4:
        return Texts::tr("未激活");
    default:
        return QString();
    }
}

QString wx_follow_text(const QString &code)
{
    // Codes 0 and 4 share one word, and a code that is not numeric counts as 0.
    switch (CodeOf(code, 0)) {
    case 0:
    case 4:
        return Texts::tr("未关注");
    case 1:
        return Texts::tr("已关注");
    case 2:
        return Texts::tr("禁用");
    default:
        return QString();
    }
}

QString wx_job_state_text(const QString &code)
{
    switch (CodeOf(code, 0)) {
    case 0:
        return Texts::tr("空闲");
    case 1:
        return Texts::tr("正在运行中");
    default:
        return QString();
    }
}

int wx_auth_kind_code(const QString &word)
{
    // Any word that is neither kind gives 0, and wx_auth_kind_text shows 0 and every other
    // unlisted value with the same word.
    if (IsWord(word, "成员验证"))
        return 1;
    if (IsWord(word, "报表授权"))
        return 2;
    return 0;
}

QString wx_auth_kind_text(int kind)
{
    switch (kind) {
    case 1:
        return Texts::tr("成员验证");
    case 2:
        return Texts::tr("报表授权");
    default:
        return Texts::tr("无");
    }
}

QString wx_yes_no_text(bool yes)
{
    return yes ? Texts::tr("是") : Texts::tr("否");
}

bool wx_is_yes(const QString &word)
{
    return IsWord(word, "是");
}

QString wx_yes_no_code(const QString &word)
{
    // "-1" marks a word that is neither yes nor no, whereas wx_is_yes treats everything except yes
    // as false.
    if (IsWord(word, "是"))
        return QStringLiteral("1");
    if (IsWord(word, "否"))
        return QStringLiteral("0");
    return QStringLiteral("-1");
}

QString wx_function_name(int code)
{
    // Codes without a name give "", and 8890 and 10030 return the same text.
    switch (code) {
    case 6810:
        return Texts::tr("内置标准作业");
    case 6820:
        return Texts::tr("自定义作业");
    case 7810:
        return Texts::tr("公共数据");
    case 7820:
        return Texts::tr("个人数据");
    case 7830:
        return Texts::tr("事件数据");
    case 8810:
        return Texts::tr("业务数据中心");
    case 8830:
        return Texts::tr("微信消息中心");
    case 8840:
        return Texts::tr("微信通讯录");
    case 8850:
        return Texts::tr("微信授权配置");
    case 8855:
        return Texts::tr("业务报表管理");
    case 8856:
        return Texts::tr("业务报表授权");
    case 8860:
        return Texts::tr("参数配置");
    case 8870:
        return Texts::tr("权限管理");
    case 8880:
        return Texts::tr("作业计划");
    case 8890:
        return Texts::tr("系统日志");
    case 9810:
        return Texts::tr("用户消息");
    case 9820:
        return Texts::tr("应用消息");
    case 10020:
        return Texts::tr("作业日志");
    case 10030:
        return Texts::tr("系统日志");
    default:
        return QString();
    }
}

QString wx_department_path(const QString &key, const QList<DepartmentNode> &tree)
{
    for (const DepartmentNode &node : tree) {
        // A node matches only when the key is its id inside square brackets, so a bare id never
        // matches.
        if (QLatin1Char('[') + node.id + QLatin1Char(']') != key)
            continue;
        QString path = node.name;
        int p = node.parent;
        // Climbs at most three parent links and stops early at -1 or at an index outside the list.
        // For example, for a chain A←B←C←D←E keyed at E the result is "B\C\D\E", and A is dropped.
        for (int level = 0; level < 3 && p >= 0 && p < tree.size(); ++level) {
            path = tree[p].name + QLatin1Char('\\') + path;
            p = tree[p].parent;
        }
        return path;
    }
    return QString();
}

QString wx_format_datetime(const QString &text, bool *ok)
{
    // ok starts out true, so an empty text is a valid, empty result.
    if (ok)
        *ok = true;
    if (text.isEmpty())
        return QString();
    QDateTime dt = ParseDateTime(text.trimmed());
    // Text that ParseDateTime cannot read gets one more try as an ISO 8601 date-time.
    if (!dt.isValid())
        dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!dt.isValid()) {
        if (ok)
            *ok = false;
        return QString();
    }
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
