/*
 * Checks the colour arithmetic and the painting behind preset previews. Colours are built by hand,
 * blended or painted into very small images, and single pixels are read back. A colour whose mask
 * is incomplete counts as not drawable: it fades out through alpha in a blend and leaves a preview
 * transparent.
 */
#include "programming/presets/colour_preset.h"
#include "programming/presets/preset_utils.h"

#include "model/programming/colour_parameters.h"
#include "model/programming/contour_parameters.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace PresetPreviewTestFile {

RGBData colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t alpha = 255,
               std::uint8_t mask = RGBData::MaskAll)
{
    RGBData c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.alpha = alpha;
    c.mask = mask;
    return c;
}

QImage paintTwoColour(const RGBData& base, const RGBData& top, std::uint32_t shape, int width)
{
    QImage image(width, 1, QImage::Format_ARGB32);
    // The black ground gives undrawn pixels a known value, which the checkerboard test relies on.
    image.fill(Qt::black);
    QPainter painter(&image);
    ContourParameters linear;
    linear.type = ContourParameters::Linear;
    PresetUtils::paintTwoColourPreview(base, top, linear, shape, painter, width, 1);
    // Painting is finished before the image is handed back, so no painter still has it open.
    painter.end();
    return image;
}


TEST(PresetUtils, BlendColoursFadesIncompleteColoursThroughAlpha)
{
    const RGBData red = colour(200, 0, 0);
    const RGBData blue = colour(0, 0, 100);
    const RGBData half = PresetUtils::blendColours(red, blue, 0.5);
    EXPECT_EQ(std::make_tuple(half.red, half.green, half.blue, half.mask), std::make_tuple(100, 0, 50, 0x1F));
    // Factors outside 0 to 1 are held at the ends, giving one of the two colours unchanged.
    EXPECT_EQ(PresetUtils::blendColours(red, blue, -1), red);
    EXPECT_EQ(PresetUtils::blendColours(red, blue, 2), blue);
    const RGBData partial = colour(0, 0, 0, 255, 0x18);
    // An incomplete colour counts as fully transparent, and fractions are cut off: 255 * 0.5 gives
    // 127, and below 255 * 0.75 gives 191.
    EXPECT_EQ(PresetUtils::blendColours(partial, blue, 0.5).alpha, 127);
    EXPECT_EQ(PresetUtils::blendColours(blue, partial, 0.25).alpha, 191);
    // With both colours incomplete, the result at 0.5 has the second one's red; a truncated
    // average of 0 and 1 would be 0.
    EXPECT_EQ(PresetUtils::blendColours(partial, colour(1, 1, 1, 255, 0x10), 0.5).red, 1);
    EXPECT_FALSE(PresetUtils::drawnColour(partial).isValid());
}

TEST(PresetUtils, TwoColourPreviewFollowsTheShape)
{
    const RGBData black = colour(0, 0, 0);
    const RGBData white = colour(255, 255, 255);
    // "Cosine" keeps the ramp; "Ramp Up" turns it round; "Square" cuts it in half.
    const QImage ramp = paintTwoColour(black, white, 2, 4);
    EXPECT_LT(qRed(ramp.pixel(0, 0)), qRed(ramp.pixel(3, 0)));
    const QImage up = paintTwoColour(black, white, 5, 4);
    EXPECT_GT(qRed(up.pixel(0, 0)), qRed(up.pixel(3, 0)));
    const QImage square = paintTwoColour(black, white, 3, 4);
    EXPECT_EQ(qRed(square.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(square.pixel(3, 0)), 255);
    // A transparent base shows the checkerboard where the blend fades out.
    const QImage faded = paintTwoColour(colour(0, 0, 0, 0), white, 2, 8);
    EXPECT_EQ(qAlpha(faded.pixel(0, 0)), 255);
    // The image started out black and the base is black too, so another colour here can only come
    // from the checkerboard.
    EXPECT_NE(faded.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(PresetUtils, StepBarsBounceBackAndTheHueWheelHasSevenStops)
{
    QImage image(8, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The middle step is repeated on the way back but the ends are not, so three colours make four
    // bars.
    PresetUtils::paintStepBars({colour(255, 0, 0), colour(0, 255, 0), colour(0, 0, 255)}, 2, painter, 8, 1);
    painter.end();
    // Bars: red, green, blue, green, 2 pixels each.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(5, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(7, 0), qRgb(0, 255, 0));

    const QLinearGradient wheel = PresetUtils::hueWheelGradient(colour(255, 0, 0), false);
    ASSERT_EQ(wheel.stops().size(), 7);
    // The seven stops go once round the wheel in steps of 60 degrees. Stop 2 is therefore 120
    // degrees from red, which is green, and in the reversed wheel it is blue.
    EXPECT_EQ(wheel.stops()[2].second.rgb(), qRgb(0, 255, 0));
    const QLinearGradient back = PresetUtils::hueWheelGradient(colour(255, 0, 0), true);
    EXPECT_EQ(back.stops()[2].second.rgb(), qRgb(0, 0, 255));
    // In this mode the coordinates are fractions of the shape being filled, so the gradient
    // stretches with it.
    EXPECT_EQ(wheel.coordinateMode(), QGradient::ObjectBoundingMode);
}

TEST(ColourPreset, PreviewIsFilledWithTheColour)
{
    ColourParameters parameters;
    parameters.colour = colour(10, 20, 30);
    EXPECT_EQ(ColourPreset::preview(parameters, 3, 2).toImage().pixel(1, 1), qRgb(10, 20, 30));
    // The colour values are still there, but with an incomplete mask the preview stays fully
    // transparent.
    parameters.colour.mask = 0x18;
    EXPECT_EQ(qAlpha(ColourPreset::preview(parameters, 3, 2).toImage().pixel(1, 1)), 0);
}

} // namespace PresetPreviewTestFile
