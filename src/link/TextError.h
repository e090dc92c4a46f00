#pragma once

#include <QString>

#include <stdexcept>

// An error that carries the text the user is shown; the kinds of failure derive from it.
class TextError : public std::runtime_error
{
public:
    explicit TextError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};
