/*
 * Draws the preview picture of the programming presets and checks size, opacity and, for a few,
 * exact pixels, along with the texts that describe a preset or its contour. Parameter records are
 * filled by hand and passed straight to a preset's preview or previewImage, while the last test
 * goes through PresetPreviews, which picks the drawing by the type of a TimelineEl. An empty size
 * must give a null pixmap on both paths. The code uses QPixmap and an image from the Qt resources,
 * so both must be available when the tests run.
 */
#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/burst_preset.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/colour_sequence_2d_preset.h"
#include "programming/presets/colour_sequence_preset.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/preset_previews.h"
#include "programming/presets/rainbow_2d_preset.h"
#include "programming/presets/rainbow_preset.h"
#include "programming/presets/random_preset.h"
#include "programming/presets/sparkle_preset.h"
#include "programming/presets/strobe_preset.h"
#include "programming/presets/tiles_preset.h"
#include "programming/presets/white_preset.h"

#include "model/programming/burst_2d_parameters.h"
#include "model/programming/burst_parameters.h"
#include "model/programming/chase_2d_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/gradient_2d_parameters.h"
#include "model/programming/rainbow_2d_parameters.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/strobe_parameters.h"
#include "model/programming/tiles_parameters.h"
#include "model/programming/timeline_el.h"
#include "model/programming/wave_2d_parameters.h"
#include "model/programming/wave_parameters.h"
#include "text_utils/contour_description.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>

namespace LookPresetPreviewsTestFile {

// Sets the mask to MaskAll as well as the four components, so the colour counts as fully
// specified. An alpha of 0 makes a colour that is not there, as in the burst and sparkle records
// below.
RGBData rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t alpha = 255)
{
    RGBData c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.alpha = alpha;
    c.mask = RGBData::MaskAll;
    return c;
}

ContourParameters radial()
{
    ContourParameters c;
    c.type = ContourParameters::Radial;
    return c;
}


TEST(LookPresetPreviews, EveryPreviewDrawsAtTheAskedSize)
{
    BurstParameters burst;
    burst.colourA = rgb(255, 0, 0);
    burst.colourB = rgb(0, 0, 0, 0);
    burst.style = 4;
    Burst2DParameters burst2d;
    burst2d.colourA = rgb(255, 0, 0);
    burst2d.colourB = rgb(0, 0, 255);
    burst2d.contour = radial();
    ChaseParameters chase;
    chase.colours = {rgb(255, 0, 0), rgb(0, 255, 0)};
    chase.mode = 2;
    Chase2DParameters chase2d;
    chase2d.colours = chase.colours;
    WaveParameters wave;
    wave.colourA = rgb(255, 255, 255);
    wave.colourB = rgb(0, 0, 0);
    Wave2DParameters wave2d;
    wave2d.colourA = wave.colourA;
    wave2d.colourB = wave.colourB;
    wave2d.style = 1;
    Gradient2DParameters gradient2d;
    // Gradient positions run over the 16-bit range, so 0 and 65535 are the two ends.
    gradient2d.gradient.insertStop(0, rgb(255, 0, 0));
    gradient2d.gradient.insertStop(65535, rgb(0, 0, 255));
    RainbowParameters rainbow;
    rainbow.colour = rgb(255, 0, 0);
    Rainbow2DParameters rainbow2d;
    rainbow2d.colour = rgb(255, 0, 0);
    RandomParameters random;
    random.colours = chase.colours;
    SparkleParameters sparkle;
    sparkle.colourB = rgb(255, 235, 185);
    sparkle.colourA = rgb(0, 0, 0, 0);
    sparkle.density = 19660;
    StrobeParameters strobe;
    strobe.colour = rgb(255, 255, 255);
    TilesParameters tiles;
    tiles.gradient = gradient2d.gradient;
    tiles.value2 = 3;
    tiles.value3 = 2;
    tiles.width = 4;
    tiles.height = 4;
    tiles.value4 = 2;
    ColourParameters white;
    white.colour = rgb(255, 255, 255);

    // The lambdas capture the records above by reference, which works because the table does not
    // outlive them. They bring the differing signatures to one form; the flicker preview, for
    // example, takes the size first and a bare gradient instead of a record.
    const std::pair<const char*, std::function<QPixmap(int, int)>> previews[] = {
        {"Burst", [&](int w, int h) { return BurstPreset::preview(burst, w, h); }},
        {"2D Burst", [&](int w, int h) { return Burst2DPreset::preview(burst2d, w, h); }},
        {"Chase", [&](int w, int h) { return ColourSequencePreset::preview(chase, w, h); }},
        {"2D Chase", [&](int w, int h) { return ColourSequence2DPreset::preview(chase2d, w, h); }},
        {"Wave", [&](int w, int h) { return ColourOnColourPreset::preview(wave, w, h); }},
        {"2D Wave", [&](int w, int h) { return ColourOnColour2DPreset::preview(wave2d, w, h); }},
        {"2D Gradient", [&](int w, int h) { return Gradient2DPreset::preview(gradient2d, w, h); }},
        {"Flicker", [&](int w, int h) { return FlickerPreset::preview(w, h, gradient2d.gradient); }},
        {"Rainbow", [&](int w, int h) { return RainbowPreset::preview(rainbow, w, h); }},
        {"2D Rainbow", [&](int w, int h) { return Rainbow2DPreset::preview(rainbow2d, w, h); }},
        {"Random", [&](int w, int h) { return RandomPreset::preview(random, w, h); }},
        {"Sparkle", [&](int w, int h) { return SparklePreset::preview(sparkle, w, h); }},
        {"Strobe", [&](int w, int h) { return StrobePreset::preview(strobe, w, h); }},
        {"Tiles", [&](int w, int h) { return TilesPreset::preview(tiles, w, h); }},
        {"White", [&](int w, int h) { return WhitePreset::preview(white, w, h); }},
    };
    for (const auto& [name, draw] : previews) {
        const QPixmap pixmap = draw(48, 32);
        EXPECT_EQ(pixmap.size(), QSize(48, 32)) << name;
        // Something opaque is drawn.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        // The search stops at the first fully opaque pixel. A preview may leave parts transparent,
        // so one such pixel is enough.
        bool painted = false;
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = qAlpha(image.pixel(x, y)) == 255;
        EXPECT_TRUE(painted) << name;
        // An empty size draws nothing and fails nothing.
        EXPECT_TRUE(draw(0, 0).isNull()) << name;
    }
}

