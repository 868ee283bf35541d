#pragma once

#include "platform/facts/reader.h"
#include "platform/facts/section.h"
#include "platform/text/runtime_error.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavel::facts {

// The text form of facts: one fact per line, its name and its arguments between brackets, with no
// spaces. C++ types stand for the argument types of the files:
//
//   std::string                    a string between double quotes, with \\ \" \n \r escaped
//   char                           a character between single quotes, with \n \r \0 escaped
//   integers of 8 to 32 bits       decimal digits; read also as 0x.. and 0o..
//   double                         a real, general notation with ten significant digits
//   Binary                         $[0A,FF]
//   Ref, or any type with number() and a constructor from std::uint32_t: a reference, ~1F
//   std::vector<T>                 a list, [a,b]
//   a struct with a functor        a compound, name(arguments), or its bare name without fields()
//   std::variant of such structs   a compound of several alternatives
//
// Other types take part by specialising Codec<T> with `static void write(std::string&, const T&)` and
// `static void read(Reader&, T&)`.

/// A counted block of bytes.
struct Binary {
    std::string bytes;

    friend bool operator==(const Binary&, const Binary&) = default;
};

/// A 32-bit handle: a window or a database reference.
class Ref {
public:
    constexpr Ref() = default;
    constexpr explicit Ref(std::uint32_t number) : m_number(number) {}
    constexpr std::uint32_t number() const { return m_number; }

    friend constexpr auto operator<=>(Ref, Ref) = default;

private:
    std::uint32_t m_number = 0;
};

template<typename T>
struct Codec {
};

template<typename T>
concept HasCodec = requires(std::string& out, const T& value, Reader& in, T& target)
{
    Codec<T>::write(out, value);
    Codec<T>::read(in, target);
};

template<typename T>
concept ReferenceLike = requires(const T& value)
{
    {
        value.number()
        } -> std::same_as<std::uint32_t>;
}
&&std::constructible_from<T, std::uint32_t>;

template<typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && sizeof(T) <= 4;

template<typename T>
struct is_list : std::false_type {
};
template<typename T>
struct is_list<std::vector<T>> : std::true_type {
};

template<typename T>
struct is_alternatives : std::false_type {
};
template<typename... Ts>
struct is_alternatives<std::variant<Ts...>> : std::true_type {
    static_assert((HasFunctor<Ts> && ...), "each alternative of a compound needs a functor");
};

namespace detail {
void write_string(std::string& out, std::string_view value);
void write_char(std::string& out, char value);
void write_real(std::string& out, double value);
void write_binary(std::string& out, std::string_view bytes);
void write_reference(std::string& out, std::uint32_t number);
} // namespace detail

template<typename T>
void write_value(std::string& out, const T& value);
template<typename T>
void read_value(Reader& in, T& value);

/// Name, then the arguments between brackets if it has any.
template<HasFunctor T>
void write_compound(std::string& out, const T& value)
{
    out += T::functor;
    if constexpr (arity < T >> 0) {
        out += '(';
        std::size_t index = 0;
        std::apply(
            [&](const auto&... field) { ((out += index++ == 0 ? "" : ",", write_value(out, field)), ...); },
            fields_of(value));
        out += ')';
    }
}

/// The arguments after a name that was read already.
template<HasFunctor T>
void read_arguments(Reader& in, T& value)
{
    if constexpr (arity < T >> 0) {
        in.expect('(', errors::no_arguments);
        int outer = std::exchange(in.after_value, errors::bad_arguments);
        std::size_t left = arity<T>;
        std::apply(
            [&](auto&... field) {
                ((in.skip_spaces(), read_value(in, field), in.skip_spaces(),
                  in.expect(--left == 0 ? ')' : ',', errors::bad_arguments)),
                 ...);
            },
            fields_of(value));
        in.after_value = outer;
    }
}

template<typename T>
void write_value(std::string& out, const T& value)
{
    if constexpr (HasCodec<T>)
        Codec<T>::write(out, value);
    else if constexpr (std::same_as<T, std::string>)
        detail::write_string(out, value);
    else if constexpr (std::same_as<T, char>)
        detail::write_char(out, value);
    else if constexpr (std::same_as<T, double>)
        detail::write_real(out, value);
    else if constexpr (std::same_as<T, Binary>)
        detail::write_binary(out, value.bytes);
    else if constexpr (ReferenceLike<T>)
        detail::write_reference(out, value.number());
    else if constexpr (Integer<T>)
        out += std::to_string(static_cast<std::int64_t>(value));
    else if constexpr (is_list<T>::value) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0)
                out += ',';
            write_value(out, value[i]);
        }
        out += ']';
    } else if constexpr (is_alternatives<T>::value)
        std::visit([&](const auto& alternative) { write_compound(out, alternative); }, value);
    else if constexpr (HasFunctor<T>)
        write_compound(out, value);
    else
        static_assert(sizeof(T) == 0, "no text form for this argument type");
}

