#pragma once

#include <QByteArray>
#include <QTextStream>

#include <memory>

class QFile;
class QIODevice;

// The standard input, output and error the commands use. By default the process's own; a test
// makes one over buffers, which every command then uses until it goes.
class CliContext
{
public:
    CliContext(QIODevice *in, QIODevice *out, QIODevice *err);
    ~CliContext();
    CliContext(const CliContext &) = delete;
    CliContext &operator=(const CliContext &) = delete;

    static CliContext &current();

    QTextStream &out() { return m_out; }
    QTextStream &err() { return m_err; }
    QIODevice &in() { return *m_in; }
    // Standard output as bytes, after what out() holds (a CSV with its byte-order mark).
    QIODevice &rawOut();
    void flush();

private:
    CliContext();

    std::unique_ptr<QFile> m_stdin, m_stdout, m_stderr;
    QIODevice *m_in = nullptr;
    QIODevice *m_outDevice = nullptr;
    QTextStream m_out;
    QTextStream m_err;
    CliContext *m_previous = nullptr;
    bool m_installed = false;
};
