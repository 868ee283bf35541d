#include "platform/win32/ui/gdi.h"

#include "platform/text/runtime_error.h"
#include "platform/win32/ui/window_state.h"
#include "platform/win32/wide.h"

namespace kavel::ui {

FontHandle make_font(const FontSpec& spec)
{
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(spec.points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = spec.italic;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = spec.fixed_pitch ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = win32::widen(spec.face);
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    FontHandle made(CreateFontIndirectW(&font));
    if (!made)
        throw RuntimeError(7000 + static_cast<int>(GetLastError()),
                           "Impossible de créer la police " + spec.face);
    return made;
}

Picture Picture::load(std::string_view path)
{
    BitmapHandle bitmap(static_cast<HBITMAP>(LoadImageW(nullptr, win32::widen(path).c_str(), IMAGE_BITMAP, 0,
                                                        0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    if (!bitmap) {
        const DWORD code = GetLastError();
        throw RuntimeError(7000 + static_cast<int>(code == 0 ? ERROR_BAD_FORMAT : code),
                           "Impossible de lire l'image " + std::string(path));
    }
    BITMAP info{};
    GetObjectW(bitmap.get(), sizeof info, &info);
    return Picture(std::move(bitmap), {info.bmWidth, info.bmHeight});
}

Painter::Painter(HWND window, HDC dc, WindowState* tools, bool release)
    : m_window(window), m_dc(dc), m_tools(tools), m_release(release), m_saved(SaveDC(dc))
{
}

Painter::~Painter()
{
    RestoreDC(m_dc, m_saved);
    if (m_release)
        ReleaseDC(m_window, m_dc);
}

void Painter::apply_tools()
{
    if (!m_tools)
        return;
    if (m_tools->font)
        SelectObject(m_dc, m_tools->font.get());
    SetTextColor(m_dc, m_tools->text_colour.value);
    if (m_tools->back_colour)
        SetBkColor(m_dc, m_tools->back_colour->value);
    SetBkMode(m_dc, m_tools->transparent_text ? TRANSPARENT : OPAQUE);
    if (m_tools->pen)
        SelectObject(m_dc, m_tools->pen.get());
    if (m_tools->brush)
        SelectObject(m_dc, m_tools->brush.get());
    else if (m_tools->hollow_brush)
        SelectObject(m_dc, GetStockObject(HOLLOW_BRUSH));
}

void Painter::draw_picture(const Picture& picture, os::Point at)
{
    HDC source = CreateCompatibleDC(m_dc);
    HGDIOBJ before = SelectObject(source, picture.handle());
    BitBlt(m_dc, at.x, at.y, picture.size().width, picture.size().height, source, 0, 0, SRCCOPY);
    SelectObject(source, before);
    DeleteDC(source);
}

void Painter::draw_text(os::Point at, std::string_view text, TextAnchor anchor)
{
    apply_tools();
    SetTextAlign(m_dc, anchor == TextAnchor::baseline_left ? TA_BASELINE | TA_LEFT : TA_TOP | TA_LEFT);
    const std::wstring wide = win32::widen(text);
    TextOutW(m_dc, at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
}

os::Size Painter::measure(std::string_view text)
{
    apply_tools();
    const std::wstring wide = win32::widen(text);
    SIZE size{};
    GetTextExtentPoint32W(m_dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    if (wide.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(m_dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    return {size.cx, size.cy};
}

void Painter::flood_fill(os::Point from, os::Colour border)
{
    apply_tools();
    ExtFloodFill(m_dc, from.x, from.y, border.value, FLOODFILLBORDER);
}

void Painter::line(os::Point from, os::Point to)
{
    apply_tools();
    MoveToEx(m_dc, from.x, from.y, nullptr);
    LineTo(m_dc, to.x, to.y);
}

void Painter::rectangle(os::Rect rect)
{
    apply_tools();
    Rectangle(m_dc, rect.left, rect.top, rect.right, rect.bottom);
}

void Painter::fill(os::Rect rect, os::Colour colour)
{
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    BrushHandle brush(CreateSolidBrush(colour.value));
    FillRect(m_dc, &r, brush.get());
}

os::Colour Painter::pixel(os::Point at)
{
    return {static_cast<std::uint32_t>(GetPixel(m_dc, at.x, at.y))};
}

} // namespace kavel::ui
