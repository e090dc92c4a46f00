/*
 * Runs an action and turns any exception into a logged warning and an error prompt, so nothing
 * escapes into the event loop.
 */
#include "data/ActionGuard.h"

#include "data/Prompt.h"
#include "link/TextError.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcGuard, "corvane.ui", QtInfoMsg)

namespace {
void Report(const QString &text)
{
    qCWarning(lcGuard) << "action failed:" << text;
    Prompt::instance().error(QCoreApplication::translate("ActionGuard", "错误"), text);
}
} // namespace

bool RunGuarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const TextError &e) {
        Report(e.text());
    } catch (const std::bad_alloc &) {
        Report(QCoreApplication::translate("ActionGuard", "内存不足,操作未完成."));
    } catch (const std::exception &e) {
        Report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Report(QCoreApplication::translate("ActionGuard", "操作失败(未知错误)."));
    }
    return false;
}
