#include "platform/os/trace.h"

#include "platform/text/runtime_error.h"

namespace kavel::os {

void Trace::open(Files& files, std::string_view path, OpenMode mode)
{
    std::unique_ptr<OutputFile> file;
    try {
        file = files.open(path, mode);
    } catch (const RuntimeError&) {
        // A trace is for developers: the program goes on without it.
    }
    redirect(std::move(file));
}

void Trace::redirect(std::unique_ptr<OutputFile> file)
{
    flush();
    m_file = std::move(file);
}

void Trace::end_line()
{
    m_pending += "\r\n";
}

void Trace::flush()
{
    if (!m_file || m_pending.empty()) {
        m_pending.clear();
        return;
    }
    try {
        m_file->write(m_pending);
    } catch (const RuntimeError&) {
        m_file.reset();
    }
    m_pending.clear();
}

} // namespace kavel::os
