/*
 * Checks the conversions between RGB and HSV in several number scales: 8-bit channels with 16-bit
 * HSV, a finer HSV scale, 16-bit on both sides, and floating point. The functions under test write
 * through reference parameters, so toHsv and toRgb wrap the two main ones to return a value that
 * can be compared whole. In each scale the hue is a fraction of the full circle, and pure red
 * comes out as the full circle, not as 0.
 */
#include "pellin_core/colour_conversion.h"

#include <gtest/gtest.h>

#include <array>

namespace ColourConversionTestFile {

struct Hsv
{
    int h, s, v;
    bool operator==(const Hsv&) const = default;
};

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Streaming lets a failed comparison and the trace messages show the numbers of the colour instead
// of its raw bytes.
std::ostream& operator<<(std::ostream& os, const Hsv& c)
{
    return os << "(" << c.h << ", " << c.s << ", " << c.v << ")";
}

std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Hsv toHsv(int r, int g, int b)
{
    Hsv out{};
    rgbToHsv(r, g, b, out.h, out.s, out.v);
    return out;
}

Rgb toRgb(int h, int s, int v)
{
    Rgb out{};
    hsvToRgb(h, s, v, out.r, out.g, out.b);
    return out;
}

// Results are rounded to the nearest step: yellow is 65536 / 6 = 10922.67, so 10923, and grey 128
// has the value 128 * 65536 / 255 = 32896.5, so 32897.
TEST(ColourConversion, RgbToHsvSixteenBit)
{
    struct Case
    {
        Rgb in;
        Hsv out;
    };
    const Case cases[] = {
        {{255, 255, 0}, {10923, 65536, 65536}}, // yellow
        {{0, 255, 0}, {21845, 65536, 65536}},   // green
        {{255, 0, 0}, {65536, 65536, 65536}},   // red comes out as the full circle
        {{0, 0, 0}, {0, 0, 0}},
        {{300, 0, 0}, {65536, 65536, 65536}},   // clamped to 255
        {{128, 128, 128}, {0, 0, 32897}},       // grey: no hue, no saturation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in);
        EXPECT_EQ(toHsv(c.in.r, c.in.g, c.in.b), c.out);
    }
    // Cyan, blue and magenta lie at a half, two thirds and five sixths of the circle.
    EXPECT_NEAR(toHsv(0, 255, 255).h, 32768, 1);
    EXPECT_NEAR(toHsv(0, 0, 255).h, 43691, 1);
    EXPECT_NEAR(toHsv(255, 0, 255).h, 54613, 1);
}

TEST(ColourConversion, HsvToRgbEightBit)
{
    struct Case
    {
        Hsv in;
        Rgb out;
    };
    // A value of 32768 is 127.5 on the 8-bit scale and rounds up to 128. The rounded hues 10923
    // and 21845 still give exact yellow and green.
    const Case cases[] = {
        {{0, 65536, 65536}, {255, 0, 0}},
        {{65536, 65536, 65536}, {255, 0, 0}}, // hue wraps on its low 16 bits
        {{10923, 65536, 65536}, {255, 255, 0}},
        {{21845, 65536, 65536}, {0, 255, 0}},
        {{30000, 0, 65536}, {255, 255, 255}}, // no saturation: grey at the value
        {{30000, 0, 32768}, {128, 128, 128}},
        {{0, 65536, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in);
        EXPECT_EQ(toRgb(c.in.h, c.in.s, c.in.v), c.out);
    }
}

// Both directions round, so a channel may come back one step off. The levels include 0, 1 and 255,
// and all 216 combinations cover greys as well as every order of the three channels.
TEST(ColourConversion, EightBitRoundTripStaysWithinOneStep)
{
    const std::array<int, 6> levels{0, 1, 64, 128, 200, 255};
    for (int r : levels) {
        for (int g : levels) {
            for (int b : levels) {
                const Hsv hsv = toHsv(r, g, b);
                const Rgb back = toRgb(hsv.h, hsv.s, hsv.v);
                EXPECT_NEAR(back.r, r, 1) << r << " " << g << " " << b;
                EXPECT_NEAR(back.g, g, 1) << r << " " << g << " " << b;
                EXPECT_NEAR(back.b, b, 1) << r << " " << g << " " << b;
            }
        }
    }
}

TEST(ColourConversion, FineAndSixteenBitChannelScales)
{
    int h = 0, s = 0, v = 0;
    rgbToHsvFine(255, 255, 0, h, s, v);
    // The fine scale has 1048576 = 2^20 steps to the circle. Adding 3 before dividing by 6 rounds
    // to nearest, giving 174763.
    EXPECT_EQ(h, (1048576 + 3) / 6);
    EXPECT_EQ(s, 1048576);
    EXPECT_EQ(v, 1048576);
    rgbToHsvFine(0, 0, 0, h, s, v);
    EXPECT_EQ(Hsv({h, s, v}), Hsv({0, 0, 0}));

    rgb16ToHsv16(65536, 65536, 0, h, s, v);
    // This conversion rounds the hue down: yellow is 10922 here, but 10923 when it comes from
    // 8-bit channels.
    EXPECT_EQ(Hsv({h, s, v}), Hsv({65536 / 6, 65536, 65536}));
    rgb16ToHsv16(70000, 0, 0, h, s, v); // clamped to 65536
    EXPECT_EQ(Hsv({h, s, v}), Hsv({65536, 65536, 65536}));
    rgb16ToHsv16(32768, 32768, 32768, h, s, v);
    EXPECT_EQ(Hsv({h, s, v}), Hsv({0, 0, 32768}));

    int r = 0, g = 0, b = 0;
    hsv16ToRgb16(0, 65536, 65536, r, g, b);
    EXPECT_EQ(Rgb({r, g, b}), Rgb({65536, 0, 0}));
    hsv16ToRgb16(65536 / 2, 65536, 32768, r, g, b); // cyan at half value
    EXPECT_EQ(Rgb({r, g, b}), Rgb({0, 32768, 32768}));
    hsv16ToRgb16(12345, 0, 40000, r, g, b);
    EXPECT_EQ(Rgb({r, g, b}), Rgb({40000, 40000, 40000}));
}

TEST(ColourConversion, FloatingPoint)
{
    float h = 0, s = 0, v = 0;
    rgbToHsvF(1.0f, 1.0f, 0.0f, h, s, v);
    EXPECT_FLOAT_EQ(h, 1.0f / 6);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    rgbToHsvF(2.0f, 0.0f, 0.0f, h, s, v); // clamped
    EXPECT_FLOAT_EQ(h, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    rgbToHsvF(0.0f, 0.0f, 0.5f, h, s, v);
    EXPECT_FLOAT_EQ(h, 4.0f / 6);
    EXPECT_FLOAT_EQ(v, 0.5f);

    float r = 0, g = 0, b = 0;
    // A hue of 1.5 keeps only 0.5, half the circle.
    hsvToRgbF(1.5f, 1.0f, 1.0f, r, g, b); // the whole part of the hue is dropped: cyan
    EXPECT_FLOAT_EQ(r, 0.0f);
    EXPECT_FLOAT_EQ(g, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // Hue 0.25 is 1.5 sixths, halfway from yellow to green. The lowest channel is 0.8 * (1 - 0.5)
    // = 0.4, and red, halfway down from 0.8, is 0.6.
    hsvToRgbF(0.25f, 0.5f, 0.8f, r, g, b); // between yellow and green
    EXPECT_FLOAT_EQ(r, 0.6f);
    EXPECT_FLOAT_EQ(g, 0.8f);
    EXPECT_FLOAT_EQ(b, 0.4f);
    // This variant takes no value and uses the full one. 5/6 has no exact float form, hence the
    // tolerance.
    hsToRgbF(5.0f / 6, 1.0f, r, g, b);
    EXPECT_NEAR(r, 1.0f, 1e-6);
    EXPECT_NEAR(g, 0.0f, 1e-6);
    EXPECT_NEAR(b, 1.0f, 1e-6);
}

} // namespace ColourConversionTestFile
