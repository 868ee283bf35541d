#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "explorer/agenda.h"
#include "explorer/commands.h"
#include "explorer/guards.h"
#include "explorer/pictures.h"
#include "explorer/settings.h"
#include "explorer/store/store.h"
#include "platform/os/trace.h"
#include "platform/win32/machine.h"
#include "platform/win32/ui/application.h"
#include "platform/win32/ui/cursor.h"
#include "platform/win32/ui/gdi.h"

namespace kavel::explorer::ui {

namespace wl = kavel::ui;

/// The class by which a second copy finds the running one.
inline constexpr auto classe_agenda = "KavelAgenda";

/// Where the report of an update lies, over the right page.
inline constexpr os::Rect rect_rapport{360, 22, 585, 428};

/// The explorer's windows over its state: the task window drawn as an agenda, its buttons and lists, the
/// start screen, the report of an update and the dialogs.
class Explorateur final : public Écran, public store::Observer {
public:
    Explorateur(wl::Application& app, win32::Machine& machine, std::string dossier, os::Trace& trace);
    ~Explorateur() override;

    /// Builds the agenda and opens the start screen. False if the explorer must end (the error was
    /// reported, or the user gave up). `fenêtre_créée` is told of the task window as soon as it exists,
    /// before a first exploration. A step that throws leaves the agenda as far as it got, without its start
    /// screen.
    bool démarre(const std::function<void(wl::Window)>& fenêtre_créée);
    wl::Window fenêtre() const { return agenda_; }

    // Écran
    void joue(std::string_view son) override;
    bool demande_enregistrer() override;
    void ouvre_couverture() override;
    void refait_page() override;
    void repeint(std::span<const store::Liste> listes) override;
    void repeint_tout() override;
    void termine() override;
    void signale(const std::exception& erreur) override;

    // store::Observer
    void traite_événements() override;
    void curseur_attente(bool attente) override;
    void trace(std::string_view ligne) override;
    void ouvre_rapport() override;
    void ajout_liste_scrolling(std::span<const std::string> trouvés, bool finit_par_un_programme) override;
    void termine_rapport(std::span<const std::string> disparus, std::string_view remarque) override;
    void ouvre_exploration() override;
    void ferme_exploration() override;
    std::optional<store::Portée> demande_portée(bool plusieurs_disques) override;
    bool demande_continuer(std::string_view texte) override;
    void note(std::string_view titre, std::string_view texte) override;
    void signale_inexistant(std::string_view texte) override;

private:
    bool événement_agenda(wl::Window w, const wl::Event& e);
    bool événement_liste(const store::Liste& liste, wl::Window w, const wl::Event& e);
    void crée_boutons();
    void dispose_boutons();
    void peint_agenda(wl::Painter& p);
    void peint_liste(const ListeAffichée& liste, wl::Painter& p);
    void bouton_souris(int id);
    void bouton_clavier(int id);
    void défile(int id);
    /// `clavier`: reached from the keyboard, or by a click with Shift, Ctrl or Alt held.
    void lance_kavel(bool gauche, bool clavier);
    void appui_agenda(os::Point at);
    /// Follows a drag of the agenda begun by a press on `w`: the pointer's moves over `w` move the agenda,
    /// the release or a lost capture ends it. False for an event that is none of these.
    bool suit_le_glissement(wl::Window w, const wl::Event& e);
    void fin();

    void crée_couverture();
    bool événement_couverture(wl::Window w, const wl::Event& e);
    void peint_couverture(wl::Painter& p);
    void nouvel_utilisateur();
    void ferme_rapport();
    void ouvre_commentaire(const store::Liste& liste);
    void ferme_commentaire(bool valide);
    void ouvre_saisie_url();
    void ferme_saisie_url(bool valide);
    /// The one label window: hover labels of the buttons, zoom labels of pressed list lines.
    /// A hover label sounds when it takes a new text; the zoom label of a pressed line does not.
    void montre_étiquette(os::Point coin_écran, const std::string& texte, bool survol);
    void cache_étiquette();
    /// Shows or hides a button's hover label; false when the button has no label to show.
    bool survol(wl::Window bouton, bool dedans, std::optional<std::string> texte);
    void montre_bouton_rapport();

    wl::Application& app_;
    win32::Machine& machine_;
    std::string dossier_;
    os::Trace& trace_;
    Réglages réglages_;
    std::optional<CouleursListes> couleurs_;
    std::optional<store::Machine> machine_store_;
    std::unique_ptr<store::Store> store_;
    std::unique_ptr<Agenda> modèle_;
    Ouvertures ouvertures_;
    std::unique_ptr<Commandes> commandes_;
    std::unique_ptr<Coquilles> coquilles_;

    std::array<std::optional<wl::Picture>, picture_files.size()> images_;

    wl::Window agenda_;
    std::map<int, wl::Window> boutons_;
    std::vector<std::pair<store::Liste, wl::Window>> listes_;
    wl::Window couverture_;
    wl::Window exploration_;
    wl::Window rapport_, trouvés_, disparus_, fermeture_rapport_;
    wl::Window commentaire_, champ_nom_, champ_adresse_, champ_commentaire_;
    std::optional<ÀCommenter> à_commenter_;
    wl::Window champ_nom_url_, champ_adresse_url_;
    wl::Window étiquette_;
    std::string texte_étiquette_;
    std::optional<int> y_zoom_; ///< Where the zoom label of a pressed line was opened.
    unsigned clignotement_ = 0;
    bool rouge_ = false; ///< The inside of the report's close button was last drawn red.
    std::optional<std::size_t> nombre_trouvés_;
    std::string remarque_rapport_; ///< Why part of the update could not be made.
    /// What the report's found list holds, for its sorted copy at the end.
    std::vector<std::string> lignes_trouvées_;
    std::vector<std::unique_ptr<wl::WaitCursor>> attentes_;
    unsigned veille_coquilles_ = 0;
    bool première_peinture_ = true;
    /// A drag of the window: the pointer on the screen at its last step.
    std::optional<os::Point> glisser_;
    bool relâchement_ = false; ///< A list is releasing the mouse itself, at the end of a press.
    bool fini_ = false;

    const wl::Picture* image(Picture p) const;
};

} // namespace kavel::explorer::ui
