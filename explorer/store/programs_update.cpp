#include <array>
#include <unordered_set>

#include "explorer/store/update_steps.h"
#include "platform/os/files.h"
#include "platform/text/case.h"

namespace kavel::store {

namespace {

using library::Exe;
using library::Exed;
using library::LnkDossier;

struct Filtre {
    enum class Sur { nom, cible } sur;
    enum class Test { contient, commence_par } test;
    std::string_view mot;
    bool passe;
};

/// Tried in order; the first that matches decides. The office icon programs always pass.
constexpr std::array<Filtre, 16> filtres = {{
    {Filtre::Sur::cible, Filtre::Test::contient, "WORDICON.EXE", true},
    {Filtre::Sur::cible, Filtre::Test::contient, "ACCICONS.EXE", true},
    {Filtre::Sur::cible, Filtre::Test::contient, "XLICONS.EXE", true},
    {Filtre::Sur::cible, Filtre::Test::contient, "OUTICON.EXE", true},
    {Filtre::Sur::cible, Filtre::Test::contient, "PPTICO.EXE", true},
    {Filtre::Sur::nom, Filtre::Test::contient, "UNINSTALL", false},
    {Filtre::Sur::cible, Filtre::Test::contient, ".WRI", false},
    {Filtre::Sur::cible, Filtre::Test::contient, ".TXT", false},
    {Filtre::Sur::cible, Filtre::Test::contient, ".HLP", false},
    {Filtre::Sur::cible, Filtre::Test::contient, ".DOC", false},
    {Filtre::Sur::cible, Filtre::Test::contient, "UNINST", false},
    {Filtre::Sur::cible, Filtre::Test::contient, "INSTALL", false},
    {Filtre::Sur::nom, Filtre::Test::commence_par, "REINSTALL", false},
    {Filtre::Sur::nom, Filtre::Test::contient, "SINSTALL", false},
    {Filtre::Sur::cible, Filtre::Test::contient, "SETUP", false},
    {Filtre::Sur::cible, Filtre::Test::contient, "RECYCLED", false},
}};

/// The names that programs bear already, unfiled or just found: a new one needs a name of its own.
class NomsPris {
public:
    explicit NomsPris(const library::BiblioCtx& faits)
    {
        for (const Exed& e : faits.exed)
            noms_.insert(e.nom);
    }

