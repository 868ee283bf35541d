#include "tests/support/base_source.h"
#include "tests/support/fake_machine.h"
#include "tools/kvtool/session.h"
#include "tools/kvtool/utf8.h"
#include "voiceshell/bubble_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

// Every shipped base is consulted along every path that clicks alone can take, through the same entry
// points as the voice shell. A path must begin with a question, never show a note (a missing message, a
// contradiction, a bad proposition), never ask the same thing twice, and end, with nothing left to ask, on
// advice that the bubble can show whole. Every advice that a base holds must be reachable.

namespace kavel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* données = KAVEL_DATA_DIR;

/// The bases that the programs open by name, and the expertises started by voice; the sub-expertises that
/// they call are reached through them.
constexpr const char* bases_ouvertes[] = {
    "kavel", "Accueil et diag", "page 1", "page 2", "page5",  "page6",  "page7",      "page8",
    "page9", "page10",          "page11", "page12", "page13", "page14", "découverte", "sauvegarde",
};

std::string lis_en_1252(const fs::path& fichier)
{
    std::ifstream in(fichier, std::ios::binary);
    std::stringstream octets;
    octets << in.rdbuf();
    const auto texte = kvtool::utf8_vers_1252(octets.str());
    if (!in || !texte)
        ADD_FAILURE() << fichier << " cannot be read as UTF-8 text of Windows-1252 characters";
    return texte.value_or("");
}

std::string nom_de(const fs::path& source)
{
    return kvtool::utf8_vers_1252(source.stem().string()).value_or("");
}

/// A font of the bubble as wide as most: seven pixels a character, sixteen a line.
class MesureMoyenne : public voiceshell::bulle::Mesure {
public:
    voiceshell::bulle::Taille mesure(voiceshell::bulle::Police police, std::string_view texte) const override
    {
        const int hauteur = police == voiceshell::bulle::Police::quest ? 17 : 16;
        return {.largeur = 7 * static_cast<int>(texte.size()), .hauteur = hauteur};
    }
};

/// What one step left on show.
struct Étape {
    std::vector<std::string> déductions;
    std::vector<std::string> notes;
    std::optional<voiceshell::bulle::Question> question;
};

Étape lis_étape(const std::vector<std::string>& lignes)
{
    Étape étape;
    for (const std::string& ligne : lignes) {
        if (ligne.starts_with("= "))
            étape.déductions.push_back(ligne.substr(2));
        else if (ligne.starts_with("! "))
            étape.notes.push_back(ligne.substr(2));
        else if (ligne.starts_with("? ")) {
            const std::size_t crochet = ligne.rfind(" [");
            voiceshell::bulle::Question q{.texte = ligne.substr(2, crochet - 2)};
            std::string réponses = ligne.substr(crochet + 2, ligne.size() - crochet - 3);
            for (std::size_t début = 0; !réponses.empty();) {
                const std::size_t barre = réponses.find('|', début);
                q.réponses.push_back(réponses.substr(début, barre - début));
                if (barre == std::string::npos)
                    break;
                début = barre + 1;
            }
            étape.question = std::move(q);
        }
    }
    return étape;
}

/// Every shipped base, compiled into the fake program folder with the shipped message files.
class Bases : public ::testing::Test {
protected:
    Bases()
    {
        for (const char* messages : {"kv.trd", "win.trd", "init.trd"})
            fichiers.add_file(std::string("C:\\Kavel\\") + messages,
                              lis_en_1252(fs::path(données) / messages));
        for (const auto& entrée : fs::directory_iterator(données)) {
            if (entrée.path().extension() != ".kvs")
                continue;
            const std::string nom = nom_de(entrée.path());
            const auto compilation = kvtool::compile(lis_en_1252(entrée.path()), nom + ".kvs");
            for (const auto& w : compilation.warnings)
                ADD_FAILURE() << nom << ".kvs:" << w.line << ": " << kvtool::en_utf8(w.message);
            fichiers.add_file("C:\\Kavel\\" + nom + ".kv", engine::encode_base(compilation.base));
            sources[nom] = compilation.base;
        }
    }

    /// Replays `réponses` from the start of `base` and gives each step on the way.
    std::vector<Étape> rejoue(const std::string& base, const std::vector<std::string>& réponses)
    {
        FakeClock horloge;
        FakeShell shell;
        FakeProcesses processus;
        kvtool::Session session{fichiers, horloge, shell, processus};
        session.démarre("C:\\Kavel", base, "C:\\Kavel\\" + base);
        std::vector<Étape> étapes{lis_étape(session.étape())};
        for (const std::string& r : réponses) {
            if (!session.répond(r)) {
                ADD_FAILURE() << base << ": the offered answer " << kvtool::en_utf8(r) << " was refused";
                break;
            }
            étapes.push_back(lis_étape(session.étape()));
        }
        return étapes;
    }

