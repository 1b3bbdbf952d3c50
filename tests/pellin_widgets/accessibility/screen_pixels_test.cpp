// Where a reader of the screen and a magnifier are told an item lies: in the
// screen's own pixels, from Qt's coordinates scaled about the corner of the
// screen showing it, and a point in the screen's pixels back.

#include "pellin_widgets/accessibility/screen_pixels.h"

#include <gtest/gtest.h>

namespace ScreenPixelsTestFile {

TEST(ScreenPixels, QtsCoordinatesAreScaledAboutTheScreensCorner)
{
    const struct
    {
        QRect global;
        QPoint origin;
        qreal factor;
        QRect pixels;
    } cases[] = {
        {{210, 185, 364, 70}, {0, 0}, 2.0, {420, 370, 728, 140}},
        {{210, 185, 364, 70}, {0, 0}, 1.0, {210, 185, 364, 70}},
        {{100, 40, 31, 21}, {0, 0}, 1.5, {150, 60, 47, 32}},
        // A second screen to the right of a first one of 1600 pixels.
        {{1700, 50, 100, 30}, {1600, 0}, 2.0, {1800, 100, 200, 60}},
        {{1650, 20, 10, 10}, {1600, 0}, 1.5, {1675, 30, 15, 15}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenPixels::toScreen(c.global, c.origin, c.factor), c.pixels) << c.factor;
        // The item's corner in pixels is found back at its place.
        EXPECT_EQ(ScreenPixels::fromScreen(c.pixels.topLeft(), c.origin, c.factor), c.global.topLeft()) << c.factor;
    }
    // A pixel inside an item lies inside it in Qt's coordinates.
    EXPECT_EQ(ScreenPixels::fromScreen(QPoint(421, 371), QPoint(), 2.0), QPoint(210, 185));
}

} // namespace ScreenPixelsTestFile
