#pragma once

#include "contacts/ui/WxContactsWindow.h"

// The corporate server's copy of the WeCom directory, through the link.
class TfrmWXContacts : public WxContactsWindow
{
    Q_OBJECT
public:
    explicit TfrmWXContacts(QWidget *parent = nullptr)
        : WxContactsWindow(WxContactsLogic::Side::Server, parent)
    {
        setObjectName(QStringLiteral("TfrmWXContacts"));
        setWindowTitle(tr("微信企业号-通讯录"));
    }
};
