#include "platform/win32/machine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kavel::win32 {
namespace {

std::vector<os::AppId> wait_for_ended(os::Processes& processes, os::Clock& clock, std::size_t count)
{
    std::vector<os::AppId> ended;
    for (std::int64_t until = clock.ticks() + 10000; ended.size() < count && clock.ticks() < until;) {
        for (os::AppId app : processes.take_ended())
            ended.push_back(app);
        clock.sleep(20);
    }
    return ended;
}

TEST(WindowsProcessesTest, EachEndIsToldOnceUnderItsOwnId)
{
    auto processes = make_processes();
    auto clock = make_clock();
    auto first = processes->start({.program = "cmd.exe", .parameters = "/c exit 0"});
    auto second =
        processes->start({.program = "cmd.exe", .parameters = "/c exit 3", .show = os::Show::minimised});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->app, second->app);
    EXPECT_NE(first->process, 0U);

    auto ended = wait_for_ended(*processes, *clock, 2);
    std::ranges::sort(ended);
    EXPECT_EQ(ended, (std::vector{first->app, second->app}));
    EXPECT_TRUE(processes->take_ended().empty());
    processes->ask_to_close(first->app); // Ended: nothing happens.
}

TEST(WindowsProcessesTest, AskingToCloseReachesTheProgramsMainWindow)
{
    auto processes = make_processes();
    auto desktop = make_desktop();
    auto clock = make_clock();
    auto started = processes->start({.program = "notepad.exe"});
    ASSERT_TRUE(started);
    auto has_window = [&] {
        for (os::WindowId window : desktop->top_level_windows()) {
            auto info = desktop->describe(window);
            if (info && info->process == started->process && info->visible)
                return true;
        }
        return false;
    };
    for (auto until = clock->ticks() + 10000; !has_window() && clock->ticks() < until;)
        clock->sleep(50);
    ASSERT_TRUE(has_window());

    processes->ask_to_close(started->app);
    EXPECT_EQ(wait_for_ended(*processes, *clock, 1), std::vector{started->app});
}

TEST(WindowsProcessesTest, RunWaitsAndAMissingProgramDoesNotStart)
{
    auto processes = make_processes();
    auto files = make_files();
    std::string folder = files->current_folder();
    std::string marker = folder + "\\ran.txt";
    files->remove(marker);
    ASSERT_TRUE(processes->run_in_interpreter("echo fait> \"" + marker + "\""));
    EXPECT_TRUE(files->is_file(marker));
    files->remove(marker);

    EXPECT_TRUE(processes->run({.program = "cmd.exe", .parameters = "/c exit 0", .working_folder = "C:\\"}));
    EXPECT_FALSE(processes->run({.program = "programme-absent.exe"}));
    EXPECT_FALSE(processes->start({.program = "C:\\absent\\programme.exe"}));
}

TEST(WindowsClockTest, TicksNeverGoBack)
{
    auto clock = make_clock();
    auto before = clock->ticks();
    // The tick count moves in steps of up to 16 ms.
    clock->sleep(100);
    EXPECT_GE(clock->ticks() - before, 80);
    auto now = clock->now();
    EXPECT_GE(now.year, 2020);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
}

TEST(WindowsSoundTest, AMissingFileIsSilentAndDoesNotWait)
{
    auto sound = make_sound();
    auto clock = make_clock();
    auto before = clock->ticks();
    sound->play("sons\\absent.wav");
    sound->play_to_end("sons\\absent.wav");
    EXPECT_LT(clock->ticks() - before, 2000);
}

} // namespace
} // namespace kavel::win32
