#include "link/LinkMessages.h"

#include <limits>

#include "link/LinkCodec.h"

namespace LinkMessages {

QByteArray EncodeRequest(const Request &request)
{
    MsgMap cmd {{QStringLiteral("index"), request.index}, {QStringLiteral("data"), request.data}};
    if (!request.token.isEmpty())
        cmd.insert(QStringLiteral("token"), request.token);
    return LinkCodec::Compress(
        MsgPack::Encode(QVariant::fromValue(MsgMap {{QStringLiteral("cmd"), QVariant::fromValue(cmd)}})));
}

Request DecodeRequest(const QByteArray &body, qint64 maxInflated)
{
    // A request is a small document: a command, a text or bytes, a few arguments. Anything with
    // thousands of elements is refused before it costs memory.
    const QVariant root = MsgPack::Decode(LinkCodec::Decompress(body, maxInflated), MsgPack::RequestLimits());
    if (root.metaType() != QMetaType::fromType<MsgMap>())
        throw LinkCodec::LinkError(LinkCodec::BadLengthText());
    const QVariant cmdValue = root.value<MsgMap>().value(QStringLiteral("cmd"));
    if (cmdValue.metaType() != QMetaType::fromType<MsgMap>())
        throw LinkCodec::LinkError(LinkCodec::BadLengthText());
    const MsgMap cmd = cmdValue.value<MsgMap>();
    Request r;
    bool ok = false;
    // A number outside the protocol's range is refused, never cut down to one inside it.
    const qlonglong index = cmd.value(QStringLiteral("index")).toLongLong(&ok);
    if (!ok || index < std::numeric_limits<int>::min() || index > std::numeric_limits<int>::max())
        throw LinkCodec::LinkError(LinkCodec::BadLengthText());
    r.index = int(index);
    r.data = cmd.value(QStringLiteral("data"));
    r.token = cmd.value(QStringLiteral("token")).toString();
    return r;
}

QByteArray EncodeAnswer(const Answer &answer)
{
    const MsgMap result {{QStringLiteral("result"), answer.result},
                         {QStringLiteral("msg"), answer.msg},
                         {QStringLiteral("data"), answer.data}};
    return LinkCodec::Compress(MsgPack::Encode(
        QVariant::fromValue(MsgMap {{QStringLiteral("__result"), QVariant::fromValue(result)}})));
}

Answer DecodeAnswer(const QByteArray &body)
{
    const QVariant root = MsgPack::Decode(LinkCodec::Decompress(body));
    const MsgMap result = root.value<MsgMap>().value(QStringLiteral("__result")).value<MsgMap>();
    Answer a;
    a.result = result.value(QStringLiteral("result")).toBool();
    a.msg = result.value(QStringLiteral("msg")).toString();
    a.data = result.value(QStringLiteral("data"));
    return a;
}

} // namespace LinkMessages
