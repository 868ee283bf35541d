/*
 * Pins down the vertices of two window outlines. The bubble's outline is computed from its bottom
 * edge, so two bottoms are compared to see which vertices move; the main window's outline is
 * fixed, and its extent and one corner are checked.
 */
#include "shellutil/outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace kavel::shellutil {
namespace {

TEST(OutlineTest, OnlyTheBubblesLowerCornersAndEdgeFollowItsBottom)
{
    // Bottoms of 187 and 300 differ by 113, the shift expected of each vertex that follows the
    // bottom.
    auto at_187 = bubble_outline(187);
    auto at_300 = bubble_outline(300);
    const os::Point expected[] = {{478, 180}, {477, 184}, {474, 186}, {474, 186}, {471, 187},
                                  {141, 187}, {136, 184}, {134, 180}, {133, 174}};
    EXPECT_TRUE(std::ranges::equal(std::span(at_187).subspan(26, 9), expected));
    for (std::size_t i = 0; i < at_187.size(); ++i) {
        // Indexes 26 to 34 are the nine vertices listed above; messages count from 1, so they
        // appear there as 27 to 35.
        if (i < 26 || i >= 35)
            EXPECT_EQ(at_187[i], at_300[i]) << "vertex " << i + 1;
        else
            EXPECT_EQ(at_300[i].y - at_187[i].y, 113) << "vertex " << i + 1;
    }
    // The repeats and the loop back to vertex 36 are part of the figure.
    EXPECT_EQ(at_187[18], at_187[19]);
    EXPECT_EQ(at_187[28], at_187[29]);
    EXPECT_EQ(at_187[49], at_187[35]);
    EXPECT_EQ(at_187.front(), (os::Point{57, 0}));
    EXPECT_EQ(at_187.back(), (os::Point{57, 1}));
}

TEST(OutlineTest, MainWindowFillsItsRectangleButTheCorners)
{
    // The projection only guides the comparison: minmax still returns whole points, hence min_x.x
    // below.
    auto [min_x, max_x] = std::ranges::minmax(main_window_outline, {}, &os::Point::x);
    auto [min_y, max_y] = std::ranges::minmax(main_window_outline, {}, &os::Point::y);
    EXPECT_EQ(min_x.x, 0);
    EXPECT_EQ(max_x.x, 620);
    EXPECT_EQ(min_y.y, 0);
    EXPECT_EQ(max_y.y, 480);
    // Both minima are 0, yet no vertex lies at the origin, so the corner is cut.
    EXPECT_EQ(std::ranges::count(main_window_outline, os::Point{0, 0}), 0);
}

} // namespace
} // namespace kavel::shellutil