    /// The name itself, or else the first free "name (N)" from 2 on.
    std::string changer_nom(const std::string& nom)
    {
        std::string candidat = nom;
        for (int n = 2; noms_.contains(candidat); ++n)
            candidat = nom + " (" + std::to_string(n) + ")";
        noms_.insert(candidat);
        return candidat;
    }

private:
    std::unordered_set<std::string> noms_;
};

std::string clé_lnk(std::string_view dossier, std::string_view nom, std::string_view cible)
{
    std::string clé(dossier);
    clé += '\0';
    clé += nom;
    clé += '\0';
    clé += text::upper(cible);
    return clé;
}

} // namespace

void transvase_nouv(const NouveauxÉléments& nouveaux, library::BiblioCtx& faits)
{
    for (const Exed& e : nouveaux.exed)
        faits.exed.append(e);
    for (const library::Docu& d : nouveaux.docu)
        faits.docu.append(d);
    for (const library::DocuNet& n : nouveaux.docu_net)
        faits.docu_net.append(n);
    for (const LnkDossier& l : nouveaux.lnk_dossier)
        faits.lnk_dossier.append(l);
}

bool filtre_exed(std::string_view nom_capitales, std::string_view cible_capitales)
{
    for (const Filtre& f : filtres) {
        const std::string_view texte = f.sur == Filtre::Sur::nom ? nom_capitales : cible_capitales;
        const bool vu = f.test == Filtre::Test::contient ? texte.find(f.mot) != std::string_view::npos
                                                         : texte.starts_with(f.mot);
        if (vu)
            return !f.passe;
    }
    return false;
}

bool mise_à_jour_exe(const Machine& machine, library::BiblioCtx& faits,
                     const ProgrammesRencontrés& rencontrés, const std::vector<DemandeRecherche>& recherches,
                     Rapport& rapport, NouveauxÉléments& nouveaux)
{
    bool changé = false;
    NomsPris noms(faits);

    // Programs met for the first time. Targets are compared in capitals, whatever spelling the library keeps.
    std::unordered_set<std::string> connues;
    for (const Exed& e : faits.exed)
        connues.insert(text::upper(e.cible));
    for (const Exe& e : faits.exe)
        connues.insert(text::upper(e.cible));
    std::unordered_set<std::string> exclues;
    for (const library::DivExeToujoursExclu& d : faits.div_exe_toujours_exclu)
        exclues.insert(text::upper(d.cible));
    for (const Exed& p : rencontrés.raccourcis()) {
        if (filtre_exed(text::upper(p.nom), p.cible) || exclues.contains(p.cible) ||
            connues.contains(p.cible))
            continue;
        const std::string nom = noms.changer_nom(p.nom);
        nouveaux.exed.push_back({nom, p.cible, p.dossier_travail});
        rapport.programme_trouvé(nom + " (" + p.cible + ")");
    }

    // Filed programs whose shortcut is gone, reported once per target.
    std::unordered_set<std::string> signalées;
    for (auto walk = faits.exe.begin(); walk != faits.exe.end(); ++walk) {
        const Exe& e = *walk;
        if (rencontrés.trouve(e.cible))
            continue;
        if (e.dossier_travail.empty() && trouvé_par_une_recherche(e, recherches) &&
            machine.fichiers.is_file(e.cible))
            continue; // The disk search filed it: it has no shortcut to be met by.
        if (signalées.insert(text::upper(e.cible)).second)
            rapport.exe_supprimé(e.nom + " (" + e.catégorie + ")");
        faits.exe.retract(walk.id());
        changé = true;
    }

    // Unfiled programs follow their shortcut's new name, or leave without a word. Each is seen once.
    std::vector<facts::Table<Exed>::Id> ids;
    for (auto walk = faits.exed.begin(); walk != faits.exed.end(); ++walk)
        ids.push_back(walk.id());
    for (auto id : ids) {
        const Exed* e = faits.exed.find(id);
        if (!e)
            continue;
        const Exed* p = rencontrés.trouve(e->cible);
        if (!p) {
            faits.exed.retract(id);
            changé = true;
            continue;
        }
        if (rencontrés.nom_rencontré(e->cible, e->nom))
            continue;
        const Exed ancien = *e;
        faits.exed.retract_all(
            [&](const Exed& autre) { return autre.nom == ancien.nom && autre.cible == ancien.cible; });
        faits.exed.append({noms.changer_nom(p->nom), text::upper(ancien.cible), p->dossier_travail});
        changé = true;
    }
    return changé;
}

bool mise_à_jour_lnk(library::BiblioCtx& faits, const std::vector<LnkDossier>& trouvés, Rapport& rapport,
                     NouveauxÉléments& nouveaux)
{
    bool changé = false;
    std::unordered_set<std::string> trouvées;
    for (const LnkDossier& l : trouvés)
        trouvées.insert(clé_lnk(l.dossier, l.nom_trouvé, l.cible));

    // Items that the scan did not find again leave; those of the selection are reported by name and folder.
    std::unordered_set<std::string> connues;
    for (auto walk = faits.lnk_dossier.begin(); walk != faits.lnk_dossier.end(); ++walk) {
        const LnkDossier& l = *walk;
        const std::string clé = clé_lnk(l.dossier, l.nom_trouvé, l.cible);
        if (trouvées.contains(clé)) {
            connues.insert(clé);
            continue;
        }
        if (l.sélectionné())
            rapport.docu_supprimé(std::string(l.nom_sans_préfixe()) + " (dossier " + l.dossier + ")");
        else
            rapport.lnk_supprimé(l.nom_trouvé);
        faits.lnk_dossier.retract(walk.id());
        changé = true;
    }

    // A found item is new unless the library holds one of the same folder, name and target.
    for (const LnkDossier& l : trouvés) {
        if (!connues.insert(clé_lnk(l.dossier, l.nom_trouvé, l.cible)).second)
            continue;
        rapport.trouvé(l.nom);
        nouveaux.lnk_dossier.push_back(l);
    }
    return changé;
}

} // namespace kavel::store
