/*
 * Maps console kind codes to display texts through a fixed table searched in order. A code not in
 * the table gives an empty string.
 */
#include "console/ConsoleKinds.h"

#include <QCoreApplication>

QString ConsoleKindText(int code)
{
    struct Kind
    {
        int code;
        const char *text;
    };
    // The texts are only marked for translation extraction here. They are translated at each
    // lookup, so the language installed at run time applies, not whichever one was active when the
    // static table was built.
    static const Kind kinds[] = {
        {6810, QT_TRANSLATE_NOOP("ConsoleKinds", "内置标准作业")},
        {6820, QT_TRANSLATE_NOOP("ConsoleKinds", "自定义作业")},
        {7810, QT_TRANSLATE_NOOP("ConsoleKinds", "公共数据")},
        {7820, QT_TRANSLATE_NOOP("ConsoleKinds", "个人数据")},
        {7830, QT_TRANSLATE_NOOP("ConsoleKinds", "事件数据")},
        {8810, QT_TRANSLATE_NOOP("ConsoleKinds", "业务数据中心")},
        {8830, QT_TRANSLATE_NOOP("ConsoleKinds", "微信消息中心")},
        {8840, QT_TRANSLATE_NOOP("ConsoleKinds", "微信通讯录")},
        {8850, QT_TRANSLATE_NOOP("ConsoleKinds", "微信授权配置")},
        {8855, QT_TRANSLATE_NOOP("ConsoleKinds", "业务报表管理")},
        {8856, QT_TRANSLATE_NOOP("ConsoleKinds", "业务报表授权")},
        {8860, QT_TRANSLATE_NOOP("ConsoleKinds", "参数配置")},
        {8870, QT_TRANSLATE_NOOP("ConsoleKinds", "权限管理")},
        {8880, QT_TRANSLATE_NOOP("ConsoleKinds", "作业计划")},
        {8890, QT_TRANSLATE_NOOP("ConsoleKinds", "系统日志")},
        {9810, QT_TRANSLATE_NOOP("ConsoleKinds", "用户消息")},
        {9820, QT_TRANSLATE_NOOP("ConsoleKinds", "应用消息")},
        {10020, QT_TRANSLATE_NOOP("ConsoleKinds", "作业日志")},
        {10030, QT_TRANSLATE_NOOP("ConsoleKinds", "系统日志")},
    };
    // The search is a plain scan of the table in order, and the first entry whose code matches
    // wins.
    for (const Kind &k : kinds)
        if (k.code == code)
            return QCoreApplication::translate("ConsoleKinds", k.text);
    // Any code not in the table ends here, including 0 and negative codes.
    return QString();
}
