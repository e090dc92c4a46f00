/*
 * Builds ApiAnswer values from a raw body, an HTTP outcome or an error text, masking secrets in
 * error texts. It reads them back as token-rejection checks, explanations or tagged debug text.
 */
#include "wecom/ApiAnswer.h"

#include "data/SecretMask.h"
#include "wecom/Directory.h"
#include "wecom/HttpTransport.h"
#include "wecom/WxErrorText.h"

ApiAnswer ApiAnswer::fromBody(const QString &body)
{
    ApiAnswer a;
    a.ok = true;
    a.body = body;
    a.errcode = AnswerErrcode(body);
    return a;
}

ApiAnswer ApiAnswer::fromOutcome(const HttpOutcome &out)
{
    // The body is decoded as UTF-8 only when the transport reported success; otherwise the
    // outcome's error text becomes the answer.
    return out.ok ? fromBody(QString::fromUtf8(out.body)) : failure(out.errorText);
}

ApiAnswer ApiAnswer::failure(const QString &errorText)
{
    ApiAnswer a;
    a.errorText = MaskSecrets(errorText);
    return a;
}

bool ApiAnswer::tokenRejected() const
{
    return errcode == QLatin1String("40014") || errcode == QLatin1String("42001");
}

QString ApiAnswer::explanation() const
{
    return ok ? wxapi_errtext(body) : errorText;
}

QString ApiAnswer::taggedText() const
{
    return ok ? body : QStringLiteral("<error_response>") + errorText + QStringLiteral("</error_response>");
}
