/*
 * Saves sets of facts to an in-memory file system and consults them back. The helper types give
 * each table a functor, its fields and its place among the tables, which is what `save` and
 * `consult` work from. The tests compare exact bytes, the order of facts after loading, the error
 * codes, and what a failed save leaves behind.
 */
#include "platform/facts/fact_file.h"

#include "tests/support/error_code.h"
#include "tests/support/fake_files.h"

#include <gtest/gtest.h>

#include <string>

namespace kavel::facts {
namespace {

struct Nom {
    std::string nom;
    static constexpr auto functor = "nom_utilisateur";
    auto fields() { return std::tie(nom); }
};
struct Actuel {
    std::string nom;
    static constexpr auto functor = "utilisateur_actuel";
    auto fields() { return std::tie(nom); }
};
struct Utilisateurs {
    Table<Nom> noms;
    Table<Actuel> actuel;
    // The order in this tie decides the order of kinds in the file. The first test appends to
    // `actuel` before `noms`, yet the `nom_utilisateur` lines come out first.
    auto tables() { return std::tie(noms, actuel); }
};

std::vector<std::string> noms(const Utilisateurs& u)
{
    std::vector<std::string> out;
    for (const Nom& n : u.noms)
        out.push_back(n.nom);
    return out;
}

using testing::code_of;

TEST(FactFile, SavesWholeAndConsultsBackAfterWhatIsThere)
{
    testing::FakeFiles files;
    Utilisateurs u;
    u.actuel.append({"Zoé"});
    u.noms.append({"Zoé"});
    u.noms.append({"Marc"});
    save(files, "biblio.uti", u);
    EXPECT_EQ(
        files.content("C:\\Kavel\\biblio.uti"),
        "nom_utilisateur(\"Zo\xE9\")\r\nnom_utilisateur(\"Marc\")\r\nutilisateur_actuel(\"Zo\xE9\")\r\n");

    Utilisateurs back;
    back.noms.append({"Anne"});
    consult(files, "biblio.uti", back);
    // Consulting appends: Anne, already in the table, stays ahead of the facts read from the file.
    EXPECT_EQ(noms(back), (std::vector<std::string>{"Anne", "Zoé", "Marc"}));
    EXPECT_EQ(back.actuel.first()->nom, "Zoé");
}

TEST(FactFile, ErrorsOfTheFileAreSevenThousandAndTheSystemsCode)
{
    testing::FakeFiles files;
    Utilisateurs u;
    // Codes are 7000 plus the system's number: 2 for a missing file, 3 for a missing folder, 5 for
    // access denied.
    EXPECT_EQ(code_of([&] { consult(files, "absent.uti", u); }), 7002);
    EXPECT_EQ(code_of([&] { consult(files, "C:\\Nulle\\part.uti", u); }), 7003);
    EXPECT_EQ(code_of([&] { save(files, "C:\\Nulle\\part.uti", u); }), 7003);
    files.add_file("C:\\Kavel\\fermé.uti", "nom_utilisateur(\"x\")");
    files.deny("C:\\Kavel\\fermé.uti");
    EXPECT_EQ(code_of([&] { consult(files, "fermé.uti", u); }), 7005);
    // The denied file holds a good fact, so an empty table shows that the refusal came before
    // anything was added.
    EXPECT_TRUE(u.noms.empty());
}

TEST(FactFile, AFailedSaveLeavesTheFileAsItWas)
{
    testing::FakeFiles files;
    Utilisateurs u;
    u.noms.append({"Zoé"});
    save(files, "biblio.uti", u);
    u.noms.append({"Marc"});
    // Counting starts here, so the next file action fails. Memory then holds two facts while the
    // file keeps the one from the first save.
    files.fail_action(1);
    EXPECT_NE(code_of([&] { save(files, "biblio.uti", u); }), 0);
    EXPECT_EQ(files.content("biblio.uti"), "nom_utilisateur(\"Zo\xE9\")\r\n");
}

} // namespace
} // namespace kavel::facts