template<typename T>
void read_value(Reader& in, T& value)
{
    if constexpr (HasCodec<T>)
        Codec<T>::read(in, value);
    else if constexpr (std::same_as<T, std::string>)
        value = in.string_value();
    else if constexpr (std::same_as<T, char>)
        value = in.char_value();
    else if constexpr (std::same_as<T, double>)
        value = in.real_value();
    else if constexpr (std::same_as<T, Binary>)
        value.bytes = in.binary_value();
    else if constexpr (ReferenceLike<T>)
        value = T(in.reference_value());
    else if constexpr (Integer<T>)
        value =
            static_cast<T>(in.integer_value(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    else if constexpr (is_list<T>::value) {
        value.clear();
        in.expect('[', errors::no_list);
        if (in.take(']'))
            return;
        int outer = std::exchange(in.after_value, errors::bad_list);
        do {
            in.skip_spaces();
            read_value(in, value.emplace_back());
            in.skip_spaces();
        } while (in.take(','));
        in.expect(']', errors::bad_list);
        in.after_value = outer;
    } else if constexpr (is_alternatives<T>::value) {
        std::string_view name = in.name();
        bool found = false;
        [&]<typename... Ts>(std::variant<Ts...>*) {
            ((!found && name == std::string_view(Ts::functor)
                  ? (found = true, read_arguments(in, value.template emplace<Ts>()))
                  : void()),
             ...);
        }(static_cast<T*>(nullptr));
        if (!found)
            in.fail(errors::unknown_name);
    } else if constexpr (HasFunctor<T>) {
        if (in.name() != std::string_view(T::functor))
            in.fail(errors::unknown_name);
        read_arguments(in, value);
    } else
        static_assert(sizeof(T) == 0, "no text form for this argument type");
}

/// The text of one value or fact, as it stands in a file.
template<typename T>
std::string term_text(const T& value)
{
    std::string out;
    write_value(out, value);
    return out;
}

/// One value or fact read from the start of `text`, spaces before it skipped; what follows it is
/// ignored. Throws RuntimeError with the code of `errors`.
template<typename T>
T read_term(std::string_view text)
{
    Reader in(text);
    in.skip_spaces();
    T value{};
    read_value(in, value);
    return value;
}

/// Every fact of the section, one per line ended by CR LF: kinds in declaration order, each kind's
/// facts in order. The bytes of texts are written as they are.
template<Section S>
std::string section_text(const S& section)
{
    std::string out;
    for_each_fact(section, [&](const auto& fact) {
        write_compound(out, fact);
        out += "\r\n";
    });
    return out;
}

/// Appends the fact that `line` holds to its kind's table. Throws RuntimeError with the code of
/// `errors`, adding nothing.
template<Section S>
void consult_line(S& section, std::string_view line)
{
    Reader in(line);
    in.skip_spaces();
    std::string_view name = in.name();
    bool found = false;
    for_each_table(section, [&]<typename Fact>(Table<Fact>& table) {
        if (found || name != std::string_view(Fact::functor))
            return;
        found = true;
        Fact fact{};
        read_arguments(in, fact);
        table.append(std::move(fact)); // whatever follows the fact is ignored
    });
    if (!found)
        in.fail(errors::unknown_name);
}

/// The error again, saying where it stands.
[[noreturn]] void throw_line_error(const RuntimeError& error, std::string_view file_name, std::size_t line);

/// Appends the facts of a file's bytes, line by line. Every carriage return is dropped and a line feed
/// ends a line; the last line need not be ended. At the first line that is no fact of the section it
/// throws RuntimeError with that line's code, keeping the facts of the lines before. `between_lines`,
/// when given, is called every few hundred lines, so that a long file lets the window's events through.
template<Section S>
void consult_text(S& section, std::string_view bytes, std::string_view file_name,
                  const std::function<void()>& between_lines = {})
{
    constexpr std::size_t lines_per_call = 256;
    std::string without_returns;
    std::size_t number = 0;
    auto consult = [&](std::string_view line) {
        if (++number % lines_per_call == 0 && between_lines)
            between_lines();
        try {
            consult_line(section, line);
        } catch (const RuntimeError& error) {
            throw_line_error(error, file_name, number);
        }
    };
    for (;;) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (line.find('\r') != std::string_view::npos) {
            without_returns.assign(line);
            std::erase(without_returns, '\r');
            line = without_returns;
        }
        if (end == std::string_view::npos) {
            if (!line.empty())
                consult(line);
            return;
        }
        consult(line);
        bytes.remove_prefix(end + 1);
    }
}

} // namespace kavel::facts
