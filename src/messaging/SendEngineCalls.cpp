// The calls one part of a message takes: the WeCom message send with its pacing and back-off, the
// uploads of pictures and files, the news link, and the web session's text.
#include "data/AppPaths.h"
#include "data/Clock.h"
#include "data/RandomHelpers.h"
#include "data/SqlHelpers.h"
#include "data/TextHelpers.h"
#include "messaging/SendEngineRecipient.h"
#include "messaging/TextPicture.h"
#include "wecom/ApiAddress.h"
#include "wecom/AsyncHttp.h"
#include "wecom/KeepAliveHttp.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"
#include "wecom/WxErrorText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QUrl>

Q_LOGGING_CATEGORY(lcSend, "corvane.send")

namespace {
// Hosting posts and uploads wait up to a minute each, apart from the job's apiTimeoutMs, which
// only bounds the message send call.
constexpr int kHostingTimeoutMs = 60000;
constexpr int kUploadTimeoutMs = 60000;

// The texts of this file, gathered by lupdate under the context "SendEngine".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SendEngine)
};
} // namespace

// The count rises when the wrapper is made and falls just before the wrapped answer runs, so any
// call the answer starts is counted on its own and the finished call no longer is.
SendEngine::Answer SendEngine::tracked(Answer answer)
{
    ++m_requests;
    return [this, answer = std::move(answer)](const HttpOutcome &out) {
        --m_requests;
        answer(out);
    };
}

// The token fetch itself counts as a request in flight, and the generation captured here makes
// every later step a no-op once the run has moved on. An empty token gives done an outcome built
// here, with the service's error (or a fixed text) as both errorText and body. No request is made
// in that case.
void SendEngine::apiCall(const QString &path, const std::function<void(const QString &url, Answer)> &call,
                         Answer done, bool repeated)
{
    const quint64 g = m_generation;
    ++m_requests;
    TokenService::instance().withToken([=, this](const QString &token, const QString &error) {
        --m_requests;
        if (g != m_generation)
            return;
        if (token.isEmpty()) {
            HttpOutcome out;
            out.errorText = error.isEmpty() ? Texts::tr("无法获取access_token") : error;
            out.body = error.toUtf8();
            return guarded([&] { done(out); });
        }
        // The token is appended with "&" when the path already has a query, e.g.
        // "/cgi-bin/media/upload?type=image" becomes ".../upload?type=image&access_token=T".
        const QString url = CurrentCorp().ApiBase + path + (path.contains(QLatin1Char('?')) ? "&" : "?")
            + QStringLiteral("access_token=") + token;
        call(url, tracked([=, this](const HttpOutcome &out) {
                 if (g != m_generation)
                     return;
                 // An expired or refused token is renewed once for everyone and the request repeated once.
                 if (!repeated && TokenService::isTokenError(QString::fromUtf8(out.body))) {
                     ++m_requests;
                     TokenService::instance().renewAfterFailure(
                         token, [=, this](const QString &fresh, const QString &) {
                             --m_requests;
                             if (g != m_generation)
                                 return;
                             if (fresh.isEmpty())
                                 return guarded([&] { done(out); });
                             guarded([&] { apiCall(path, call, done, true); });
                         });
                     return;
                 }
                 guarded([&] { done(out); });
             }));
    });
}

// The duplicate fields go into a copy; message itself stays bare. Every retry below (member wait,
// back-off) passes message again, so the fields are rebuilt from the current options each time.
void SendEngine::postMessage(const QJsonObject &message, const QString &kind, const Next &done)
{
    QJsonObject body = message;
    if (m_job.options.duplicateCheck) {
        body.insert(QStringLiteral("enable_duplicate_check"), 1);
        // The interval is clamped to 1..14400 seconds, e.g. the default 1800 stays 1800, 20000
        // becomes 14400 and 0 becomes 1.
        body.insert(QStringLiteral("duplicate_check_interval"),
                    qBound(1, m_job.options.duplicateInterval, 14400));
    }
    // A batch addresses several members in one "|"-joined userId; the pacer checks and later
    // credits each of them.
    const QStringList members = m_current->to.userId.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QString why;
    if (const qint64 wait = m_pacer.memberWait(members, &why); wait > 0) {
        emit processing(why);
        // A member wait is capped at one hour (3600000 ms). Once it ends, the whole post is tried
        // again, including the pacer check.
        return waitThen(int(qMin<qint64>(wait, 3600000)), [this, message, kind, done] {
            emit processing(QString());
            postMessage(message, kind, done);
        });
    }
    // The bytes are serialized once and handed to answerOf, which uses them as the delivered text
    // and in the explanations.
    const QByteArray bytes = BodyBytes(body);
    const int timeout = m_job.apiTimeoutMs;
    apiCall(
        QStringLiteral("/cgi-bin/message/send"),
        [this, bytes, timeout](const QString &url, Answer answer) {
            m_http->post(url, bytes, "application/json", timeout, std::move(answer));
        },
        [this, message, bytes, kind, done, members](const HttpOutcome &out) {
            answerOf(message, kind, bytes, members, done, out);
        });
}

