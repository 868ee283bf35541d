/*
 * Turns facts into text lines and back, through sample types that between them cover the kinds of
 * field the format knows. A `Fichier` groups the tables; `section_text` writes all of it,
 * `consult_line` reads one line into it and `consult_text` reads many. Reading is laxer than
 * writing in some places and strict in others, and the tests pin both sides. Refusals are compared
 * by error code, mostly through `error_of`, which also requires that a refused line leaves no
 * fact.
 */
#include "platform/facts/fact_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kavel::facts {
namespace {

struct Rct {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    static constexpr auto functor = "rct";
    auto fields() { return std::tie(left, top, right, bottom); }
    bool operator==(const Rct&) const = default;
};

struct Exe {
    std::string catégorie, nom, cible, dossier;
    static constexpr auto functor = "exe";
    auto fields() { return std::tie(catégorie, nom, cible, dossier); }
    bool operator==(const Exe&) const = default;
};

struct Position {
    // A field that is itself a structure is written as a nested term with its own functor:
    // `position_explorateur(rct(23,18,723,518))`.
    Rct rectangle;
    static constexpr auto functor = "position_explorateur";
    auto fields() { return std::tie(rectangle); }
};

// Without `fields()` the fact is the bare functor, with no parentheses. A kind that does have
// fields refuses its bare name with `no_arguments`.
struct Drapeau {
    static constexpr auto functor = "roravezue_limitée";
};

// Two alternatives of one compound type.
struct Sy {
    Ref symbole;
    static constexpr auto functor = "sy";
    auto fields() { return std::tie(symbole); }
    bool operator==(const Sy&) const = default;
};
struct Ind {
    static constexpr auto functor = "ind";
    bool operator==(const Ind&) const = default;
};
using Valeur = std::variant<Sy, Ind>;

struct Tout {
    std::string texte;
    char lettre = 0;
    std::uint8_t octet = 0;
    std::int8_t petit = 0;
    std::uint16_t mot = 0;
    std::int16_t court = 0;
    std::uint32_t non_signé = 0;
    std::int32_t long_ = 0;
    double réel = 0;
    Binary bloc;
    Ref référence;
    // Each element names its alternative by functor, as in `[sy(~0),ind]`. A name that belongs to
    // neither, such as `inc`, gives `unknown_name`.
    std::vector<Valeur> valeurs;
    std::vector<std::vector<std::int32_t>> tableau;

