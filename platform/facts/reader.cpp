/*
 * Scans one line from left to right with a single cursor, m_at, which each reading moves past what
 * it takes. read_value chooses the reading by C++ type, and the punctuation between values goes
 * through take and expect. peek gives -1 at the end of the line, which matches no character, so
 * the scanning loops stop there by themselves. Refusals go through fail, which throws and leaves
 * the cursor where it was, with nothing rewound.
 */
#include "platform/facts/reader.h"

#include "platform/text/real.h"
#include "platform/text/runtime_error.h"

#include <limits>

namespace kavel::facts {
namespace {

// Takes an int so that the -1 of peek is simply no digit.
int hex_digit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A digit too large for the base ends the number: in base 8, '9' gives -1.
int digit_in_base(int c, int base)
{
    int d = hex_digit(c);
    return d >= 0 && d < base ? d : -1;
}

} // namespace

std::string_view error_text(int code)
{
    switch (code) {
    case errors::out_of_range: return "nombre hors limites";
    case errors::no_integer: return "nombre entier attendu";
    case errors::no_real: return "nombre réel attendu";
    case errors::no_string: return "chaîne entre guillemets attendue";
    case errors::no_char: return "caractère entre apostrophes attendu";
    case errors::no_list: return "liste ou suite d'octets mal formée";
    case errors::bad_list: return "« , » ou « ] » attendu dans la liste";
    case errors::unknown_name: return "nom de fait inconnu";
    case errors::no_arguments: return "« ( » attendu après le nom";
    case errors::bad_arguments: return "« , » ou « ) » attendu après l'argument";
    case errors::no_binary: return "« $ » attendu";
    case errors::no_reference: return "référence attendue";
    default: return "fait mal formé";
    }
}

void Reader::skip_spaces()
{
    while (peek() == ' ')
        ++m_at;
}

std::string_view Reader::name()
{
    // The result is a view into the line's own bytes and must not outlive them. It is empty when a
    // delimiter or the end of the line comes at once.
    std::size_t start = m_at;
    for (int c = peek(); c != -1 && c != ',' && c != '(' && c != ')' && c != ']'; c = peek())
        ++m_at;
    return m_text.substr(start, m_at - start);
}

bool Reader::take(char c)
{
    // peek gives 0 to 255, so a negative char has to be converted before it can match.
    if (peek() != static_cast<unsigned char>(c))
        return false;
    ++m_at;
    return true;
}

void Reader::expect(char c, int code)
{
    if (!take(c))
        fail(code);
}

void Reader::fail(int code) const
{
    throw RuntimeError(code, std::string(error_text(code)));
}

std::string Reader::string_value()
{
    expect('"', errors::no_string);
    std::string value;
    for (;;) {
        const std::size_t stop = m_text.find_first_of("\"\\", m_at);
        if (stop == std::string_view::npos)
            fail(after_value);
        value.append(m_text.substr(m_at, stop - m_at));
        m_at = stop + 1;
        if (m_text[stop] == '"')
            return value;
        // A backslash that ends the line lands in the default case; the next search then finds no
        // quote and fails with after_value.
        switch (peek()) {
        case 'n':
            value += '\n';
            ++m_at;
            continue;
        case 'r':
            value += '\r';
            ++m_at;
            continue;
        case '\\':
        case '"':
            value += m_text[m_at];
            ++m_at;
            continue;
        default: value += '\\'; // kept, and the next byte is read as any other
        }
    }
}

char Reader::char_value()
{
    expect('\'', errors::no_char);
    std::string_view rest = m_text.substr(m_at);
    // The escape is tried first, and only with its closing quote in third place, so a lone
    // backslash between quotes is still read as itself by the second test.
    if (rest.size() >= 3 && rest[0] == '\\' && rest[2] == '\'') {
        // The space stands for "no known escape".
        char escaped = rest[1] == 'n' ? '\n' : rest[1] == 'r' ? '\r' : rest[1] == '0' ? '\0' : ' ';
        if (escaped != ' ') {
            m_at += 3;
            return escaped;
        }
    }
    if (rest.size() >= 2 && rest[1] == '\'') {
        m_at += 2;
        return rest[0];
    }
    fail(errors::no_char);
}

std::int64_t Reader::integer_value(std::int64_t min, std::int64_t max)
{
    bool negative = take('-');
    if (negative && min >= 0)
        fail(errors::no_integer);
    int base = 10;
    // Only x or o after the zero makes a prefix, so 007 is decimal 7. The sign comes before it:
    // -0x10 is -16.
    if (peek() == '0' && m_at + 1 < m_text.size()) {
        char mark = m_text[m_at + 1];
        if (mark == 'x' || mark == 'X')
            base = 16;
        else if (mark == 'o' || mark == 'O')
            base = 8;
        if (base != 10)
            m_at += 2;
    }
    // Beyond any 32-bit value, so that no long run of digits can overflow.
    constexpr std::uint64_t ceiling = std::uint64_t(1) << 40;
    std::uint64_t magnitude = 0;
    std::size_t digits = 0;
    for (int d = digit_in_base(peek(), base); d >= 0; d = digit_in_base(peek(), base)) {
        ++m_at;
        ++digits;
        // Digits past the ceiling are still consumed but no longer added. The magnitude therefore
        // stays below 2^44, and the conversion to a signed value and its negation cannot overflow.
        if (magnitude < ceiling)
            magnitude = magnitude * base + static_cast<std::uint64_t>(d);
    }
    if (digits == 0)
        fail(errors::no_integer);
    if (magnitude >= ceiling)
        fail(errors::out_of_range);
    std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    // The caller's bounds make its narrowing cast lossless: 300 read for a signed 8-bit type stops
    // here.
    if (value < min || value > max)
        fail(errors::out_of_range);
    return value;
}

// Checks only the shape and leaves the conversion to parse_real. Digits on either side of the
// point are enough, so "5." and ".5" pass and "." does not; an exponent needs a digit of its own.
double Reader::real_value()
{
    std::size_t start = m_at;
    auto digits = [&] {
        std::size_t first = m_at;
        while (peek() >= '0' && peek() <= '9')
            ++m_at;
        return m_at - first;
    };
    if (peek() == '+' || peek() == '-')
        ++m_at;
    std::size_t count = digits();
    if (take('.'))
        count += digits();
    if (count == 0)
        fail(errors::no_real);
    if (peek() == 'e' || peek() == 'E') {
        ++m_at;
        if (peek() == '+' || peek() == '-')
            ++m_at;
        if (digits() == 0)
            fail(errors::no_real);
    }
    auto value = text::parse_real(m_text.substr(start, m_at - start));
    if (!value)
        fail(errors::out_of_range);
    return *value;
}

std::string Reader::binary_value()
{
    expect('$', errors::no_binary);
    expect('[', errors::no_list);
    std::string bytes;
    skip_spaces();
    if (take(']'))
        return bytes;
    for (;;) {
        skip_spaces();
        int high = hex_digit(peek());
        // peek guards only the current byte, so the second digit needs its own bounds check.
        int low = high < 0 || m_at + 1 >= m_text.size()
                      ? -1
                      : hex_digit(static_cast<unsigned char>(m_text[m_at + 1]));
        // Each byte takes exactly two digits: $[A] fails here, as does the empty place after the
        // comma in $[0A,].
        if (low < 0)
            fail(errors::no_list);
        m_at += 2;
        bytes += static_cast<char>(high * 16 + low);
        skip_spaces();
        if (take(']'))
            return bytes;
        expect(',', errors::no_list);
    }
}

std::uint32_t Reader::reference_value()
{
    expect('~', errors::no_reference);
    std::uint32_t value = 0;
    int digits = 0;
    for (int d = hex_digit(peek()); d >= 0; d = hex_digit(peek())) {
        // Eight digits fill the 32 bits. A ninth is refused before the shift could push the first
        // one out, even if that one is a zero.
        if (++digits > 8)
            fail(errors::no_reference);
        value = value << 4 | static_cast<std::uint32_t>(d);
        ++m_at;
    }
    if (digits == 0)
        fail(errors::no_reference);
    return value;
}

} // namespace kavel::facts
