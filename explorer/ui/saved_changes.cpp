/*
 * Fills two lists of a modal dialog from the tables of a report, one for what was found and one
 * for what was lost. The tables are first joined into plain lines, which the lists receive in
 * sorted order once the dialog's controls exist.
 */
#include "explorer/ui/saved_changes.h"

#include "platform/win32/ui/dialogs.h"

namespace kavel::explorer::ui {
namespace {

namespace wl = kavel::ui;

constexpr int id_trouvés = 10033, id_disparus = 10034, id_ok = 1;

// Joins the `texte` of the rows of several tables, whose row types may differ. The fold goes
// through the tables in argument order, so tables of 2, 0 and 3 rows give five lines, the first
// table's two in front.
template<typename... Tables>
std::vector<std::string> lignes(const Tables&... tables)
{
    std::vector<std::string> lignes;
    (
        [&] {
            for (const auto& l : tables)
                lignes.push_back(l.texte);
        }(),
        ...);
    return lignes;
}

// Both lists differ only in id and place.
wl::ControlSpec liste(int id, os::Rect rect)
{
    return {.kind = wl::ControlKind::list,
            .id = id,
            .rect = rect,
            .group = true,
            .tab_stop = true,
            .border = true,
            .vertical_scroll = true};
}

} // namespace

void montre_modifications_enregistrées(wl::Application& app, wl::Window parent, const store::Listing& listing)
{
    wl::DialogSpec spec{
        .title = "Modifications enregistrées", .position = {60, 40}, .size = {200, 178}, .close_box = true};
    // OK first: the dialog opens with the focus on it, and Entrée closes it.
    spec.controls = {{.kind = wl::ControlKind::button,
                      .id = id_ok,
                      .rect = {75, 158, 125, 172},
                      .text = "&OK",
                      .group = true,
                      .tab_stop = true},
                     {.kind = wl::ControlKind::label,
                      .id = 10001,
                      .rect = {6, 6, 194, 16},
                      .text = "Nouveaux fichiers ou exécutables"},
                     liste(id_trouvés, {6, 16, 194, 86}),
                     {.kind = wl::ControlKind::label,
                      .id = 10002,
                      .rect = {6, 92, 194, 102},
                      .text = "Sélections introuvables"},
                     liste(id_disparus, {6, 102, 194, 152})};
    wl::run_dialog(app, parent, spec, [&](wl::Window d, const wl::Event& e) {
        // The lists can be filled only from here on: before this event the dialog has no children
        // to look up.
        if (std::holds_alternative<wl::Created>(e)) {
            wl::list_add_sorted(d.child(id_trouvés), lignes(listing.docu_découvert, listing.exed_découvert,
                                                            listing.lnk_dossier_découvert));
            wl::list_add_sorted(d.child(id_disparus),
                                lignes(listing.docu_supprimé, listing.exe_supprimé, listing.lnk_supprimé));
            return false;
        }
        // 1 is also the id Windows gives to the Enter key in a dialog.
        if (const auto* n = std::get_if<wl::ControlNotice>(&e); n && n->id == id_ok) {
            d.destroy();
            return true;
        }
        return false; // Escape and the close box end it too
    });
}

} // namespace kavel::explorer::ui
