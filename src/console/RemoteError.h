#pragma once

#include <QString>

#include <stdexcept>

// A failure of a request to the corporate server: the server's message, a framing error or the
// socket's error text. Callers show text().
class RemoteError : public std::runtime_error
{
public:
    explicit RemoteError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};
