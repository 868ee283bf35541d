/*
 * Checks that trace lines are held back until `flush`, and that a file which fails never disturbs
 * the caller. A `Recorder` takes the place of the file and can be told to fail.
 */
#include "platform/os/trace.h"
#include "platform/text/runtime_error.h"

#include <gtest/gtest.h>

namespace kavel::os {
namespace {

/// Keeps what is written; fails every write from the `fail_from`th on.
class Recorder : public OutputFile {
public:
    Recorder(std::string& bytes, int fail_from = 0) : m_bytes(bytes), m_fail_from(fail_from) {}
    void write(std::string_view bytes) override
    {
        // With 0 no write fails; with 2 the first passes and the second throws.
        if (m_fail_from && ++m_writes >= m_fail_from)
            throw RuntimeError(7112, "Disque plein");
        m_bytes += bytes;
    }

private:
    // Refers to the test's own string, which must outlive the recorder. The tests declare it
    // before the `Trace` for that reason.
    std::string& m_bytes;
    int m_fail_from;
    int m_writes = 0;
};

TEST(TraceTest, LinesGatherUntilTheEndOfTheEvent)
{
    std::string written;
    Trace trace;
    trace.line("perdu sans fichier");
    trace.redirect(std::make_unique<Recorder>(written));
    // The identifier is written as its low 32 bits: hexadecimal AB is 171.
    trace.line("fenêtre ", static_cast<WindowId>(0x1'0000'00AB), " code ", -3, ' ', 'x');
    EXPECT_EQ(written, "");
    trace.flush();
    EXPECT_EQ(written, "fenêtre 171 code -3 x\r\n");
}

TEST(TraceTest, AFailingFileIsDroppedWithoutThrowing)
{
    std::string written;
    Trace trace;
    // The text "un" and its line end must go out in one write, as a second one would already fail.
    trace.redirect(std::make_unique<Recorder>(written, 2));
    trace.line("un");
    trace.flush();
    trace.line("deux");
    EXPECT_NO_THROW(trace.flush());
    trace.line("trois");
    trace.flush();
    EXPECT_EQ(written, "un\r\n");
}

} // namespace
} // namespace kavel::os
