#pragma once

#include "cli/CliCommand.h"

#include <QStringList>

class WebSession;

// Each group appends its commands in the order the usage lists them. A group's answer is what it
// says when none of its commands is named (args: what follows the group's word): its usage, or
// which commands it has.

// wecom set, wecom token and sync: the WeCom application and its directory.
void AddWecomCommands(CliCommandList &list);
int WecomGroup(const QStringList &args);
void AddProjectCommands(CliCommandList &list);
int ProjectGroup(const QStringList &args);
void AddRecipientsCommands(CliCommandList &list);
int RecipientsGroup(const QStringList &args);
void AddMessageCommands(CliCommandList &list);
int MessageGroup(const QStringList &args);
void AddSendCommands(CliCommandList &list);
// send run through web, a logged-in personal WeChat session, instead of WeCom.
int SendThrough(WebSession *web, const QStringList &args);
// Whether personal WeChat can send the message send would take (texts only): 0, or the exit code
// after saying why not.
int CheckWeChatMessage(const QStringList &args);
void AddHistoryCommands(CliCommandList &list);
void AddAddressBookCommands(CliCommandList &list);
int AddressBookGroup(const QStringList &args);
void AddPayslipsCommands(CliCommandList &list);
void AddServerCommands(CliCommandList &list);
int ServerGroup(const QStringList &args);
void AddWeChatCommands(CliCommandList &list);
int WeChatGroup(const QStringList &args);
