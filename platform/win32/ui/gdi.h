#pragma once

// Owners of drawing objects, pictures read from .bmp files, and the painter that draws on a window.

#include "platform/os/geometry.h"
#include "platform/win32/handle.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace kavel::ui {

struct WindowState;

inline void delete_gdi_object(HGDIOBJ object)
{
    DeleteObject(object);
}
using FontHandle = win32::Owned<HFONT, delete_gdi_object>;
using PenHandle = win32::Owned<HPEN, delete_gdi_object>;
using BrushHandle = win32::Owned<HBRUSH, delete_gdi_object>;
using BitmapHandle = win32::Owned<HBITMAP, delete_gdi_object>;

struct FontSpec {
    std::string face;
    int points = 10;
    bool bold = false;
    bool italic = false;
    /// Where the face is missing, the near face is taken among those whose characters are all as wide.
    bool fixed_pitch = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

/// At the screen's resolution. Windows gives a near face when it lacks the one asked for.
FontHandle make_font(const FontSpec& spec);

/// A bitmap read whole from a .bmp file; drawn unscaled.
class Picture {
public:
    /// A missing file, or one that is not a bitmap, is a runtime error. The path is Windows-1252, relative
    /// to the current folder or absolute.
    static Picture load(std::string_view path);

    HBITMAP handle() const { return m_bitmap.get(); }
    os::Size size() const { return m_size; }

private:
    Picture(BitmapHandle bitmap, os::Size size) : m_bitmap(std::move(bitmap)), m_size(size) {}

    BitmapHandle m_bitmap;
    os::Size m_size;
};

/// Where a text's point lies.
enum class TextAnchor {
    top_left,      ///< The top-left corner of the text's box.
    baseline_left, ///< The left end of its baseline.
};

/// Draws on one window with the window's tools, as they are at each call. Made by a painting, an
/// owner-draw event, or `Window::painter()`.
class Painter {
public:
    /// Internal: `release` tells whether the device context is the painter's to give back.
    Painter(HWND window, HDC dc, WindowState* tools, bool release);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    /// A plain copy at `at`, the picture's own size.
    void draw_picture(const Picture& picture, os::Point at);
    void draw_text(os::Point at, std::string_view text, TextAnchor anchor = TextAnchor::top_left);
    /// The box of the text in the window's font: its width and line height.
    os::Size measure(std::string_view text);

    /// Fills with the window's brush the area around `from` bounded by pixels of colour `border`.
    void flood_fill(os::Point from, os::Colour border);
    void line(os::Point from, os::Point to);
    /// Outlined with the pen, filled with the brush.
    void rectangle(os::Rect rect);
    void fill(os::Rect rect, os::Colour colour);
    os::Colour pixel(os::Point at);

    HDC dc() const { return m_dc; }

private:
    void apply_tools();

    HWND m_window;
    HDC m_dc;
    WindowState* m_tools;
    bool m_release;
    int m_saved;
};

} // namespace kavel::ui
