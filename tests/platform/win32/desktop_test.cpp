/*
 * Runs the desktop interface against real windows, so it needs a session with a display. The
 * fixture creates a main window with two children and passes their handles, turned into ids, to
 * the desktop under test. Direct Win32 calls then confirm what the desktop reports or changes. The
 * last test puts its windows on a second thread, because a raise then completes when that thread
 * handles its messages, and both threads must keep pumping.
 */
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace kavel::win32 {
namespace {

/// A small window of this test with a label and a button, as another program would show.
class WindowsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Later tests register the same class again. That call fails without harm, as the first
        // registration still serves the windows, which is why its result is not checked.
        WNDCLASSW window_class = {};
        window_class.lpfnWndProc = procedure;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"KavelEssai";
        RegisterClassW(&window_class);
        main = CreateWindowW(L"KavelEssai", L"Fenêtre d'essai", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                             200, nullptr, nullptr, window_class.hInstance, nullptr);
        ASSERT_NE(main, nullptr) << "no display?";
        // For a child window the menu argument carries the control id, here 101, which describe()
        // must give back as control_id.
        label = CreateWindowW(L"STATIC", L"Été", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, main,
                              reinterpret_cast<HMENU>(101), nullptr, nullptr);
        button = CreateWindowW(L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE, 5, 40, 100, 20, main,
                               reinterpret_cast<HMENU>(102), nullptr, nullptr);
    }
    void TearDown() override
    {
        // A test that destroys the window itself sets main to null, so it is not destroyed twice.
        // The label and the button go with their parent.
        if (main)
            DestroyWindow(main);
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        // The comma expression stores the value and then returns 0 as the message result. Tests
        // read the stored value to see that a message arrived.
        if (message == os::messages::user + 5)
            return received = static_cast<int>(wparam), 0;
        return DefWindowProcW(window, message, wparam, lparam);
    }

    static os::WindowId id(HWND window)
    {
        return static_cast<os::WindowId>(reinterpret_cast<std::uintptr_t>(window));
    }

    // Static because the window procedure has no fixture object to reach. It keeps its value from
    // one test to the next.
    static inline int received = 0;
    std::unique_ptr<os::Desktop> desktop = make_desktop();
    HWND main = nullptr;
    HWND label = nullptr;
    HWND button = nullptr;
};

TEST_F(WindowsDesktopTest, DescribesWindowsAndTheirControls)
{
    auto tops = desktop->top_level_windows();
    EXPECT_NE(std::ranges::find(tops, id(main)), tops.end());
    // Comparing whole vectors checks the order as well: the label comes before the button, as they
    // were created.
    EXPECT_EQ(desktop->descendants(id(main)), (std::vector{id(label), id(button)}));
    EXPECT_EQ(desktop->find_by_class("KavelEssai"), id(main));

    auto info = desktop->describe(id(main));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->text, "Fenêtre d'essai");
    EXPECT_EQ(info->class_name, "KavelEssai");
    EXPECT_EQ(info->kind, os::WindowKind::other);
    EXPECT_EQ(info->process, GetCurrentProcessId());
    EXPECT_TRUE(info->visible);

    auto label_info = desktop->describe(id(label));
    ASSERT_TRUE(label_info);
    EXPECT_EQ(label_info->text, "Été");
    EXPECT_EQ(label_info->kind, os::WindowKind::label);
    EXPECT_EQ(label_info->control_id, 101);
    EXPECT_EQ(label_info->parent, id(main));
    EXPECT_EQ(desktop->describe(id(button))->kind, os::WindowKind::control);
}