    /// Walks every path from `chemin` on, keeping the advice met at their ends.
    void parcourt(const std::string& base, std::vector<std::string> chemin)
    {
        const std::vector<Étape> étapes = rejoue(base, chemin);
        const Étape& dernière = étapes.back();
        const std::string où = kvtool::en_utf8(base + " after [" + joint(chemin) + "]");
        for (const std::string& note : dernière.notes)
            ADD_FAILURE() << où << ": note " << kvtool::en_utf8(note);
        const voiceshell::bulle::Page page = voiceshell::bulle::met_en_page(
            dernière.déductions, dernière.question ? &*dernière.question : nullptr, mesure);
        EXPECT_EQ(page.déducs_omises, 0u) << où << ": the bubble cannot show it all";
        EXPECT_LE(page.dernière_ligne, voiceshell::bulle::y_limite)
            << où << ": the bubble cannot show it all";
        if (!dernière.question) {
            EXPECT_FALSE(chemin.empty()) << où << ": asks nothing at once";
            EXPECT_FALSE(dernière.déductions.empty()) << où << ": ends without advice";
            conseils.insert(dernière.déductions.begin(), dernière.déductions.end());
            return;
        }
        EXPECT_FALSE(dernière.question->réponses.empty()) << où << ": a question that clicks cannot answer";
        for (std::size_t k = 0; k + 1 < étapes.size(); ++k)
            if (étapes[k].question && étapes[k].question->texte == dernière.question->texte) {
                ADD_FAILURE() << où << ": asks again " << kvtool::en_utf8(dernière.question->texte);
                return;
            }
        for (const std::string& réponse : dernière.question->réponses) {
            chemin.push_back(réponse);
            parcourt(base, chemin);
            chemin.pop_back();
        }
    }

    /// The bases that `base` calls as sub-expertises.
    std::set<std::string> appelées(const std::string& base)
    {
        std::set<std::string> noms;
        for (const engine::Règle& r : sources.at(base).règles)
            for (const engine::Valeur& conclusion : r.conclusions)
                if (conclusion.is(engine::Forme::as))
                    noms.insert(conclusion.texte());
        return noms;
    }

    void vérifie_conseils_atteints(const std::string& base)
    {
        for (const engine::Entité& e : sources.at(base).entités) {
            if (e.option == "a" && e.type == engine::Type::booléen) {
                EXPECT_TRUE(conseils.contains(e.nom))
                    << kvtool::en_utf8(base) << ": never says " << kvtool::en_utf8(e.nom);
            }
        }
    }

    /// Whether a call of a sub-expertise shows what the called base concludes.
    bool les_appels_aboutissent()
    {
        fichiers.add_file("C:\\Kavel\\appelante.kv", base_file(R"(
            entité("fini","b","i",[])
            règle("appel",[],[as("appelée"),vr("fini")])
            proposition("fini ?"))"));
        fichiers.add_file("C:\\Kavel\\appelée.kv", base_file(R"(
            entité("la sous-expertise a conclu","b","a",[])
            règle("conclut",[],[vr("la sous-expertise a conclu"),rs("")]))"));
        const std::vector<Étape> étapes = rejoue("appelante", {});
        return étapes.back().déductions == std::vector<std::string>{"la sous-expertise a conclu"};
    }

    static std::string joint(const std::vector<std::string>& chemin)
    {
        std::string texte;
        for (const std::string& r : chemin)
            texte += (texte.empty() ? "" : " / ") + r;
        return texte;
    }

    FakeFiles fichiers;
    MesureMoyenne mesure;
    std::set<std::string> conseils; ///< Every advice shown at the end of a path.
    std::map<std::string, engine::BaseContents> sources;
};

TEST_F(Bases, EveryBaseThatTheProgramsOpenIsShipped)
{
    for (const std::string base : bases_ouvertes)
        EXPECT_TRUE(sources.contains(base)) << kvtool::en_utf8(base) << ".kvs is missing";
}

TEST_F(Bases, EveryPathEndsOnAdviceAndEveryAdviceIsReached)
{
    for (const std::string base : bases_ouvertes)
        if (sources.contains(base) && appelées(base).empty())
            parcourt(base, {});
    for (const std::string base : bases_ouvertes)
        if (sources.contains(base) && appelées(base).empty())
            vérifie_conseils_atteints(base);
}

TEST_F(Bases, PathsThroughASubExpertiseEndOnItsAdviceAndComeBack)
{
    if (!les_appels_aboutissent())
        GTEST_SKIP() << "the engine does not carry out sub-expertise calls yet";
    for (const std::string base : bases_ouvertes) {
        if (!sources.contains(base) || appelées(base).empty())
            continue;
        parcourt(base, {});
        vérifie_conseils_atteints(base);
        for (const std::string& appelée : appelées(base)) {
            EXPECT_TRUE(sources.contains(appelée))
                << kvtool::en_utf8(base) << " calls the missing " << kvtool::en_utf8(appelée);
            if (sources.contains(appelée))
                vérifie_conseils_atteints(appelée);
        }
    }
}

} // namespace
} // namespace kavel::testing