// Turns WeCom's answer into one Result for the part; back-off retries never reach done until a
// final answer arrives.
void SendEngine::answerOf(const QJsonObject &message, const QString &kind, const QByteArray &bytes,
                          const QStringList &members, const Next &done, const HttpOutcome &out)
{
    const QJsonObject answer = QJsonDocument::fromJson(out.body).object();
    const QJsonValue code = answer.value(QLatin1String("errcode"));
    Recipient &r = *m_current;
    // An absent or non-numeric errcode means no readable answer: it is Unknown when the request
    // was written or timed out, and Failed only when it never left.
    if (!code.isDouble()) {
        // No answer that says what happened. Once the request was written, WeCom may have
        // delivered it: that is an unknown outcome, never a failure to send again.
        return done(out.requestSent || out.timedOut ? Result::Unknown : Result::Failed,
                    SendResult(out, bytes, kind).explanation);
    }
    const int errcode = code.toInt();
    // Too fast: wait (growing, capped, with jitter) and repeat; not a failure.
    if (errcode == 45009 || errcode == 45033) {
        // backoffDelay grows with r.backoff. A negative delay means the retries are used up: the
        // answer then falls through and is judged by SendResult like any other error.
        const int delay = m_pacer.backoffDelay(r.backoff);
        if (delay >= 0) {
            ++r.backoff;
            m_pacer.backedOff();
            emit processing(Texts::tr("企业微信限制调用频率(%1),%2 毫秒后重试").arg(errcode).arg(delay));
            return waitThen(delay, [this, message, kind, done] {
                emit processing(QString());
                postMessage(message, kind, done);
            });
        }
    }
    // Any answer that ends the back-off resets the counter, so the next part or recipient starts
    // from the shortest delay again.
    r.backoff = 0;
    if (errcode == 0) {
        m_pacer.delivered(members);
        // What a recall names later; one per call, shared by a batch's recipients.
        if (const QString id = answer.value(QLatin1String("msgid")).toString(); !id.isEmpty())
            r.msgids << id;
    }
    // For a batch, a zero errcode counts as delivered even when some members were refused. Their
    // ids go into r.invalid, users lower-cased and parties prefixed, e.g. invaliduser "U1|U2" and
    // invalidparty "3" give "u1", "u2" and "party:3".
    if (r.batch.size() > 1 && errcode == 0) {
        // A batch: the refused ones fail, the call goes on for the others.
        for (const char *member : {"invaliduser", "unlicenseduser", "invalidparty"}) {
            const QString list = answer.value(QLatin1String(member)).toString();
            for (const QString &id : list.split(QLatin1Char('|'), Qt::SkipEmptyParts))
                r.invalid.insert(qstrcmp(member, "invalidparty") == 0 ? QStringLiteral("party:") + id
                                                                      : id.toLower());
            // Only the first non-empty list supplies invalidReason; later lists add ids but keep
            // that reason.
            if (!list.isEmpty() && r.invalidReason.isEmpty())
                r.invalidReason = wxapi_errcode_text(QStringLiteral("0"),
                                                     QString::fromLatin1(member) + QLatin1Char(':') + list);
        }
        return done(Result::Delivered, QString::fromUtf8(bytes));
    }
    // A single recipient, or any nonzero errcode, is judged by SendResult: its body when sent, its
    // explanation otherwise.
    const SendAnswer sent = SendResult(out, bytes, kind);
    done(sent.sent ? Result::Delivered : Result::Failed, sent.sent ? sent.body : sent.explanation);
}

