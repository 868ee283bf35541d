#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/facts/fact_file.h"
#include "tests/support/shipped_data.h"
#include "tests/voiceshell/scenario.h"
#include "voiceshell/launch.h"
#include "voiceshell/lists.h"

// What every phrase of the shipped vocabulary does with what Kavel ships: those that she reads out as her
// commands and those of the general vocabulary that the list of everything and the programs-list program
// give do something that the user can see or hear, and every other one does what the README says. The
// advice that the shipped bases give names only phrases that she acts on.

namespace kavel::voiceshell {
namespace {

using testing::shipped_text;

constexpr auto alpha = static_cast<os::WindowId>(0x500), boîte = static_cast<os::WindowId>(0x610),
               annuler = static_cast<os::WindowId>(0x611);

/// A spoken vocabulary that names Alpha.
std::string alpha_parlé()
{
    return "Kavel Alpha" + std::string(largeur_expression - 11, ' ');
}

/// The shell on the shipped vocabulary and the shipped expertises, with two programs and a selected
/// document and folder shortcut in the library, asking two questions.
struct Livré : Banc {
    Livré()
    {
        coquille.vocabulaire().expr_min.clear();
        fichiers.add_file("C:\\Kavel\\kavel.min", shipped_text("kavel.min"));
        facts::consult(fichiers, "kavel.min", coquille.vocabulaire());
        coquille.prend_son_nom();
        // Only what the product ships, beside the system's own programs: no sibling program, no list reader.
        fichiers.add_file("C:\\Kavel\\programmes\\découverte.kav");
        fichiers.add_file("C:\\Kavel\\programmes\\sauvegarde.kav");
        fichiers.add_file("C:\\Kavel\\genkavel.asr", shipped_text("genkavel.asr"));
        fichiers.add_file("C:\\Windows\\system32\\Control.exe");
        fichiers.add_file("C:\\Windows\\notepad.exe");
        fichiers.add_file("C:\\Jeux\\a.exe");
        fichiers.add_file("C:\\Kavel\\genkavel.min", alpha_parlé());
        fichiers.add_drive('A', os::DriveType::removable, false);
        coquille.mémoire().assistant.systemroot = "C:\\Windows";
        coquille.config_biblio().rubriques.append({{"Jeux", "Accessoires"}});
        coquille.bibliothèque().exe.append({"Jeux", "Alpha", "C:\\Jeux\\a.exe", ""});
        coquille.bibliothèque().exe.append({"Accessoires", "Bloc-notes", "C:\\Windows\\notepad.exe", ""});
        coquille.bibliothèque().docu.append({"txt", "C:\\Lettre.txt", "Lettre"});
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

/// What one phrase of kavel.min does.
struct Phrase {
    /// As kavel.min spells it.
    std::string phrase;
    /// What the user says, when it is not the phrase itself.
    std::string dite = {};
    std::function<void(Livré&)> avant = [](Livré&) {};
    /// One of the effects; empty when the phrase does nothing at all.
    std::string effet = {};
    /// A sibling program that Kavel does not ship: she looks for it and says that it is missing (the
    /// effect). Put beside her, it is started with this line.
    std::string absent = {};
    /// On her commands list.
    bool listée = false;

    std::string_view dit() const { return dite.empty() ? phrase : dite; }
};

/// Every phrase of the shipped kavel.min.
std::vector<Phrase> phrases_livrées()
{
    auto répondu = [](Livré& l) { ASSERT_TRUE(l.clique("OUI")); };
    auto alpha = [](Livré& l) { l.alpha_tourne(); };
    // Alpha asks whether to save, with a cancel button.
    auto question_d_alpha = [](Livré& l) {
        l.bureau.infos[boîte] = {.text = "Alpha", .kind = os::WindowKind::control, .process = 101};
        l.bureau.enfants[annuler] = {.text = "Annuler", .kind = os::WindowKind::control, .parent = boîte};
        l.coquille.fermeture.annuler.push_back({boîte, annuler});
    };
    const std::string absent = "dit " + std::string(logiciel_absent);
    const std::string liste = "C:\\Kavel\\liste.exe /h1 ";
    return {
        // Her name and her wake words start her own questions again.
        {.phrase = "Kavel", .effet = "recommence kavel|kavel"},
        {.phrase = "Bonjour Kavel", .effet = "recommence kavel|kavel"},
        // The cancel button of a program's question, whether she stops closing the others or goes on.
        {.phrase = "ANNULER", .avant = question_d_alpha, .effet = "message à 1553", .listée = true},
        {.phrase = "RETOUR", .avant = question_d_alpha, .effet = "message à 1553", .listée = true},
        {.phrase = "Reviens en arrière", .avant = répondu, .effet = "annule", .listée = true},
        {.phrase = "Annule ma réponse", .avant = répondu, .effet = "annule", .listée = true},
        {.phrase = "Annule ma dernière réponse", .avant = répondu, .effet = "annule", .listée = true},
        // An answer by number picks that answer: here yes, and the next question comes.
        {.phrase = "Réponse N", .dite = "Réponse 1", .effet = "dit R ?"},
        {.phrase = "Répète", .effet = "dit Q ?", .listée = true},
        {.phrase = "Kavel bonjour", .effet = "recommence kavel|kavel", .listée = true},
        {.phrase = "Kavel ma bibliothèque", .effet = absent, .absent = "C:\\Kavel\\folvkavel.exe"},
        // Only the name of the search that follows the library program: said, it does nothing.
        {.phrase = "Kavel cherche de nouveaux programmes"},
        {.phrase = "Kavel gestion vocale", .effet = absent, .absent = "C:\\Kavel\\duroravu.exe"},
        {.phrase = "Kavel mes programmes", .effet = absent, .absent = "C:\\Kavel\\videzora.exe"},
        {.phrase = "Kavel ajouter ou supprimer des programmes",
         .effet = "démarre C:\\Windows\\system32\\Control.exe APPWIZ.CPL",
         .listée = true},
        {.phrase = "Kavel panneau de configuration",
         .effet = "démarre C:\\Windows\\system32\\Control.exe",
         .listée = true},
        {.phrase = "Kavel cache-toi", .effet = "cachée", .listée = true},
        {.phrase = "Kavel disparais", .effet = "dit Au revoir !", .listée = true},
        {.phrase = "Kavel tais-toi", .effet = "muette", .listée = true},
        {.phrase = "Kavel parle",
         .avant = [](Livré& l) { l.coquille.interprète("Kavel tais-toi", Origine::parole); },
         .effet = "dit OK",
         .listée = true},
        {.phrase = "Kavel ferme tout", .avant = alpha, .effet = "message à 1280", .listée = true},
        {.phrase = "Kavel éteins l'ordinateur",
         .avant = alpha,
         .effet = "dit Je ferme tout avant d'éteindre l'ordinateur",
         .listée = true},
        {.phrase = "Kavel lis le cédérom",
         .effet = "Il n'y a pas de CéDéRom dans le lecteur.",
         .listée = true},
        {.phrase = "Kavel lis la disquette",
         .effet = "Il n'y a pas de disquette dans le lecteur.",
         .listée = true},
        // The deductions on show are kept, and shown again behind a mark that is not an answer's.
        {.phrase = "Kavel tes déductions",
         .avant =
             [](Livré& l) {
                 l.coquille.mémoire().assistant.déduc.append({"Il pleut"});
                 l.comme_un_générateur = true;
             },
         .effet = "déduction \xB7 Il pleut",
         .listée = true},
        // The lists go to the list reader; an empty one is not handed over.
        {.phrase = "Kavel toutes les listes",
         .effet = absent,
         .absent = liste + "/Ttoutes les listes /Lajouter ou supprimer des programmes;bonjour;"},
        {.phrase = "Kavel liste des expertises",
         .effet = absent,
         .absent = liste + "/Tliste des expertises /Ldécouverte;sauvegarde;"},
        // The recognizer's vocabulary, which would name her programs, is shipped empty.
        {.phrase = "Kavel liste des logiciels", .effet = "dit Cette liste est vide"},
        {.phrase = "Kavel liste des commandes",
         .effet = absent,
         .absent = liste + "/Tliste des commandes /L"},
        {.phrase = "Kavel liste des dossiers",
         .effet = absent,
         .absent = liste + "/Tliste des dossiers /LNotes;"},
        {.phrase = "Kavel liste des X",
         .dite = "Kavel liste des Jeux",
         .effet = absent,
         .absent = liste + "/Tliste des Jeux /LAlpha;"},
    };
}

TEST(ShippedVocabulary, EveryPhraseDoesWhatItSays)
{
    using ::testing::Contains;
    using ::testing::HasSubstr;
    using ::testing::IsEmpty;
    using ::testing::Not;
    const std::vector<Phrase> table = phrases_livrées();
    auto dans_la_table = [&](std::string_view phrase) {
        return std::ranges::find(table, phrase, &Phrase::phrase) != table.end();
    };

    Livré l;
    std::vector<std::string> entrées;
    for (const ExprMin& e : l.coquille.vocabulaire().expr_min) {
        EXPECT_TRUE(dans_la_table(e.phrase)) << e.phrase << ": in kavel.min, and nothing says what it does";
        entrées.push_back(e.phrase);
    }
    const std::vector<std::string> commandes = retrouve_liste_softs(
        "Commandes", l.fichiers, {}, {}, std::nullopt, "Kavel ", l.coquille.vocabulaire());
    l.fichiers.add_file("C:\\Kavel\\genkavel.min", shipped_text("genkavel.min"));
    const std::vector<std::string> générales = noms_à_lire(
        retrouve_liste_softs("tous", l.fichiers, {}, {}, std::nullopt, "Kavel ", l.coquille.vocabulaire()));
    ASSERT_FALSE(générales.empty());
    for (const std::string& nom : générales) {
        auto p = std::ranges::find(table, "Kavel " + nom, &Phrase::phrase);
        EXPECT_TRUE(p != table.end() && p->listée) << nom << ": in genkavel.min and not one of her commands";
    }

    for (const Phrase& p : table) {
        EXPECT_THAT(entrées, Contains(p.phrase)) << "no longer in kavel.min";
        EXPECT_EQ(std::ranges::find(commandes, p.phrase) != commandes.end(), p.listée)
            << p.phrase << (p.listée ? ": no longer listed" : ": listed");
        Livré banc;
        p.avant(banc);
        const std::vector<std::string> effets = banc.effets(p.dit());
        if (p.effet.empty()) {
            EXPECT_THAT(effets, IsEmpty()) << p.phrase;
            continue;
        }
        EXPECT_THAT(effets, Contains(HasSubstr(p.effet))) << p.phrase;
        if (p.absent.empty()) {
            // Only a sibling program that is not shipped gives the missing-program message.
            EXPECT_THAT(effets, Not(Contains(HasSubstr(logiciel_absent)))) << p.phrase;
            continue;
        }
        EXPECT_FALSE(p.listée) << p.phrase << ": listed, and it needs a program that is not shipped";
        Livré avec;
        avec.fichiers.add_file(p.absent.substr(0, p.absent.find(' ')));
        avec.fichiers.add_file("C:\\Kavel\\genkavel.min", shipped_text("genkavel.min"));
        p.avant(avec);
        EXPECT_THAT(avec.effets(p.dit()), Contains(HasSubstr("démarre " + p.absent))) << p.phrase;
    }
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

/// The phrases that a shipped base's text puts between « and », those that begin with her name. One that
/// the text says is followed by a name is given one of the library's.
std::vector<std::string> phrases_conseillées(std::string_view texte)
{
    auto sans_blancs = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\xA0'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\xA0'))
            s.remove_suffix(1);
        return s;
    };
    std::vector<std::string> phrases;
    for (std::size_t début = texte.find('\xAB'); début != std::string_view::npos;
         début = texte.find('\xAB', début + 1)) {
        const std::size_t fin = texte.find('\xBB', début);
        if (fin == std::string_view::npos)
            break;
        std::string phrase(sans_blancs(texte.substr(début + 1, fin - début - 1)));
        if (phrase != "Kavel" && !phrase.starts_with("Kavel "))
            continue;
        if (sans_blancs(texte.substr(fin + 1)).starts_with("suivi d"))
            phrase += phrase.ends_with(" imprimer") ? " Lettre" : " Alpha";
        phrases.push_back(std::move(phrase));
    }
    return phrases;
}

TEST(ShippedBases, EveryPhraseThatTheirTextsAdviseIsOneSheActsOn)
{
    using ::testing::Contains;
    using ::testing::HasSubstr;
    using ::testing::IsEmpty;
    using ::testing::Not;
    const std::vector<Phrase> table = phrases_livrées();
    std::size_t conseillées = 0;
    for (const std::filesystem::path& base : testing::shipped_files(".kvs")) {
        for (const std::string& phrase : phrases_conseillées(testing::shipped_file_text(base))) {
            ++conseillées;
            Livré l;
            if (auto p = std::ranges::find(table, phrase, &Phrase::phrase); p != table.end())
                p->avant(l);
            const std::vector<std::string> effets = l.effets(phrase);
            EXPECT_THAT(effets, Not(IsEmpty())) << base.filename() << ": " << phrase;
            EXPECT_THAT(effets, Not(Contains(HasSubstr(logiciel_absent))))
                << base.filename() << ": " << phrase;
        }
    }
    EXPECT_GT(conseillées, 0u);
}

} // namespace
} // namespace kavel::voiceshell
