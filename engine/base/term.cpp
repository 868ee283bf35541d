/*
 * Reads the text notation of terms into Terme trees and writes texts, references and numbers as
 * text. lis_termes and lis_terme each drive one Lecteur, a recursive-descent reader: terme chooses
 * the kind from the first character, and suite calls it back for each element of a list or
 * argument list. Position and line number only move forward, and the first error ends the reading
 * with a RuntimeError that gives file and line.
 */
#include "engine/base/term.h"
#include "platform/text/real.h"

#include "platform/text/runtime_error.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace kavel::engine {

namespace {

constexpr int code_syntaxe = 6100;
constexpr int imbrication_maximale = 200;

// Bytes from 0x80 up count as letters, so accented names in UTF-8 stay in one piece. The cast
// matters because char may be signed.
bool lettre_de_nom(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           u >= 0x80;
}

// Keeps a view of the source and a reference to the file name, so both must outlive the reader.
class Lecteur {
public:
    Lecteur(std::string_view source, const std::string& fichier) : source_(source), fichier_(fichier) {}

    [[noreturn]] void erreur(const std::string& message) const
    {
        throw RuntimeError(code_syntaxe, fichier_ + ":" + std::to_string(ligne_) + ": " + message);
    }

    void saute_blancs()
    {
        while (pos_ < source_.size()) {
            const char c = source_[pos_];
            if (c == '\n') {
                ++ligne_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '%') {
                // Stops before the line feed, which the next turn of the outer loop consumes and
                // counts.
                while (pos_ < source_.size() && source_[pos_] != '\n')
                    ++pos_;
            } else {
                return;
            }
        }
    }
    bool fini()
    {
        saute_blancs();
        return pos_ >= source_.size();
    }
    // Skips blanks but does not consume the character it returns. The end of the source shows as
    // NUL, which starts no term and matches no closing character.
    char regarde()
    {
        saute_blancs();
        return pos_ < source_.size() ? source_[pos_] : '\0';
    }
    void attend(char c)
    {
        if (regarde() != c)
            erreur(std::string("« ") + c + " » attendu");
        ++pos_;
    }

    Terme terme(int profondeur = 0)
    {
        if (profondeur > imbrication_maximale)
            erreur("terme trop imbriqué");
        const char c = regarde();
        Terme t;
        // Taken after regarde, which may have crossed line ends, so it is the line where the term
        // starts.
        t.ligne = ligne_;
        if (c == '"') {
            t.genre = Terme::Genre::texte;
            t.texte = texte();
            return t;
        }
        if (c == '[') {
            ++pos_;
            t.genre = Terme::Genre::liste;
            t.arguments = suite(']', profondeur);
            return t;
        }
        if (c == '~') {
            ++pos_;
            const std::size_t début = pos_;
            while (pos_ < source_.size() && std::isxdigit(static_cast<unsigned char>(source_[pos_])))
                ++pos_;
            // Rejects a ~ without digits and a number too large for the field; ~1F gives 31.
            if (début == pos_ ||
                std::from_chars(source_.data() + début, source_.data() + pos_, t.référence, 16).ec !=
                    std::errc())
                erreur("référence invalide");
            t.genre = Terme::Genre::référence;
            return t;
        }
        // Has to come before the test for names, because lettre_de_nom accepts digits too: x3 is a
        // name, but 3 starts a number.
        if (c == '-' || (c >= '0' && c <= '9')) {
            t.genre = Terme::Genre::nombre;
            t.nombre = nombre();
            return t;
        }
        if (!lettre_de_nom(c))
            erreur(std::string("caractère inattendu « ") + c + " »");
        const std::size_t début = pos_;
        while (pos_ < source_.size() && lettre_de_nom(source_[pos_]))
            ++pos_;
        t.texte = std::string(source_.substr(début, pos_ - début));
        // The parenthesis must touch the name: in f (a) the name stands alone and the parenthesis
        // is refused afterwards.
        if (pos_ < source_.size() && source_[pos_] == '(') {
            ++pos_;
            t.arguments = suite(')', profondeur);
        }
        return t;
    }

private:
    // Starts after the opening character. An immediate fin gives an empty vector, but a trailing
    // comma is an error: in [a,] the next call to terme meets ] where a term must begin.
    std::vector<Terme> suite(char fin, int profondeur)
    {
        std::vector<Terme> termes;
        if (regarde() == fin) {
            ++pos_;
            return termes;
        }
        for (;;) {
            termes.push_back(terme(profondeur + 1));
            const char c = regarde();
            ++pos_;
            if (c == fin)
                return termes;
            if (c != ',')
                erreur(std::string("« , » ou « ") + fin + " » attendu");
        }
    }

