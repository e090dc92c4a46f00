/*
 * Turns the unit states reported by ServiceControl into list rows and the commands each state
 * allows. It runs install, start, stop and restart, reporting through Prompt dialogs and
 * statusChanged texts. The constructor creates the single row, for the server installation's unit.
 * refresh re-reads every row's state, failure flag and log, then emits statesChanged. Each action
 * refreshes afterwards, so a row's state and the success test reflect what the service manager
 * reports after the command.
 */
#include "console/TolvConfigLogic.h"

#include "data/Prompt.h"

#include <QFileInfo>

namespace {
// Puts a blank line between the message and its detail; an empty detail leaves the message alone.
QString WithDetail(const QString &text, const QString &detail)
{
    return detail.isEmpty() ? text : text + QStringLiteral("\r\n\r\n") + detail;
}
} // namespace

TolvConfigLogic::TolvConfigLogic(ServiceControl &control, const ServerInstallation &installation,
                                 Prompt &prompt, QObject *parent)
    : QObject(parent)
    , m_control(control)
    , m_installation(installation)
    , m_prompt(prompt)
{
    // Stopped is only a placeholder until the first refresh() reads the real state.
    m_rows.append(Row {ServerInstallation::caption(), ServerInstallation::unitName(),
                       ServerInstallation::description(), ServiceControl::State::Stopped, false, QString()});
}

void TolvConfigLogic::refresh()
{
    for (Row &r : m_rows) {
        r.state = m_control.state(r.unit);
        // Failure is asked about only for a unit that exists, while the manager is answering. The
        // log is fetched only while the unit is failing, so it is empty otherwise.
        r.failing = r.state != ServiceControl::State::NotInstalled
            && r.state != ServiceControl::State::Unreachable && m_control.failing(r.unit);
        r.log = r.failing ? m_control.recentLog(r.unit) : QString();
    }
    emit statesChanged();
}

// Each state maps to its commands: Running allows stop and restart, NotInstalled allows install,
// Unreachable allows nothing, and every other state allows start.
TolvConfigLogic::Commands TolvConfigLogic::commandsForState(ServiceControl::State state)
{
    Commands c;
    switch (state) {
    case ServiceControl::State::NotInstalled:
        c.install = true;
        break;
    case ServiceControl::State::Running:
        c.stop = c.restart = true;
        break;
    case ServiceControl::State::Unreachable:
        break; // nothing can be asked of a service manager that does not answer
    default:
        c.start = true;
        break;
    }
    return c;
}

TolvConfigLogic::Commands TolvConfigLogic::commandsForRow(const Row &row)
{
    Commands c = commandsForState(row.state);
    // A failing unit gains both start and stop. For example, a Stopped unit that is failing allows
    // start and stop, and a Running one that is failing allows stop, restart and start.
    if (row.failing)
        c.stop = c.start = true;
    return c;
}

QString TolvConfigLogic::stateText(const Row &row)
{
    // A unit that is failing but Running at this moment shows the ordinary Running text.
    return row.failing && row.state != ServiceControl::State::Running ? tr("启动失败")
                                                                      : ServiceControl::stateText(row.state);
}

QString TolvConfigLogic::failureText(const Row &row)
{
    if (!row.failing)
        return QString();
    const QString why = tr("服务无法正常运行, systemd 在它失败后会反复重启它.");
    // An empty log while the unit is failing is taken to mean the journal could not be read, so
    // the text points to the required groups and the journalctl command.
    if (row.log.isEmpty())
        return why + QLatin1Char('\n')
            + tr("无法读取它的日志: 需要 adm 或 systemd-journal 组的权限, 或以管理员身份运行 "
                 "journalctl -u %1 查看.")
                  .arg(row.unit);
    return why + QLatin1Char('\n') + tr("最近的日志:") + QLatin1Char('\n') + row.log;
}

TolvConfigLogic::Commands TolvConfigLogic::commandsFor(int row)
{
    refresh();
    // Any row out of range, such as -1, gets all commands false.
    return valid(row) ? commandsForRow(m_rows[row]) : Commands {};
}

