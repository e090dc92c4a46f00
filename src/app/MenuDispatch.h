#pragma once

#include "data/Settings.h"

#include <QString>

class Prompt;

// What a navigation code opens (the dispatch of OnMenuProcess). Windows that do not exist yet
// are listed so that the table stays whole; the main window opens those it has.
enum class MenuTarget {
    None,
    ExcelGuide, // 1310 TfrmExcelGuide_SMS
    PayslipGuide, // 1320 TfrmExcelGuide_SMS_Pay
    CustomGuide, // 1330 TfrmExcelGuideCustom
    AttachmentGuide, // 1340 TfrmAttachmentGuide, after its checks
    DataCentre, // 8810 TfrmWXDataCentre
    Messages, // 8830 TfrmWXMessages
    Contacts, // 8840 TfrmWXContacts
    WeComConfig, // 8850 TfrmWXConfig
    DataReport, // 8855 TfrmWXDataReport
    ReportAuth, // 8856 TfrmReportAuth
    SysConfig, // 8860 TfrmSysConfig
    UserPrivileges, // 8870 TfrmUserPrivileges
    JobSchedule, // 8880 TfrmJobSchedule
    SystemLog, // 8890 TfrmSystemLog
    AddressBook, // 9000 TfrmAddressBook
    History, // 9001 TfrmHistory
};

MenuTarget MenuTargetOf(int code);

// The checks before the picture and file guide, in their order; false after the warning shown.
// page is the project view's editor page, imageType its image type.
bool CheckAttachmentGuide(OperatingMode mode, int page, int imageType, int waitingCount, int contactCount,
                          Prompt &prompt);
