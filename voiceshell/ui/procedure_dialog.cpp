/*
 * Shows a procedure's dialogue as a modal box and gathers what the user entered. The engine works
 * out the layout, contrôle turns each of its elements into a control, and the event callback fills
 * the lists, then reads the fields on confirmation. The elements' identifiers tie the three steps
 * together.
 */
#include "voiceshell/ui/procedure_dialog.h"

#include "engine/procedures/dialog_layout.h"
#include "platform/win32/ui/controls.h"
#include "platform/win32/ui/dialogs.h"
#include "platform/win32/ui/window.h"

namespace kavel::voiceshell::ui_bulle {

namespace {

ui::ControlSpec contrôle(const engine::ÉlémentDuDialogue& é)
{
    ui::ControlSpec spec{.id = é.identifiant, .rect = é.rectangle, .text = é.texte};
    switch (é.genre) {
    case engine::GenreÉlément::libellé:
        spec.kind = ui::ControlKind::label;
        spec.no_wrap = !é.retour_à_la_ligne;
        break;
    // Looks like an entry field, but it is read-only and left out of the tab order.
    case engine::GenreÉlément::valeur:
        spec.kind = ui::ControlKind::edit;
        spec.border = true;
        spec.read_only = true;
        break;
    case engine::GenreÉlément::séparateur: spec.kind = ui::ControlKind::separator; break;
    case engine::GenreÉlément::bouton:
        spec.kind = ui::ControlKind::button;
        spec.tab_stop = true;
        break;
    case engine::GenreÉlément::saisie:
        spec.kind = ui::ControlKind::edit;
        spec.border = true;
        spec.tab_stop = true;
        break;
    case engine::GenreÉlément::liste:
        spec.kind = ui::ControlKind::drop_down;
        spec.tab_stop = true;
        break;
    }
    return spec;
}

} // namespace

engine::RéponsesDuDialogue dialogue_procédure(ui::Application& app, ui::Window propriétaire,
                                              const engine::DialogueProcédure& dialogue)
{
    namespace id = engine::identifiants_du_dialogue;
    const engine::DispositionDuDialogue disposition = engine::disposition_du_dialogue(dialogue);
    ui::DialogSpec spec{.title = dialogue.titre,
                        .position = disposition.cadre.origin(),
                        .size = disposition.cadre.size(),
                        .close_box = true,
                        .sizing_border = true};
    for (const engine::ÉlémentDuDialogue& é : disposition.éléments)
        spec.controls.push_back(contrôle(é));
    const int champs = static_cast<int>(dialogue.champs.size());

    // Stays empty unless the user confirms, which is how the caller tells a cancel from a
    // confirmation without fields.
    engine::RéponsesDuDialogue réponses;
    ui::run_dialog(app, propriétaire, spec, [&](ui::Window w, const ui::Event& e) {
        if (std::holds_alternative<ui::Created>(e)) {
            // The choices are added once the controls exist, since a list's specification does not
            // carry them.
            for (const engine::ÉlémentDuDialogue& é : disposition.éléments)
                for (const std::string& choix : é.choix)
                    ui::drop_down_add(w.child(é.identifiant), choix);
            // Without fields there is no first one to focus.
            if (champs > 0)
                w.child(id::premier_champ).focus();
            return true;
        }
        const auto* n = std::get_if<ui::ControlNotice>(&e);
        if (!n || n->code != ui::notices::clicked || (n->id != id::confirmer && n->id != id::annuler))
            return false; // The close box and Escape end it as a cancel would.
        if (n->id == id::confirmer) {
            réponses.emplace();
            for (const engine::ÉlémentDuDialogue& é : disposition.éléments) {
                // Keeps the fields alone: with three of them, the identifiers from premier_champ
                // to premier_champ + 2. Answers are added in the order of the layout's elements
                // and carry no identifier, so that order is what links them to their fields.
                if (é.identifiant < id::premier_champ || é.identifiant >= id::premier_champ + champs)
                    continue;
                const ui::Window champ = w.child(é.identifiant);
                if (é.genre == engine::GenreÉlément::liste)
                    réponses->push_back({.choisi = ui::drop_down_selection(champ)});
                else
                    réponses->push_back({.texte = champ.text()});
            }
        }
        // Comes after the reading, because the controls go with the window.
        w.destroy();
        return true;
    });
    return réponses;
}

} // namespace kavel::voiceshell::ui_bulle
