#pragma once

#include <cstdint>

namespace kavel::os {

struct Point {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

struct Size {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect at(Point origin, Size size)
    {
        return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
    }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr Size size() const { return {width(), height()}; }
    constexpr Point origin() const { return {left, top}; }
    constexpr Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }

    /// The right and bottom edges are outside, as they are for a window.
    constexpr bool contains(Point p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    /// All four edges are inside.
    constexpr bool touches(Point p) const
    {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }

    constexpr Rect moved_by(Point offset) const { return at(origin() + offset, size()); }
    constexpr Rect shrunk_by(int margin) const
    {
        return {left + margin, top + margin, right - margin, bottom - margin};
    }

    friend constexpr bool operator==(Rect, Rect) = default;
};

/// 0x00BBGGRR: the form that Windows and the settings files both use.
struct Colour {
    std::uint32_t value = 0;

    static constexpr Colour rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return {static_cast<std::uint32_t>(red | green << 8 | blue << 16)};
    }

    friend constexpr bool operator==(Colour, Colour) = default;
};

namespace colours {
inline constexpr Colour black = Colour::rgb(0, 0, 0);
inline constexpr Colour white = Colour::rgb(255, 255, 255);
inline constexpr Colour gray = Colour::rgb(128, 128, 128);
inline constexpr Colour light_gray = Colour::rgb(192, 192, 192);
inline constexpr Colour red = Colour::rgb(255, 0, 0);
inline constexpr Colour green = Colour::rgb(0, 255, 0);
inline constexpr Colour blue = Colour::rgb(0, 0, 255);
inline constexpr Colour yellow = Colour::rgb(255, 255, 0);
} // namespace colours

} // namespace kavel::os
