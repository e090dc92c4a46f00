/*
 * Sends a message-centre reply through MessageCentreSend, records it with
 * MessageCentre::storeSent, and reports through a single done callback. A text goes straight to
 * Deliver. An image or file must exist on disk first. The token service then supplies an access
 * token, HttpUploadAsync uploads the file, and the media id from the answer is delivered in its
 * place. A QPointer to context is checked before the upload starts and before delivery, so no
 * further sending happens once context is destroyed.
 */
#include "console/ReplySender.h"

#include "console/MessageCentre.h"
#include "wecom/AsyncHttp.h"
#include "wecom/MessageSend.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QFileInfo>
#include <QPointer>

namespace {
// Two minutes for the upload request.
constexpr int kUploadTimeoutMs = 120000;

// stored is what the message centre keeps: the text itself for a text, empty for media.
void Deliver(const QString &agentId, const QString &userId, const QString &kind, const QString &content,
             const QString &stored, QObject *context, std::function<void(const ReplyOutcome &)> done)
{
    MessageCentreSend(agentId, userId, kind, content, false, context,
                      [agentId, userId, kind, stored, done](const SendAnswer &answer) {
                          ReplyOutcome out;
                          if (!answer.sent) {
                              // An empty answer proves nothing was sent.
                              out.text = answer.explanation.isEmpty() ? ReplySender::tr("服务器没有应答.")
                                                                      : answer.explanation;
                              return done(out);
                          }
                          const QString &body = answer.body;
                          QString error;
                          // A storage problem, whether a false return or an exception, does not
                          // undo the send. The outcome becomes SentNotStored, with the error text.
                          bool stored_ = false;
                          try {
                              stored_ = MessageCentre::storeSent(userId, agentId, kind, stored, body, &error);
                          } catch (const std::exception &e) {
                              error = QString::fromUtf8(e.what());
                          }
                          out.state =
                              stored_ ? ReplyOutcome::State::Sent : ReplyOutcome::State::SentNotStored;
                          if (!stored_)
                              out.text = ReplySender::tr("消息已发送,但未能保存到消息中心: %1").arg(error);
                          done(out);
                      });
}
} // namespace

QString ReplySender::failureTitle(const QString &kind)
{
    if (kind == QLatin1String("image"))
        return tr("发送图片消息失败.");
    if (kind == QLatin1String("file"))
        return tr("发送文件消息失败.");
    return tr("发送文本消息失败.");
}

void ReplySender::send(const QString &agentId, const QString &userId, const QString &kind,
                       const QString &content, QObject *context,
                       std::function<void(const ReplyOutcome &)> done)
{
    if (kind == QLatin1String("text"))
        return Deliver(agentId, userId, kind, content, content, context, std::move(done));
    if (!QFileInfo(content).isFile()) {
        ReplyOutcome out;
        out.text = tr("文件不存在: %1").arg(content);
        return done(out);
    }
    QPointer<QObject> guard(context);
    // Files are uploaded as generic binary parts and images as JPEG.
    const QByteArray partType = kind == QLatin1String("file") ? "application/octet-stream" : "image/jpg";
    TokenService::instance().withToken([=](const QString &token, const QString &error) {
        if (!guard)
            return;
        // An empty token means the token service failed, and its error becomes the outcome's text.
        if (token.isEmpty())
            return done(ReplyOutcome {ReplyOutcome::State::Failed, error});
        HttpUploadAsync(CurrentCorp().ApiBase + QStringLiteral("/cgi-bin/media/upload?access_token=") + token
                            + QStringLiteral("&type=") + kind,
                        content, partType, kUploadTimeoutMs, guard, [=](const HttpOutcome &answer) {
                            // The answer's media_id names the uploaded file; on failure done
                            // receives the parse error.
                            const UploadAnswer a = ParseUploadAnswer(answer, content, "media_id");
                            if (!a.ok)
                                return done(ReplyOutcome {ReplyOutcome::State::Failed, a.error});
                            if (!guard)
                                return;
                            // A picture or file is stored without content: its JSON names the media.
                            Deliver(agentId, userId, kind, a.value, QString(), guard, done);
                        });
    });
}
