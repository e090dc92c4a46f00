#pragma once

#include <QString>
#include <stdexcept>

// A database error carried up to the caller's handler, which decides what the user sees.
class SqlError : public std::runtime_error
{
public:
    explicit SqlError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};