// m_web must be set before mode 0 sends; calling an empty std::function throws
// std::bad_function_call. The call is counted and generation-checked like the HTTP calls.
void SendEngine::sendWebText(const QString &text, const Next &done)
{
    const quint64 g = m_generation;
    ++m_requests;
    m_web(m_current->key, text, [this, g, done](const WebSendResult &result) {
        --m_requests;
        if (g != m_generation)
            return;
        guarded([&] {
            // NotSent means nothing left. Each batch item's earlier status and check mark are put
            // back in the pending list, and the journal records them as restored at the
            // recipient's sentAt. m_current is dropped before fail so no later step acts on it.
            // Without a current recipient, NotSent is mapped to Failed below.
            if (result.kind == WebSendResult::NotSent && m_current) {
                // The session had ended, so this never left: the recipient goes back to what it
                // was, and the run ends with the session's word for everyone not attempted.
                SendJournal::Outcome o;
                o.time = m_current->sentAt;
                for (const RecipientItem &i : std::as_const(m_current->batch)) {
                    o.restored << i.id;
                    o.restoredStatus << i.status;
                    if (const int row = m_pending.rowOfId(i.id); row >= 0)
                        m_pending.setOutcome(row, i.status, i.checked);
                }
                m_journal->record(o);
                m_current.reset();
                return fail(result.text);
            }
            // Sent maps to Delivered and Unknown to Unknown; every other kind is Failed.
            done(result.kind == WebSendResult::Sent          ? Result::Delivered
                     : result.kind == WebSendResult::Unknown ? Result::Unknown
                                                             : Result::Failed,
                 result.text);
        });
    });
}

QString SendEngine::NewsTitle(const QString &title)
{
    QString t = title;
    t.replace(QLatin1Char('&'), QChar(0xFF06)).replace(QLatin1Char('='), QChar(0xFF1D));
    // The length is measured after the replacements, so each full-width substitute counts at its
    // own size. A title of exactly 128 is kept whole.
    if (GbkByteLength(t) > 128)
        t = SafeLeft(t, 64);
    return t;
}

QString SendEngine::NewsBodyText(const QString &content)
{
    QString b = content;
    b.replace(QLatin1Char('&'), QChar(0xFF06)).replace(QLatin1Char('='), QChar(0xFF1D));
    // "|" becomes full-width before the line breaks become "|", so afterwards every "|" is a line
    // break. "\r\n" is handled before "\n" so a CRLF gives one "|", e.g. "a|b\r\nc" becomes
    // "a｜b|c".
    b.replace(QLatin1Char('|'), QChar(0xFF5C));
    b.replace(QLatin1String("\r\n"), QLatin1String("|")).replace(QLatin1Char('\n'), QLatin1Char('|'));
    return b;
}

