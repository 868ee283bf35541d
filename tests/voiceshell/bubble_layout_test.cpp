/*
 * Checks how the bubble's text is broken, stacked and made clickable, using a fixed character
 * width so that each expected position can be worked out by hand. The page tests pass deductions
 * and an optional question to `met_en_page`, then compare the lines, answer zones and last height
 * of the page it returns. The message window's functions take a callable instead, which may give
 * no width at all. The tests share only a constant measurer, so they can run in any order.
 */
#include "voiceshell/bubble_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kavel::voiceshell::bulle {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

/// Every character is 6 pixels wide, lines 16 high ("AAA" too, so a broken piece advances by 13).
class Largeur6 : public Mesure {
public:
    Taille mesure(Police, std::string_view texte) const override
    {
        // The width counts bytes and ignores the font, so 10 plain letters measure 60 in every
        // style.
        return {static_cast<int>(texte.size()) * 6, 16};
    }
};
const Largeur6 mesure6;

std::vector<std::string> textes(const Page& page)
{
    std::vector<std::string> out;
    for (const Ligne& l : page.lignes)
        out.push_back(l.texte);
    return out;
}

TEST(Bubble, EmptyBubbleStaysSmall)
{
    // With nothing to show, the last height is 40, the same value at which the first line starts
    // in the next test.
    Page page = met_en_page({}, nullptr, mesure6);
    EXPECT_TRUE(page.lignes.empty());
    EXPECT_EQ(page.dernière_ligne, 40);
    EXPECT_EQ(bande(page.dernière_ligne), (Bande{std::nullopt, 187}));
}

TEST(Bubble, DeductionsQuestionAndAnswersStackWithTheirGaps)
{
    // The date deduction is expected to be missing from the page: only "il pleut" is shown.
    const std::vector<std::string> déducs = {"DATE D'AUJOURD'HUI=28/12", "il pleut"};
    Question q{"Sortir ?", {"Oui", "Non"}};
    Page page = met_en_page(déducs, &q, mesure6);
    EXPECT_THAT(textes(page), ElementsAre("il pleut", "Sortir ?", "  \x95 Oui", "  \x95 Non"));
    // The question comes 21 below the deduction and the first answer 18 below the question;
    // answers then follow every 16.
    EXPECT_THAT(page.lignes, ElementsAre(Field(&Ligne::y, 40), Field(&Ligne::y, 61), Field(&Ligne::y, 79),
                                         Field(&Ligne::y, 95)));
    EXPECT_EQ(page.lignes[0].couleur, couleur_déduc);
    EXPECT_EQ(page.lignes[1].police, Police::quest);
    EXPECT_EQ(page.lignes[2].couleur, couleur_réponse);
    // The zones touch without overlapping, 79 to 95 then 95 to 111, and the last bottom is also
    // the page's last height.
    EXPECT_THAT(page.réponses, ElementsAre(Zone{"  \x95 Oui", 79, 95}, Zone{"  \x95 Non", 95, 111}));
    EXPECT_EQ(page.dernière_ligne, 111);
    // The bullet prefix is what marks a line as an answer: it is stripped here, and text without
    // it gives nothing.
    EXPECT_EQ(phrase_de_la_réponse(page.réponses[0].texte), "Oui");
    EXPECT_EQ(phrase_de_la_réponse("Oui"), std::nullopt);
}

TEST(Bubble, LongAnswerBreaksIntoOneClickableArea)
{
    // 60 characters of 6 pixels: 360 > 324.
    std::string longue = "un deux trois quatre cinq six sept huit neuf dix onze douze";
    Question q{"Q", {longue}};
    Page page = met_en_page({}, &q, mesure6);
    ASSERT_EQ(page.lignes.size(), 3u);
    EXPECT_LE(mesure6.mesure(Police::déduc, page.lignes[1].texte).largeur, largeur_max);
    EXPECT_TRUE(page.lignes[2].texte.starts_with("   "));
    // A continued piece advances by 13 rather than the full line height of 16.
    EXPECT_EQ(page.lignes[2].y, page.lignes[1].y + 13);
    ASSERT_EQ(page.réponses.size(), 1u);
    // One zone covers both pieces, from the top of the first to the bottom of the second: 13 + 16
    // = 29 pixels high.
    EXPECT_EQ(page.réponses[0].haut, page.lignes[1].y);
    EXPECT_EQ(page.réponses[0].bas, page.lignes[2].y + 16);
}

TEST(Bubble, WordWiderThanALineStandsAloneAndLayoutEnds)
{
    // 70 characters make 420 pixels, more than a line can hold, so no break at a space can make
    // this word fit. The cases put it alone, between two words and first.
    std::string mot(70, 'x');
    for (const std::string& ligne : {mot, "a " + mot + " b", mot + " fin"}) {
        std::vector<std::string> morceaux = découpe(ligne, Police::déduc, mesure6);
        std::string tout;
        for (const std::string& m : morceaux)
            tout += m;
        // Finding the word in the joined pieces shows that it was neither cut by an added
        // character nor lost.
        EXPECT_NE(tout.find(mot), std::string::npos) << ligne;
        EXPECT_LE(morceaux.size(), 3u) << ligne;
    }
}

