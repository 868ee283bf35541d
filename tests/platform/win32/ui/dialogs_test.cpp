/*
 * Runs dialogs described as data through a real message loop, with posted messages playing the
 * user. run_dialog returns only once its dialog has ended, so the answer has to be arranged from
 * inside, by the handler or by a timer on another window. open_dialog returns with the dialog
 * still up, and the test pumps the events itself. Handlers return true for what they dealt with
 * and false to leave an event to the default.
 */
#include "platform/text/runtime_error.h"
#include "platform/win32/ui/dialogs.h"
#include "ui_fixture.h"

#include <algorithm>

namespace kavel::ui::testing {
namespace {

/// Save the changes? Yes by one picture button, no by the other.
DialogSpec saving_dialog()
{
    // Rectangles give left, top, right and bottom: {30, 22, 41, 33} is an 11 by 11 button. Button
    // 10016 stands beside OUI and 10017 beside NON, so the handlers below tell the answers apart
    // by id alone.
    return {.title = "Enregistrement",
            .position = {230, 203},
            .size = {111, 41},
            .controls = {
                {.kind = ControlKind::centred_label,
                 .id = 10001,
                 .rect = {2, 8, 110, 18},
                 .text = "Enregistrer les modifications ?"},
                {.kind = ControlKind::label, .id = 10003, .rect = {13, 24, 25, 34}, .text = "OUI"},
                {.kind = ControlKind::picture_button, .id = 10016, .rect = {30, 22, 41, 33}},
                {.kind = ControlKind::label, .id = 10018, .rect = {64, 24, 81, 34}, .text = "NON"},
                {.kind = ControlKind::picture_button, .id = 10017, .rect = {84, 22, 95, 33}},
            }};
}

class DialogsTest : public UiTest {
protected:
    DialogsTest() : owner(make_window()) {}
    Window owner;
};

TEST_F(DialogsTest, AModalDialogRunsUntilItsHandlerEndsIt)
{
    std::string label;
    std::vector<int> drawn;
    bool saved = false;
    bool owner_disabled = false;
    run_dialog(app, owner, saving_dialog(), [&](Window self, const Event& event) {
        // The modal state is recorded here, because once run_dialog returns the dialog is gone and
        // the owner must be enabled again.
        if (std::holds_alternative<Created>(event)) {
            label = self.child(10001).text();
            owner_disabled = !owner.enabled();
            return true;
        }
        if (const auto* draw = std::get_if<OwnerDraw>(&event)) {
            drawn.push_back(draw->id);
            // The click is posted, not sent, so it waits in the queue until this drawing is over.
            // Button 10017 is the last control in the spec.
            if (draw->id == 10017) // The user answers once the dialog shows.
                PostMessageW(self.child(10016).handle(), BM_CLICK, 0, 0);
            return true;
        }
        if (const auto* notice = std::get_if<ControlNotice>(&event); notice && notice->id == 10016) {
            saved = true;
            // Destroying the dialog is what lets run_dialog return.
            self.destroy();
            return true;
        }
        return false;
    });
    EXPECT_EQ(label, "Enregistrer les modifications ?");
    EXPECT_TRUE(owner_disabled);
    EXPECT_TRUE(owner.enabled());
    EXPECT_TRUE(saved);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 10017), drawn.end());
}

TEST_F(DialogsTest, TheCloseBoxAndEscapeLeftToTheDefaultEndTheDialog)
{
    // WM_CLOSE is what the close box leads to, and WM_COMMAND with IDCANCEL is what the dialog
    // manager makes of Escape. Only the first arrives as CloseRequested, hence the counts 1 and 0
    // expected below.
    for (const MSG& closing : {MSG{nullptr, WM_CLOSE, 0, 0}, MSG{nullptr, WM_COMMAND, IDCANCEL, 0}}) {
        DialogSpec spec = saving_dialog();
        spec.close_box = true;
        int close_requests = 0;
        run_dialog(app, owner, spec, [&](Window self, const Event& event) {
            if (std::holds_alternative<Created>(event))
                PostMessageW(self.handle(), closing.message, closing.wParam, closing.lParam);
            close_requests += std::holds_alternative<CloseRequested>(event);
            // Returning false leaves the ending to the default. If that did not end the dialog,
            // run_dialog would not return.
            return false;
        });
        EXPECT_EQ(close_requests, closing.message == WM_CLOSE ? 1 : 0);
    }
}

