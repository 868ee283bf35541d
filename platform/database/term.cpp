/*
 * Writes and reads the flat byte form of stored terms. The writer appends fields to one string,
 * and the reader moves an offset over a view of such bytes, checking what is left before each
 * step. Nothing in the bytes tells one field from the next, so reads must follow the order and
 * types of the writes.
 */
#include "platform/database/term.h"

#include "platform/database/errors.h"

#include <bit>

namespace kavel::database {

namespace {

void put_little_endian(std::string& bytes, std::uint64_t value, std::size_t size)
{
    // The lowest byte goes first: 0x0102 in two bytes becomes 02 01.
    for (std::size_t i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

TermWriter& TermWriter::byte(std::uint8_t value)
{
    put_little_endian(bytes_, value, 1);
    return *this;
}

TermWriter& TermWriter::u16(std::uint16_t value)
{
    put_little_endian(bytes_, value, 2);
    return *this;
}

TermWriter& TermWriter::u32(std::uint32_t value)
{
    put_little_endian(bytes_, value, 4);
    return *this;
}

TermWriter& TermWriter::i64(std::int64_t value)
{
    put_little_endian(bytes_, static_cast<std::uint64_t>(value), 8);
    return *this;
}

TermWriter& TermWriter::real(double value)
{
    put_little_endian(bytes_, std::bit_cast<std::uint64_t>(value), 8);
    return *this;
}

TermWriter& TermWriter::text(std::string_view value)
{
    count(value.size());
    bytes_ += value;
    return *this;
}

TermWriter& TermWriter::count(std::size_t items)
{
    // The limit is tested before the cast, which would otherwise drop the high bits and store a
    // wrong length.
    if (items > 0xFFFFFFFFu)
        fail(DbError::damaged, "a list or a text too long to be stored");
    return u32(static_cast<std::uint32_t>(items));
}

TermWriter& TermWriter::raw(std::string_view bytes)
{
    bytes_ += bytes;
    return *this;
}

std::uint64_t TermReader::little_endian(std::size_t size)
{
    // The test precedes any read, and on failure the offset stays at the start of the field, which
    // is the position the message gives.
    if (left() < size)
        damaged("cut short");
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(bytes_[offset_ + i])} << (8 * i);
    offset_ += size;
    return value;
}

std::uint8_t TermReader::byte()
{
    return static_cast<std::uint8_t>(little_endian(1));
}

std::uint16_t TermReader::u16()
{
    return static_cast<std::uint16_t>(little_endian(2));
}

std::uint32_t TermReader::u32()
{
    return static_cast<std::uint32_t>(little_endian(4));
}

std::int64_t TermReader::i64()
{
    return static_cast<std::int64_t>(little_endian(8));
}

double TermReader::real()
{
    return std::bit_cast<double>(little_endian(8));
}

std::string TermReader::text()
{
    return std::string(raw(count()));
}

std::size_t TermReader::count(std::size_t least_item_bytes)
{
    const std::size_t items = u32();
    if (least_item_bytes == 0)
        least_item_bytes = 1;
    // Dividing avoids a product that could overflow. With 20 bytes left and items of at least 8,
    // up to 2 items pass and 3 are refused.
    if (items > left() / least_item_bytes)
        damaged("a length beyond its end");
    return items;
}

std::string_view TermReader::raw(std::size_t size)
{
    if (left() < size)
        damaged("cut short");
    // The result is a view into the reader's bytes, valid as long as they are; `text` makes a copy
    // instead.
    const std::string_view part = bytes_.substr(offset_, size);
    offset_ += size;
    return part;
}

void TermReader::expect_end() const
{
    if (!at_end())
        damaged("bytes left over");
}

void TermReader::damaged(std::string_view why) const
{
    fail(DbError::damaged,
         std::string(what_) + " damaged at byte " + std::to_string(offset_) + ": " + std::string(why));
}

} // namespace kavel::database
