/*
 * Checks when generators start an expertise by themselves, on a date or after a spoken command.
 * Generators come from `kavel.fgn` or are put straight into memory, then `attend` moves the fake
 * clock and `démarrées` shows what was started. The first entry there is the "kavel" started by
 * the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/voiceshell/scenario.h"

namespace kavel::voiceshell {
namespace {

using ::testing::ElementsAre;

/// An expertise "jeux" that generators may start; the clock says 1 January 2000, midnight.
struct Générateurs : Banc {
    Générateurs()
    {
        fichiers.add_file("C:\\Kavel\\programmes\\jeux.kav");
        fichiers.add_file("C:\\Kavel\\jeux.kav");
        fichiers.add_file("C:\\Kavel\\folvkavel.cfg");
        scénario.questions = {{"Q ?"}};
        coquille.application_sel("kavel");
        // Set only after "kavel" has started: the scenario opens just the base named here, so an
        // earlier change would make that first start fail.
        scénario.base = "jeux";
    }
};

TEST(Generators, ADateStartsItsExpertiseOncePerRunAndTheComputersStartOnlyWithoutStartpcOk)
{
    Générateurs g;
    // "autre" and "jeux" hold the same date list, and the priority line gives that list to "jeux".
    // The last generator is bound to the computer's start, which `startpc.ok` rules out.
    g.fichiers.add_file("C:\\Kavel\\kavel.fgn", "faits_générateurs(\"autre\",[dat(1,1,2000)])\n"
                                                "faits_générateurs(\"jeux\",[dat(1,1,2000)])\n"
                                                "priorité_fgn([dat(1,1,2000)],\"jeux\")\n"
                                                "faits_générateurs(\"jeux\",[kavel(\"DEMARRAGEPC\")])\n");
    g.fichiers.add_file("C:\\Kavel\\startpc.ok");
    g.coquille.lis_les_générateurs();
    // Nothing happens up to 29 s; the date is acted on at 30 s, and the next 30 s must not start
    // it again although the date still holds.
    g.attend(29'000);
    EXPECT_THAT(g.scénario.démarrées, ElementsAre("kavel|kavel"));
    g.attend(1'000);
    EXPECT_THAT(g.scénario.démarrées, ElementsAre("kavel|kavel", "jeux|jeux"));
    g.attend(30'000);
    EXPECT_EQ(g.scénario.démarrées.size(), 2u);
}

TEST(Generators, APriorityForAListThatNoGeneratorHoldsStartsNothing)
{
    Générateurs g;
    // The clock says 1 January but the only generator waits for 2 January. The two priorities name
    // lists that differ from its own, so neither the date nor the phrase may start "jeux".
    g.fichiers.add_file("C:\\Kavel\\kavel.fgn", "faits_générateurs(\"jeux\",[dat(2,1,2000)])\n"
                                                "priorité_fgn([dat(1,1,2000)],\"jeux\")\n"
                                                "priorité_fgn([kavel(\"liste des Jeux\")],\"jeux\")\n");
    g.fichiers.add_file("C:\\Kavel\\genkavel.min", "");
    g.coquille.lis_les_générateurs();
    g.coquille.interprète("Kavel liste des Jeux", Origine::parole);
    g.attend(30'000);
    EXPECT_THAT(g.scénario.démarrées, ElementsAre("kavel|kavel"));
}

TEST(Generators, ACommandBoundGeneratorStartsTwoSecondsAfterEachTimeTheCommandIsSaid)
{
    Générateurs g;
    g.coquille.générateurs().faits_générateurs.append({"jeux", {KavelTitre{"liste des Jeux"}}});
    g.coquille.générateurs().faits_générateurs.append({"jeux", {Heu{0, 0}, Datheu{}}});
    g.fichiers.add_file("C:\\Kavel\\genkavel.min", "");
    g.coquille.interprète("Kavel liste des Jeux", Origine::parole);
    // Said twice at the same moment, the command counts twice: 1 start at 1,999 ms, then 1 + 2 = 3
    // at 2,000 ms. The generator with a time adds none in that span.
    g.coquille.interprète("Kavel liste des Jeux", Origine::parole);
    g.attend(1'999);
    EXPECT_EQ(g.scénario.démarrées.size(), 1u);
    g.attend(1);
    EXPECT_EQ(g.scénario.démarrées.size(), 3u);
}

} // namespace
} // namespace kavel::voiceshell
