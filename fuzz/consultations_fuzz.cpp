// Consultations of bases made from the library's by changes that keep every reference valid: each change
// rewrites a premise or a conclusion (calls, returns and proposition files among them), an entity's kind,
// option or attributes, a proposition, a saved fact or a rule's counts. The input chooses the base started,
// then the changes, and among them the answers given in turn to the questions. With KAVEL_FUZZ_SHOW set,
// the bases changed or reached and the steps go to stderr. A changed base that does not compile is the
// harness's fault, and an error that no base should cause (anything but a limit, or a changed count refused)
// the engine's, whether it ends the consultation or a step reports it: both abort, so that the fuzzer keeps
// them.
//
// Replayed, a case may also be written out: the sources of the bases it consults, the proposition file and
// the answers, as KAVEL_FUZZ_SHOW shows them. Such a case stands on its own, whatever becomes of the library
// and of the way bytes are read as changes; a base of it that no longer compiles, or an answer no longer
// taken, aborts, so that a case never goes on passing for the wrong reason.
#include "engine/base/base_file.h"
#include "engine/base/term.h"
#include "fuzz/harness.h"
#include "fuzz/library.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace kavel::fuzz {
namespace {

using engine::Terme;

constexpr std::string_view dossier = "C:\\Kavel";
/// The errors that a base may rightly end its consultation with: it reasons, calls or reads proposition files
/// too deep. Its file and its saved facts are refused only where the harness changed a rule's counts beyond
/// what a compiler writes.
constexpr int erreur_trop_profond = 6300, erreur_trop_d_appels = 6301, erreur_trop_de_lectures = 6302,
              erreur_fait_refusé = 6151, erreur_fichier_refusé = 6110;
/// The input beyond these is not read: the changes that matter are few, and so are the answers, since each
/// base asks a handful of questions.
constexpr std::size_t changes_lus = 100;
constexpr std::size_t réponses_lues = 24;

/// The bytes of the input in turn; zero once they are used up.
class Lecteur {
public:
    explicit Lecteur(std::string_view octets) : octets_(octets) {}
    unsigned octet() { return pos_ < octets_.size() ? static_cast<unsigned char>(octets_[pos_++]) : 0; }
    std::size_t parmi(std::size_t n) { return n == 0 ? 0 : octet() % n; }
    bool fini() const { return pos_ >= octets_.size(); }

private:
    std::string_view octets_;
    std::size_t pos_ = 0;
};

Terme texte(std::string t)
{
    return Terme{.genre = Terme::Genre::texte, .texte = std::move(t)};
}
Terme nombre(double x)
{
    return Terme{.genre = Terme::Genre::nombre, .nombre = x};
}
Terme nom(std::string n, std::vector<Terme> arguments = {})
{
    return Terme{.genre = Terme::Genre::nom, .texte = std::move(n), .arguments = std::move(arguments)};
}
Terme liste(std::vector<Terme> éléments)
{
    return Terme{.genre = Terme::Genre::liste, .arguments = std::move(éléments)};
}

/// The forms that compare an entity with a value, a premise or (é and di) a conclusion.
constexpr std::string_view relations[] = {"é", "di", "inf", "inf_é", "sup", "sup_é"};

/// Whether the premise or conclusion compares the entity named `n` with a value.
bool compare(const Terme& forme, const std::string& n)
{
    return forme.genre == Terme::Genre::nom && forme.arguments.size() == 2 &&
           std::ranges::find(relations, forme.texte) != std::end(relations) &&
           forme.arguments[0].genre == Terme::Genre::texte && forme.arguments[0].texte == n;
}

/// A term as a source writes it.
std::string écrit(const Terme& t)
{
    const auto suite = [](const std::vector<Terme>& termes) {
        std::string s;
        for (const Terme& a : termes)
            s += (s.empty() ? "" : ",") + écrit(a);
        return s;
    };
    switch (t.genre) {
    case Terme::Genre::texte: return engine::entre_guillemets(t.texte);
    case Terme::Genre::nombre: return engine::texte_de_nombre(t.nombre);
    case Terme::Genre::référence: return engine::texte_de_référence(t.référence);
    case Terme::Genre::liste: return "[" + suite(t.arguments) + "]";
    case Terme::Genre::nom: break;
    }
    return t.arguments.empty() ? t.texte : t.texte + "(" + suite(t.arguments) + ")";
}

std::string source(const std::vector<Terme>& termes)
{
    std::string s;
    for (const Terme& t : termes)
        s += écrit(t) + "\n";
    return s;
}

/// Bases read once: the terms of each and its file as compiled.
struct Bibliothèque {
    explicit Bibliothèque(const std::vector<SourceDeBase>& sources)
    {
        for (const SourceDeBase& b : sources) {
            noms.emplace_back(b.nom);
            termes.push_back(engine::lis_termes(b.source, std::string(b.nom) + ".kvs"));
            contenus.push_back(kvtool::compile(termes.back(), std::string(b.nom)).base);
            fichiers.push_back(engine::encode_base(contenus.back()));
        }
    }
    std::vector<std::string> noms;
    std::vector<std::vector<Terme>> termes;
    std::vector<engine::BaseContents> contenus;
    std::vector<std::string> fichiers;
};

const Bibliothèque& la_bibliothèque()
{
    static const Bibliothèque b(bibliothèque);
    return b;
}

/// Where the consultation finds the base of this name.
std::string chemin(const std::string& nom)
{
    return std::string(dossier) + "\\" + nom + ".kv";
}

/// A change of a rule's counts, made on the compiled base.
struct ChangeDeCompteurs {
    std::size_t base;
    unsigned règle, champ, valeur;
};

/// The bases of one input, each copied from the library when it is first changed.
class Essai {
public:
    explicit Essai(const Bibliothèque& b) : b_(b), copies_(b.termes.size()) {}

