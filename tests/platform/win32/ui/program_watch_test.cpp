/*
 * Checks that ProgramWatch tells a window when a program started on its behalf has ended. A fake
 * process layer hands out ids and reports ends on demand, so no real program runs. The watch polls
 * it by timer, which means ends arrive only while the test pumps events.
 */
#include "platform/text/runtime_error.h"
#include "platform/win32/ui/program_watch.h"
#include "ui_fixture.h"

namespace kavel::ui::testing {
namespace {

/// Started programs that end when the test says.
class EndingPrograms : public os::Processes {
public:
    std::optional<os::Started> start(const os::Command& command) override
    {
        if (command.program == "absent.exe")
            return std::nullopt;
        // The id is raised first and then reused: the first start gives app 1 with 101, the second
        // app 2 with 102.
        return os::Started{++last, 100u + static_cast<unsigned>(last)};
    }
    // Each end is handed out once, since the exchange leaves the list empty for the next poll.
    std::vector<os::AppId> take_ended() override { return std::exchange(ended, {}); }
    void ask_to_close(os::AppId app) override { ended.push_back(app); }
    bool run(const os::Command&) override { return false; }
    bool run_in_interpreter(std::string_view) override { return false; }

    os::AppId last = 0;
    std::vector<os::AppId> ended;
};

using ProgramWatchTest = UiTest;

TEST_F(ProgramWatchTest, TheOwnerLearnsOfTheEndOfEachProgramItStarted)
{
    EndingPrograms programs;
    ProgramWatch watch(app, programs, std::chrono::milliseconds(10));
    std::vector<os::AppId> ends;
    const auto owner_of_ends = [&](Window, const Event& event) {
        if (const auto* end = std::get_if<ProgramEnded>(&event)) {
            ends.push_back(end->app);
            return true;
        }
        return false;
    };
    Window explorer = make_window(owner_of_ends);
    Window other = make_window();

    const os::Started shell = watch.start(explorer, {.program = "kavlexpl.exe", .parameters = "page 1"});
    const os::Started second = watch.start(other, {.program = "notepad.exe"});
    try {
        watch.start(explorer, {.program = "absent.exe"});
        ADD_FAILURE();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), error_cannot_start);
    }

    // Nothing pumps between these two lines, so one poll finds 2, 99 and 1 together. No program
    // was started as 99, and it must produce no event.
    programs.ended = {second.app, 99};
    watch.ask_to_close(shell.app);
    ASSERT_TRUE(pump_until([&] { return !ends.empty(); }));
    // Another pump lets any further event through, so that a repeated end would show in the count.
    app.pump();
    EXPECT_EQ(ends, std::vector{shell.app}) << "each end goes to its own owner, once";
    EXPECT_EQ(count<ProgramEnded>(), 2) << "the other owner got its own";
}

} // namespace
} // namespace kavel::ui::testing
