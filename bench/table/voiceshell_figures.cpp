// The voice shell's figures on a library of 100,000 items: its software list and spoken vocabulary, and
// finding the program that a spoken name names.
#include "bench/table/figure.h"
#include "tests/voiceshell/scenario.h"
#include "voiceshell/lists.h"

#include <memory>

namespace kavel::bench {
namespace {

using voiceshell::largeur_expression;

/// Half programs, half documents, in no order of their names; the program named "pN" is the Nth appended.
void remplit(library::BiblioCtx& bibliothèque, std::size_t n)
{
    for (std::size_t i = 0; i < n / 2; ++i) {
        // 7919 is prime, so the numbers are all different unless n is a multiple of it. With n =
        // 100,000 they run 0, 7919, 15838 and so on, and i = 13 gives 2947. The program and the
        // document of one turn share their number.
        const std::string k = std::to_string(i * 7919 % n);
        bibliothèque.exe.append({"Jeux", "Programme " + k + " [p" + k + "]", "C:\\P\\" + k + ".exe", ""});
        bibliothèque.docu.append({"txt", "C:\\D\\" + k + ".txt", "Document " + k});
    }
}

/// A first line of a vocabulary file: 200 expressions of the assistant's own.
std::string vocabulaire_de_base()
{
    std::string ligne;
    for (int i = 0; i < 200; ++i) {
        const std::string e = "Kavel commande " + std::to_string(i);
        // Each expression is padded with spaces to the same width, so the line can be cut at fixed
        // places. The count of spaces is unsigned, so an expression must never be longer than
        // largeur_expression; the longest here, "Kavel commande 199", has 18 characters.
        ligne += e + std::string(largeur_expression - e.size(), ' ');
    }
    return ligne;
}

} // namespace

std::vector<Figure> figures_de_la_coquille()
{
    std::vector<Figure> f;
    f.push_back({.nom = "the software list and the spoken vocabulary of a library",
                 .taille = 100'000,
                 .prépare = [](std::size_t n) -> Préparée {
                     // A std::function needs a target that can be copied. With a shared pointer,
                     // copies of the measurement share one filled bench instead of filling or
                     // copying another.
                     auto b = std::make_shared<voiceshell::Banc>();
                     remplit(b->coquille.bibliothèque(), n);
                     const std::string ligne = vocabulaire_de_base();
                     // Both files hold the same line, which is also handed directly to the second
                     // call below.
                     b->fichiers.add_file("C:\\Kavel\\genkavel.min", ligne);
                     b->fichiers.add_file("C:\\Kavel\\genkavel.asr", ligne);
                     library::ConfigBiblio config;
                     config.groupe.append({"Textes", {{"Lettres", {".txt"}}}});
                     return [b, config, ligne, n] {
                         Mesure m;
                         // Declared outside the timed step so that the sizes from the last run can
                         // be checked after it.
                         std::size_t softs = 0, expressions = 0;
                         m.secondes = meilleur_temps(
                             3, [] {},
                             [&] {
                                 // The two lists are built one after the other in the same step,
                                 // so the budget of half a second covers both together.
                                 softs =
                                     voiceshell::liste_softs(b->fichiers, config, b->coquille.bibliothèque(),
                                                             "Paul", "Kavel ", b->coquille.vocabulaire())
                                         .size();
                                 expressions =
                                     voiceshell::retrouve_liste_softs_videzora(
                                         ligne, b->coquille.bibliothèque(), b->coquille.vocabulaire())
                                         .expressions.size();
                             });
                         // Lower bounds, not exact counts: with n = 100,000 each list must have at
                         // least 50,000 entries, as many as there are programs.
                         m.réussi = softs >= n / 2 && expressions >= n / 2;
                         return m;
                     };
                 },
                 .secondes_max = 0.5});
    f.push_back({.nom = "finding the program that a spoken name names, the last of the library",
                 .taille = 100'000,
                 .prépare = [](std::size_t n) -> Préparée {
                     auto b = std::make_shared<voiceshell::Banc>();
                     remplit(b->coquille.bibliothèque(), n);
                     // The number of the last program that remplit appends, worked out with the
                     // same formula. With n = 100,000, i is 49,999 and the number 42081, so the
                     // phrase ends in "p42081". A change to the formula in remplit must be made
                     // here too.
                     const std::string dernier = std::to_string((n / 2 - 1) * 7919 % n);
                     return [b, phrase = b->coquille.parole().kavel_esp + "p" + dernier] {
                         Mesure m;
                         m.secondes = meilleur_temps(
                             5, [] {},
                             [&] {
                                 // réussi starts true and is combined with each run, so a single
                                 // run where the phrase is not taken fails the figure.
                                 m.réussi &=
                                     b->coquille.traite_log_reconnu(phrase, true) == voiceshell::Issue::prise;
                             });
                         return m;
                     };
                 },
                 .secondes_max = 0.010});
    return f;
}

} // namespace kavel::bench
