#pragma once

// The task window of the voice shell: the speech bubble, its painting, its mouse and the messages of the
// speech side. What it decides is the shell's; this only carries events to it and draws what it lays out.

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/os/trace.h"
#include "platform/win32/machine.h"
#include "platform/win32/ui/application.h"
#include "platform/win32/ui/gdi.h"
#include "platform/win32/ui/program_watch.h"
#include "voiceshell/shell.h"

namespace kavel::voiceshell::ui_bulle {

/// The class by which the speech side finds the bubble.
inline constexpr auto classe = "KavelBulle";
/// What a phrase handed over by WM_COPYDATA is tagged with.
inline constexpr std::uintptr_t marque_phrase = 0x4B56;
inline constexpr std::size_t phrase_max = 1024;

class FenêtreBulle : public Écran, public Enregistrements {
public:
    FenêtreBulle(ui::Application& app, win32::Machine& machine, std::string ligne);

    bool événement(ui::Window w, const ui::Event& e);

    // Écran
    void repeint() override;
    void titre(std::string_view texte) override;
    void note(std::string_view titre, std::string_view texte) override;
    void erreur(const RuntimeError& erreur) override { m_app.report(ui::program_error(erreur)); }
    engine::RéponsesDuDialogue dialogue_procédure(const engine::DialogueProcédure& dialogue) override;
    os::WindowId fenêtre() override { return m_fenêtre.id(); }
    std::optional<os::Started> démarre(const os::Command& commande) override;
    void fin_de_la_fermeture() override;
    unsigned minuterie(int millisecondes) override;
    void arrête_minuterie(unsigned id) override;

    // Enregistrements
    bool existe(std::string_view chemin) override { return m_machine.files->is_file(chemin); }
    void joue(std::string_view chemin) override { m_machine.sound->play_to_end(chemin); }

private:
    void création(ui::Window w);
    void peint(ui::Painter& p);
    void dessine(ui::Painter& p, const bulle::Page& page);
    void dessine_zone(const bulle::Zone& zone, os::Colour couleur);
    void découpe(int bas);
    bool message(const ui::NativeMessage& m);
    void police(bulle::Police police) const;

    ui::Application& m_app;
    win32::Machine& m_machine;
    std::string m_ligne;
    os::Trace m_trace;
    os::Trace m_essai;
    Nuba m_nuba;
    ui::ProgramWatch m_surveillance;
    Système m_système;
    std::optional<Coquille> m_coquille;
    ui::Window m_fenêtre;
    std::map<std::string, ui::Picture, std::less<>> m_images;
    std::optional<ui::FontSpec> m_police_déduc, m_police_quest;
    std::optional<int> m_bas;
    /// A drag: the pointer's last place on the screen, and whether this move is the one that moves.
    std::optional<os::Point> m_souris;
    bool m_déplace = false;
    /// Whether the window is hidden because she was told to hide.
    bool m_cachée = false;
    std::deque<std::string> m_phrases;
};

} // namespace kavel::voiceshell::ui_bulle
