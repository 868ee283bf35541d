#include "voiceshell/ui/procedure_dialog.h"

#include "tests/platform/win32/ui/ui_fixture.h"

#include <windows.h>

#include <functional>
#include <ostream>

namespace kavel::engine {

// A failed comparison shows each field's answer, not its bytes.
inline void PrintTo(const RéponseDuChamp& r, std::ostream* os)
{
    *os << "{choisi ";
    if (r.choisi)
        *os << *r.choisi;
    else
        *os << "aucun";
    *os << ", texte " << ::testing::PrintToString(r.texte) << "}";
}

} // namespace kavel::engine

namespace kavel::voiceshell::ui_bulle {
namespace {

using namespace kavel::ui;

class ProcedureDialogTest : public kavel::ui::testing::UiTest {
protected:
    /// Runs the dialog titled `titre` over a window of ours, which hands it to `pas` at every tick once it
    /// is on show, until `pas` says that the user is done.
    engine::RéponsesDuDialogue ouvre(const engine::DialogueProcédure& dialogue, const wchar_t* titre,
                                     const std::function<bool(HWND)>& pas)
    {
        unsigned timer = 0;
        Window owner = make_window([&](Window self, const Event& event) {
            if (!std::holds_alternative<TimerTick>(event))
                return false;
            HWND found = FindWindowW(nullptr, titre);
            if (found && IsWindowVisible(found) && in_front(found) && pas(found))
                self.stop_timer(timer);
            return true;
        });
        timer = owner.start_timer(std::chrono::milliseconds(20));
        return dialogue_procédure(app, owner, dialogue);
    }
};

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
    const engine::RéponsesDuDialogue réponses = ouvre(dialogue, L"Procédure CALCUL", [](HWND found) {
        // The user types at once, into whatever has the focus, then confirms.
        for (const wchar_t key : std::wstring(L"2.5"))
            SendMessageW(GetFocus(), WM_CHAR, key, 0);
        PostMessageW(Window(found).child(101).handle(), BM_CLICK, 0, 0);
        return true;
    });
    ASSERT_TRUE(réponses);
    // A list left as it opened answers no line.
    EXPECT_EQ(*réponses, (std::vector<engine::RéponseDuChamp>{{.texte = "2.5"}, {.texte = ""}, {}}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ProcedureDialogTest, ALineChosenInAListWithTheKeyboardComesBackAsItsIndex)
{
    const engine::DialogueProcédure dialogue{
        .titre = "Procédure TEINTE",
        .champs = {{.libellé = "Taille", .genre = engine::GenreQuestion::réelle},
                   {.libellé = "Couleur",
                    .genre = engine::GenreQuestion::symbolique,
                    .choix = {"rouge", "vert", "bleu"}}},
        .confirmer = "Valider",
        .annuler = "Annuler"};
    // The user types a number, goes on to the list with Tab and picks "vert" by its first letter, one key a
    // tick, into whatever has the focus; then confirms.
    struct Touche {
        UINT message;
        WPARAM code;
    };
    const Touche touches[] = {{WM_CHAR, L'3'}, {WM_KEYDOWN, VK_TAB}, {WM_CHAR, L'v'}};
    std::size_t suivante = 0;
    const engine::RéponsesDuDialogue réponses = ouvre(dialogue, L"Procédure TEINTE", [&](HWND found) {
        if (suivante < std::size(touches)) {
            PostMessageW(GetFocus(), touches[suivante].message, touches[suivante].code, 0);
            ++suivante;
            return false;
        }
        PostMessageW(Window(found).child(101).handle(), BM_CLICK, 0, 0);
        return true;
    });
    ASSERT_TRUE(réponses);
    EXPECT_EQ(*réponses, (std::vector<engine::RéponseDuChamp>{{.texte = "3"}, {.choisi = 1}}));
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace kavel::voiceshell::ui_bulle
