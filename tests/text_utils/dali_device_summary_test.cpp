/*
 * Checks the text that sums up a DALI device's capabilities and instance types, and that each text
 * is made once and then handed out by reference. The cache lasts as long as the program, so a
 * combination asked for in one test is already cached for the next.
 */
#include "text_utils/dali_device_summary.h"

#include "model/interfaces/dali_device_instances.h"
#include "recording_translator.h"

#include <gtest/gtest.h>

namespace DaliDeviceSummaryTestFile {

DaliDeviceInstances device(std::uint8_t capabilities, std::initializer_list<std::uint8_t> types)
{
    DaliDeviceInstances d;
    d.setCapabilities(capabilities);
    std::uint16_t number = 0;
    // The instance number goes in the high byte, so the second type is stored under 0x0100.
    for (const std::uint8_t type : types)
        d.setInstanceType(static_cast<std::uint16_t>(number++ << 8), type);
    return d;
}

TEST(DaliDeviceSummary, NamesTheControllerAndTheDistinctInstanceTypes)
{
    EXPECT_EQ(TextUtils::daliDeviceInstancesText(device(1, {})), "Application Controller");
    // Type 3 occurs twice but is named once. Names are sorted by text, not by type number or
    // position: Occupancy Sensor (3) precedes Push Button (1).
    EXPECT_EQ(TextUtils::daliDeviceInstancesText(device(0, {3, 1, 3})), "Occupancy Sensor + Push Button");
    EXPECT_EQ(TextUtils::daliDeviceInstancesText(device(3, {4, 255, 0})), "Application Controller + Generic + Light Sensor");
    // A type without a name of its own is shown as part 300 plus its number.
    EXPECT_EQ(TextUtils::daliDeviceInstancesText(device(0, {9})), "Other (Part 309)");
    EXPECT_EQ(TextUtils::daliDeviceInstancesText(device(0, {})), "Unknown");
    // Neither capability 2 nor type 255 adds a name.
    EXPECT_EQ(TextUtils::daliDeviceInstancesText(device(2, {255})), "Unknown");
}

TEST(DaliDeviceSummary, TextsAreCachedForTheProgramsLife)
{
    // Kept as a reference, because the test compares addresses.
    const QString& first = TextUtils::daliDeviceInstancesText(device(1, {6, 5}));
    EXPECT_EQ(first, "Application Controller + Colour Sensor + General Purpose Sensor");
    const QString& second = TextUtils::daliDeviceInstancesText(device(1, {6, 5}));
    EXPECT_EQ(&first, &second);
    // Texts are made once: a translator installed later changes nothing.
    TextTestSupport::RecordingTranslator translator;
    // The types are swapped, yet the same cached text must come back.
    EXPECT_EQ(&TextUtils::daliDeviceInstancesText(device(1, {5, 6})), &first);
    // This combination must not be requested earlier in the program, or the cached text would lack
    // the translator's marks.
    EXPECT_EQ(TextUtils::daliDeviceInstancesText(device(1, {2})),
              "[DaliDeviceInstances|]Application Controller + [Dali|Part 103 Instance Type]Absolute Input Device");
}

} // namespace DaliDeviceSummaryTestFile
