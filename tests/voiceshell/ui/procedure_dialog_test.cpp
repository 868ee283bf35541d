#include "voiceshell/ui/procedure_dialog.h"

#include "tests/platform/win32/ui/ui_fixture.h"

#include <windows.h>

namespace kavel::voiceshell::ui_bulle {
namespace {

using namespace kavel::ui;

class ProcedureDialogTest : public kavel::ui::testing::UiTest {};

TEST_F(ProcedureDialogTest, WhatTheUserTypesAsSoonAsItOpensGoesToTheFirstInput)
{
    const engine::DialogueProcédure dialogue{
        .titre = "Procédure CALCUL",
        .informations = {{.libellé = "Couleur", .valeur = "rouge"}},
        .champs = {{.libellé = "Taille", .genre = engine::GenreQuestion::réelle},
                   {.libellé = "Poids", .genre = engine::GenreQuestion::réelle},
                   {.libellé = "Prêt", .genre = engine::GenreQuestion::booléenne, .choix = {"OUI", "NON"}}},
        .confirmer = "Valider",
        .annuler = "Annuler"};
    unsigned timer = 0;
    Window owner = make_window([&](Window self, const Event& event) {
        if (!std::holds_alternative<TimerTick>(event))
            return false;
        HWND found = FindWindowW(nullptr, L"Procédure CALCUL");
        if (!found || !IsWindowVisible(found))
            return true;
        self.stop_timer(timer);
        // The user types at once, into whatever has the focus, then confirms.
        for (const wchar_t key : std::wstring(L"2.5"))
            SendMessageW(GetFocus(), WM_CHAR, key, 0);
        PostMessageW(Window(found).child(101).handle(), BM_CLICK, 0, 0);
        return true;
    });
    timer = owner.start_timer(std::chrono::milliseconds(20));
    const engine::RéponsesDuDialogue réponses = dialogue_procédure(app, owner, dialogue);
    ASSERT_TRUE(réponses);
    // A list left as it opened answers no line.
    EXPECT_EQ(*réponses, (std::vector<engine::RéponseDuChamp>{{.texte = "2.5"}, {.texte = ""}, {}}));
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace kavel::voiceshell::ui_bulle