    std::size_t courante = 0;
    std::vector<unsigned> réponses;
    std::vector<ChangeDeCompteurs> compteurs;
    std::string propositions_lues; ///< props.txt, which `red` conclusions read.

    void change(Lecteur& l);
    /// The current base's terms, to be changed.
    std::vector<Terme>& termes()
    {
        if (!copies_[courante])
            copies_[courante] = b_.termes[courante];
        return *copies_[courante];
    }
    const std::vector<Terme>& termes(std::size_t k) const { return copies_[k] ? *copies_[k] : b_.termes[k]; }
    bool changée(std::size_t k) const { return copies_[k].has_value() || touche_compteurs(k); }
    std::string fichier(std::size_t k) const;
    /// The bases that a consultation of this one can open: itself and those it calls, in turn.
    std::vector<bool> atteintes(std::size_t départ) const;
    /// The sources of the bases changed or reached from `départ`, and the proposition file read.
    std::string montre(std::size_t départ) const;
    /// Whether the consultation may end in this error: any other is the engine's own fault.
    bool refus_permis(const RuntimeError& e) const;
    /// Whether a step may report this error: one that names a base's file must name one whose counts the
    /// case changed, since no other is to be refused.
    bool note_permise(std::string_view erreur) const;

private:
    /// Whether the message is about the file of a base whose counts the case changed.
    bool compteurs_changés(std::string_view message) const
    {
        return std::ranges::any_of(compteurs, [&](const ChangeDeCompteurs& c) {
            return message.starts_with(chemin(b_.noms[c.base]) + ":");
        });
    }
    bool touche_compteurs(std::size_t k) const
    {
        return std::ranges::any_of(compteurs, [&](const ChangeDeCompteurs& c) { return c.base == k; });
    }
    std::vector<std::size_t> rangs(std::string_view genre);
    const Terme* entité(Lecteur& l);
    Terme opérande(Lecteur& l, const Terme& entité);
    Terme prémisse(Lecteur& l);
    Terme conclusion(Lecteur& l);
    Terme proposition(Lecteur& l);
    Terme fait(Lecteur& l);
    void attribut(Lecteur& l, Terme& entité);

