#pragma once

#include <QCoreApplication>
#include <QString>

class ContactTreeModel;

// Who a recipient entry is: its stored id first (a member's user id, or "dept." + department id);
// only an entry without one is found by its name, and a name that two different members or
// departments carry is refused rather than sent to whichever comes first.
struct ResolvedRecipient
{
    int node = -1; // a node of the tree carrying the recipient's record; -1 when refused
    bool ambiguous = false;
    QString error; // the failure text of a refused recipient
};

ResolvedRecipient ResolveRecipient(const ContactTreeModel &tree, const QString &name,
                                   const QString &fxUserId);
