/*
 * Drives real windows with sent and posted messages and checks the typed events their handlers
 * receive. A sent message is handled before the call returns, while a posted one waits until the
 * test pumps or runs the loop. The handler's result decides whether the default handling follows,
 * and the fixture records the kind of each event beforehand. Other tests destroy windows in the
 * middle of an event, end the loop with the task window, convert text and coordinates, and use a
 * message hook to watch activation.
 */
#include "platform/win32/ui/controls.h"
#include "platform/win32/ui/window_state.h"
#include "ui_fixture.h"

#include <string>

namespace kavel::ui::testing {
namespace {

using WindowTest = UiTest;

TEST_F(WindowTest, AHandlerSeesItsWindowFromCreationToDestruction)
{
    Window window = make_window();
    ASSERT_TRUE(window.exists());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), kind<Created>);
    EXPECT_NE(window.state(), nullptr);

    // The window goes from 300 by 200 to 200 by 150, so its size changes as well as its place and
    // Resized must follow.
    window.move_to({120, 130, 320, 280});
    EXPECT_GE(count<Resized>(), 1);
    EXPECT_EQ(window.outer_rect(), (os::Rect{120, 130, 320, 280}));

    window.destroy();
    // Being last in the list also shows that no event reached the handler after Destroyed.
    EXPECT_EQ(events.back(), kind<Destroyed>);
    EXPECT_FALSE(window.exists());
}

