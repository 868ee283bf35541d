/*
 * Starts real programs and checks how their ends, windows and command lines are handled, with
 * smaller checks for the clock and the sound player. Tests start a program, then poll take_ended()
 * until its id appears or ten seconds pass. Batch files get the longest test: they write marker
 * files in a "lots" folder, and the markers show which batch ran and with what arguments. Markers
 * from earlier runs are removed before they are relied on.
 */
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

namespace kavel::win32 {
namespace {

// Collects ids over several calls, because an end is handed out once and would be lost if dropped.
// After ten seconds it returns what it has, so callers compare the whole list and a timeout shows
// as a missing id.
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
    // The two programs can end in either order. Sorting settles that, and the expected list relies
    // on the first start having the lower id.
    std::ranges::sort(ended);
    EXPECT_EQ(ended, (std::vector{first->app, second->app}));
    // Both ends were already taken, so a further call must not repeat them.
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
            // A window can vanish between being listed and being described, so info is tested
            // first. Matching the process id keeps out windows of other programs.
            if (info && info->process == started->process && info->visible)
                return true;
        }
        return false;
    };
    // The program's window can appear some time after start() returns, and a request to close
    // needs a window to reach. The loop gives up after ten seconds and leaves the verdict to the
    // assertion.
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
    // The marker is looked for straight afterwards, so the call has to wait until the command has
    // finished.
    ASSERT_TRUE(processes->run_in_interpreter("echo fait> \"" + marker + "\""));
    EXPECT_TRUE(files->is_file(marker));
    files->remove(marker);

    EXPECT_TRUE(processes->run({.program = "cmd.exe", .parameters = "/c exit 0", .working_folder = "C:\\"}));
    // A bare name that a search cannot find and, below, a full path that does not exist must both
    // be reported as failures.
    EXPECT_FALSE(processes->run({.program = "programme-absent.exe"}));
    EXPECT_FALSE(processes->start({.program = "C:\\absent\\programme.exe"}));
}

// A batch file runs through the command interpreter; no name of its folder and no argument may be read there
// as the interpreter's own syntax. Each folder below is named with one of its operators; the batch files
// beside them are what a line read as syntax would run instead.
TEST(WindowsProcessesTest, ABatchFileRunsAloneWithItsArgumentsWhateverItsFolderHolds)
{
    auto processes = make_processes();
    auto files = make_files();
    auto clock = make_clock();
    const std::string base = files->current_folder() + "\\lots";
    const std::string ran = base + "\\ran.txt";
    const std::string injected = base + "\\injected.txt";
    // The result is ignored because the folder may remain from an earlier run.
    auto make_folder = [](const std::string& folder) { CreateDirectoryW(widen(folder).c_str(), nullptr); };
    make_folder(base);
    // A mark left by an earlier run must not pass for what this one did.
    files->remove(injected);
    // The names are what a misread path would leave: "R&D" cut at its operator gives "D", "c^d"
    // without its caret gives "cd". Both D\go.bat and D.bat exist, so a cut before or after the
    // backslash is noticed.
    for (const char* decoy : {"D", "cd", "pq", "e", "b", "c"}) {
        make_folder(base + "\\" + decoy);
        files->save(base + "\\" + decoy + "\\go.bat", "@echo injected> \"" + injected + "\"\r\n");
        files->save(base + "\\" + decoy + ".bat", "@echo injected> \"" + injected + "\"\r\n");
    }

    struct Case {
        // `parameters` is what the caller passes and `arguments` what the batch must print. In the
        // first case -f "a|b<c>d&e" comes back as "-f" "a|b<c>d&e", with quotes round each
        // argument.
        std::string folder, parameters, arguments;
    };
    // Without arguments the batch echoes its own state: only that it ran is checked.
    const Case cases[] = {
        {"R&D", R"(-f "a|b<c>d&e")", R"("-f" "a|b<c>d&e")"},
        {"c^d", "x^y", R"("x^y")"},
        {"(e)", "(e) )", R"x("(e)" ")")x"},
        {"x!y;z,w=v", "!OS! ;,=", R"("!OS!" ";,=")"},
        {"a b&c", "", ""},
    };
    for (const Case& c : cases) {
        const std::string folder = base + "\\" + c.folder;
        make_folder(folder);
        // In a batch file %* stands for all the arguments as received, quotes included, so the
        // output shows exactly what reached it.
        files->save(folder + "\\go.bat", "@echo %*> \"" + ran + "\"\r\n");
        files->remove(ran);
        // The working folder is the one holding the decoys, so a relative D\go.bat would really be
        // found and run.
        ASSERT_TRUE(processes->run(
            {.program = folder + "\\go.bat", .parameters = c.parameters, .working_folder = base}))
            << c.folder;
        ASSERT_TRUE(files->is_file(ran)) << c.folder;
        if (!c.arguments.empty()) {
            // echo ends its line with a carriage return and a line feed; read_text is expected to
            // give back the line feed alone.
            EXPECT_EQ(files->read_text(ran), c.arguments + "\n") << c.folder;
        }
        EXPECT_FALSE(files->is_file(injected)) << c.folder;
        // An operator taken as redirection leaves a file: in a|b<c>d&e the part ">d" would write
        // one named "d" here.
        for (const char* stray : {"c", "d", "e"})
            EXPECT_FALSE(files->is_file(base + "\\" + stray)) << c.folder << " wrote " << stray;
    }
    // The interpreter does not know a backslash as an escape for a quote. The quoting would end at
    // the inner quote and leave the & bare, so this line must be refused.
    EXPECT_FALSE(processes->start({.program = base + "\\R&D\\go.bat", .parameters = "\"a\\\"&b\""}));
    // The interpreter expands a percent sign whatever surrounds it: a line holding one is not started.
    const std::string percent = base + "\\p%OS%q";
    make_folder(percent);
    files->save(percent + "\\go.bat", "@echo %*> \"" + ran + "\"\r\n");
    files->remove(ran);
    EXPECT_FALSE(processes->start({.program = percent + "\\go.bat"}));
    // This batch file ran in the loop above, so the refusal is due to the argument and not to the
    // path.
    EXPECT_FALSE(processes->start({.program = base + "\\R&D\\go.bat", .parameters = "%OS%"}));
    EXPECT_FALSE(processes->start({.program = base + "\\R&D\\go.bat", .parameters = "%cd:~,%"}));
    EXPECT_FALSE(files->is_file(ran));
    EXPECT_FALSE(files->is_file(injected));

    auto started = processes->start({.program = base + "\\R&D\\go.bat", .parameters = "fin"});
    ASSERT_TRUE(started);
    // The list must hold this id alone, so the programs launched by run() above are not reported
    // as ended.
    EXPECT_EQ(wait_for_ended(*processes, *clock, 1), std::vector{started->app});
}

TEST(WindowsClockTest, TicksNeverGoBack)
{
    auto clock = make_clock();
    auto before = clock->ticks();
    // The tick count moves in steps of up to 16 ms.
    clock->sleep(100);
    // One lost step of 16 ms can make a sleep of 100 read as 84, so the bound is 80.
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
    // play_to_end waits for a sound to finish; with no file there is nothing to wait for and both
    // calls must return within two seconds.
    EXPECT_LT(clock->ticks() - before, 2000);
}

} // namespace
} // namespace kavel::win32
