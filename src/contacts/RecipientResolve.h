#pragma once

#include <QCoreApplication>
#include <QString>

class ContactTreeModel;

// Who a recipient entry is: its stored id first (a member's user id, or "dept." + department id);
// only an entry without one is found by its text, through the one rule of MatchMember (a member's
// or department's exact name, or a member's user id without case); a text that stands for several
// is refused rather than sent to whichever comes first.
struct ResolvedRecipient
{
    int node = -1; // a node of the tree carrying the recipient's record; -1 when refused
    bool ambiguous = false;
    QString error; // the failure text of a refused recipient
};

ResolvedRecipient ResolveRecipient(const ContactTreeModel &tree, const QString &name,
                                   const QString &fxUserId);
