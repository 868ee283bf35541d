#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavel::voiceshell::bulle {

// Where the bubble's texts go, in the task window's pixels. A line's Y is its baseline.
inline constexpr int x_texte = 142;
inline constexpr int largeur_max = 324;
inline constexpr int y_premier = 40;
inline constexpr int écart_question = 5;
inline constexpr int écart_réponses = 2;
/// Below this the bubble has no room: the question and its answers must end above it.
inline constexpr int y_limite = 385;
/// The prefix of a clickable answer line: two blanks, the bullet and a blank.
inline constexpr std::string_view marque_réponse = "  \x95 ";
/// Deductions that only tell the date are never shown.
inline constexpr std::string_view préfixe_date = "DATE D'AUJOURD'HUI=";

enum class Police { déduc, quest };

struct Couleur {
    std::uint8_t rouge = 0, vert = 0, bleu = 0;
    bool operator==(const Couleur&) const = default;
};
inline constexpr Couleur couleur_déduc{255, 0, 0};
inline constexpr Couleur couleur_question{0, 0, 0};
inline constexpr Couleur couleur_réponse{0, 0, 164};
inline constexpr Couleur couleur_surlignée{51, 51, 255};

struct Taille {
    int largeur = 0, hauteur = 0;
};

/// Measures a text in one of the bubble's fonts.
class Mesure {
public:
    virtual ~Mesure() = default;
    virtual Taille mesure(Police police, std::string_view texte) const = 0;
};

/// One piece of text to draw at (x_texte, y).
struct Ligne {
    std::string texte;
    int y = 0;
    Police police = Police::déduc;
    Couleur couleur;
};

/// A clickable answer: the whole answer line (with its mark) and the band that its pieces cover.
struct Zone {
    std::string texte;
    int haut = 0, bas = 0;
    bool operator==(const Zone&) const = default;
};

/// The question on show and the answers offered.
struct Question {
    std::string texte;
    std::vector<std::string> réponses;
};

struct Page {
    std::vector<Ligne> lignes;
    std::vector<Zone> réponses;
    /// The Y below the last text.
    int dernière_ligne = y_premier;
    /// How many of the oldest deductions were left out to make room for the question.
    std::size_t déducs_omises = 0;
};

/// Lays out the deductions (oldest first), then the question and its answers. When the question
/// would end below `y_limite`, the oldest deductions give way.
Page met_en_page(std::span<const std::string> déducs, const Question* question, const Mesure& mesure);

/// Breaks one line into the pieces that fit `largeur_max`; pieces after the first begin with three
/// blanks. A word too wide for any line stands alone on its own.
std::vector<std::string> découpe(std::string_view ligne, Police police, const Mesure& mesure);

/// Whether the pointer lies on the answer drawn between `haut` and `bas`.
constexpr bool dans_la_réponse(int x, int y, int haut, int bas)
{
    return x >= x_texte && x <= 466 && y >= haut - 7 && y < bas - 11;
}

/// The phrase that a click on an answer line stands for, when the line carries the mark.
std::optional<std::string> phrase_de_la_réponse(std::string_view ligne);

/// The speech side's message window shows lines narrower than this.
inline constexpr int largeur_message = 294;
/// How wide a text is in the message window's font; nothing when it cannot be measured.
using Largeur = std::function<std::optional<int>(std::string_view)>;

/// The text broken into lines for the message window, with "<br>" between them; nothing when a
/// measure fails. A word too wide for any line stands alone on its own.
std::optional<std::string> formate_pour_la_bulle(std::string_view texte, const Largeur& largeur);

/// A deduction narrower than this stays whole in the summary.
inline constexpr int largeur_résumé = 295;
/// How many of the latest deductions the summary keeps.
inline constexpr std::size_t lignes_du_résumé = 10;

/// The summary of the latest deductions for the message window: each begins with the bullet and a
/// blank and ends with "<br>", and one too wide is broken with "<br>" too. Nothing when a measure fails.
std::optional<std::string> résumé_des_déductions(std::span<const std::string> déducs, const Largeur& largeur);

/// The answers numbered from `premier`: "1. Oui", "2. Non"...
std::vector<std::string> numérote(int premier, std::span<const std::string> réponses);

/// The extension drawn under the bubble for a text height, and the bottom of the outline.
struct Bande {
    std::optional<std::string_view> rallonge;
    int bas = 187;
    bool operator==(const Bande&) const = default;
};
Bande bande(int hauteur);
inline constexpr int x_rallonge = 133, y_rallonge = 175;

} // namespace kavel::voiceshell::bulle
