#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "explorer/store/machine.h"
#include "platform/facts/table.h"

namespace kavel::store {

/// One line of a report.
struct Ligne {
    std::string texte;

    auto fields() { return std::tie(texte); }
};

struct DocuSupprimé : Ligne {
    static constexpr auto functor = "docu_supprimé";
};
struct ExeSupprimé : Ligne {
    static constexpr auto functor = "exe_supprimé";
};
struct LnkSupprimé : Ligne {
    static constexpr auto functor = "lnk_supprimé";
};
struct ExedDécouvert : Ligne {
    static constexpr auto functor = "exed_découvert";
};
struct DocuDécouvert : Ligne {
    static constexpr auto functor = "docu_découvert";
};
struct LnkDossierDécouvert : Ligne {
    static constexpr auto functor = "lnk_dossier_découvert";
};

// Kinds that a report file may hold and that say nothing to the user.

struct DocExistant {
    std::string genre, adresse, adresse_capitales;

    static constexpr auto functor = "doc_existant";
    auto fields() { return std::tie(genre, adresse, adresse_capitales); }
};
struct DivBkm {
    std::string premier, second;

    static constexpr auto functor = "div_bkm";
    auto fields() { return std::tie(premier, second); }
};
struct LienOfficeCherché : Ligne {
    static constexpr auto functor = "lien_office_cherché";
};
struct DossierExploréPourChercheOffice : Ligne {
    static constexpr auto functor = "dossier_exploré_pour_cherche_office";
};
struct NbÉlémentsDécouverts {
    std::int32_t nombre = 0;

    static constexpr auto functor = "nb_éléments_découverts";
    auto fields() { return std::tie(nombre); }
};

/// What an update found and lost: the content of a user's waiting report file.
struct Listing {
    facts::Table<DocuSupprimé> docu_supprimé;
    facts::Table<ExeSupprimé> exe_supprimé;
    facts::Table<LnkSupprimé> lnk_supprimé;
    facts::Table<ExedDécouvert> exed_découvert;
    facts::Table<DocuDécouvert> docu_découvert;
    facts::Table<LnkDossierDécouvert> lnk_dossier_découvert;
    facts::Table<DocExistant> doc_existant;
    facts::Table<DivBkm> div_bkm;
    facts::Table<LienOfficeCherché> lien_office_cherché;
    facts::Table<DossierExploréPourChercheOffice> dossier_exploré_pour_cherche_office;
    facts::Table<NbÉlémentsDécouverts> nb_éléments_découverts;

    auto tables()
    {
        return std::tie(docu_supprimé, exe_supprimé, lnk_supprimé, exed_découvert, docu_découvert,
                        lnk_dossier_découvert, doc_existant, div_bkm, lien_office_cherché,
                        dossier_exploré_pour_cherche_office, nb_éléments_découverts);
    }
};

/// The modifications window of one update, from its opening to its completion. The window is completed
/// however the update ends: with what was found and lost so far, the sound and the close button.
class Rapport {
public:
    enum class Fenêtre { ouverte, aucune };
    /// Without a window, the report is only kept.
    explicit Rapport(const Machine& machine, Fenêtre fenêtre = Fenêtre::ouverte);
    Rapport(const Rapport&) = delete;
    Rapport& operator=(const Rapport&) = delete;
    ~Rapport();

    /// Shown within a few milliseconds, with the lines found meanwhile.
    void trouvé(std::string ligne);
    /// The same for a newly found program, whose list keeps its last 12 lines in view once it is long.
    void programme_trouvé(std::string ligne);
    void exe_supprimé(std::string ligne) { exe_supprimés_.push_back(std::move(ligne)); }
    void docu_supprimé(std::string ligne) { docu_supprimés_.push_back(std::move(ligne)); }
    void lnk_supprimé(std::string ligne) { lnk_supprimés_.push_back(std::move(ligne)); }
    /// Why part of the update could not be made, shown with the report.
    void remarque(std::string texte) { remarque_ = std::move(texte); }

    /// Why the library changed, one reason for each vanished item (programs, documents, shortcuts, in this
    /// order) and one for the found items; none when nothing was found or lost.
    std::vector<std::string_view> raisons_des_modifs() const;
    /// Completes the window; later calls do nothing.
    void termine();

private:
    void montre_les_trouvés();

    const Machine& machine_;
    Fenêtre fenêtre_;
    std::vector<std::string> trouvés_;
    std::size_t montrés_ = 0;
    bool finit_par_un_programme_ = false;
    std::int64_t montrés_à_ = 0;
    std::vector<std::string> exe_supprimés_, docu_supprimés_, lnk_supprimés_;
    std::string remarque_;
    bool terminé_ = false;
};

} // namespace kavel::store