    std::string texte()
    {
        ++pos_;
        std::string t;
        while (pos_ < source_.size() && source_[pos_] != '"') {
            char c = source_[pos_++];
            if (c == '\n')
                ++ligne_;
            // A backslash takes the next character literally, except that n gives a line feed, so
            // an escaped quote does not end the text.
            if (c == '\\' && pos_ < source_.size()) {
                c = source_[pos_++];
                if (c == 'n')
                    c = '\n';
            }
            t += c;
        }
        if (pos_ >= source_.size())
            erreur("texte sans guillemet final");
        ++pos_;
        return t;
    }

    double nombre()
    {
        const std::size_t début = pos_;
        if (source_[pos_] == '-')
            ++pos_;
        // A sign counts only straight after e or E: 1e-5 is taken whole, 1-5 stops after the 1.
        // Whether the collected run is a number is left to parse_real.
        while (pos_ < source_.size() &&
               ((source_[pos_] >= '0' && source_[pos_] <= '9') || source_[pos_] == '.' ||
                source_[pos_] == 'e' || source_[pos_] == 'E' ||
                ((source_[pos_] == '-' || source_[pos_] == '+') &&
                 (source_[pos_ - 1] == 'e' || source_[pos_ - 1] == 'E'))))
            ++pos_;
        const std::string texte(source_.substr(début, pos_ - début));
        const std::optional<double> n = text::parse_real(texte);
        if (!n)
            erreur("nombre invalide « " + texte + " »");
        return *n;
    }

    std::string_view source_;
    const std::string& fichier_;
    std::size_t pos_ = 0;
    int ligne_ = 1;
};

} // namespace

std::vector<Terme> lis_termes(std::string_view source, const std::string& fichier)
{
    Lecteur lecteur(source, fichier);
    std::vector<Terme> termes;
    while (!lecteur.fini())
        termes.push_back(lecteur.terme());
    return termes;
}

// Accepts exactly one term; blanks and comments may follow it, but an empty text is an error.
Terme lis_terme(std::string_view texte, const std::string& fichier)
{
    Lecteur lecteur(texte, fichier);
    Terme t = lecteur.terme();
    if (!lecteur.fini())
        lecteur.erreur("texte après le fait");
    return t;
}

// Escapes what Lecteur::texte unescapes, so the text reads back unchanged. Line feeds become a
// backslash and n, which keeps the result on one line.
std::string entre_guillemets(std::string_view texte)
{
    std::string résultat = "\"";
    for (const char c : texte) {
        if (c == '"' || c == '\\')
            résultat += '\\';
        if (c == '\n') {
            résultat += "\\n";
            continue;
        }
        résultat += c;
    }
    return résultat + '"';
}

// 0x10000 becomes ~10000. The longest result, ~FFFFFFFF, needs 10 bytes with its terminator.
std::string texte_de_référence(std::uint32_t référence)
{
    char texte[16];
    std::snprintf(texte, sizeof texte, "~%X", référence);
    return texte;
}

std::string texte_de_nombre(double nombre)
{
    return text::real_text(nombre);
}

} // namespace kavel::engine
