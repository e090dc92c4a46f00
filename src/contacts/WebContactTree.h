#pragma once

#include "wecom/WebSession.h"

class ContactTreeModel;

// The personal WeChat session's contacts in the contact tree: the groups "聊天", "联系人" and
// "公众号" with their counts, each contact under its group by its shown name.
void LoadWebContacts(ContactTreeModel &model, const QList<WebContact> &contacts);