TEST_F(WindowsDesktopTest, ActsOnWindowsThatExistOnly)
{
    EXPECT_TRUE(desktop->set_text(id(label), "Hiver"));
    EXPECT_EQ(desktop->describe(id(label))->text, "Hiver");
    // The value is read on the next line without pumping messages, so send has to deliver before
    // it returns.
    EXPECT_TRUE(desktop->send(id(main), {os::messages::user + 5, 42}));
    EXPECT_EQ(received, 42);
    EXPECT_TRUE(desktop->raise(id(main)));
    EXPECT_FALSE(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_TOPMOST) << "raised, not kept above the others";
    // A window that its program keeps above the others stays so once brought forward.
    SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(desktop->raise(id(main)));
    EXPECT_TRUE(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_TOPMOST) << "its own top-most place is kept";
    EXPECT_TRUE(desktop->repaint(id(main)));

    // Destroying the parent takes the children along, so the label's id now names a dead window.
    // The calls below must report that by false, nullopt or none.
    DestroyWindow(main);
    main = nullptr;
    EXPECT_FALSE(desktop->exists(id(label)));
    EXPECT_EQ(desktop->describe(id(label)), std::nullopt);
    EXPECT_FALSE(desktop->post(id(label), os::messages::close));
    EXPECT_FALSE(desktop->minimise(id(label)));
    EXPECT_EQ(desktop->find_by_class("KavelEssai"), os::WindowId::none);
}

// Another thread's windows take the two steps of a raise when that thread gets to them.
TEST_F(WindowsDesktopTest, WindowsOfAnotherThreadBroughtForwardTwiceAreNotLeftOnTop)
{
    // Shared by the two threads and kept on this test's stack. The window handles are written
    // before the event is set and read after the wait; the flag is atomic because it is polled
    // while the other thread may write it.
    struct Other {
        HWND ordinary = nullptr;
        HWND on_top = nullptr;
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::atomic<bool> done = false;
    } other;
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto& o = *static_cast<Other*>(p);
            auto make = [](int x) {
                return CreateWindowW(L"KavelEssai", L"Autre", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 10, 200,
                                     150, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
            };
            // Windows belong to the thread that creates them, so both have to be made here. The
            // event is set once they exist and the second is top-most, so the test cannot start on
            // null handles.
            o.ordinary = make(40);
            o.on_top = make(80);
            SetWindowPos(o.on_top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            SetEvent(o.ready);
            // Requests from the test thread reach these windows only while this loop looks at its
            // queue. The 1 ms sleep makes it answer a little late, which lets a second raise
            // arrive before the first is finished.
            while (!o.done) {
                MSG m;
                while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageW(&m);
                Sleep(1);
            }
            // A window can be destroyed only by the thread that created it, so this cannot move to
            // the end of the test.
            DestroyWindow(o.ordinary);
            DestroyWindow(o.on_top);
            return 0;
        },
        &other, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(other.ready, 5000), WAIT_OBJECT_0);
    auto on_top = [](HWND w) { return (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    // Gives the other thread at least about 200 ms (20 rounds of 10 ms) to finish pending work,
    // while still serving this thread's own messages.
    auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&m);
            Sleep(10);
        }
    };

    int left_on_top = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        EXPECT_TRUE(desktop->raise(id(other.ordinary)));
        // Waits 0, 1 or 2 ms in turn, so the second raise meets the first at different stages.
        Sleep(attempt % 3);
        EXPECT_TRUE(desktop->raise(id(other.ordinary)));
        settle();
        // Adds 1 for an attempt that leaves the ordinary window top-most. The total shows how
        // often it happened, which one failed check would not.
        left_on_top += on_top(other.ordinary);
    }
    EXPECT_EQ(left_on_top, 0) << "times out of 10 that two raises left it on top";
    // No settling between these raises, so many can be pending at once; the state is judged after
    // the last.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(desktop->raise(id(other.ordinary)));
        Sleep(i % 3);
    }
    settle();
    EXPECT_FALSE(on_top(other.ordinary)) << "raised twenty times in a row";

    EXPECT_TRUE(desktop->raise(id(other.on_top)));
    EXPECT_TRUE(desktop->raise(id(other.on_top)));
    settle();
    EXPECT_TRUE(on_top(other.on_top)) << "its program keeps it on top";

    other.done = true;
    // The thread uses `other` until it ends, so it must be waited for before this function returns
    // and before the event is closed.
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    CloseHandle(other.ready);
}

} // namespace
} // namespace kavel::win32
