// The colour picker's components without its widgets: a colour shown sets
// all six rows, an edit of red, green or blue recomputes hue, saturation and
// intensity once all three are set, a hue, saturation or intensity edit
// fills in what it lacks and recomputes red, green and blue, only changed
// bytes or mask bits count as a change, and the hue box converts with 360
// degrees, wrapping a full turn to 0.

#include "widgets/colour/picker_colour_components.h"

#include <gtest/gtest.h>

namespace PickerColourComponentsTestFile {

using Components = PickerColourComponents;

constexpr RGBData NoRgb{0, 0, 0, 255, 128, RGBData::MaskAlpha | RGBData::MaskTemperature};

TEST(PickerColourComponents, AShownColourSetsEveryRowFromItsBytesWhateverItsMask)
{
    Components components;
    for (int row = 0; row < Components::RowCount; ++row)
        EXPECT_FALSE(components.component(row).has_value()) << row;
    EXPECT_EQ(components.colour(), NoRgb);
    EXPECT_FALSE(components.setColour(NoRgb)) << "the colour it holds already";

    const RGBData orange{255, 128, 0, 255, 40, RGBData::MaskRed | RGBData::MaskTemperature};
    EXPECT_TRUE(components.setColour(orange));
    EXPECT_EQ(components.colour(), orange);
    EXPECT_FLOAT_EQ(*components.component(Components::Red), 1.0f);
    EXPECT_FLOAT_EQ(*components.component(Components::Green), 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(*components.component(Components::Blue), 0.0f);
    EXPECT_NEAR(*components.component(Components::Hue), (128.0f / 255.0f) / 6.0f, 1e-5);
    EXPECT_FLOAT_EQ(*components.component(Components::Saturation), 1.0f);
    EXPECT_FLOAT_EQ(*components.component(Components::Intensity), 1.0f);
    const int shown[] = {255, 128, 0, 30, 255, 255};
    for (int row = 0; row < Components::RowCount; ++row)
        EXPECT_EQ(components.boxNumber(row), shown[row]) << row;
}

// A colour without red, green and blue shows all zeros; a hue then still
// gives black, now with red, green and blue in the mask, because the
// intensity is set at 0.
TEST(PickerColourComponents, AHueOnAColourWithoutRgbStillGivesBlack)
{
    Components components;
    components.setColour(RGBData{10, 10, 10, 255, 128, RGBData::MaskAll});
    ASSERT_TRUE(components.setColour(NoRgb));
    for (int row = 0; row < Components::RowCount; ++row)
        EXPECT_EQ(components.boxNumber(row), 0) << row;
    EXPECT_TRUE(components.editComponent(Components::Hue, 0.5f)) << "the mask gains red, green and blue";
    EXPECT_EQ(components.colour(), (RGBData{0, 0, 0, 255, 128, RGBData::MaskAll}));
    EXPECT_FALSE(components.editHueSaturation(120, 200)) << "still black: nothing changed";
    EXPECT_TRUE(components.editComponent(Components::Intensity, 1.0f));
    EXPECT_EQ(components.colour().green, 255);
}

TEST(PickerColourComponents, AFirstHueOnAnEmptyPickerStartsSaturatedAndBright)
{
    Components components;
    EXPECT_TRUE(components.editComponent(Components::Hue, 1.0f / 3.0f));
    EXPECT_EQ(components.colour(), (RGBData{255, 255, 255, 255, 128, RGBData::MaskAll}))
        << "an unset saturation becomes 0 and an unset intensity 1";
    Components saturated;
    EXPECT_TRUE(saturated.editComponent(Components::Saturation, 1.0f));
    EXPECT_EQ(saturated.colour(), (RGBData{255, 0, 0, 255, 128, RGBData::MaskAll})) << "hue 0, intensity 1";
    Components dark;
    EXPECT_TRUE(dark.editComponent(Components::Intensity, 0.5f));
    EXPECT_EQ(dark.colour(), (RGBData{128, 128, 128, 255, 128, RGBData::MaskAll})) << "hue 0, saturation 0";
}

TEST(PickerColourComponents, GreenTypedWithRedAndBlueSetRecomputesHueSaturationAndIntensity)
{
    Components components;
    components.setColour(RGBData{200, 0, 100, 255, 128, RGBData::MaskAll});
    EXPECT_TRUE(components.editComponent(Components::Green, Components::boxFraction(Components::Green, 128)));
    EXPECT_EQ(components.colour(), (RGBData{200, 128, 100, 255, 128, RGBData::MaskAll}));
    float hue = 0, saturation = 0, intensity = 0;
    EXPECT_FLOAT_EQ(*components.component(Components::Green), 128.0f / 255.0f);
    hue = *components.component(Components::Hue);
    saturation = *components.component(Components::Saturation);
    intensity = *components.component(Components::Intensity);
    EXPECT_NEAR(hue, (28.0f / 100.0f) / 6.0f, 1e-5);
    EXPECT_NEAR(saturation, 0.5f, 1e-5);
    EXPECT_NEAR(intensity, 200.0f / 255.0f, 1e-5);

    // Red alone on an empty picker: nothing to recompute from yet.
    Components partial;
    EXPECT_TRUE(partial.editComponent(Components::Red, 1.0f));
    EXPECT_EQ(partial.colour(), (RGBData{255, 0, 0, 255, 128, 0x18 | RGBData::MaskRed}));
    EXPECT_FALSE(partial.component(Components::Hue).has_value());
    EXPECT_FALSE(partial.editComponent(Components::Red, 1.0f)) << "the same level again changes nothing";
}

TEST(PickerColourComponents, IntensityToZeroAndBackKeepsHueAndSaturation)
{
    Components components;
    components.setColour(RGBData{0, 128, 255, 255, 128, RGBData::MaskAll});
    const float hue = *components.component(Components::Hue);
    const float saturation = *components.component(Components::Saturation);
    EXPECT_TRUE(components.editComponent(Components::Intensity, 0.0f));
    EXPECT_EQ(components.colour(), (RGBData{0, 0, 0, 255, 128, RGBData::MaskAll}));
    EXPECT_TRUE(components.editComponent(Components::Intensity, 1.0f));
    EXPECT_FLOAT_EQ(*components.component(Components::Hue), hue);
    EXPECT_FLOAT_EQ(*components.component(Components::Saturation), saturation);
    EXPECT_EQ(components.colour(), (RGBData{0, 128, 255, 255, 128, RGBData::MaskAll}));
}

// The hue box counts 360ths of a turn: 359 shows 359 (not 0), every degree
// comes back as typed, and a full turn from the surface shows 0.
TEST(PickerColourComponents, TheHueBoxConvertsWithThreeHundredAndSixtyAndWraps)
{
    EXPECT_EQ(Components::boxMaximum(Components::Hue), 359);
    EXPECT_EQ(Components::boxMaximum(Components::Red), 255);
    EXPECT_FLOAT_EQ(Components::boxFraction(Components::Hue, 180), 0.5f);
    EXPECT_FLOAT_EQ(Components::boxFraction(Components::Hue, 90), 0.25f);
    Components components;
    components.setColour(RGBData{255, 0, 0, 255, 128, RGBData::MaskAll});
    for (int degrees = 0; degrees <= 359; ++degrees) {
        components.editComponent(Components::Hue, Components::boxFraction(Components::Hue, degrees));
        ASSERT_EQ(components.boxNumber(Components::Hue), degrees);
    }
    components.editHueSaturation(360, 255);
    EXPECT_EQ(components.boxNumber(Components::Hue), 0) << "a full turn";
    EXPECT_EQ(components.colour(), (RGBData{255, 0, 0, 255, 128, RGBData::MaskAll}));
    components.editHueSaturation(120, 255);
    EXPECT_EQ(components.boxNumber(Components::Hue), 120);
    EXPECT_EQ(components.colour(), (RGBData{0, 255, 0, 255, 128, RGBData::MaskAll}));
}

TEST(PickerColourComponents, TheTemperatureChangesOnlyWhenItsByteOrBitDoes)
{
    Components components;
    EXPECT_FALSE(components.setTemperature(128)) << "held with its bit";
    EXPECT_TRUE(components.setTemperature(200));
    EXPECT_EQ(components.colour().temperature, 200);
    components.setColour(RGBData{1, 2, 3, 255, 200, RGBData::MaskRed});
    EXPECT_TRUE(components.setTemperature(200)) << "the bit was missing";
    EXPECT_EQ(components.colour().mask, RGBData::MaskRed | RGBData::MaskTemperature);
}

} // namespace PickerColourComponentsTestFile
