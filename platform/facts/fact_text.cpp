/*
 * Appends the text form of single values to the caller's string. write_value picks the writer by
 * C++ type and adds the commas and brackets of lists and compounds, while Reader takes the same
 * forms back. The writers keep no state between calls. throw_line_error serves consult_text, which
 * uses it to add the place in the file to a refused line's error.
 */
#include "platform/facts/fact_text.h"

#include "platform/text/real.h"

namespace kavel::facts::detail {

void write_string(std::string& out, std::string_view value)
{
    out += '"';
    for (char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    out += '"';
}

void write_char(std::string& out, char value)
{
    out += '\'';
    switch (value) {
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\0': out += "\\0"; break;
    default: out += value;
    }
    out += '\'';
}

void write_real(std::string& out, double value)
{
    out += text::real_text(value, 10);
}

void write_binary(std::string& out, std::string_view bytes)
{
    constexpr char digits[] = "0123456789ABCDEF";
    out += "$[";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            out += ',';
        // Without the cast, a byte above 7F could be negative and index before the digits.
        auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    out += ']';
}

void write_reference(std::string& out, std::uint32_t number)
{
    constexpr char digits[] = "0123456789ABCDEF";
    char buffer[8];
    int n = 0;
    // Digits come lowest first: 31 stores F, then 1, and is copied backwards as ~1F. Zero still
    // gives ~0.
    do {
        buffer[n++] = digits[number & 15];
        number >>= 4;
    } while (number != 0);
    out += '~';
    while (n > 0)
        out += buffer[--n];
}

} // namespace kavel::facts::detail

namespace kavel::facts {

void throw_line_error(const RuntimeError& error, std::string_view file_name, std::size_t line)
{
    throw RuntimeError(error.code(),
                       std::string(file_name) + ", ligne " + std::to_string(line) + " : " + error.message());
}

} // namespace kavel::facts
