/*
 * Opens the shared contacts window on its local side, so reads, searches and synchronisation work
 * on the local directory copy.
 */
#pragma once

#include "contacts/ui/WxContactsWindow.h"

// The local copy of the WeCom directory.
class TfrmWXContactsLocal : public WxContactsWindow
{
    Q_OBJECT
public:
    explicit TfrmWXContactsLocal(QWidget *parent = nullptr)
        : WxContactsWindow(WxContactsLogic::Side::Local, parent)
    {
        setObjectName(QStringLiteral("TfrmWXContactsLocal"));
        setWindowTitle(tr("企业微信通讯录"));
    }
};