    static constexpr auto functor = "tout";
    auto fields()
    {
        // The order here is the order of the arguments in the text. The long `tout(...)` lines
        // below depend on it, so a new or moved field means changing each of them.
        return std::tie(texte, lettre, octet, petit, mot, court, non_signé, long_, réel, bloc, référence,
                        valeurs, tableau);
    }
};

struct Fichier {
    Table<Exe> exe;
    Table<Position> position;
    Table<Drapeau> drapeau;
    Table<Tout> tout;
    // This order, not that of the members above, is the order in which kinds are written:
    // `drapeau` comes before `exe`.
    auto tables() { return std::tie(drapeau, exe, position, tout); }
};

std::string first_line(const Fichier& f)
{
    std::string text = section_text(f);
    // Line breaks inside strings are written as escapes, so the first CR LF really ends the first
    // fact. With no CR LF at all, `find` gives `npos` and the whole text is returned.
    return text.substr(0, text.find("\r\n"));
}

// Gives the code with which a line is refused, or 0 when it is accepted. Only `RuntimeError` is
// caught, so an exception of another type escapes and fails the calling test.
int error_of(std::string_view line)
{
    Fichier f;
    try {
        consult_line(f, line);
    } catch (const RuntimeError& error) {
        // A line is taken whole or not at all: the error may come in the last argument, and still
        // no fact may have been added.
        EXPECT_EQ(fact_count(f), 0u) << line;
        return error.code();
    }
    return 0;
}

TEST(FactText, WritesEveryTypeWithoutSpacesAndReadsItBack)
{
    Fichier f;
    // Most numbers sit at a limit of their type. The length 3 given for `bloc` is needed because
    // its first byte is zero and would otherwise end the string. The lowest 32-bit value is a
    // subtraction because 2147483648 does not fit in an `int`.
    f.tout.append({.texte = "a\\b\"c\td\ne\rf\xE9",
                   .lettre = '\'',
                   .octet = 255,
                   .petit = -128,
                   .mot = 65535,
                   .court = -32768,
                   .non_signé = 4294967295u,
                   .long_ = -2147483647 - 1,
                   .réel = 0.1,
                   .bloc = {std::string("\x00\x0A\xFF", 3)},
                   .référence = Ref(0x1F),
                   .valeurs = {Sy{Ref(0)}, Ind{}},
                   .tableau = {{}, {1, -2}}});
    std::string line = first_line(f);
    // In strings the backslash, quote, line feed and carriage return are escaped, while the tab
    // and byte E9 go out raw. The apostrophe is not escaped as a character, which gives three in a
    // row. The one-byte integers are written as numbers, not characters.
    EXPECT_EQ(line,
              "tout(\"a\\\\b\\\"c\td\\ne\\rf\xE9\",''',255,-128,65535,-32768,4294967295,-2147483648,0.1,"
              "$[00,0A,FF],~1F,[sy(~0),ind],[[],[1,-2]])");

    Fichier back;
    consult_line(back, line);
    const Tout& t = *back.tout.first();
    EXPECT_EQ(t.texte, f.tout.first()->texte);
    EXPECT_EQ(t.lettre, '\'');
    EXPECT_EQ(t.octet, 255);
    EXPECT_EQ(t.petit, -128);
    EXPECT_EQ(t.non_signé, 4294967295u);
    EXPECT_EQ(t.long_, -2147483647 - 1);
    EXPECT_EQ(t.réel, 0.1);
    EXPECT_EQ(t.bloc, f.tout.first()->bloc);
    EXPECT_EQ(t.référence, Ref(0x1F));
    EXPECT_EQ(t.valeurs, f.tout.first()->valeurs);
    EXPECT_EQ(t.tableau, f.tout.first()->tableau);
}

TEST(FactText, WritesKindsInDeclarationOrderWithCrLf)
{
    Fichier f;
    f.exe.append({"Jeux", "b", "", ""});
    f.position.append({{23, 18, 723, 518}});
    f.exe.append({"Jeux", "a", "", ""});
    f.drapeau.append({});
    // Kinds follow `tables()`, so the flag appended last comes first. Within a kind the order of
    // appending holds: "b" stays before "a", with no sorting, even though another kind was
    // appended between them.
    EXPECT_EQ(section_text(f), "roravezue_limitée\r\n"
                               "exe(\"Jeux\",\"b\",\"\",\"\")\r\n"
                               "exe(\"Jeux\",\"a\",\"\",\"\")\r\n"
                               "position_explorateur(rct(23,18,723,518))\r\n");
    EXPECT_EQ(section_text(Fichier{}), "");
}

TEST(FactText, CharsAndRealsHaveTheirOwnForms)
{
    // Unlike in strings, a backslash is not doubled here: the character is written as one
    // backslash between apostrophes. Line feed, carriage return and zero do get an escape.
    const std::pair<char, std::string_view> chars[] = {
        {'\n', "'\\n'"}, {'\r', "'\\r'"}, {'\0', "'\\0'"}, {'\\', "'\\'"}, {'a', "'a'"}};
    for (auto [c, text] : chars) {
        EXPECT_EQ(term_text(c), text);
        EXPECT_EQ(read_term<char>(text), c) << text;
    }
    // Writing can round: 1234567890123 comes out as 1.23456789e+12, which stands for
    // 1234567890000. A real is therefore not sure to survive a save unchanged, though 0.1 does in
    // the test above.
    const std::pair<double, std::string_view> reals[] = {
        {3.5, "3.5"}, {-1e-5, "-1e-05"}, {1234567890123.0, "1.23456789e+12"}, {100, "100"}};
    for (auto [r, text] : reals)
        EXPECT_EQ(term_text(r), text);
    // From here on, several forms are read that the writer does not produce: a plus sign on a
    // real, lower-case hexadecimal digits, the prefixes 0x and 0o, and blanks inside a binary. In
    // `-0o17` the sign applies to octal 17, 8 + 7, giving -15.
    EXPECT_EQ(read_term<double>("+1.5E3"), 1500);
    EXPECT_EQ(read_term<double>("7"), 7);
    EXPECT_EQ(term_text(Ref(0)), "~0");
    EXPECT_EQ(read_term<Ref>("~aBc"), Ref(0xABC));
    EXPECT_EQ(read_term<std::int32_t>("0x1F"), 31);
    EXPECT_EQ(read_term<std::int32_t>("-0o17"), -15);
    EXPECT_EQ(term_text(Binary{}), "$[]");
    EXPECT_EQ(read_term<Binary>("$[ 0a , FF ]").bytes, "\x0A\xFF");
}

TEST(FactText, ReadsLinesAsTypedByHand)
{
    Fichier f;
    // Blanks are accepted before the name and around arguments, and whatever follows the closing
    // parenthesis is ignored.
    consult_line(f, "  exe( \"Jeux\" , \"Solitaire\",\"C:\\temp\\x\" ,\"D:\\new\")   et la suite");
    consult_line(f, "roravezue_limitée");
    consult_line(f, "position_explorateur( rct(1, 2 ,3,4 ))");
    ASSERT_EQ(f.exe.size(), 1u);
    // Only some letters after a backslash make an escape. `C:\temp\x` keeps its backslashes, but
    // the `\n` of `D:\new` turns into a line feed, so a path typed by hand must double its
    // backslash there.
    EXPECT_EQ(*f.exe.first(), (Exe{"Jeux", "Solitaire", "C:\\temp\\x", "D:\new"}));
    EXPECT_EQ(f.drapeau.size(), 1u);
    EXPECT_EQ(f.position.first()->rectangle, (Rct{1, 2, 3, 4}));
}

TEST(FactText, RefusesEachMalformedLineWithItsCode)
{
    // The name must match exactly: a leading tab, a blank before the parenthesis, a blank after a
    // bare name or another case all give `unknown_name`. Among integers, a value too large for the
    // field is `out_of_range`, as 2147483648 or 256 in a byte. A minus sign on an unsigned field,
    // even in `-0`, is `no_integer`, and so is a plus sign. Expected code 0 marks the line that is
    // accepted in spite of its trailing `x`.
    const std::pair<std::string_view, int> cases[] = {
        {"", errors::unknown_name},
        {"% un commentaire", errors::unknown_name},
        {"\texe(\"a\",\"b\",\"c\",\"d\")", errors::unknown_name},
        {"exe (\"a\",\"b\",\"c\",\"d\")", errors::unknown_name},
        {"roravezue_limitée ", errors::unknown_name},
        {"Exe(\"a\",\"b\",\"c\",\"d\")", errors::unknown_name},
        {"exe", errors::no_arguments},
        {"exe(\"a\",\"b\",\"c\")", errors::bad_arguments},
        {"exe(\"a\",\"b\",\"c\",\"d\"", errors::bad_arguments},
        {"exe(\"a\",\"b\",\"c\",\"d", errors::bad_arguments},
        {"exe(a,\"b\",\"c\",\"d\")", errors::no_string},
        {"position_explorateur(rect(1,2,3,4))", errors::unknown_name},
        {"position_explorateur(rct(1,2,3))", errors::bad_arguments},
        {"position_explorateur(rct(1,2,3,x))", errors::no_integer},
        {"position_explorateur(rct(1,2,3,2147483648))", errors::out_of_range},
        {"position_explorateur(rct(1,2,3,99999999999999999999999))", errors::out_of_range},
        {"position_explorateur(rct(1,2,3,0x))", errors::no_integer},
        {"position_explorateur(rct(1,2,3,+4))", errors::no_integer},
        {"tout(\"\",'',0,0,0,0,0,0,0,$[],~0,[],[])", errors::no_char},
        {"tout(\"\",'a',256,0,0,0,0,0,0,$[],~0,[],[])", errors::out_of_range},
        {"tout(\"\",'a',-1,0,0,0,0,0,0,$[],~0,[],[])", errors::no_integer},
        {"tout(\"\",'a',0,0,0,0,-0,0,0,$[],~0,[],[])", errors::no_integer},
        {"tout(\"\",'a',0,0,0,0,0,0,1e,$[],~0,[],[])", errors::no_real},
        {"tout(\"\",'a',0,0,0,0,0,0,.,$[],~0,[],[])", errors::no_real},
        {"tout(\"\",'a',0,0,0,0,0,0,1e999,$[],~0,[],[])", errors::out_of_range},
        {"tout(\"\",'a',0,0,0,0,0,0,0,[],~0,[],[])", errors::no_binary},
        {"tout(\"\",'a',0,0,0,0,0,0,0,$[0],~0,[],[])", errors::no_list},
        {"tout(\"\",'a',0,0,0,0,0,0,0,$[00;01],~0,[],[])", errors::no_list},
        {"tout(\"\",'a',0,0,0,0,0,0,0,$[],0,[],[])", errors::no_reference},
        {"tout(\"\",'a',0,0,0,0,0,0,0,$[],~123456789,[],[])", errors::no_reference},
        {"tout(\"\",'a',0,0,0,0,0,0,0,$[],~0,ind,[])", errors::no_list},
        {"tout(\"\",'a',0,0,0,0,0,0,0,$[],~0,[sy(~1);ind],[])", errors::bad_list},
        {"tout(\"\",'a',0,0,0,0,0,0,0,$[],~0,[inc],[])", errors::unknown_name},
        {"tout(\"\",'a',0,0,0,0,0,0,0,$[],~0,[],[[1,2)", errors::bad_list},
        {"tout(\"\",'a',0,0,0,0,0,0,0,$[],~0,[sy(~1)],[])x", 0},
    };
    for (auto [line, code] : cases)
        EXPECT_EQ(error_of(line), code) << line;
}

struct Rubriques {
    std::vector<std::string> noms;
    static constexpr auto functor = "rubriques";
    auto fields() { return std::tie(noms); }
};
struct Config {
    Table<Rubriques> rubriques;
    auto tables() { return std::tie(rubriques); }
};

// A string without its closing quote has no code of its own; the error comes from what encloses
// it. As the last argument of `exe` it gives `bad_arguments`, and inside a list `bad_list`.
TEST(FactText, AnUnclosedStringInAListExpectsTheListToGoOn)
{
    Config config;
    try {
        consult_line(config, "rubriques([\"Jeux\",\"Travail])");
        // Reached only if the line was accepted; without it, a missing exception would let the
        // test pass.
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), errors::bad_list);
    }
}