    const Bibliothèque& b_;
    std::vector<std::optional<std::vector<Terme>>> copies_;
    unsigned nouveaux_ = 0;
};

std::vector<std::size_t> Essai::rangs(std::string_view genre)
{
    std::vector<std::size_t> r;
    const auto& t = termes(courante);
    for (std::size_t k = 0; k < t.size(); ++k)
        if (t[k].genre == Terme::Genre::nom && t[k].texte == genre)
            r.push_back(k);
    return r;
}

const Terme* Essai::entité(Lecteur& l)
{
    const auto r = rangs("entité");
    return r.empty() ? nullptr : &termes(courante)[r[l.parmi(r.size())]];
}

/// A value of the entity's kind, or another entity.
Terme Essai::opérande(Lecteur& l, const Terme& e)
{
    const unsigned choix = l.octet();
    if (choix % 8 == 7)
        if (const Terme* autre = entité(l))
            return nom("y", {autre->arguments[0]});
    const std::string& genre = e.arguments[1].texte;
    if (genre == "b")
        return nom(choix % 2 ? "v" : "f");
    if (genre == "s") {
        std::vector<Terme> valeurs;
        for (const Terme& a : e.arguments[3].arguments)
            if (a.est("valeurs", 1))
                valeurs = a.arguments[0].arguments;
        if (valeurs.empty() || choix % 5 == 4)
            return nom("sy", {texte("autre")});
        return choix % 7 == 6 ? nom("l", {liste(valeurs)}) : nom("sy", {valeurs[l.parmi(valeurs.size())]});
    }
    constexpr double nombres[] = {0, 1, 2, 12, -3.5, 65, 150, 1e6};
    switch (choix % 6) {
    case 0: return nom("da", {texte(choix & 8 ? "5/3/2001" : "29/2/2000")});
    case 1: return nom("he", {texte(choix & 8 ? "9:30" : "23:59")});
    case 2:
        if (const Terme* autre = entité(l))
            return nom("cl", {nom(choix & 8 ? "plus" : "div",
                                  {nom("y", {autre->arguments[0]}), nom("r", {nombre(2)})})});
        [[fallthrough]];
    default: return nom("r", {nombre(nombres[l.parmi(std::size(nombres))])});
    }
}

Terme Essai::prémisse(Lecteur& l)
{
    const Terme* e = entité(l);
    if (e == nullptr)
        return nom("v");
    const Terme& n = e->arguments[0];
    constexpr std::string_view sur_entité[] = {"vr", "fo", "c", "ic", "id"};
    const std::size_t k = l.parmi(std::size(sur_entité) + std::size(relations));
    if (k < std::size(sur_entité))
        return nom(std::string(sur_entité[k]), {n});
    return nom(std::string(relations[k - std::size(sur_entité)]), {n, opérande(l, *e)});
}

Terme Essai::conclusion(Lecteur& l)
{
    const unsigned choix = l.octet();
    switch (choix % 10) {
    case 0: { // A call: of a base of the library, this very one among them, or of one that is missing.
        const std::size_t k = l.parmi(b_.noms.size() + 1);
        return nom("as", {texte(k < b_.noms.size() ? b_.noms[k] : "absente")});
    }
    case 1: { // A return, most often to whoever called.
        const std::size_t k = l.parmi(b_.noms.size() + 8);
        return nom("rs", {texte(k < b_.noms.size() ? b_.noms[k] : k == b_.noms.size() ? "ailleurs" : "")});
    }
    case 2: {
        constexpr std::string_view fichiers[] = {"props.txt", "absent.txt", "param.res"};
        return nom("red", {texte(std::string(fichiers[l.parmi(std::size(fichiers))]))});
    }
    case 3: {
        constexpr std::string_view procédures[] = {"note", "TYPEDESOFT", "ouverturefichier C:\\lettre.txt",
                                                   "PONTNUBA{x}", "externe"};
        std::vector<Terme> paramètres, résultats;
        if (const Terme* e = entité(l); e && choix & 16)
            paramètres.push_back(nom("y", {e->arguments[0]}));
        else
            paramètres.push_back(texte("x"));
        if (const Terme* e = entité(l); e && choix & 32)
            résultats.push_back(e->arguments[0]);
        return nom("proc", {texte(std::string(procédures[l.parmi(std::size(procédures))])),
                            liste(std::move(paramètres)), liste(std::move(résultats))});
    }
    default: break;
    }
    const Terme* e = entité(l);
    if (e == nullptr)
        return nom("rs", {texte("")});
    const Terme& n = e->arguments[0];
    switch (choix % 10) {
    case 4: return nom("vr", {n});
    case 5: return nom("fo", {n});
    case 6: return nom("rech", {n});
    case 7: return nom("di", {n, opérande(l, *e)});
    default: return nom("é", {n, opérande(l, *e)});
    }
}

/// A proposition as an author or a proposition file writes it, numbers the reader must refuse among them.
Terme Essai::proposition(Lecteur& l)
{
    const Terme* e = entité(l);
    const std::string n = e ? e->arguments[0].texte : "x";
    constexpr std::string_view valeurs[] = {"3",    " 3.5 ", "nan",       "inf",
                                            "0x10", "1e999", "\"rouge\"", "5/3/2001"};
    switch (l.parmi(5)) {
    case 0: return texte(n + " ?");
    case 1: return texte(n);
    case 2: return texte("NON " + n);
    case 3: return texte(n + " <> " + std::string(valeurs[l.parmi(std::size(valeurs))]));
    default: return texte(n + " = " + std::string(valeurs[l.parmi(std::size(valeurs))]));
    }
}

Terme Essai::fait(Lecteur& l)
{
    const Terme* e = entité(l);
    if (e == nullptr)
        return nom("fait", {nom("numérique_double")});
    const Terme& n = e->arguments[0];
    switch (l.parmi(8)) {
    case 0: return nom("fait", {nom("chaînage_arrière_entité", {n})});
    case 1: return nom("fait", {nom("tf", {nombre(1 + l.parmi(3)), n})});
    case 2: return nom("fait", {nom("date_origine", {nombre(l.octet() & 1 ? 2000 : 1900)})});
    case 3: return nom("fait", {nom("numérique_double")});
    case 4: return nom("fait", {nom("transmission_intégrale")});
    case 5: return nom("fait", {nom("indétermination_globalement_interdite")});
    case 6: return nom("fait", {nom("réponse_indéterminée_attendue")});
    default: return nom("fait", {nom("redirection_contradictoire_non_expliquée")});
    }
}

void Essai::attribut(Lecteur& l, Terme& e)
{
    std::vector<Terme>& attributs = e.arguments[3].arguments;
    const std::string n = e.arguments[0].texte;
    switch (l.parmi(7)) {
    case 0:
        if (!attributs.empty())
            attributs.erase(attributs.begin() + static_cast<std::ptrdiff_t>(l.parmi(attributs.size())));
        return;
    case 1: attributs.push_back(nom("contrainte", {nom("d", {nom("ind")})})); return;
    case 2: attributs.push_back(nom("question", {texte(n + " ?")})); return;
    case 3: attributs.push_back(nom("négation", {texte("pas " + n)})); return;
    case 4: attributs.push_back(nom("commentaire", {texte("à propos de " + n)})); return;
    case 5:
        attributs.push_back(
            nom("contrainte", {nom(l.octet() & 1 ? "inf" : "sup_é", {nom("r", {nombre(10)})})}));
        return;
    default:
        attributs.push_back(nom("commentaire_valeur", {nom("vide"), liste({texte("vaut "), nom("valeur")})}));
        return;
    }
}

void Essai::change(Lecteur& l)
{
    const unsigned genre = l.octet() % 16;
    switch (genre) { // Those that leave the terms as they are.
    case 0: courante = l.parmi(b_.noms.size()); return;
    case 13: réponses.push_back(l.octet()); return;
    case 14: {
        const unsigned règle = l.octet(), champ = l.octet(), valeur = l.octet();
        compteurs.push_back({courante, règle, champ, valeur});
        return;
    }
    case 15: propositions_lues += proposition(l).texte + "\r\n"; return;
    default: break;
    }
    std::vector<Terme>& t = termes();
    const auto une_règle = [&]() -> Terme* {
        const auto r = rangs("règle");
        return r.empty() ? nullptr : &t[r[l.parmi(r.size())]];
    };
    const auto place = [&](std::vector<Terme>& v, Terme nouveau, bool remplace) {
        const std::size_t k = l.parmi(v.size() + 1);
        if (remplace && k < v.size())
            v[k] = std::move(nouveau);
        else
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(k), std::move(nouveau));
    };
    const auto retire = [&](std::vector<Terme>& v, const auto& choisie) {
        std::vector<std::size_t> r;
        for (std::size_t k = 0; k < v.size(); ++k)
            if (choisie(v[k]))
                r.push_back(k);
        if (!r.empty())
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(r[l.parmi(r.size())]));
    };
    switch (genre) {
    case 1:
        if (Terme* r = une_règle()) {
            Terme p = prémisse(l);
            place(r->arguments[1].arguments, std::move(p), l.octet() & 1);
        }
        return;
    case 2:
        if (Terme* r = une_règle()) {
            Terme c = conclusion(l);
            place(r->arguments[2].arguments, std::move(c), l.octet() & 1);
        }
        return;
    case 3:
        if (Terme* r = une_règle())
            retire(r->arguments[1 + (l.octet() & 1)].arguments, [](const Terme&) { return true; });
        return;
    case 4: { // A rule that fires at the start.
        Terme c = conclusion(l);
        Terme r = nom("règle", {texte("N" + std::to_string(++nouveaux_)), liste({}), liste({std::move(c)})});
        const auto r_ = rangs("règle");
        t.insert(r_.empty() ? t.end() : t.begin() + static_cast<std::ptrdiff_t>(r_[l.parmi(r_.size())]),
                 std::move(r));
        return;
    }
    case 5:
        if (Terme* r = une_règle()) {
            Terme copie = *r;
            copie.arguments[0].texte += " " + std::to_string(++nouveaux_);
            t.push_back(std::move(copie));
        }
        return;
    case 6: retire(t, [](const Terme& x) { return x.texte == "règle"; }); return;
    case 7: {
        const auto r = rangs("entité");
        constexpr std::string_view options[] = {"d", "m", "a", "i", "v", "Sd", "Sa", "x", ""};
        if (!r.empty())
            t[r[l.parmi(r.size())]].arguments[2].texte = options[l.parmi(std::size(options))];
        return;
    }
    case 8: { // Another kind: the symbols, and every value compared with the entity, go with it.
        const auto r = rangs("entité");
        if (r.empty())
            return;
        Terme& e = t[r[l.parmi(r.size())]];
        constexpr std::string_view genres[] = {"b", "s", "r"};
        e.arguments[1].texte = genres[l.parmi(std::size(genres))];
        auto& attributs = e.arguments[3].arguments;
        std::erase_if(attributs, [](const Terme& a) { return a.est("valeurs", 1); });
        if (e.arguments[1].texte == "s")
            attributs.push_back(nom("valeurs", {liste({texte("rouge"), texte("vert")})}));
        for (const std::size_t k : rangs("règle"))
            for (const std::size_t côté : {1, 2})
                for (Terme& forme : t[k].arguments[côté].arguments)
                    if (compare(forme, e.arguments[0].texte))
                        forme.arguments[1] = opérande(l, e);
        return;
    }
    case 9: {
        const auto r = rangs("entité");
        if (!r.empty())
            attribut(l, t[r[l.parmi(r.size())]]);
        return;
    }
    case 10:
        if (l.octet() & 1)
            retire(t, [](const Terme& x) { return x.texte == "proposition"; });
        else
            t.push_back(nom("proposition", {proposition(l)}));
        return;
    case 11:
        if (l.octet() & 1)
            retire(t, [](const Terme& x) { return x.texte == "fait"; });
        else
            t.push_back(fait(l));
        return;
    case 12: {
        constexpr std::string_view genres[] = {"b", "s", "r"};
        const std::string genre(genres[l.parmi(std::size(genres))]);
        const std::string n = "E" + std::to_string(++nouveaux_);
        std::vector<Terme> attributs{nom("question", {texte(n + " ?")})};
        if (genre == "s")
            attributs.push_back(nom("valeurs", {liste({texte("rouge"), texte("vert")})}));
        t.insert(t.begin(), nom("entité", {texte(n), texte(genre), texte(l.octet() & 1 ? "d" : "a"),
                                           liste(std::move(attributs))}));
        return;
    }
    default: return;
    }
}

