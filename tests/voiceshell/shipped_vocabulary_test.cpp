#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "platform/facts/fact_file.h"
#include "platform/os/cp1252.h"
#include "tests/voiceshell/scenario.h"
#include "voiceshell/launch.h"
#include "voiceshell/lists.h"

// Every phrase that the shipped vocabulary lists, the ones she reads out as her commands and those of the
// general vocabulary that the list of everything and the programs-list program give, does something that the
// user can see or hear.

namespace kavel::voiceshell {
namespace {

/// A file of the shipped vocabulary as the build ships it: in Windows-1252.
std::string livré(const std::string& nom)
{
    std::ifstream in(KAVEL_SOURCE_DIR "data/kavel/" + nom, std::ios::binary);
    const std::string utf8{std::istreambuf_iterator<char>(in), {}};
    std::string texte;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto premier = static_cast<unsigned char>(utf8[i]);
        const std::size_t longueur = premier < 0x80 ? 1 : premier < 0xE0 ? 2 : premier < 0xF0 ? 3 : 4;
        char32_t c = longueur == 1 ? premier : premier & (0x3F >> (longueur - 1));
        for (std::size_t k = 1; k < longueur && i + k < utf8.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        texte += os::cp1252::from_unicode(c).value_or('?');
        i += longueur;
    }
    return texte;
}

constexpr auto alpha = static_cast<os::WindowId>(0x500), boîte = static_cast<os::WindowId>(0x610),
               annuler = static_cast<os::WindowId>(0x611);

/// A spoken vocabulary that names Alpha.
std::string alpha_parlé()
{
    return "Kavel Alpha" + std::string(largeur_expression - 11, ' ');
}

/// The shell on the shipped vocabulary and the shipped expertises, with one program of the library, asking
/// two questions.
struct Livré : Banc {
    Livré()
    {
        coquille.vocabulaire().expr_min.clear();
        fichiers.add_file("C:\\Kavel\\kavel.min", livré("kavel.min"));
        facts::consult(fichiers, "kavel.min", coquille.vocabulaire());
        coquille.prend_son_nom();
        // Only what the product ships, beside the system's own programs: no sibling program, no list reader.
        fichiers.add_file("C:\\Kavel\\programmes\\découverte.kav");
        fichiers.add_file("C:\\Kavel\\programmes\\sauvegarde.kav");
        fichiers.add_file("C:\\Windows\\system32\\Control.exe");
        fichiers.add_file("C:\\Jeux\\a.exe");
        fichiers.add_file("C:\\Kavel\\genkavel.min", alpha_parlé());
        fichiers.add_drive('A', os::DriveType::removable, false);
        coquille.mémoire().assistant.systemroot = "C:\\Windows";
        coquille.bibliothèque().exe.append({"Jeux", "Alpha", "C:\\Jeux\\a.exe", ""});
        coquille.bibliothèque().lnk_dossier.append({"Bureau",
                                                    "\x95\x95\x95"
                                                    "Notes",
                                                    "C:\\NOTES.TXT", "", "Notes"});
        scénario.questions = {{"Q ?"}, {"R ?"}};
        coquille.application_sel("kavel");
    }
    /// Alpha runs, with its window.
    void alpha_tourne()
    {
        coquille.interprète("Kavel Alpha", Origine::parole);
        bureau.infos[alpha] = {.text = "Alpha", .process = 101};
        coquille.suit_les_programmes();
    }
    /// The phrase comes as a generator gives it, without taking the bubble's deductions away first.
    bool comme_un_générateur = false;
    /// What a phrase did: programs started, phrases spoken or queued, messages to other windows, and the
    /// shell's visible state.
    std::vector<std::string> effets(std::string_view phrase)
    {
        const std::size_t démarrés = écran.démarrés.size(), reçus = bureau.reçus.size(),
                          consultations = scénario.démarrées.size(), réponses = scénario.réponses.size();
        if (comme_un_générateur) {
            coquille.traite_log_reconnu(phrase, true);
            coquille.retour_kavel();
        } else {
            coquille.interprète(phrase, Origine::parole);
        }
        std::vector<std::string> out;
        for (std::size_t i = démarrés; i < écran.démarrés.size(); ++i)
            out.push_back("démarre " + écran.démarrés[i].line());
        for (std::size_t i = reçus; i < bureau.reçus.size(); ++i) {
            const auto& r = bureau.reçus[i];
            if (r.fenêtre == bureau.synthèse && r.message.wparam == 999)
                out.push_back("dit " + r.texte_transit);
            else if (r.fenêtre != bureau.synthèse && r.fenêtre != bureau.transit &&
                     r.fenêtre != bureau.message)
                out.push_back("message à " + std::to_string(os::low_bits(r.fenêtre)));
        }
        for (const auto& p : coquille.mémoire().dialogue.ppasr)
            out.push_back("à dire " + p.nom);
        if (scénario.démarrées.size() > consultations)
            out.push_back("recommence " + scénario.démarrées.back());
        if (scénario.réponses.size() < réponses)
            out.push_back("annule");
        if (coquille.kavel_disparue)
            out.push_back("cachée");
        if (coquille.parole().tais_toi)
            out.push_back("muette");
        for (const engine::Nommé& d : coquille.mémoire().assistant.déduc)
            out.push_back("déduction " + d.nom);
        return out;
    }
};

TEST(ShippedVocabulary, EveryListedPhraseDoesWhatItSays)
{
    using ::testing::Contains;
    using ::testing::HasSubstr;
    using ::testing::Not;
    struct Attendu {
        std::function<void(Livré&)> avant;
        std::string effet;
    };
    auto rien = [](Livré&) {};
    auto répondu = [](Livré& l) { ASSERT_TRUE(l.clique("OUI")); };
    auto alpha = [](Livré& l) { l.alpha_tourne(); };
    const std::map<std::string, Attendu> attendus = {
        {"ANNULER",
         {[](Livré& l) {
              l.bureau.infos[boîte] = {.text = "Alpha", .kind = os::WindowKind::control, .process = 101};
              l.bureau.enfants[annuler] = {
                  .text = "Annuler", .kind = os::WindowKind::control, .parent = boîte};
              l.coquille.fermeture.annuler.push_back({boîte, annuler});
          },
          "message à 1553"}},
        {"Reviens en arrière", {répondu, "annule"}},
        {"Annule ma réponse", {répondu, "annule"}},
        {"Annule ma dernière réponse", {répondu, "annule"}},
        {"Répète", {rien, "dit Q ?"}},
        {"Kavel bonjour", {rien, "recommence kavel|kavel"}},
        {"Kavel ajouter ou supprimer des programmes",
         {rien, "démarre C:\\Windows\\system32\\Control.exe APPWIZ.CPL"}},
        {"Kavel panneau de configuration", {rien, "démarre C:\\Windows\\system32\\Control.exe"}},
        {"Kavel cache-toi", {rien, "cachée"}},
        {"Kavel disparais", {rien, "dit Au revoir !"}},
        {"Kavel tais-toi", {rien, "muette"}},
        {"Kavel parle",
         {[](Livré& l) { l.coquille.interprète("Kavel tais-toi", Origine::parole); }, "dit OK"}},
        {"Kavel ferme tout", {alpha, "message à 1280"}},
        {"Kavel éteins l'ordinateur", {alpha, "dit Je ferme tout avant d'éteindre l'ordinateur"}},
        {"Kavel lis le cédérom", {rien, "Il n'y a pas de CéDéRom dans le lecteur."}},
        {"Kavel lis la disquette", {rien, "Il n'y a pas de disquette dans le lecteur."}},
        // The deductions on show are kept, and shown again behind a mark that is not an answer's.
        {"Kavel tes déductions",
         {[](Livré& l) {
              l.coquille.mémoire().assistant.déduc.append({"Il pleut"});
              l.comme_un_générateur = true;
          },
          "déduction \xB7 Il pleut"}},
    };

    Livré l;
    std::vector<std::string> listées = retrouve_liste_softs("Commandes", l.fichiers, {}, {}, std::nullopt,
                                                            "Kavel ", l.coquille.vocabulaire());
    ASSERT_FALSE(listées.empty());
    const std::vector<std::string> commandes = listées;
    l.fichiers.add_file("C:\\Kavel\\genkavel.min", livré("genkavel.min"));
    const std::vector<std::string> générales = noms_à_lire(
        retrouve_liste_softs("tous", l.fichiers, {}, {}, std::nullopt, "Kavel ", l.coquille.vocabulaire()));
    ASSERT_FALSE(générales.empty());
    for (const std::string& nom : générales)
        if (std::ranges::find(listées, "Kavel " + nom) == listées.end())
            listées.push_back("Kavel " + nom);
    for (const std::string& phrase : listées) {
        const auto attendu = attendus.find(phrase);
        if (attendu == attendus.end()) {
            ADD_FAILURE() << phrase << ": listed, and nothing says what it does";
            continue;
        }
        Livré banc;
        attendu->second.avant(banc);
        const std::vector<std::string> effets = banc.effets(phrase);
        EXPECT_THAT(effets, Contains(HasSubstr(attendu->second.effet))) << phrase;
        // A listed phrase never needs a program that is not shipped.
        EXPECT_THAT(effets, Not(Contains(HasSubstr(logiciel_absent)))) << phrase;
    }
    for (const auto& [phrase, _] : attendus)
        EXPECT_THAT(commandes, Contains(phrase)) << "no longer listed";
}

// A word that the shell takes literally is spelt so in the vocabulary: the cancel button of a dialog is
// known by it, and an answer by number is not read out as a phrase.
TEST(ShippedVocabulary, TheCancelEntryMatchesAButtonAndTheNumberedAnswerIsNotListed)
{
    Livré l;
    bool annuler = false;
    for (const ExprMin& e : l.coquille.vocabulaire().expr_min) {
        annuler = annuler || (e.catégorie == "kavel" && e.commande == "ANNULER" && e.phrase == "ANNULER");
        if (e.commande == "Réponse N") {
            EXPECT_TRUE(e.clé.starts_with('@'));
        }
    }
    EXPECT_TRUE(annuler);
}

} // namespace
} // namespace kavel::voiceshell
