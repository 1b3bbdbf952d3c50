/*
 * Sends gradient stops through the conversion to Qt and back and checks what survives, then pins
 * the order that qcolorLess puts colours in. The first test feeds the Qt result into the way back,
 * so its second half depends on what the first half produced.
 */
#include "playback/gradient_qt_stops.h"

#include <gtest/gtest.h>

#include <iterator>

namespace GradientQtStopsTestFile {

TEST(GradientStops, ToAndFromQtStops)
{
    RGBData complete;
    complete.red = 10;
    complete.green = 20;
    complete.blue = 30;
    complete.alpha = 40;
    complete.mask = RGBData::MaskAll;
    RGBData partial;
    // Sets red, green and blue but not the rest of MaskAll, which makes this stop an invalid
    // QColor below.
    partial.mask = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue;
    const Gradient::Stops stops{{0.0, complete}, {0.5, partial}};
    const QGradientStops qt = gradientToQtStops(stops);
    ASSERT_EQ(qt.size(), 2);
    // An 8-bit channel widens to 16 bits by a factor of 257, so 10 becomes 2570 and 255 would
    // reach exactly 65535.
    EXPECT_EQ(qt[0].second.rgba64(), QRgba64::fromRgba64(10 * 257, 20 * 257, 30 * 257, 40 * 257));
    EXPECT_FALSE(qt[1].second.isValid());

    const Gradient::Stops back = gradientFromQtStops(qt);
    ASSERT_EQ(back.size(), 2u);
    const RGBData& first = back.begin()->second;
    EXPECT_EQ(first.red, 10);
    EXPECT_EQ(first.alpha, 40);
    EXPECT_EQ(first.temperature, 128);
    EXPECT_EQ(first.mask, RGBData::MaskAll);
    // An invalid colour: opaque black that is not a valid colour, and back
    // an invalid QColor again.
    const RGBData& second = std::next(back.begin())->second;
    EXPECT_EQ(second.red, 0);
    EXPECT_EQ(second.alpha, 255);
    EXPECT_EQ(second.mask, RGBData::MaskAlpha | RGBData::MaskTemperature);
    EXPECT_FALSE(gradientToQtStops(back)[1].second.isValid());
    // Equal stops merge.
    EXPECT_EQ(gradientFromQtStops({{0.2, QColor(Qt::red)}, {0.2, QColor(Qt::red)}}).size(), 1u);
}

TEST(GradientStops, ColoursOrderByTheirArgbValue)
{
    EXPECT_TRUE(qcolorLess(QColor(0, 0, 1), QColor(0, 1, 0)));
    EXPECT_FALSE(qcolorLess(QColor(0, 1, 0), QColor(0, 0, 1)));
    // Alpha is the top byte: 0xFEFFFFFF for nearly opaque white lies below 0xFF000000 for opaque
    // black.
    EXPECT_TRUE(qcolorLess(QColor(255, 255, 255, 254), QColor(0, 0, 0, 255)));
    EXPECT_FALSE(qcolorLess(QColor(Qt::red), QColor(Qt::red)));
}

} // namespace GradientQtStopsTestFile