/// The base's file: compiled from its terms, with the counts changed; the library's when nothing changed.
std::string Essai::fichier(std::size_t k) const
{
    if (!changée(k))
        return b_.fichiers[k];
    engine::BaseContents base = copies_[k] ? kvtool::compile(*copies_[k], b_.noms[k]).base : b_.contenus[k];
    for (const ChangeDeCompteurs& c : compteurs) {
        if (c.base != k || base.règles.empty())
            continue;
        engine::Règle& r = base.règles[c.règle % base.règles.size()];
        // Within what the file allows, a count one beyond it, and the extremes of the saved form.
        const std::int32_t v = c.valeur < 250 ? static_cast<std::int32_t>(c.valeur % (2 * r.total + 2)) - 1
                               : c.valeur & 1 ? INT32_MAX
                                              : INT32_MIN;
        switch (c.champ % 5) {
        case 0: r.compteurs.inconnues = v; break;
        case 1: r.compteurs.inconnues_dm = v; break;
        case 2: r.compteurs.catégorie = v; break;
        case 3: r.compteurs.état = static_cast<engine::État>(c.valeur % 3); break;
        default: // The saved number of exempt premises.
            for (std::string& f : base.faits)
                if (f.starts_with("ndi(")) {
                    f = f.substr(0, f.find(',') + 1) + std::to_string(v) + ")";
                    break;
                }
        }
    }
    return engine::encode_base(base);
}

