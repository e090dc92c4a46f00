/*
 * Keeps the standard streams the commands currently use. g_current points to the newest context
 * built over given devices, and each such context restores the one before it when destroyed, so
 * they must end in the reverse order of their making. Without one, current() answers a process
 * context over the real descriptors, made on first use.
 */
#include "cli/CliContext.h"

#include <QFile>

#include <unistd.h>

namespace {
CliContext *g_current = nullptr;
} // namespace

CliContext::CliContext()
    : m_stdin(std::make_unique<QFile>())
    , m_stdout(std::make_unique<QFile>())
    , m_stderr(std::make_unique<QFile>())
{
    // Unbuffered on the descriptors: bytes written reach a reader (or survive a kill) at once.
    m_stdin->open(STDIN_FILENO, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
    // DontCloseHandle leaves the descriptors open when the QFiles are destroyed.
    m_stdout->open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    m_stderr->open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    m_in = m_stdin.get();
    m_outDevice = m_stdout.get();
    m_out.setDevice(m_stdout.get());
    m_err.setDevice(m_stderr.get());
}

CliContext::CliContext(QIODevice *in, QIODevice *out, QIODevice *err)
    : m_in(in)
    , m_outDevice(out)
    , m_previous(g_current)
    , m_installed(true)
{
    m_out.setDevice(out);
    m_err.setDevice(err);
    g_current = this;
}

CliContext::~CliContext()
{
    // Flushed before the previous context returns, so buffered text reaches this context's
    // devices.
    flush();
    if (m_installed)
        g_current = m_previous;
}

CliContext &CliContext::current()
{
    static CliContext process;
    return g_current ? *g_current : process;
}

QIODevice &CliContext::rawOut()
{
    m_out.flush();
    return *m_outDevice;
}

void CliContext::flush()
{
    m_out.flush();
    m_err.flush();
}
