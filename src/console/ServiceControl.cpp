/*
 * Gives each service state the caption the window shows. Unknown, and any value outside the enum,
 * reads as 未知.
 */
#include "console/ServiceControl.h"

QString ServiceControl::stateText(State state)
{
    switch (state) {
    case State::Unreachable:
        return tr("异常");
    case State::NotInstalled:
        return tr("未安装");
    case State::Stopped:
        return tr("已停止");
    case State::StartPending:
        return tr("启动中");
    case State::StopPending:
        return tr("停止中");
    case State::Running:
        return tr("已启动");
    case State::Reloading:
        return tr("重启中");
    case State::Unknown:
        break;
    }
    return tr("未知");
}