std::vector<bool> Essai::atteintes(std::size_t départ) const
{
    std::vector<bool> atteinte(b_.noms.size());
    std::vector<std::size_t> à_voir{départ};
    atteinte[départ] = true;
    const auto appelle = [&](const auto& soi, const Terme& t) -> void {
        if (t.est("as", 1))
            for (std::size_t k = 0; k < b_.noms.size(); ++k)
                if (!atteinte[k] && b_.noms[k] == t.arguments[0].texte) {
                    atteinte[k] = true;
                    à_voir.push_back(k);
                }
        for (const Terme& a : t.arguments)
            soi(soi, a);
    };
    while (!à_voir.empty()) {
        const std::size_t k = à_voir.back();
        à_voir.pop_back();
        for (const Terme& t : termes(k))
            if (t.est("règle", 3))
                appelle(appelle, t.arguments[2]);
    }
    return atteinte;
}

bool Essai::refus_permis(const RuntimeError& e) const
{
    switch (e.code()) {
    case erreur_trop_profond:
    case erreur_trop_d_appels:
    case erreur_trop_de_lectures: return true;
    case erreur_fait_refusé:
    case erreur_fichier_refusé: return compteurs_changés(e.message());
    default: return false;
    }
}

bool Essai::note_permise(std::string_view erreur) const
{
    const std::string base = std::string(dossier) + "\\";
    return !erreur.starts_with(base) || erreur.find(".kv:") == std::string_view::npos ||
           compteurs_changés(erreur);
}

