#include "model/core/fixture_model_key.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace FixtureModelKeyTestFile {

struct TextCase
{
    QString text;
    std::uint32_t manufacturer;
    std::uint32_t model;
    std::uint32_t mode;
};

TEST(FixtureModelKeyTest, ReadsEveryTextForm)
{
    const TextCase cases[] = {
        {"fmk:12/3/4", 12, 3, 4},
        {"fmk:12/196", 12, 3, 4},
        {"12/196", 12, 3, 4},
        {"786628", 12, 3, 4},
        {"fmk:40000/2000/200", 7232, 976, 72},
        {"fmk:1/2/99999999999", 1, 2, 0},
        {"fmk:1/70000", 1, (70000 & 0xFFFF) >> 6, (70000 & 0xFFFF) & 63},
        {"99999999999", 0, 0, 0},
    };
    for (const TextCase& c : cases) {
        FixtureModelKey key;
        EXPECT_TRUE(key.fromString(c.text)) << c.text.toStdString();
        EXPECT_EQ(key.getManufacturerId(), c.manufacturer) << c.text.toStdString();
        EXPECT_EQ(key.getModelId(), c.model) << c.text.toStdString();
        EXPECT_EQ(key.getModeId(), c.mode) << c.text.toStdString();
    }
}

TEST(FixtureModelKeyTest, RefusesOtherTextsAndKeepsTheKey)
{
    const QString refused[] = {
        " fmk:1/2/3", "FMK:1/2/3", "fmk:1/2/3/4", "", "fmk:1/2/3\n", "12/196 ",
        // Digits of other scripts are not decimal digits here.
        QString::fromUtf8("\u0661\u0662/\u0663"), "fmk:-1/2/3",
    };
    for (const QString& text : refused) {
        FixtureModelKey key(5, 6, 7);
        EXPECT_FALSE(key.fromString(text)) << text.toStdString();
        EXPECT_EQ(key, FixtureModelKey(5, 6, 7));
    }
}

TEST(FixtureModelKeyTest, TextFormAndSpecialKeys)
{
    const FixtureModelKey invalid;
    EXPECT_FALSE(invalid.isValid());
    EXPECT_FALSE(invalid.isModeKey());
    EXPECT_EQ(invalid.toString(), "fmk:32767/1023/127");
    EXPECT_EQ(FixtureModelKey(12, 3, 4).toString(), "fmk:12/3/4");

    EXPECT_EQ(FixtureModelKey::customManufacturerKey().getWord(), 0xFFFF8064u);
    FixtureModelKey key(100, 5, 6);
    key.toManufacturerKey();
    EXPECT_EQ(key, FixtureModelKey::customManufacturerKey());
    EXPECT_FALSE(key.isModeKey());
    EXPECT_TRUE(FixtureModelKey(0, 0, 0).isModeKey());
}

TEST(FixtureModelKeyTest, ArchiveFormsByVersion)
{
    FixtureModelKey key;
    TestBytes::loadFrom(key, Bytes().u16(12).u16(196).data, 265);
    EXPECT_EQ(key, FixtureModelKey(12, 3, 4));
    TestBytes::loadFrom(key, Bytes().u16(40000).u16(2000).u16(200).data, 266);
    EXPECT_EQ(key, FixtureModelKey(7232, 976, 72));
    // The old all-ones pair is not the invalid key.
    TestBytes::loadFrom(key, Bytes().u16(0xFFFF).u16(0xFFFF).data, 200);
    EXPECT_EQ(key, FixtureModelKey(32767, 1023, 63));

    EXPECT_EQ(TestBytes::saveToBytes(FixtureModelKey(12, 3, 4)), Bytes().u16(12).u16(3).u16(4).data);
}

TEST(FixtureModelKeyTest, UpgradesRenumberedLegacyModes)
{
    struct Case
    {
        std::uint32_t manufacturer, model, mode, upgradedMode;
    };
    const Case cases[] = {
        {0, 17, 4, 64}, {0, 17, 5, 65}, {0, 17, 6, 6},  {0, 11, 2, 64}, {0, 83, 3, 65},
        {0, 83, 4, 4},  {0, 12, 6, 64}, {0, 12, 7, 65}, {0, 12, 9, 67}, {0, 12, 10, 10}, {1, 12, 7, 7},
    };
    for (const Case& c : cases) {
        FixtureModelKey key(c.manufacturer, c.model, c.mode);
        EXPECT_EQ(key.upgradeLegacyKey(), c.mode != c.upgradedMode);
        EXPECT_EQ(key, FixtureModelKey(c.manufacturer, c.model, c.upgradedMode));
    }
}

} // namespace FixtureModelKeyTestFile