TEST_F(WindowTest, MouseAndKeyMessagesArriveTyped)
{
    std::vector<Event> seen;
    Window window = make_window([&](Window, const Event& event) {
        // Painting comes whenever the system asks for it, so it is left out to keep the positions
        // in seen predictable.
        if (!std::holds_alternative<Paint>(event) && !std::holds_alternative<OwnerDraw>(event))
            seen.push_back(event);
        return false;
    });
    // Drops the events of creation, so that seen[0] is the first message sent below.
    seen.clear();
    const auto at = [](int x, int y) { return MAKELPARAM(x, y); };
    // MK_LBUTTON travels in the same word as the modifier keys, but the event must report only
    // shift as held.
    SendMessageW(window.handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at(10, 20));
    SendMessageW(window.handle(), WM_RBUTTONUP, MK_CONTROL, at(30, 40));
    SendMessageW(window.handle(), WM_LBUTTONDBLCLK, 0, at(5, 6));
    SendMessageW(window.handle(), WM_MOUSEMOVE, MK_CONTROL | MK_SHIFT, at(7, 8));
    // Sent straight to the window, this skips the loop's TranslateMessage, so no character event
    // follows from the key.
    SendMessageW(window.handle(), WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(window.handle(), WM_CHAR, 0x00E9, 0); // é
    SendMessageW(window.handle(), WM_CHAR, 0x0416, 0); // a letter that Windows-1252 lacks: not told

    ASSERT_EQ(seen.size(), 6u);
    const auto& down = std::get<MouseDown>(seen[0]);
    EXPECT_EQ(down.at, (os::Point{10, 20}));
    EXPECT_EQ(down.button, MouseButton::left);
    EXPECT_EQ(down.modifiers, held::shift);
    const auto& up = std::get<MouseUp>(seen[1]);
    EXPECT_EQ(up.button, MouseButton::right);
    EXPECT_EQ(up.modifiers, held::control);
    EXPECT_EQ(std::get<DoubleClick>(seen[2]).at, (os::Point{5, 6}));
    EXPECT_EQ(std::get<MouseMove>(seen[3]).modifiers, held::shift | held::control);
    EXPECT_EQ(std::get<KeyDown>(seen[4]).key, unsigned{VK_RETURN});
    EXPECT_EQ(std::get<Typed>(seen[5]).character, '\xE9');
}

TEST_F(WindowTest, UserEventsArePostedOrSentAndTellWhetherTheyWereTaken)
{
    std::vector<UserEvent> seen;
    Window window = make_window([&](Window, const Event& event) {
        const auto* user = std::get_if<UserEvent>(&event);
        if (!user)
            return false;
        seen.push_back(*user);
        // Only code 1000 is taken, so the two sends below return different answers.
        return user->code == 1000;
    });
    EXPECT_TRUE(window.send({1000, 7}));
    EXPECT_FALSE(window.send({1001, 0}));
    window.post({2222, 0});
    EXPECT_EQ(seen.size(), 2u) << "a posted event waits for the loop";
    // The third event can arrive only now, because the sends above ran no loop.
    ASSERT_TRUE(pump_until([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen[0].parameter, 7);
    EXPECT_EQ(seen[2].code, 2222);
}

TEST_F(WindowTest, MessagesFromOtherProgramsComeAsTheyAre)
{
    std::vector<NativeMessage> seen;
    Window window = make_window([&](Window, const Event& event) {
        const auto* message = std::get_if<NativeMessage>(&event);
        if (!message)
            return false;
        seen.push_back(*message);
        return message->wparam == 991;
    });
    // The handler declines this message because its wparam is not 991, and the default answers 0
    // to WM_USER.
    EXPECT_EQ(SendMessageW(window.handle(), WM_USER, 5432, 8), 0);
    PostMessageW(window.handle(), WM_USER, 991, 0);
    ASSERT_TRUE(pump_until([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[0], (NativeMessage{WM_USER, 5432, 8}));
    EXPECT_EQ(seen[1].wparam, 991u);
}

TEST_F(WindowTest, DataHandedOverByAnotherProgramIsReadWhileItsMessageIsHandled)
{
    std::string received;
    Window window = make_window([&](Window, const Event& event) {
        const auto* message = std::get_if<NativeMessage>(&event);
        if (!message || message->code != WM_COPYDATA)
            return false;
        const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(message->lparam);
        // The sender's data may be read only while WM_COPYDATA is being handled, so it is copied
        // out. The length comes from cbData: the phrase is 17 bytes and no terminator is counted.
        received.assign(static_cast<const char*>(data.lpData), data.cbData);
        return data.dwData == 1;
    });
    std::string phrase = "ouvre le courrier";
    COPYDATASTRUCT data{1, static_cast<DWORD>(phrase.size()), phrase.data()};
    // The handler's answer travels back to the sender: dwData 1 is taken and gives TRUE, 2 is
    // declined and gives FALSE.
    EXPECT_EQ(SendMessageW(window.handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), TRUE);
    EXPECT_EQ(received, phrase);
    data.dwData = 2;
    EXPECT_EQ(SendMessageW(window.handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), FALSE);
}

TEST_F(WindowTest, TimersTickUntilStopped)
{
    std::vector<unsigned> ticks;
    Window window = make_window([&](Window, const Event& event) {
        if (const auto* tick = std::get_if<TimerTick>(&event)) {
            ticks.push_back(tick->id);
            return true;
        }
        return false;
    });
    const unsigned fast = window.start_timer(std::chrono::milliseconds(20));
    // At 10 seconds this timer outlasts the 3-second limit of pump_until, so the ticks waited for
    // come from the fast one.
    const unsigned other = window.start_timer(std::chrono::milliseconds(10000));
    EXPECT_NE(fast, other);
    ASSERT_TRUE(pump_until([&] { return ticks.size() >= 2; }));
    EXPECT_EQ(ticks[0], fast);
    window.stop_timer(fast);
    // Takes in a tick that may already have been under way before the count is noted. The sleep
    // that follows lasts five periods of the stopped timer.
    app.pump();
    const std::size_t after_stop = ticks.size();
    Sleep(100);
    app.pump();
    EXPECT_EQ(ticks.size(), after_stop);
}

TEST_F(WindowTest, ACloseRequestLeftToTheDefaultDestroysTheWindow)
{
    bool keep = true;
    // Returning true counts the request as handled and keeps the window; once keep is false the
    // default destroys it.
    Window window = make_window(
        [&](Window, const Event& event) { return std::holds_alternative<CloseRequested>(event) && keep; });
    SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(window.exists());
    keep = false;
    SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(window.exists());
}

TEST_F(WindowTest, AHandlerMayDestroyItsOwnWindowInTheMiddleOfAnEvent)
{
    bool after = false;
    Window window = make_window([&](Window self, const Event& event) {
        if (!std::holds_alternative<UserEvent>(event))
            return false;
        self.destroy();
        after = true; // the handler is still whole here
        return true;
    });
    // The send still returns the handler's answer, although the window it was sent to no longer
    // exists.
    EXPECT_TRUE(window.send({1, 0}));
    EXPECT_TRUE(after);
    EXPECT_FALSE(window.exists());
    EXPECT_EQ(count<Destroyed>(), 1);
}

TEST_F(WindowTest, LongWorkThatPumpsEventsSurvivesTheEndOfItsWindow)
{
    bool work_done = false;
    Window window = make_window([&](Window self, const Event& event) {
        const auto* user = std::get_if<UserEvent>(&event);
        if (!user)
            return false;
        // Event 1 posts event 2 and pumps, so the handler is entered again inside itself and that
        // inner call destroys the window. The outer call then goes on using its captures, so the
        // handler must outlive its window until the outer call returns. That makes two user events
        // and one Destroyed.
        if (user->code == 1) {
            self.post({2, 0});
            app.pump(); // the user closes the window meanwhile
            work_done = true;
        } else {
            self.destroy();
        }
        return true;
    });
    EXPECT_TRUE(window.send({1, 0}));
    EXPECT_TRUE(work_done);
    EXPECT_FALSE(window.exists());
    EXPECT_EQ(count<UserEvent>(), 2);
    EXPECT_EQ(count<Destroyed>(), 1);
}

TEST_F(WindowTest, TheTaskWindowsDestructionEndsTheEventLoop)
{
    Window seen_at_creation;
    Window task = app.create_task_window({.title = "Tâche", .rect = {50, 50, 250, 150}},
                                         [&](Window self, const Event& event) {
                                             // Created arrives before create_task_window returns,
                                             // so the application must already know its task
                                             // window by then. The value is kept here and compared
                                             // afterwards.
                                             if (std::holds_alternative<Created>(event))
                                                 seen_at_creation = app.task_window();
                                             if (const auto* user = std::get_if<UserEvent>(&event)) {
                                                 if (user->code == 1)
                                                     self.destroy();
                                                 return true;
                                             }
                                             return false;
                                         });
    EXPECT_EQ(seen_at_creation, task);
    // Posted before the loop starts, the event waits in the queue; run takes it, the handler
    // destroys the window and the loop ends with 0.
    task.post({1, 0});
    EXPECT_EQ(app.run(), 0);
    EXPECT_FALSE(task.exists());
    EXPECT_FALSE(app.task_window());
    EXPECT_FALSE(app.pump()) << "the request to end stays";
}

TEST_F(WindowTest, TextCrossesTheEdgeInWindows1252)
{
    Window window = make_window();
    // In Windows-1252 œ and € lie between 0x80 and 0x9F, where Latin-1 has control codes, so a
    // plain widening of bytes would pass é but fail on these two.
    window.set_text("Explorateur Kavel : écoles, œuvres, 20 €");
    // The title has 40 characters, so it fits with its terminator.
    wchar_t wide[64] = {};
    GetWindowTextW(window.handle(), wide, 64);
    EXPECT_STREQ(wide, L"Explorateur Kavel : \u00e9coles, \u0153uvres, 20 \u20ac");
    EXPECT_EQ(window.text(), "Explorateur Kavel : écoles, œuvres, 20 €");
}

TEST_F(WindowTest, ChildWindowsGiveTheirOuterRectangleInTheirParentsCoordinates)
{
    Window parent = make_window();
    Window child = app.create_window(
        {.title = "", .rect = {10, 20, 110, 70}, .frame = Frame::child, .parent = parent, .id = 42}, {});
    EXPECT_EQ(child.outer_rect(), (os::Rect{10, 20, 110, 70}));
    EXPECT_EQ(parent.child(42), child);
    EXPECT_EQ(child.control_id(), 42);
    EXPECT_EQ(child.parent(), parent);
    // The child's corner and the parent's client point (10, 20) must be the same place on the
    // screen, which ties the rectangle to the parent's client area and not to its frame.
    EXPECT_EQ(child.to_screen({0, 0}), parent.to_screen({10, 20}));
}

/// What the window manager and the program send to two windows while a hook is set on this thread.
struct Activations {
    HWND owner = nullptr;
    HWND label = nullptr;
    int owner_activated = 0; ///< Activated or deactivated: another window held the front meanwhile.
    int label_activated = 0;
    int label_focused = 0;
};
// A hook procedure gets no argument of its own, so the counters are reached through this global.
// While it is null, watch counts nothing.
Activations* watched = nullptr;

LRESULT CALLBACK watch(int code, WPARAM wparam, LPARAM lparam)
{
    // Only HC_ACTION carries a message to look at. WH_CALLWNDPROC shows sent messages, not posted
    // ones, and the activation and focus messages are sent.
    if (code == HC_ACTION && watched) {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lparam);
        if (sent.message == WM_ACTIVATE && sent.hwnd == watched->owner)
            ++watched->owner_activated;
        // For the label only a real activation counts, whereas the owner's count above also
        // includes its deactivation.
        if (sent.message == WM_ACTIVATE && sent.hwnd == watched->label && LOWORD(sent.wParam) != WA_INACTIVE)
            ++watched->label_activated;
        if (sent.message == WM_SETFOCUS && sent.hwnd == watched->label)
            ++watched->label_focused;
    }
    // Passed on whatever was counted, so that other hooks in the chain still see the message.
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST_F(WindowTest, AWindowThatNeverActivatesLeavesTheKeyboardWhereItWas)
{
    Window owner = make_window();
    Window field =
        create_control(app, owner, {.kind = ControlKind::edit, .id = 11001, .rect = {10, 10, 200, 30}});
    // Another program on the same display may hold the front: the owner is asked back first, as a click
    // would.
    pump_until([&] { return in_front(owner.handle()); });
    field.focus();
    ASSERT_EQ(GetFocus(), field.handle());
    // Noted once the field has the focus, as the state that showing the label must leave
    // unchanged.
    const HWND active = GetActiveWindow();
    Window label = app.create_window({.title = "",
                                      .rect = {0, 0, 0, 0},
                                      .parent = owner,
                                      .visible = false,
                                      .topmost = true,
                                      .activates = false},
                                     {});
    Activations seen{.owner = owner.handle(), .label = label.handle()};
    watched = &seen;
    // Set after the label was created, so the counts cover only moving and showing it. The thread
    // id limits the hook to this thread's windows.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, watch, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    label.move_to({120, 120, 220, 134});
    label.set_state(Show::visible);
    // The condition never holds: this simply pumps for 200 ms, so that a late activation would
    // still be counted.
    pump_until([] { return false; }, std::chrono::milliseconds(200));
    UnhookWindowsHookEx(hook);
    // seen is a local, so the global must stop pointing at it before the test ends.
    watched = nullptr;
    EXPECT_TRUE(label.visible());
    EXPECT_EQ(seen.label_activated, 0);
    EXPECT_EQ(seen.label_focused, 0);
    // Unless the window manager or another program moved the front meanwhile, the keyboard is where it was.
    if (seen.owner_activated == 0) {
        EXPECT_EQ(GetFocus(), field.handle());
        EXPECT_EQ(GetActiveWindow(), active);
    }
    // Asks the label what a click on it would do: MA_NOACTIVATE leaves the active window as it is
    // and still lets the mouse message through.
    EXPECT_EQ(SendMessageW(label.handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(owner.handle()),
                           MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
}

} // namespace
} // namespace kavel::ui::testing