TEST(FactText, AnyDamageToALineGivesACodeAndNeverMore)
{
    // Every cut and every one-byte change of a line that uses every type.
    const std::string line = "tout(\"a\\\\b\\\"c\",'\\n',255,-128,65535,-32768,4294967295,-2147483648,1.5e-3,"
                             "$[00,0A,FF],~1F,[sy(~0),ind],[[],[1,-2]])";
    // The undamaged line has to be accepted first. Otherwise the loops below could meet one and
    // the same early error each time and test nothing further.
    ASSERT_EQ(error_of(line), 0);
    // Code 0 is allowed because some damage still leaves a valid line, for example one digit
    // replaced by another.
    auto acceptable = [](int code) {
        return code == 0 || code == errors::out_of_range || (code >= 1401 && code <= 1411);
    };
    // A cut of 0 tries the empty line; the longest cut drops just the closing parenthesis.
    for (std::size_t cut = 0; cut < line.size(); ++cut)
        EXPECT_TRUE(acceptable(error_of(line.substr(0, cut)))) << cut;
    // The first byte is zero, so the view below needs an explicit length: built from the pointer
    // alone it would be empty. The `- 1` leaves out the terminator that the compiler adds.
    static constexpr char bytes[] = "\0 \t\"'\\,()[]$~-0x9e.\xFF";
    for (std::size_t at = 0; at < line.size(); ++at)
        for (char c : std::string_view(bytes, sizeof bytes - 1)) {
            std::string damaged = line;
            damaged[at] = c;
            EXPECT_TRUE(acceptable(error_of(damaged))) << damaged;
        }
}

