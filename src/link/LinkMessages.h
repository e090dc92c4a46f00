#pragma once

#include "link/LinkCodec.h"
#include "link/MsgPack.h"

#include <QString>
#include <QVariant>

// The documents inside the frames: a request {"cmd": {"index", "data"[, "token"]}} and an
// answer {"__result": {"result", "msg", "data"}}, MessagePack then zlib.
namespace LinkMessages {
// Command numbers of the link.
enum Command : int {
    ServerInfo = -2,
    Login = -3,
    Logout = -4,
    DeviceLogin = -5, // [userid, device token]: a session from a saved login
    RevokeDevice = -6, // [userid, device token]: the saved login can no longer log in
    ConnectionTest = 0,
    Query = 1,
    Execute = 2,
    Scalar = 3,
    PutFile = 100,
    GetFile = 101,
    DeleteFile = 102, // a stored name: the file goes, unless a template still shows it
    SetPassword = 110, // [userid, password]: the user's own, or anyone's for ADMIN; ends its device logins
    ListDevices = 111, // userid ("" for every user's, ADMIN; else one's own): the device logins in force
    RevokeDevices = 112, // [userid, device (0: all)]: ends device logins; the count ended
    // Users and privileges, for holders of the rights function (ADMIN's row is not changed by them):
    AddUser = 120, // [userid, name, password]: the new row id
    RenameUser = 121, // [userid, name]
    EnableUser = 122, // [userid, enabled]: disabling ends the user's sessions and device logins
    DeleteUser = 123, // userid: ends the user's sessions and device logins
    SetPrivileges = 124, // [userid, [function codes], enabled]
    NextRuns = 130, // [schedule documents]: each one's next run on the server's clock, or "未计划"
};

struct Request
{
    int index = 0;
    QVariant data;
    QString token;
};

struct Answer
{
    bool result = false;
    QString msg;
    QVariant data;
};

// The token goes before the data, so that the server can see it in a frame's first bytes.
QByteArray EncodeRequest(const Request &request); // compressed body
// The session token in the first bytes of an inflated request, "" when they hold none before the data.
QString PeekToken(const QByteArray &inflatedStart);
// Whether the first bytes of an inflated document begin a request ({"cmd": {…).
bool LooksLikeRequest(const QByteArray &inflatedStart);
// Throws LinkCodec::LinkError; maxInflated caps the inflated document (smaller before a session).
Request DecodeRequest(const QByteArray &body, qint64 maxInflated = LinkCodec::MaxBody);
QByteArray EncodeAnswer(const Answer &answer); // compressed body
Answer DecodeAnswer(const QByteArray &body); // throws LinkCodec::LinkError
} // namespace LinkMessages
