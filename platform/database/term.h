#pragma once

#include "platform/database/reference.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavel::database {

/// Builds the bytes of a stored term, field by field. Numbers are little-endian whatever the machine,
/// and a real is kept as its bit pattern, so it reads back exactly (negative zero and NaNs included).
class TermWriter {
public:
    TermWriter& byte(std::uint8_t value);
    TermWriter& u16(std::uint16_t value);
    TermWriter& u32(std::uint32_t value);
    TermWriter& i64(std::int64_t value);
    TermWriter& real(double value);
    TermWriter& ref(Ref value) { return u32(value.number()); }
    /// The length, then the bytes.
    TermWriter& text(std::string_view value);
    /// The number of items of a list that follows.
    TermWriter& count(std::size_t items);
    /// Appends the bytes as they stand, with no length.
    TermWriter& raw(std::string_view bytes);

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

/// Reads what a TermWriter wrote. Anything cut short or out of bounds throws RuntimeError (`damaged`),
/// naming `what`; so does a count larger than the bytes left could hold, so that a hostile length never
/// leads to a huge allocation or a long loop, and so does nesting deeper than `max_depth`, so that a
/// recursive reader never runs out of stack.
class TermReader {
public:
    static constexpr std::size_t default_max_depth = 1000;

    explicit TermReader(std::string_view bytes, std::string_view what = "stored term",
                        std::size_t max_depth = default_max_depth)
        : bytes_(bytes), what_(what), max_depth_(max_depth)
    {
    }
    /// The reader only looks at the bytes: they must outlive it.
    TermReader(std::string&&, std::string_view = {}, std::size_t = 0) = delete;

    /// One level of nesting, for as long as it lives.
    class Level {
    public:
        explicit Level(TermReader& reader) : reader_(reader)
        {
            if (reader_.depth_ >= reader_.max_depth_)
                reader_.damaged("nested too deep");
            ++reader_.depth_;
        }
        ~Level() { --reader_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        TermReader& reader_;
    };
    /// To be held while reading a term inside a term.
    [[nodiscard]] Level nest() { return Level(*this); }

    std::uint8_t byte();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int64_t i64();
    double real();
    Ref ref() { return Ref{u32()}; }
    std::string text();
    /// A list's length, each item taking at least `least_item_bytes` (one or more) of what is left.
    std::size_t count(std::size_t least_item_bytes = 1);
    std::string_view raw(std::size_t size);

    std::size_t offset() const { return offset_; }
    std::size_t left() const { return bytes_.size() - offset_; }
    bool at_end() const { return offset_ == bytes_.size(); }
    /// Throws unless every byte was read.
    void expect_end() const;
    [[noreturn]] void damaged(std::string_view why) const;

private:
    std::uint64_t little_endian(std::size_t size);

    std::string_view bytes_;
    std::string_view what_;
    std::size_t offset_ = 0;
    std::size_t max_depth_;
    std::size_t depth_ = 0;
};

} // namespace kavel::database
