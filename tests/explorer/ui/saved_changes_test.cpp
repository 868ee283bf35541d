/*
 * Opens the real dialog of saved changes on a filled listing and checks its texts, the order of
 * its two lists and the button that has the focus. The dialog holds up the test until it is
 * answered, so a timer on the owner window plays the user: it copies what is shown into Seen, then
 * presses OK. The comparisons come after the dialog has closed.
 */
#include "explorer/ui/saved_changes.h"

#include "platform/win32/ui/controls.h"
#include "tests/platform/win32/ui/ui_fixture.h"

#include <windows.h>

namespace kavel::explorer::ui {
namespace {

using namespace kavel::ui;

/// What the dialog showed when it was looked at.
struct Seen {
    std::string title, found_heading, lost_heading, ok;
    std::vector<std::string> found, lost;
    bool focus_on_ok = false;
};

std::vector<std::string> lines(Window list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list_count(list); ++i)
        lines.push_back(list_line(list, i));
    return lines;
}

class SavedChangesTest : public kavel::ui::testing::UiTest {};

TEST_F(SavedChangesTest, ShowsWhatWasFoundAndWhatWasLostInAlphabeticalOrderUntilOk)
{
    // The names are spread over several kinds of facts and given out of order, so the dialog has
    // to merge the kinds before it sorts them.
    store::Listing listing;
    listing.docu_découvert.append({{"zèbre.doc"}});
    listing.exed_découvert.append({{"Agenda"}});
    listing.lnk_dossier_découvert.append({{"Musique (dossier C:\\Musique)"}});
    listing.exe_supprimé.append({{"Tableur"}});
    listing.docu_supprimé.append({{"devis"}});
    listing.nb_éléments_découverts.append({3});

    std::optional<Seen> seen;
    unsigned timer = 0;
    Window owner = make_window([&](Window self, const Event& event) {
        if (!std::holds_alternative<TimerTick>(event))
            return false;
        // The user reads the dialog, then answers "OK".
        HWND found = FindWindowW(nullptr, L"Modifications enregistrées");
        // Until the dialog exists, is visible and is in front, the tick does nothing and the next
        // one tries again. Once seen is filled, later ticks leave it alone.
        if (!found || !IsWindowVisible(found) || seen || !in_front(found))
            return true;
        Window dialog(found);
        seen = Seen{dialog.text(),
                    dialog.child(10001).text(),
                    dialog.child(10002).text(),
                    dialog.child(1).text(),
                    lines(dialog.child(10033)),
                    lines(dialog.child(10034)),
                    GetFocus() == dialog.child(1).handle()};
        self.stop_timer(timer);
        // Posted rather than sent, so this handler returns before the click is handled and the
        // dialog closes.
        PostMessageW(dialog.child(1).handle(), BM_CLICK, 0, 0);
        return true;
    });
    // Must start before the next call, which does not return until the dialog is answered.
    timer = owner.start_timer(std::chrono::milliseconds(20));
    montre_modifications_enregistrées(app, owner, listing);

    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->title, "Modifications enregistrées");
    EXPECT_EQ(seen->found_heading, "Nouveaux fichiers ou exécutables");
    EXPECT_EQ(seen->lost_heading, "Sélections introuvables");
    EXPECT_EQ(seen->ok, "&OK");
    EXPECT_TRUE(seen->focus_on_ok);
    EXPECT_EQ(seen->found,
              (std::vector<std::string>{"Agenda", "Musique (dossier C:\\Musique)", "zèbre.doc"}));
    // Case is ignored in the order: compared by character codes, "Tableur" (T is 84) would come
    // before "devis" (d is 100).
    EXPECT_EQ(seen->lost, (std::vector<std::string>{"devis", "Tableur"}));
    EXPECT_TRUE(owner.enabled());
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace kavel::explorer::ui
