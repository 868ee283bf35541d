#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavel::facts {

/// The codes with which a line that is no fact of its section is refused.
namespace errors {
inline constexpr int out_of_range = 1031;  ///< A number beyond its type's range.
inline constexpr int no_integer = 1401;    ///< No digit, or a "-" before an unsigned type.
inline constexpr int no_real = 1402;       ///< Not a real.
inline constexpr int no_string = 1403;     ///< No opening double quote.
inline constexpr int no_char = 1404;       ///< Not one character between single quotes.
inline constexpr int no_list = 1405;       ///< No "[", or a malformed block of bytes.
inline constexpr int bad_list = 1406;      ///< A list element followed by neither "," nor "]".
inline constexpr int unknown_name = 1407;  ///< Not a functor of the section, or of the compound type.
inline constexpr int no_arguments = 1408;  ///< A functor with arguments but no "(".
inline constexpr int bad_arguments = 1409; ///< An argument followed by neither "," nor ")".
inline constexpr int no_binary = 1410;     ///< No "$" before a block of bytes.
inline constexpr int no_reference = 1411;  ///< Not "~" and one to eight hexadecimal digits.
} // namespace errors

/// Words for an error code of `errors`, for the error report.
std::string_view error_text(int code);

/// Reads the values of one line of a fact file, left to right. Each reading either takes a whole value
/// or throws RuntimeError with its code from `errors`; none ever reads past the line.
class Reader {
public:
    explicit Reader(std::string_view line) : m_text(line) {}

    /// Spaces only: a tab is no space here.
    void skip_spaces();
    /// The bytes up to the end of the line or the first of , ( ) ]: so "exe (" names "exe ".
    std::string_view name();
    bool take(char c);
    void expect(char c, int code);
    bool at_end() const { return m_at == m_text.size(); }
    [[noreturn]] void fail(int code) const;

    std::string string_value();
    char char_value();
    /// Decimal, "0x" hexadecimal or "0o" octal, with an optional "-" unless `min` is 0.
    std::int64_t integer_value(std::int64_t min, std::int64_t max);
    double real_value();
    std::string binary_value();
    std::uint32_t reference_value();

    /// The error of the character expected after a value, given when a string runs to the end of the line:
    /// `bad_arguments` among the arguments of a fact or compound, `bad_list` in a list.
    int after_value = errors::bad_arguments;

private:
    int peek() const { return at_end() ? -1 : static_cast<unsigned char>(m_text[m_at]); }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace kavel::facts
