/*
 * Turns a navigation code into the window it opens, and runs the checks that must pass before the
 * picture and file guide opens. Unknown codes map to None, so the caller opens nothing for them.
 */
#include "app/MenuDispatch.h"

#include "data/Prompt.h"

#include <QCoreApplication>

MenuTarget MenuTargetOf(int code)
{
    switch (code) {
    case 1310:
        return MenuTarget::ExcelGuide;
    case 1320:
        return MenuTarget::PayslipGuide;
    case 1330:
        return MenuTarget::CustomGuide;
    case 1340:
        return MenuTarget::AttachmentGuide;
    case 8810:
        return MenuTarget::DataCentre;
    case 8830:
        return MenuTarget::Messages;
    case 8840:
        return MenuTarget::Contacts;
    case 8850:
        return MenuTarget::WeComConfig;
    case 8855:
        return MenuTarget::DataReport;
    case 8856:
        return MenuTarget::ReportAuth;
    case 8860:
        return MenuTarget::SysConfig;
    case 8870:
        return MenuTarget::UserPrivileges;
    case 8880:
        return MenuTarget::JobSchedule;
    case 8890:
        return MenuTarget::SystemLog;
    case 9000:
        return MenuTarget::AddressBook;
    case 9001:
        return MenuTarget::History;
    default:
        return MenuTarget::None;
    }
}

// Checks stop at the first failure and show only that warning: mode first, then the editor page,
// then whether any member is there to assign.
bool CheckAttachmentGuide(OperatingMode mode, int page, int imageType, int waitingCount, int contactCount,
                          Prompt &prompt)
{
    const QString caption = QCoreApplication::translate("MenuDispatch", "提示");
    if (mode == OperatingMode::PersonalWeChat) {
        prompt.warning(
            caption,
            QCoreApplication::translate("MenuDispatch", "该功能暂不支持 [个人微信],请选择[企业微信]模式."));
        return false;
    }
    // Passes for page 4, or page 3 when imageType is 2; page 3 with imageType 1 fails.
    if (!(page == 4 || (page == 3 && imageType == 2))) {
        prompt.warning(caption,
                       QCoreApplication::translate("MenuDispatch",
                                                   "请先新建或选择[文件消息]或[图片消息->向导图片类型]."));
        return false;
    }
    // Fails only when both lists are empty; members in either one are enough.
    if (waitingCount == 0 && contactCount == 0) {
        prompt.warning(
            caption,
            QCoreApplication::translate("MenuDispatch",
                                        "请[成员列表]或 [待发列表]没有任何用于分配的成员,请先刷新或添加."));
        return false;
    }
    return true;
}
