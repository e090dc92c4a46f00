#pragma once

#include <QString>

// The record of one contact tree node (the node fields of the shared application record).
struct ContactNode
{
    int ImageIndex = 0; // 1 department; members 41/39 not followed, 42/40 followed (male/female)
    QString NodeKey; // "dept." + id for a department, the user id for a member
    QString Caption;
    QString Alias;
    QString ParentKey;
    QString OrderText;
    int IsDepartment = 0;
    QString UserId;
    QString Name;
    QString Departments; // as stored: "[1,2]"
    QString Position, Mobile, Email, WeixinId, Avatar, ExtAttr;
    QString Gender; // "男", "女", "未定义"
    QString StatusText;
    QString FollowText;
    QString DepartmentId;
    bool DetailsPending = false; // a local load reads the rarely shown fields on demand
};

// The member caption of a display mode: 0 name, 1 user id, 2 user id and name, 3 mobile,
// 4 alias or the name when there is none.
QString MemberCaption(const ContactNode &node, int displayMode);

// A member record from the stored columns, with the conversions of the tree.
ContactNode MakeMemberNode(const QString &userid, const QString &name, const QString &alias,
                           const QString &departments, const QString &position, const QString &mobile,
                           const QString &gender, const QString &email, const QString &weixinid,
                           const QString &avatar, const QString &status, const QString &extattr,
                           int displayMode);
ContactNode MakeDepartmentNode(const QString &id, const QString &name, const QString &parentId,
                               const QString &order);
