/*
 * Cuts a window to a polygon, probes points on both sides of the outline, then removes the shape.
 * Without a shape there is no outline box and the corner (0, 0) belongs to the window.
 */
#include "platform/win32/ui/region.h"
#include "ui_fixture.h"

namespace kavel::ui::testing {
namespace {

using RegionTest = UiTest;

TEST_F(RegionTest, AShapedWindowKeepsOnlyTheInsideOfItsOutline)
{
    // The window measures 626 by 484, larger than the outline, so (625, 483) is its last pixel yet
    // must fall outside.
    Window window = make_window({}, {30, 50, 656, 534});
    EXPECT_EQ(outline_box(window), std::nullopt);
    EXPECT_TRUE(outline_contains(window, {0, 0}));

    // The agenda: a rectangle with cut corners.
    const os::Point agenda[] = {{3, 0},     {616, 0}, {620, 4}, {620, 475}, {619, 477}, {618, 478},
                                {617, 480}, {4, 480}, {2, 479}, {0, 477},   {0, 3}};
    ASSERT_TRUE(shape(window, agenda));
    EXPECT_EQ(outline_box(window), (os::Rect{0, 0, 620, 480}));
    // The top-left cut runs from (0, 3) to (3, 0): (1, 1) lies beyond it, since 1 + 1 < 3, and (5,
    // 5) lies inside.
    const struct {
        os::Point point;
        bool inside = false;
    } cases[] = {
        {{0, 0}, false},   {{1, 1}, false},     {{5, 5}, true},      {{310, 240}, true},
        {{619, 1}, false}, {{621, 240}, false}, {{310, 481}, false}, {{625, 483}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outline_contains(window, c.point), c.inside) << c.point.x << ", " << c.point.y;

    unshape(window);
    EXPECT_EQ(outline_box(window), std::nullopt);
}

} // namespace
} // namespace kavel::ui::testing