TEST(FactText, ConsultKeepsTheLinesBeforeABadOneAndSaysWhereItIs)
{
    Fichier f;
    f.exe.append({"Perso", "déjà", "", ""});
    try {
        consult_text(f,
                     "exe(\"a\",\"1\",\"\",\"\")\r\nexe(\"a\",\"2\",\"\",\"\")\nexe(\"a\",\"3\")\nexe(\"a\","
                     "\"4\",\"\",\"\")\n",
                     "biblio.ctx");
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), errors::bad_arguments);
        // Lines are counted from 1, and the name passed as the last argument leads the message.
        EXPECT_THAT(error.message(), ::testing::StartsWith("biblio.ctx, ligne 3 : "));
    }
    std::vector<std::string> noms;
    for (const Exe& e : f.exe)
        noms.push_back(e.nom);
    // Nothing is rolled back: facts already there come first, then those of the lines before the
    // error.
    EXPECT_EQ(noms, (std::vector<std::string>{"déjà", "1", "2"}));
}

TEST(FactText, ConsultReadsCrLfAndLfAlikeAndRefusesAFinalEmptyLine)
{
    Fichier crlf, lf, last;
    consult_text(crlf, "roravezue_limitée\r\nexe(\"a\",\"b\",\"\",\"\")\r\n", "x");
    consult_text(lf, "roravezue_limitée\nexe(\"a\",\"b\",\"\",\"\")", "x");
    EXPECT_EQ(section_text(crlf), section_text(lf));
    EXPECT_THROW(consult_text(last, "roravezue_limitée\n\n", "x"), RuntimeError);
    EXPECT_EQ(last.drapeau.size(), 1u);
}

} // namespace
} // namespace kavel::facts