std::string Essai::montre(std::size_t départ) const
{
    const std::vector<bool> atteinte = atteintes(départ);
    std::string s;
    for (std::size_t k = 0; k < b_.noms.size(); ++k)
        if (changée(k) || atteinte[k])
            s += "%% " + b_.noms[k] + ".kvs\n" + source(termes(k));
    if (!propositions_lues.empty())
        s += "%% props.txt\n" + propositions_lues;
    return s;
}

/// The answers offered by the last line of a step, "? question [a|b|c]".
std::vector<std::string> offertes(const std::vector<std::string>& étape)
{
    std::vector<std::string> r;
    if (étape.empty() || !étape.back().starts_with("? "))
        return r;
    const std::string& ligne = étape.back();
    const std::size_t début = ligne.rfind('[');
    if (début == std::string::npos || ligne.size() < début + 2)
        return r;
    std::string courante;
    for (char c : std::string_view(ligne).substr(début + 1, ligne.size() - début - 2)) {
        if (c == '|') {
            r.push_back(std::move(courante));
            courante.clear();
        } else {
            courante += c;
        }
    }
    if (!courante.empty())
        r.push_back(std::move(courante));
    return r;
}

/// The answer that a byte of the input chooses at this step: one of those offered, going back, or a number.
std::string réponse_choisie(const std::vector<std::string>& étape, unsigned choix)
{
    constexpr std::string_view nombres[] = {"1", "12", "-3.5", "0", "150"};
    const std::vector<std::string> réponses = offertes(étape);
    const std::size_t i = choix % (réponses.size() + 2);
    if (i < réponses.size())
        return réponses[i];
    if (i == réponses.size())
        return "<";
    return std::string(nombres[choix / 8 % std::size(nombres)]);
}

