/*
 * Gives windows a polygonal outline and answers questions about it. No outline is stored here:
 * each query asks Windows for a copy of the window's region, and takes a failure to get one as a
 * plain rectangular window.
 */
#include "platform/win32/ui/region.h"

#include "platform/win32/ui/gdi.h"

#include <vector>

namespace kavel::ui {
namespace {

using RegionHandle = win32::Owned<HRGN, delete_gdi_object>;

RegionHandle region_of(Window window)
{
    // GetWindowRgn copies into a region that must already exist, hence the empty one.
    RegionHandle region(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(window.handle(), region.get()) == ERROR)
        return {};
    return region;
}

} // namespace

bool shape(Window window, std::span<const os::Point> outline)
{
    std::vector<POINT> points;
    points.reserve(outline.size());
    for (os::Point p : outline)
        points.push_back({p.x, p.y});
    HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE);
    if (!region)
        return false;
    // The window owns the region from here on, unless it refused it.
    if (!SetWindowRgn(window.handle(), region, TRUE)) {
        DeleteObject(region);
        return false;
    }
    return true;
}

void unshape(Window window)
{
    SetWindowRgn(window.handle(), nullptr, TRUE);
}

bool outline_contains(Window window, os::Point point)
{
    const RegionHandle region = region_of(window);
    // Only the size of the outer rectangle counts, because the point is measured from the window's
    // own corner and not from the screen's.
    if (!region)
        return os::Rect::at({}, window.outer_rect().size()).contains(point);
    return PtInRegion(region.get(), point.x, point.y);
}

std::optional<os::Rect> outline_box(Window window)
{
    const RegionHandle region = region_of(window);
    if (!region)
        return std::nullopt;
    RECT box{};
    GetRgnBox(region.get(), &box);
    return os::Rect{box.left, box.top, box.right, box.bottom};
}

} // namespace kavel::ui