TEST(LookPresetPreviews, The2DRainbowFillsEveryColumn)
{
    Rainbow2DParameters parameters;
    parameters.colour = rgb(255, 0, 0);
    parameters.contour.type = ContourParameters::Linear;
    parameters.contour.angle = 90;
    // previewImage returns the QImage itself, so pixels can be read without converting back from a
    // pixmap.
    const QImage image = Rainbow2DPreset::previewImage(parameters, 40, 20);
    ASSERT_EQ(image.size(), QSize(40, 20));
    for (int x = 0; x < 40; ++x) {
        // One opaque pixel anywhere in the column will do. A column without one would mean that
        // the contour left a gap along the width.
        bool opaque = false;
        for (int y = 0; y < 20; ++y)
            opaque = opaque || qAlpha(image.pixel(x, y)) == 255;
        EXPECT_TRUE(opaque) << x;
    }
    // These settings change the text only, since the image was drawn before. A timing of 10000 ms
    // reads as 10s, the repeat count is 16.16 fixed point, so 163840 / 65536 gives 2.5, and a
    // direction of 1 adds the closing "Backwards".
    parameters.direction = 1;
    parameters.timingFlag = true;
    parameters.timing = 10000;
    parameters.contour.repeatStyle = ContourParameters::RepeatTriangle;
    parameters.contour.repeatCount = 163840;
    EXPECT_EQ(Rainbow2DPreset::describe(parameters),
              "Start Colour (255,0,0), Period 10s, Linear, Angle 90, Repeat Style Triangle, Repeat Count 2.5, "
              "Backwards");
}