void TolvConfigLogic::install(int row)
{
    if (!valid(row))
        return;
    emit statusChanged(tr("正在安装服务中..."));
    // The program's presence is checked first and the manager's reachability second, so the prompt
    // names the first cause that applies.
    if (!m_installation.programExists()) {
        m_prompt.warning(tr("提示"), tr("安装失败,服务程序不存在.\r\n") + m_installation.program);
        emit statusChanged(tr("安装失败:找不到服务程序."));
        return;
    }
    if (m_control.state(m_rows[row].unit) == ServiceControl::State::Unreachable) {
        m_prompt.error(tr("提示"), tr("无法连接服务控制管理器."));
        emit statusChanged(tr("安装失败"));
        return;
    }
    QString error;
    if (m_control.install(m_installation.unit(), &error)) {
        m_prompt.information(tr("提示"), tr("成功安装服务对象."));
        emit statusChanged(tr("成功安装服务"));
    } else {
        m_prompt.warning(tr("提示"), WithDetail(tr("无法建立指定的服务对象"), error));
        emit statusChanged(tr("安装失败"));
    }
    // Refreshes after either outcome, so the row shows NotInstalled or the new state.
    refresh();
}

bool TolvConfigLogic::startRow(int row)
{
    QString error;
    // Success needs both a true return and a refreshed state of Running, so a unit that starts and
    // then fails at once still produces the warning. The log comes from the refresh while the unit
    // is failing; otherwise it is read now.
    const bool started = m_control.start(m_rows[row].unit, &error);
    refresh();
    if (started && m_rows[row].state == ServiceControl::State::Running)
        return true;
    // What the service itself said is the reason the user needs.
    const QString log = m_rows[row].log.isEmpty() ? m_control.recentLog(m_rows[row].unit) : m_rows[row].log;
    m_prompt.warning(tr("提示"), WithDetail(WithDetail(tr("启动失败,服务已停止."), error), log));
    return false;
}

bool TolvConfigLogic::stopRow(int row)
{
    QString error;
    const bool stopped = m_control.stop(m_rows[row].unit, &error);
    refresh();
    // As with start, the refreshed state must be Stopped before a stop counts as done.
    if (stopped && m_rows[row].state == ServiceControl::State::Stopped)
        return true;
    // A stop that did not happen is said, not left to the state column to tell.
    m_prompt.warning(
        tr("提示"),
        WithDetail(tr("停止失败,服务仍为 \"%1\".").arg(ServiceControl::stateText(m_rows[row].state)), error));
    return false;
}

QString TolvConfigLogic::logFolderProblem()
{
    const QString folder = m_installation.logFolder;
    const QFileInfo info(folder);
    QString problem;
    if (!info.isDir())
        problem = tr("日志文件夹 %1 尚不存在.").arg(folder);
    else if (!info.isReadable() || !info.isExecutable())
        problem = tr("日志文件夹 %1 只有服务的用户可以读取.").arg(folder);
    else
        return QString();
    // The journal is read only when the folder cannot be used.
    const QString log = m_control.recentLog(ServerInstallation::unitName());
    problem += QStringLiteral("\r\n")
        + tr("服务的输出也可以用 journalctl -u %1 查看 (需要 adm 或 systemd-journal 组的权限).")
              .arg(ServerInstallation::unitName());
    if (!log.isEmpty())
        problem += QStringLiteral("\r\n\r\n") + tr("最近的日志:") + QStringLiteral("\r\n") + log;
    return problem;
}

void TolvConfigLogic::start(int row)
{
    if (!valid(row))
        return;
    emit statusChanged(tr("启动中..."));
    startRow(row);
    emit statusChanged(tr("完成"));
}

void TolvConfigLogic::stop(int row)
{
    if (!valid(row))
        return;
    emit statusChanged(tr("停止中..."));
    stopRow(row);
    emit statusChanged(tr("完成"));
}

// Start runs only when the stop succeeded. The final refresh and the "done" status happen even for
// a row that is out of range.
void TolvConfigLogic::restart(int row)
{
    if (valid(row)) {
        emit statusChanged(tr("正在停止中..."));
        if (stopRow(row)) {
            emit statusChanged(tr("启动中..."));
            startRow(row);
        }
    }
    refresh();
    emit statusChanged(tr("完成"));
}