TEST(Bubble, OldestDeductionsGiveWayToTheQuestion)
{
    std::vector<std::string> déducs;
    for (int i = 0; i < 30; ++i)
        déducs.push_back("déduction " + std::to_string(i));
    Question q{"Encore ?", {"Oui", "Non"}};
    Page page = met_en_page(déducs, &q, mesure6);
    EXPECT_LE(page.dernière_ligne, y_limite);
    EXPECT_GT(page.déducs_omises, 0u);
    // Deductions are numbered from 0, so the first one shown bears the number of those left out:
    // with 5 omitted, the page would start at "déduction 5".
    EXPECT_EQ(page.lignes.front().texte, "déduction " + std::to_string(page.déducs_omises));
    EXPECT_EQ(page.réponses.size(), 2u);
    // Without a question nothing is left out.
    EXPECT_EQ(met_en_page(déducs, nullptr, mesure6).déducs_omises, 0u);
}

TEST(Bubble, HeightBandsAndHitArea)
{
    // Each pair of neighbours straddles a limit, which belongs to the lower band: 230 still takes
    // "rallonge1" and 231 moves on to "rallonge2".
    struct {
        int hauteur = 0;
        Bande attendue;
    } cas[] = {{180, {std::nullopt, 187}}, {181, {"rallonge1", 225}}, {230, {"rallonge1", 225}},
               {231, {"rallonge2", 275}},  {280, {"rallonge2", 275}}, {281, {"rallonge4", 385}}};
    for (auto& c : cas)
        EXPECT_EQ(bande(c.hauteur), c.attendue) << c.hauteur;

    // Across, 142 and 466 are both inside. Down, the sensitive area sits higher than the zone
    // given: for 79 to 95 it already accepts 72, 7 above the top, but refuses 84.
    EXPECT_TRUE(dans_la_réponse(466, 80, 79, 95));
    EXPECT_FALSE(dans_la_réponse(467, 80, 79, 95));
    EXPECT_FALSE(dans_la_réponse(141, 80, 79, 95));
    EXPECT_TRUE(dans_la_réponse(142, 72, 79, 95));
    EXPECT_FALSE(dans_la_réponse(142, 71, 79, 95));
    EXPECT_FALSE(dans_la_réponse(142, 84, 79, 95));
}

TEST(Bubble, TextsForTheMessageWindowBreakUnderItsWidth)
{
    const Largeur largeur6 = [](std::string_view t) { return std::optional(static_cast<int>(t.size()) * 6); };
    const std::string neuf = "aaaaaaaaa", long_mot(60, 'x');
    // Four words of nine letters with their spaces take 39 characters, 234 pixels; a fifth would
    // bring 294, so it goes to the next line. The space before a break is kept, but the one after
    // an overlong word is dropped. An overlong word alone gets no break around it.
    struct {
        std::string texte, attendu;
    } cas[] = {
        {"Il pleut ?", "Il pleut ?"},
        {std::string(48, 'a'), std::string(48, 'a')}, // 288 pixels: under the width
        {neuf + " " + neuf + " " + neuf + " " + neuf + " " + neuf,
         neuf + " " + neuf + " " + neuf + " " + neuf + " <br>" + neuf},
        {"ab " + long_mot + " cd", "ab <br>" + long_mot + "<br>cd"},
        {long_mot, long_mot},
    };
    for (auto& c : cas)
        EXPECT_EQ(formate_pour_la_bulle(c.texte, largeur6), c.attendu) << c.texte;

    // When no width can be measured, the result is empty rather than the text left unbroken.
    const Largeur sans_fenêtre = [](std::string_view) { return std::optional<int>(); };
    EXPECT_EQ(formate_pour_la_bulle("Il pleut ?", sans_fenêtre), std::nullopt);
    const std::string réponses[] = {"Oui", "Non", "Je ne sais pas"};
    EXPECT_THAT(numérote(1, réponses), ElementsAre("1. Oui", "2. Non", "3. Je ne sais pas"));
}

TEST(Bubble, DeductionsSummaryKeepsTheLastTenAndBreaksOnlyTheWideOnes)
{
    const Largeur largeur6 = [](std::string_view t) { return std::optional(static_cast<int>(t.size()) * 6); };
    std::vector<std::string> déducs;
    for (int i = 1; i <= 12; ++i)
        déducs.push_back("d" + std::to_string(i));
    std::string attendu;
    // Of 12 deductions the first two are dropped, and each one kept ends with a break, the last
    // included.
    for (int i = 3; i <= 12; ++i)
        attendu += "\x95 d" + std::to_string(i) + "<br>";
    EXPECT_EQ(résumé_des_déductions(déducs, largeur6), attendu);

    // 294 pixels stays whole here, though the message window's own breaker would break it.
    const std::string juste = std::string(24, 'a') + " " + std::string(24, 'a');
    // One more character makes 50, or 300 pixels, and this text does break. Its second piece
    // starts without a bullet, which shows that it continues the same deduction.
    const std::string large = juste + "b";
    const std::string deux[] = {juste, large};
    EXPECT_EQ(résumé_des_déductions(deux, largeur6), "\x95 " + juste + "<br>\x95 " + std::string(24, 'a') +
                                                         " <br>" + std::string(24, 'a') + "b<br>");
    const Largeur sans_fenêtre = [](std::string_view) { return std::optional<int>(); };
    // A missing width cancels the whole summary, even for the text that would have needed no
    // break.
    EXPECT_EQ(résumé_des_déductions(deux, sans_fenêtre), std::nullopt);
}

} // namespace
} // namespace kavel::voiceshell::bulle