/// Starts the base, then gives the answers in turn, "<" going back: those that the bytes of the input
/// choose or, in a written case, those written, each of which must be taken.
void consulte(Poste& poste, const Bibliothèque& b, std::size_t départ, const Essai& essai,
              const std::vector<std::string>* écrites, bool montre)
{
    kvtool::Session& session = poste.session;
    session.démarre(std::string(dossier), b.noms[départ], std::string(dossier) + "\\" + b.noms[départ]);

    std::vector<std::string> étape = session.étape();
    const auto affiche = [&](std::string_view entrée) {
        if (montre) {
            std::cerr << entrée;
            for (const std::string& ligne : étape)
                std::cerr << ligne << "\n";
        }
        for (const std::string& ligne : étape)
            if (ligne.starts_with("error: ") && !essai.note_permise(std::string_view(ligne).substr(7))) {
                std::cerr << "%% reported: " << ligne << "\n";
                std::abort();
            }
    };
    affiche("");
    const std::size_t nombre = écrites ? écrites->size() : std::min(essai.réponses.size(), réponses_lues);
    for (std::size_t k = 0; k < nombre; ++k) {
        const std::string entrée = écrites ? (*écrites)[k] : réponse_choisie(étape, essai.réponses[k]);
        if (!(entrée == "<" ? session.revient() : session.répond(entrée))) {
            if (!écrites)
                continue;
            std::cerr << "%% the written answer \"" << entrée << "\" is not taken\n";
            std::abort();
        }
        étape = session.étape();
        affiche("> " + entrée + "\n");
    }
}