// Builds the link for a news message into m_current->link and stores the body it actually used in
// copy.content. done gets an empty string on success, else the reason; on failure the link is left
// as the template.
void SendEngine::newsLink(const std::function<void(const QString &error)> &done)
{
    Recipient &r = *m_current;
    const QString title = NewsTitle(r.copy.title);
    QString body = NewsBodyText(r.copy.content);
    QString tpl = r.copy.url;
    const int fixed = int(QString(tpl).remove(QLatin1String("[%s]")).size() + title.size());
    tpl.replace(QLatin1String("[%s]"), QLatin1String("%s"));
    const auto finish = [this, done](const QString &link, const QString &bodyText, const QString &error) {
        m_current->link = link;
        m_current->copy.content = bodyText;
        done(error);
    };
    // An appkey in the template selects article hosting. When the template wraps it in
    // redirect_uri, only the part Between takes from after "redirect_uri=" up to "&" is posted to,
    // and later replaced by the article address.
    if (tpl.contains(QLatin1String("appkey="))) {
        // Article hosting: the article is posted first and its address sent.
        const bool redirect = tpl.contains(QLatin1String("redirect_uri="));
        const QString inner =
            redirect ? Between(tpl, QStringLiteral("redirect_uri="), QStringLiteral("&")) : tpl;
        QString target = inner;
        // A hosted address ending in "&p=%s" is password-protected. The recipient's AddressBook
        // password is required and sent as its lowercase MD5 hex, never in clear.
        if (inner.endsWith(QLatin1String("&p=%s"))) {
            const QString password =
                QueryScalar(m_db, QStringLiteral("select password from AddressBook where Name=?"), {r.key})
                    .toString()
                    .trimmed();
            if (password.isEmpty())
                return finish(tpl, body,
                              Texts::tr("带密码的图文需要指定收信人密码\r\n请至[本地通讯簿]维护 <") + r.key
                                  + Texts::tr("> 对应的密码."));
            target.replace(QLatin1String("%s"),
                           QString::fromLatin1(
                               QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex()));
        }
        const QByteArray post =
            "<title>" + title.toUtf8() + "</title><content>" + body.toUtf8() + "</content>";
        const quint64 g = m_generation;
        HttpPostAsync(target, post, "text/plain; charset=utf-8", kHostingTimeoutMs, this,
                      tracked([=, this](const HttpOutcome &out) {
                          if (g != m_generation)
                              return;
                          guarded([&] {
                              const QString reply = QString::fromUtf8(out.body);
                              if (!out.ok)
                                  return finish(tpl, body, out.errorText.isEmpty() ? reply : out.errorText);
                              // Any reply containing "error" counts as a failure, even with a good
                              // HTTP outcome.
                              if (reply.contains(QLatin1String("error")))
                                  return finish(tpl, body, reply);
                              const QString id =
                                  Between(reply, QStringLiteral("<uniqid>"), QStringLiteral("</uniqid>"));
                              if (id.isEmpty())
                                  return finish(tpl, body, Texts::tr("使用自建服务器链接样式，无法正常访问"));
                              const QString article = QStringLiteral("http://")
                                  + Between(target, QStringLiteral("http://"), QStringLiteral("?appkey"))
                                  + QStringLiteral("?uniqid=") + id;
                              finish(redirect ? QString(tpl).replace(inner, article) : article, body,
                                     QString());
                          });
                      }));
        return;
    }
    // In server mode an "?id=" template gets a fresh GUID, with braces and hyphens removed, in
    // every "%s". linkGuid keeps it for the recipient's record.
    if (m_job.mode == OperatingMode::CorporateServer && tpl.contains(QLatin1String("?id="))) {
        r.linkGuid = NewGuidText().remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
        return finish(QString(tpl).replace(QLatin1String("%s"), r.linkGuid), body, QString());
    }
    // The display style carries the text in the link, within the link budget; each value is
    // percent-encoded, so "#", "&", "%" and "+" in a title or a body reach the page as written.
    const int budget = m_job.options.maxLinkLength - fixed;
    // The budget counts unencoded characters, so the percent-encoded link can be longer than
    // maxLinkLength. A budget of zero or less drops the body.
    body = budget > 0 ? SafeLeft(body, budget) : QString();
    const auto encoded = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QString link = tpl;
    const qsizetype first = link.indexOf(QLatin1String("%s"));
    if (first >= 0) {
        const QString t = encoded(title);
        link.replace(first, 2, t);
        // The second "%s" is looked for only after the inserted title, so the title's own text is
        // never taken for the body's slot.
        const qsizetype second = link.indexOf(QLatin1String("%s"), first + t.size());
        if (second >= 0)
            link.replace(second, 2, encoded(body));
    }
    finish(link, body, QString());
}

// A link error fails the part before any upload or send. NewsTitle is applied again here because
// newsLink keeps copy.title as written.
void SendEngine::sendNews(const Next &done)
{
    newsLink([this, done](const QString &error) {
        if (!error.isEmpty())
            return done(Result::Failed, error);
        Recipient &r = *m_current;
        const QString description = m_job.message.isdescription ? r.copy.description : r.copy.content;
        const auto send = [this, done, description](const QString &picture) {
            m_current->pictureAddress = picture;
            postMessage(NewsBody(m_current->to, CurrentCorp().AgentId, NewsTitle(m_current->copy.title),
                                 description, m_current->link, picture),
                        QStringLiteral("news"), done);
        };
        const QString pic = m_job.message.picurl;
        // An empty picture or one that is already an address is sent as is. Only a local file is
        // uploaded through pictureAddress, and a missing file fails the part.
        if (pic.isEmpty() || IsPictureAddress(pic))
            return send(pic);
        if (!QFileInfo::exists(pic))
            return done(Result::Failed, Texts::tr("找不到图片，请检查是否存在.\r\n位置:") + pic);
        pictureAddress(pic, [send, done](const UploadAnswer &a) {
            if (!a.ok)
                return done(Result::Failed, Texts::tr("图片上传失败: ") + a.error);
            send(a.value);
        });
    });
}

