#pragma once

#include "platform/os/desktop.h"
#include "platform/os/files.h"

#include <concepts>

namespace kavel::os {

/// A developer's trace. Lines gather in memory until `flush`, which a program calls at the end of each event.
/// It never throws: without a file, or once the file has failed, lines are dropped.
class Trace {
public:
    Trace() = default;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace() { flush(); }

    /// Goes without a file if that one cannot be opened.
    void open(Files& files, std::string_view path, OpenMode mode);
    /// Flushes and closes the present file, and goes on in this one, which may be null.
    void redirect(std::unique_ptr<OutputFile> file);

    /// One line made of texts, integers and window handles, with nothing between them.
    template<typename... Pieces>
    void line(const Pieces&... pieces)
    {
        if (!m_file)
            return;
        (add(pieces), ...);
        end_line();
    }

    void flush();

private:
    void add(std::string_view text) { m_pending += text; }
    void add(char character) { m_pending += character; }
    void add(std::integral auto number) { m_pending += std::to_string(number); }
    void add(WindowId window) { add(low_bits(window)); }
    void end_line();

    std::unique_ptr<OutputFile> m_file;
    std::string m_pending;
};

} // namespace kavel::os