/// Consults the base `départ` with the bases it reaches, as the case made or wrote them.
void juge(const Bibliothèque& b, std::size_t départ, const Essai& essai,
          const std::vector<std::string>* écrites, bool montre)
{
    if (montre)
        std::cerr << essai.montre(départ) << "%% start " << b.noms[départ] << "\n";

    Poste poste;
    poste.files.add_file(std::string(dossier) + "\\kv.trd", std::string(messages_kv));
    poste.files.add_file(std::string(dossier) + "\\win.trd", std::string(messages_win));
    poste.files.add_file(std::string(dossier) + "\\init.trd", std::string(messages_init));
    poste.files.add_file(std::string(dossier) + "\\props.txt", essai.propositions_lues);
    const std::vector<bool> atteintes = essai.atteintes(départ);
    try {
        for (std::size_t k = 0; k < b.noms.size(); ++k)
            if (atteintes[k])
                poste.files.add_file(chemin(b.noms[k]), essai.fichier(k));
    } catch (const RuntimeError& e) {
        // The changes keep every base a source that compiles.
        std::cerr << "%% a changed base does not compile: " << e.what() << "\n";
        std::abort();
    }
    try {
        consulte(poste, b, départ, essai, écrites, montre);
    } catch (const RuntimeError& e) {
        if (!essai.refus_permis(e)) {
            std::cerr << "%% error " << e.code() << " raised at " << e.file() << ":" << e.line() << ": "
                      << e.what() << "\n";
            std::abort();
        }
        if (montre)
            std::cerr << "%% refused: " << e.what() << "\n";
        throw;
    }
}

/// A case written out: "%% NAME.kvs" and the base's source, "%% props.txt" and the proposition file,
/// then "%% start NAME" and the steps, of which only the answers ("> ANSWER") are read.
struct CasÉcrit {
    std::vector<std::string> noms, sources;
    std::string propositions, départ;
    std::vector<std::string> réponses;
};

CasÉcrit lis_cas(std::string_view input)
{
    CasÉcrit cas;
    enum class Partie { autre, base, propositions, étapes } partie = Partie::autre;
    for (const std::string& ligne : lines(input)) {
        if (ligne.starts_with("%% ")) {
            const std::string titre = ligne.substr(3);
            partie = Partie::autre; // "%% refused: ..." and the like
            if (titre == "props.txt") {
                partie = Partie::propositions;
            } else if (titre.starts_with("start ")) {
                cas.départ = titre.substr(6);
                partie = Partie::étapes;
            } else if (titre.ends_with(".kvs")) {
                cas.noms.push_back(titre.substr(0, titre.size() - 4));
                cas.sources.emplace_back();
                partie = Partie::base;
            }
            continue;
        }
        switch (partie) {
        case Partie::base: cas.sources.back() += ligne + "\n"; break;
        case Partie::propositions: cas.propositions += ligne + "\r\n"; break;
        case Partie::étapes:
            if (ligne.starts_with("> "))
                cas.réponses.push_back(ligne.substr(2));
            break;
        case Partie::autre: break;
        }
    }
    return cas;
}

void rejoue_cas(std::string_view input, bool montre)
{
    const CasÉcrit cas = lis_cas(input);
    std::vector<SourceDeBase> sources;
    for (std::size_t k = 0; k < cas.noms.size(); ++k)
        sources.push_back({cas.noms[k], cas.sources[k]});
    std::optional<Bibliothèque> b;
    try {
        b.emplace(sources);
    } catch (const RuntimeError& e) {
        std::cerr << "%% a written base does not compile: " << e.what() << "\n";
        std::abort();
    }
    const auto départ = std::ranges::find(b->noms, cas.départ);
    if (départ == b->noms.end()) {
        std::cerr << "%% the case starts \"" << cas.départ << "\", which it does not write\n";
        std::abort();
    }
    Essai essai(*b);
    essai.propositions_lues = cas.propositions;
    juge(*b, static_cast<std::size_t>(départ - b->noms.begin()), essai, &cas.réponses, montre);
}

} // namespace

void run(std::string_view input)
{
    const bool montre = std::getenv("KAVEL_FUZZ_SHOW") != nullptr;
    if (rejoue && input.starts_with("%% ")) {
        rejoue_cas(input, montre);
        return;
    }
    const Bibliothèque& b = la_bibliothèque();
    Lecteur l(input);
    Essai essai(b);
    const std::size_t départ = l.parmi(b.noms.size());
    essai.courante = départ;
    for (std::size_t k = 0; k < changes_lus && !l.fini(); ++k)
        essai.change(l);
    juge(b, départ, essai, nullptr, montre);
}

} // namespace kavel::fuzz