// Unlike news, a missing or absent cover does not fail: the message goes with an empty thumb id.
// coverMediaId keeps what was sent for the history.
void SendEngine::sendMpnews(const Next &done)
{
    const auto send = [this, done](const QString &thumb) {
        Recipient &r = *m_current;
        r.coverMediaId = thumb;
        postMessage(MpnewsBody(r.to, CurrentCorp().AgentId, NewsTitle(r.copy.title), thumb, r.copy.author,
                               r.copy.sourceUrl, r.copy.content, r.copy.description, m_job.options.safe),
                    QStringLiteral("mpnews"), done);
    };
    const QString cover = m_job.message.picurl;
    if (cover.isEmpty() || !QFileInfo::exists(cover))
        return send(QString());
    uploadMedia(cover, QStringLiteral("image"), [send, done](const UploadAnswer &a) {
        if (!a.ok)
            return done(Result::Failed, a.error);
        send(a.value);
    });
}

void SendEngine::sendRenderedPicture(const Next &done)
{
    Recipient &r = *m_current;
    // The rendered picture goes under a folder named for today's date, with a random 12-character
    // name, so two recipients never share a file.
    const QString folder =
        AppPaths::resolve().storeDataFolder() + Clock::instance().now().toString(QStringLiteral("yyyyMMdd"));
    QDir().mkpath(folder);
    QString file = folder + QStringLiteral("/PICTURE_") + RandomString(12, true, true, true, false)
        + QStringLiteral(".jpg");
    // Render returns the path it wrote, or empty on failure. An empty extra text is passed as a
    // single space, and picurl supplies the background image.
    file = TextPicture::Render(m_job.message.imageStyle, r.copy.title,
                               r.extra.isEmpty() ? QStringLiteral(" ") : r.extra,
                               QImage(m_job.message.picurl), file);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return done(Result::Failed, Texts::tr("找不到图片，请检查是否存在.\r\n位置:") + file);
    sendMedia(file, QStringLiteral("image"), done);
}

// Uploads the file, then posts it by media id. Only a delivered post records the path. prepend
// keeps sentPaths newest first, which HistoryText relies on when it takes the first entry.
void SendEngine::sendMedia(const QString &path, const QString &kind, const Next &done)
{
    uploadMedia(path, kind, [this, path, kind, done](const UploadAnswer &a) {
        if (!a.ok)
            return done(Result::Failed, a.error);
        postMessage(MediaBody(m_current->to, CurrentCorp().AgentId, kind, a.value, m_job.options.safe), kind,
                    [this, path, done](Result result, const QString &text) {
                        if (result == Result::Delivered)
                            m_current->sentPaths.prepend(path);
                        done(result, text);
                    });
    });
}

void SendEngine::uploadMedia(const QString &file, const QString &type,
                             std::function<void(const UploadAnswer &)> done)
{
    // One upload per distinct file and kind in a run; WeCom keeps a media id for three days.
    const QString key = FileKey(file) + QLatin1Char('/') + type;
    if (const auto hit = m_mediaCache.constFind(key);
        hit != m_mediaCache.cend() && !FileKey(file).isEmpty()) {
        UploadAnswer a;
        a.ok = true;
        a.value = *hit;
        return done(a);
    }
    // Only "file" uploads go as octet-stream; every other kind is labelled image/jpg.
    const QByteArray partType = type == QLatin1String("file") ? "application/octet-stream" : "image/jpg";
    apiCall(
        QStringLiteral("/cgi-bin/media/upload?type=") + type,
        [this, file, partType](const QString &url, Answer answer) {
            HttpUploadAsync(url, file, partType, kUploadTimeoutMs, this, std::move(answer));
        },
        [this, key, file, done](const HttpOutcome &out) {
            const UploadAnswer a = ParseUploadAnswer(out, file, "media_id");
            if (a.ok)
                m_mediaCache.insert(key, a.value);
            done(a);
        });
}

