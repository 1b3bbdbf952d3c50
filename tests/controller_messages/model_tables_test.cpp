/*
 * Pins the lookups that turn a controller model number and a brand number into names, firmware
 * bundles, screen sizes, port counts and expected firmware versions. The tests call free functions
 * and compare the results with literals, so they share no state and can run in any order. Much of
 * the coverage is of inputs without a table entry, because the fallback differs between lookups:
 * an empty string, zero, an invalid size or the entry of brand 0.
 */
#include "controller_messages/model_tables.h"

#include <gtest/gtest.h>

namespace ModelTablesTestFile {

using namespace ControllerModels;

TEST(ModelTables, NamesPerBrand)
{
    struct Case
    {
        std::uint8_t model;
        std::uint8_t brand;
        bool shortName;
        const char* name;
    };
    // Brand 255 asks for a generic name: model 0 gives "Controller" and 119 gives "Device", while
    // 120 gives nothing.
    const Case cases[] = {
        {111, 2, false, ""},
        {111, 4, false, "Calvern 5\" Touchscreen"},
        {111, 0, true, "KVJ5"},
        {111, 0, false, "Kivorra Touch 5"},
        {7, 7, false, "Kivorra Control"}, // an unknown brand counts as brand 0
        {7, 3, false, "ZUB-KXSF"},
        {10, 1, false, ""},               // no fallback to another brand
        {10, 5, true, "Mirelda"},
        {0, 255, false, "Controller"},
        {119, 255, false, "Device"},
        {120, 255, false, ""},
        {50, 0, false, ""},
    };
    // The int casts keep failure texts readable, as a std::uint8_t would be streamed as a
    // character.
    for (const Case& c : cases)
        EXPECT_EQ(modelName(c.model, c.brand, c.shortName), QString::fromUtf8(c.name)) << int(c.model) << " " << int(c.brand);
    EXPECT_EQ(modelNameWithDetail("SN1", 7, 0), "Kivorra Control (SN1)");
}

TEST(ModelTables, ShortCodes)
{
    // Case and spaces don't matter, even inside the code: " kdr  x " still finds model 2. Zero is
    // the result both for an unknown code and for empty text.
    const std::pair<const char*, std::uint8_t> cases[] = {
        {" kdr  x ", 2}, {"qvn 80", 101}, {"HQRZ", 0}, {"v-gq5", 117}, {"Yvrel Pro", 5}, {"hzj", 107}, {"", 0},
    };
    for (const auto& [text, model] : cases)
        EXPECT_EQ(modelFromShortCode(QString::fromUtf8(text)), model) << text;
}

TEST(ModelTables, BrandsManufacturersAndEditions)
{
    EXPECT_EQ(brandName(9), "Lumeri");
    EXPECT_EQ(brandName(255), "Unknown");
    EXPECT_EQ(brandName(4), "Trelmor");
    EXPECT_EQ(brandFromName("Corvane"), 5);
    // Matching is case-sensitive. A miss gives 0, which is also a real brand number, so the result
    // alone can't tell a miss from brand 0.
    EXPECT_EQ(brandFromName("corvane"), 0);
    EXPECT_EQ(manufacturerName(0, 0), "Lumeri Controls");
    EXPECT_EQ(manufacturerName(0, 1), "Lumeri");
    EXPECT_EQ(manufacturerName(3, 0), "");
    // Brand 6 gets a placeholder text, unlike brand 3 above, whose manufacturer name is empty.
    EXPECT_EQ(manufacturerName(6, 0), "Unknown Manufacturer");
    EXPECT_EQ(brandFromManufacturer("Trelmor Connectivity"), 4);
    EXPECT_EQ(brandFromManufacturer("qmv"), 0);
    EXPECT_EQ(editionKey(5), "ostova");
    EXPECT_EQ(editionKey(200), "lumeri");
}

TEST(ModelTables, BundlesAndScreens)
{
    EXPECT_EQ(firmwareBundleName(102, 2), "qvn2.app");
    EXPECT_EQ(firmwareBundleName(102, 3), "");
    EXPECT_EQ(firmwareBundleName(2, 4), "kdrx.app");
    EXPECT_EQ(firmwareBundleName(119, 9), "qvn84.app");
    EXPECT_EQ(firmwareBundleName(7, 1), "");
    EXPECT_EQ(modelFromScreenSize(272, 480), 116);
    EXPECT_EQ(modelFromScreenSize(480, 480), 0);
    EXPECT_EQ(screenSize(3), QSize(480, 272));
    // A default-constructed QSize is also -1 by -1, so isValid() is false for this result.
    EXPECT_EQ(screenSize(7), QSize(-1, -1));
    // Two models share 480 by 272, so their names are joined with a slash. Brand 255 joins the
    // generic names in the same way.
    EXPECT_EQ(modelNameForScreenSize(480, 272, 0), "WJX/GJF");
    EXPECT_EQ(modelNameForScreenSize(480, 272, 255), "Controller/Device");
    EXPECT_EQ(modelNameForScreenSize(1024, 768, 1), "V-GQ8");
    EXPECT_EQ(modelNameForScreenSize(100, 100, 0), "");
}

TEST(ModelTables, CapabilityCounts)
{
    struct Row
    {
        std::uint8_t model;
        // Compared by position with the array built in the loop below, so both must keep the order
        // inputs, outputs, device ports, DALI interfaces, controller ports, panel inputs.
        int counts[6];
    };
    const Row rows[] = {
        {1, {8, 0, 0, 0, 2, 0}},    {7, {2, 2, 0, 0, 2, 0}},   {10, {0, 0, 0, 0, 2, 0}},
        {101, {8, 0, 1, 0, 0, 0}},  {102, {4, 4, 1, 0, 0, 0}}, {103, {0, 8, 1, 0, 0, 0}},
        {104, {0, 0, 0, 0, 0, 8}},  {106, {0, 0, 0, 1, 0, 0}}, {107, {0, 0, 0, 0, 0, 16}},
        {108, {8, 0, 0, 0, 0, 0}},  {109, {0, 0, 20, 0, 20, 0}}, {110, {0, 0, 10, 0, 10, 0}},
        {114, {0, 0, 4, 0, 4, 0}},  {115, {0, 0, 0, 4, 0, 0}}, {119, {8, 4, 1, 0, 0, 0}},
        {2, {0, 0, 0, 0, 0, 0}},    {255, {0, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        const int counts[6] = {inputCount(row.model),         outputCount(row.model),
                               devicePortCount(row.model),    daliInterfaceCount(row.model),
                               controllerPortCount(row.model), panelInputCount(row.model)};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(counts[i], row.counts[i]) << int(row.model) << " column " << i;
    }
}

TEST(ModelTables, ClassesAndValueTest)
{
    EXPECT_TRUE(isControllerExceptModel7(9));
    EXPECT_FALSE(isControllerExceptModel7(7));
    EXPECT_FALSE(isControllerExceptModel7(10));
    EXPECT_TRUE(isRemoteDeviceExceptTouch(114));
    EXPECT_FALSE(isRemoteDeviceExceptTouch(112));
    EXPECT_TRUE(usesTransferDigest(111));
    EXPECT_TRUE(usesTransferDigest(7));
    EXPECT_FALSE(usesTransferDigest(119));
    EXPECT_TRUE(usesSmallTransferWindow(105));
    EXPECT_FALSE(isControllerOrDeviceExceptApp(113));
    EXPECT_TRUE(isControllerOrDeviceExceptApp(116));
    EXPECT_FALSE(isControllerOrDeviceExceptApp(100));
    EXPECT_TRUE(modelValueTest(5, 4));
    EXPECT_FALSE(modelValueTest(5, 3));
    EXPECT_TRUE(modelValueTest(2, 4));
    EXPECT_FALSE(modelValueTest(4, 1));
}

TEST(ModelTables, ExpectedFirmware)
{
    EXPECT_TRUE(firmwareMatches(111, {2, 1, 1, 0}));
    // The first three bytes match, but a fourth byte of 64 is enough to make the version differ.
    EXPECT_FALSE(firmwareMatches(111, {2, 1, 1, 64}));
    EXPECT_FALSE(firmwareMatches(111, {2, 1, 2, 0}));
    EXPECT_TRUE(firmwareMatches(5, {9, 9, 9, 200}));
    // The first version byte is the lowest: 2, 15, 2 packs to 2 + 3840 + 131072 = 134914.
    EXPECT_EQ(expectedFirmware(106), 2u + 15u * 256 + 2u * 65536);
    EXPECT_EQ(expectedFirmware(105), 2u + 8u * 256);
    EXPECT_EQ(expectedFirmware(119), 2u + 16u * 256);
    EXPECT_EQ(expectedFirmware(7), 0u);
    EXPECT_TRUE(gpioInputSettingEquals({1, 2, 3}, {1, 2, 3}));
    EXPECT_FALSE(gpioInputSettingEquals({1, 2, 3}, {1, 2, 4}));
}

} // namespace ModelTablesTestFile