TEST_F(DialogsTest, AnErrorInADialogsHandlerIsReportedAndTheDialogGoesOn)
{
    run_dialog(app, owner, saving_dialog(), [&](Window self, const Event& event) {
        if (std::holds_alternative<Created>(event)) {
            // Posted messages are taken in order: the click on 10017 throws first, and the one on
            // 10016 can end the dialog only if the dialog outlived that error.
            PostMessageW(self.child(10017).handle(), BM_CLICK, 0, 0);
            PostMessageW(self.child(10016).handle(), BM_CLICK, 0, 0);
            return true;
        }
        if (const auto* notice = std::get_if<ControlNotice>(&event)) {
            if (notice->id == 10017)
                throw RuntimeError(1031, "Fait inconnu");
            self.destroy();
            return true;
        }
        return false;
    });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, 1031);
}

TEST_F(DialogsTest, AFocusGivenAtCreationStaysThere)
{
    // Two buttons made first, then the entry field that the handler gives the focus to.
    DialogSpec spec{.title = "Saisie", .position = {10, 10}, .size = {150, 60}};
    // Both buttons come before the entry, so a default focus on the first tab stop would fall on
    // 101 and the typed text would miss 501.
    spec.controls = {
        {.kind = ControlKind::button, .id = 101, .rect = {5, 40, 60, 55}, .text = "OK", .tab_stop = true},
        {.kind = ControlKind::button, .id = 102, .rect = {70, 40, 125, 55}, .text = "Non", .tab_stop = true},
        {.kind = ControlKind::edit, .id = 501, .rect = {5, 5, 140, 17}, .tab_stop = true, .border = true}};
    bool on_entry = false;
    std::string typed;
    unsigned timer = 0;
    // run_dialog holds this thread until the dialog ends, so a second window watches from outside,
    // its ticks delivered by the dialog's loop. The timer id is captured by reference because it
    // is known only after the window exists.
    Window watcher =
        app.create_window({.title = "Témoin", .rect = {0, 0, 10, 10}}, [&](Window self, const Event& e) {
            if (!std::holds_alternative<TimerTick>(e))
                return false;
            HWND found = FindWindowW(nullptr, L"Saisie");
            // Too early to type: the tick counts as handled and a later one looks again.
            if (!found || !IsWindowVisible(found) || !in_front(found))
                return true;
            // Stopped before typing, so that another tick cannot type the text a second time.
            self.stop_timer(timer);
            Window dialog(found);
            on_entry = GetFocus() == dialog.child(501).handle();
            // The user types straight away, into whatever has the focus.
            for (const wchar_t key : std::wstring(L"2.5"))
                SendMessageW(GetFocus(), WM_CHAR, key, 0);
            typed = dialog.child(501).text();
            PostMessageW(dialog.child(102).handle(), BM_CLICK, 0, 0);
            return true;
        });
    timer = watcher.start_timer(std::chrono::milliseconds(20));
    run_dialog(app, owner, spec, [&](Window self, const Event& event) {
        if (std::holds_alternative<Created>(event)) {
            self.child(501).focus();
            return true;
        }
        if (const auto* notice = std::get_if<ControlNotice>(&event); notice && notice->id == 102) {
            self.destroy();
            return true;
        }
        return false;
    });
    watcher.destroy();
    EXPECT_TRUE(on_entry);
    EXPECT_EQ(typed, "2.5");
}

TEST_F(DialogsTest, AModelessDialogLivesBesideTheProgramUntilDestroyed)
{
    int clicks = 0;
    DialogSpec spec = saving_dialog();
    spec.title = "Exploration";
    Window dialog = open_dialog(app, owner, spec, [&](Window, const Event& event) {
        if (const auto* notice = std::get_if<ControlNotice>(&event); notice && notice->id == 10016) {
            ++clicks;
            return true;
        }
        return false;
    });
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.text(), "Exploration");
    PostMessageW(dialog.child(10016).handle(), BM_CLICK, 0, 0);
    // Nothing else runs the events of a modeless dialog here, so the posted click is handled only
    // while this pumps.
    ASSERT_TRUE(pump_until([&] { return clicks == 1; }));
    dialog.destroy();
    EXPECT_FALSE(dialog.exists());
}

} // namespace
} // namespace kavel::ui::testing