// Resolves a local picture to a hosted URL. Results are cached in the wx_pic table under the
// file's key, so they last across runs. An unreadable file (empty key) fails without a request.
void SendEngine::pictureAddress(const QString &file, std::function<void(const UploadAnswer &)> done)
{
    const QString key = FileKey(file);
    if (key.isEmpty()) {
        UploadAnswer a;
        a.error = Texts::tr("无法读取图片:") + file;
        return done(a);
    }
    const QString cached =
        QueryScalar(m_db, QStringLiteral("select URL from wx_pic where CRC=?"), {key}).toString();
    if (!cached.isEmpty()) {
        UploadAnswer a;
        a.ok = true;
        a.value = cached;
        return done(a);
    }
    const auto store = [this, key, file, done](const HttpOutcome &out) {
        const UploadAnswer a = ParseUploadAnswer(out, file, "url");
        if (a.ok)
            ExecSql(m_db, QStringLiteral("insert into wx_pic(CRC,URL) values (?,?)"), {key, a.value});
        done(a);
    };
    QSqlQuery q(m_db);
    const QString host = PictureHostBase(q);
    // The user's host is called directly with the CorpId in its access_token parameter, outside
    // apiCall, so there is no token renewal. It is still counted and generation-checked.
    if (!host.isEmpty()) {
        // A picture host configured by the user keeps being used.
        const quint64 g = m_generation;
        HttpUploadAsync(host + QStringLiteral("/ext/uploadimg.aspx?access_token=") + CurrentCorp().CorpId,
                        file, "image/jpg", kUploadTimeoutMs, this, tracked([=, this](const HttpOutcome &out) {
                            if (g == m_generation)
                                guarded([&] { store(out); });
                        }));
        return;
    }
    // WeCom's own picture upload gives a permanent address.
    apiCall(
        QStringLiteral("/cgi-bin/media/uploadimg"),
        [this, file](const QString &url, Answer answer) {
            HttpUploadAsync(url, file, "image/jpg", kUploadTimeoutMs, this, std::move(answer));
        },
        store);
}

// Each path is followed by CRLF. Image type 2 lists every path; other images show only sentPaths'
// first, the last delivered. News records the picture address and mpnews the cover media id.
QString SendEngine::HistoryText(const MessageFields &m, const MessageTemplates &copy,
                                const QString &pictureAddress, const QString &coverMediaId,
                                const QStringList &sentPaths)
{
    const QString crlf = QStringLiteral("\r\n");
    QString paths;
    for (const QString &p : sentPaths)
        paths += p + crlf;
    switch (MessageKind(m.msgType)) {
    case MessageKind::News:
        return QStringLiteral("\r\n#图文消息# \r\n#标题# ") + copy.title + crlf
            + QStringLiteral("#摘要/正文# ") + copy.description + crlf + QStringLiteral("#链接地址# ")
            + copy.url + crlf + QStringLiteral("#图片# ") + pictureAddress;
    case MessageKind::MPNews:
        return QStringLiteral("\r\n#图文消息-HTML# \r\n#标题# ") + copy.title + crlf
            + QStringLiteral("#作者# ") + copy.author + crlf + QStringLiteral("#正文HTML# ") + copy.content
            + crlf + QStringLiteral("#跳转地址# ") + copy.sourceUrl + crlf + QStringLiteral("#图片地址# ")
            + coverMediaId;
    case MessageKind::Image:
        if (m.imageType == 2)
            return QStringLiteral("#图片消息# \r\n") + paths;
        return QStringLiteral("#图片消息# \r\n<image>") + sentPaths.value(0) + QStringLiteral("</image>");
    case MessageKind::File:
        return QStringLiteral("#文本消息# \r\n") + copy.content + crlf + QStringLiteral("#文件消息# ") + crlf
            + QStringLiteral("<file>") + paths + QStringLiteral("</file>");
    default:
        return QStringLiteral("#文本消息# \r\n") + copy.content;
    }
}