TEST(LookPresetPreviews, TheFlickerPatternMapsGreyThroughTheGradient)
{
    // With black at 0 and red at 65535, a grey of the pattern should come back as nearly the same
    // number in the red channel, with green at 0.
    ColourGradient blackToRed;
    blackToRed.insertStop(0, rgb(0, 0, 0));
    blackToRed.insertStop(65535, rgb(255, 0, 0));
    const QImage image = FlickerPreset::previewImage(64, 64, blackToRed);
    const QImage pattern(":/images/flicker_preset_template.png");
    // Must stop the test on failure: a missing resource gives a null image, and the loop below
    // would then read pixels outside it. The preview is asked for at this same size so that pixels
    // match one to one.
    ASSERT_EQ(pattern.size(), QSize(64, 64));
    EXPECT_TRUE(pattern.isGrayscale());
    int differing = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb p = image.pixel(x, y);
            EXPECT_EQ(qGreen(p), 0);
            EXPECT_EQ(qAlpha(p), 255);
            // A difference of 1 is allowed for rounding on the way through the 16-bit gradient
            // position. Counting the misses gives one failure with a total instead of up to 4096
            // messages.
            differing += std::abs(qRed(p) - qRed(pattern.pixel(x, y))) > 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(LookPresetPreviews, ContourDescriptions)
{
    // Takes raw numbers rather than the enum names so that values outside the enums, such as type
    // 9 and repeat style 5, can be passed too.
    auto contour = [](std::uint16_t type, std::uint16_t angle, std::uint16_t style, std::uint32_t count) {
        ContourParameters c;
        c.type = type;
        c.angle = angle;
        c.repeatStyle = style;
        c.repeatCount = count;
        return c;
    };
    ContourParameters noise = contour(4, 0, 0, 0);
    noise.seed = 7;
    ContourParameters perlin = contour(5, 0, 0, 0);
    perlin.xScale = 10;
    perlin.yScale = 20;
    perlin.depth = 3;
    perlin.seed = 99;
    // The angle is printed for Linear but not for Radial or Square, and the count is left out when
    // the style is None. An unknown type gives an empty text. An unknown repeat style leaves its
    // name blank but still prints the count: 0x10000 is 1 and 0x30000 is 3.
    const std::pair<ContourParameters, QString> cases[] = {
        {contour(0, 45, 0, 0), "Linear, Angle 45, Repeat Style None"},
        {contour(1, 0, 2, 163840), "Radial, Repeat Style Triangle, Repeat Count 2.5"},
        {contour(3, 0, 1, 0x30000), "Square, Repeat Style Sawtooth, Repeat Count 3"},
        {noise, "Noise, Seed 7"},
        {perlin, "Perlin Noise, X Scale 10, Y Scale 20, Depth 3, Seed 99"},
        {contour(9, 0, 0, 0), ""},
        {contour(0, 0, 5, 0x10000), "Linear, Angle 0, Repeat Style , Repeat Count 1"},
    };
    for (const auto& [c, text] : cases)
        EXPECT_EQ(TextUtils::contourDescription(c), text) << text.toStdString();
}

TEST(LookPresetPreviews, ElementsFindTheirTypesPreview)
{
    for (std::int32_t type : {TimelineElBurst, TimelineElChase2D, TimelineElTiles, TimelineElWhite}) {
        // The parameters stay at their defaults, so a preview must have the asked size even for an
        // element nobody has edited. One zero dimension is enough to make it null.
        TimelineEl element;
        element.setType(type);
        EXPECT_TRUE(PresetPreviews::hasPreview(type)) << type;
        EXPECT_EQ(PresetPreviews::forElement(element, 16, 8).size(), QSize(16, 8)) << type;
        EXPECT_TRUE(PresetPreviews::forElement(element, 0, 8).isNull()) << type;
    }
    // "Gradient" and "Crossfade" have none; an element whose record is of another type draws nothing.
    EXPECT_FALSE(PresetPreviews::hasPreview(TimelineElGradient));
    EXPECT_FALSE(PresetPreviews::hasPreview(TimelineElCrossfade));
    TimelineEl crossfade;
    crossfade.setType(TimelineElCrossfade);
    EXPECT_TRUE(PresetPreviews::forElement(crossfade, 16, 8).isNull());

    TimelineEl strobe;
    // The type is set before parametersAs, because the record asked for has to fit the element's
    // type and the pointer is used without a check.
    strobe.setType(TimelineElStrobe);
    strobe.parametersAs<StrobeParameters>()->colour = rgb(255, 0, 0);
    const QImage image = PresetPreviews::forElement(strobe, 12, 4).toImage();
    // Black background, red bars at x = 2..3, 6..7, 10..11.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    // In 12 pixels the pattern repeats every 4: two black, then two red. Column 2 is the first red
    // one, column 4 the next gap, and (11, 3) shows that the last bar reaches the bottom right
    // corner.
    EXPECT_EQ(image.pixelColor(2, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(4, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(11, 3), QColor(255, 0, 0));
}

} // namespace LookPresetPreviewsTestFile
