#pragma once

#include "data/Settings.h"

#include <QString>

class ContactTreeModel;

// The names of the tree for the guides, in tree order, refilled into Temp_SendSMS. Answers "" or
// the error text.
QString StoreMember2Temp_SendSMS(const ContactTreeModel &tree, OperatingMode mode);

// Copies every member node to the local address book (one transaction); answers the count.
int CopyTreeToAddressBook(const ContactTreeModel &tree, OperatingMode mode);

// Whether the local copy of the WeCom directory holds members of the corporation.
bool LocalDirectoryHasMembers(const QString &corpId);

// The offline switch of the tree (setting 193).
bool ContactTreeOffline();
void SetContactTreeOffline(bool offline);
