/*
 * Lays out the deductions, the question and its answers as positioned lines, and prepares texts
 * for the message window. met_en_page measures the question's part alone, drops the oldest
 * deductions until the rest fits, then has une_page stack the blocks through écrit, which breaks
 * each text with découpe and records the clickable zones. The message window has its own path,
 * where widths come from a callback that may fail and lines are joined with "<br>". No state is
 * kept between calls.
 */
#include "voiceshell/bubble_layout.h"

#include "voiceshell/words.h"

namespace kavel::voiceshell::bulle {

#ifndef __clang__ // clang-tidy and clangd read the sources without -fexec-charset.
// One byte for the letter and one for the closing zero make 2; in UTF-8 the size would be 3. The
// bullet is searched for as the single byte 0x95, so the texts must use that encoding.
static_assert(sizeof("é") == 2, "texts must be Windows-1252");
#endif

namespace {

/// The widest head of `texte` that fits, and what is left of it with three blanks in front.
std::pair<std::string, std::string> coupe(std::string_view texte, Police police, const Mesure& mesure)
{
    // Called only for a text too wide as a whole. Words are taken while they fit, measured without
    // the blank that follows. The three leading blanks of a continuation pass through the loop as
    // empty words, so the head may end up holding blanks alone; hence the a_un_mot test rather
    // than a test for emptiness.
    std::string tête;
    for (;;) {
        std::size_t blanc = texte.find(' ');
        if (blanc == std::string_view::npos)
            break;
        std::string_view mot = texte.substr(0, blanc);
        if (mesure.mesure(police, tête + std::string(mot)).largeur > largeur_max)
            break;
        tête.append(mot).push_back(' ');
        texte.remove_prefix(blanc + 1);
    }
    if (a_un_mot(tête))
        return {std::move(tête), "   " + std::string(texte)};
    // The next word fits no line: it goes alone on this one.
    std::size_t blanc = texte.find(' ');
    tête.append(texte.substr(0, blanc));
    if (blanc == std::string_view::npos || !a_un_mot(texte.substr(blanc + 1)))
        return {std::move(tête), std::string()};
    return {std::move(tête), "   " + std::string(texte.substr(blanc + 1))};
}

/// Draws the lines from `y` down; gives the Y below the last one.
int écrit(std::span<const std::string> textes, int y, Police police, Couleur couleur, const Mesure& mesure,
          Page& page)
{
    // Pieces of one broken text sit 3 pixels closer than separate texts. With a height of 16,
    // three pieces starting at 40 are drawn at 40, 53 and 66, and the next text starts at 82.
    const int pas_coupé = mesure.mesure(police, "AAA").hauteur - 3;
    for (const std::string& texte : textes) {
        const int haut = y;
        std::vector<std::string> morceaux = découpe(texte, police, mesure);
        for (std::size_t i = 0; i < morceaux.size(); ++i) {
            const bool dernier = i + 1 == morceaux.size();
            // Measured before the piece is moved into the page on the next line.
            int pas = dernier ? mesure.mesure(police, morceaux[i]).hauteur : pas_coupé;
            page.lignes.push_back({std::move(morceaux[i]), y, police, couleur});
            y += pas;
        }
        // The zone keeps the unbroken text, not its pieces, so a click on any piece gives back the
        // full answer through phrase_de_la_réponse.
        if (texte.find("\x95 ") != std::string::npos)
            page.réponses.push_back({texte, haut, y});
    }
    return y;
}

Page une_page(std::span<const std::string> déducs, const Question* question, const Mesure& mesure)
{
    Page page;
    int y = écrit(déducs, y_premier, Police::déduc, couleur_déduc, mesure, page);
    page.dernière_ligne = y;
    if (!question)
        return page;
    const std::string texte[] = {question->texte};
    y = écrit(texte, y + écart_question, Police::quest, couleur_question, mesure, page);
    // Only the answers are clickable while a question is on show.
    page.réponses.clear();
    std::vector<std::string> réponses;
    réponses.reserve(question->réponses.size());
    for (const std::string& r : question->réponses)
        réponses.push_back(std::string(marque_réponse) + r);
    // The mark put in front of each answer contains the bullet that écrit looks for, which is how
    // the answers become clickable. With heights of 16 and no deductions, a one-line question sits
    // at 45, two answers at 63 and 79, and the page ends at 95.
    page.dernière_ligne = écrit(réponses, y + écart_réponses, Police::déduc, couleur_réponse, mesure, page);
    return page;
}

} // namespace

std::vector<std::string> découpe(std::string_view ligne, Police police, const Mesure& mesure)
{
    std::vector<std::string> morceaux;
    std::string reste(ligne);
    // Exactly 324 still fits. The loop ends because each call to coupe takes at least one word off
    // the text.
    while (mesure.mesure(police, reste).largeur > largeur_max) {
        auto [tête, suite] = coupe(reste, police, mesure);
        morceaux.push_back(std::move(tête));
        if (suite.empty())
            return morceaux;
        reste = std::move(suite);
    }
    morceaux.push_back(std::move(reste));
    return morceaux;
}

Page met_en_page(std::span<const std::string> déducs, const Question* question, const Mesure& mesure)
{
    std::vector<std::string> montrées;
    for (const std::string& d : déducs)
        if (!d.starts_with(préfixe_date))
            montrées.push_back(d);
    std::size_t omises = 0;
    if (question) {
        // Each text takes the same height wherever it starts, so the page can be measured once.
        Page seule = une_page({}, question, mesure);
        int bas = seule.dernière_ligne;
        std::vector<int> hauteurs;
        for (const std::string& d : montrées) {
            Page une;
            hauteurs.push_back(écrit(std::span(&d, 1), 0, Police::déduc, couleur_déduc, mesure, une));
            bas += hauteurs.back();
        }
        // If the question part ends at 95 and twenty deductions of 16 bring it to 415, two are
        // dropped and the page ends at 383. A question too tall by itself loses all deductions and
        // still passes the limit.
        while (bas > y_limite && omises < hauteurs.size())
            bas -= hauteurs[omises++];
    }
    Page page = une_page(std::span(montrées).subspan(omises), question, mesure);
    page.déducs_omises = omises;
    return page;
}

std::optional<std::string> phrase_de_la_réponse(std::string_view ligne)
{
    if (!ligne.starts_with(marque_réponse))
        return std::nullopt;
    return std::string(ligne.substr(marque_réponse.size()));
}

std::optional<std::string> formate_pour_la_bulle(std::string_view texte, const Largeur& largeur)
{
    // fait holds the finished lines, ligne the one being filled, and texte what remains. Each pass
    // takes a word or closes ligne, and a closed line leaves ligne empty, so the next pass must
    // take a word or return.
    std::string fait, ligne;
    for (;;) {
        std::optional<int> tout = largeur(ligne + std::string(texte));
        if (!tout)
            return std::nullopt;
        // The limit is strict: a line measuring 293 stays whole, one measuring 294 is broken.
        if (*tout < largeur_message)
            return fait + ligne + std::string(texte);
        const std::size_t blanc = texte.find(' ');
        if (blanc != std::string_view::npos) {
            const std::string_view mot = texte.substr(0, blanc);
            std::optional<int> avec = largeur(ligne + std::string(mot));
            if (!avec)
                return std::nullopt;
            if (*avec < largeur_message) {
                ligne.append(mot).push_back(' ');
                texte.remove_prefix(blanc + 1);
                continue;
            }
        }
        if (ligne.empty()) {
            // The next word fits no line: it goes alone on this one.
            if (blanc == std::string_view::npos)
                return fait + std::string(texte);
            fait.append(texte.substr(0, blanc)).append("<br>");
            texte.remove_prefix(blanc + 1);
            continue;
        }
        fait.append(ligne).append("<br>");
        ligne.clear();
    }
}

std::optional<std::string> résumé_des_déductions(std::span<const std::string> déducs, const Largeur& largeur)
{
    // Only the tail is kept: of 13 deductions, the first 3 are skipped.
    if (déducs.size() > lignes_du_résumé)
        déducs = déducs.subspan(déducs.size() - lignes_du_résumé);
    std::string résumé;
    for (const std::string& d : déducs) {
        std::optional<int> l = largeur(d);
        if (!l)
            return std::nullopt;
        std::optional<std::string> ligne = *l < largeur_résumé ? d : formate_pour_la_bulle(d, largeur);
        if (!ligne)
            return std::nullopt;
        résumé.append("\x95 ").append(*ligne).append("<br>");
    }
    return résumé;
}

std::vector<std::string> numérote(int premier, std::span<const std::string> réponses)
{
    std::vector<std::string> numérotées;
    for (const std::string& r : réponses)
        numérotées.push_back(std::to_string(premier++) + ". " + r);
    return numérotées;
}

// Each bound belongs to the smaller size: 180 needs no extension, 181 takes the first one. Every
// height above 280 gets the last.
Bande bande(int hauteur)
{
    if (hauteur <= 180)
        return {std::nullopt, 187};
    if (hauteur <= 230)
        return {"rallonge1", 225};
    if (hauteur <= 280)
        return {"rallonge2", 275};
    return {"rallonge4", 385};
}

} // namespace kavel::voiceshell::bulle
