#include "model/programming/rdm_key.h"
#include "model/programming/fixture_model_spec.h"

#include "fixture_model_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace FixtureModelSpecTestFile {

TEST(FixtureModelSpecTest, ResetSpecSavesItsDefaults)
{
    FixtureModelSpec spec;
    spec.name = "changed";
    spec.reset();
    Bytes expected;
    TestBytes::resetSpec(expected);
    EXPECT_EQ(TestBytes::saveToBytes(spec), expected.data);
}

// The fields after the geometry, as far as the tests vary them.
Bytes& tail(Bytes& b)
{
    return b.u64(1700000000).u8(7).u16(3).u16(0x0102);
}

struct LoadCase
{
    const char* name;
    quint16 version;
    QByteArray bytes;
    FixtureModelSpec expected;
};

std::vector<LoadCase> loadCases()
{
    std::vector<LoadCase> cases;
    FixtureModelSpec base;
    base.fileTime = 1700000000;
    base.defaultDimmerCurve = 7;
    base.personality = 3;
    base.generatorVersion = 0x0102;
    const QUuid uuid("{01234567-89ab-cdef-0123-456789abcdef}");
    auto uuidBytes = [&uuid](Bytes& b) -> Bytes& { return b.raw(uuid.toRfc4122()); };

    {
        Bytes b;
        b.tag(421).u16(12).u16(3).u16(4).tag(9).u32(2).tag(297).u16(1).u16(1).u8(9).tag(297).u16(1).u16(2).u8(3);
        uuidBytes(b).str("Par (Legacy)").u8(5).u8(0).u16(600).u16(300);
        b.tag(6).u32(2).tag(16).i32(98304).i32(131072).tag(16).i32(-65536).i32(0);
        tail(b);
        FixtureModelSpec s = base;
        s.key = FixtureModelKey(12, 3, 4);
        s.rdmKeys = {{1, 1, 9}, {1, 2, 3}};
        s.uuid = uuid;
        s.legacy = true;
        s.name = "Par";
        s.modelClass = 5;
        s.shape = 0;
        s.elementWidth = 600;
        s.elementHeight = 300;
        s.geometry = {{98304, 131072}, {-65536, 0}};
        cases.push_back({"current form", 791, b.data, s});
    }
    {
        // A lower-case suffix is part of the name.
        Bytes b;
        b.tag(421).u16(12).u16(3).u16(4).tag(9).u32(0);
        uuidBytes(b).str("Par (legacy)").u8(4).u8(1).u16(600).u16(600).tag(6).u32(0);
        tail(b);
        FixtureModelSpec s = base;
        s.key = FixtureModelKey(12, 3, 4);
        s.uuid = uuid;
        s.name = "Par (legacy)";
        s.modelClass = 4;
        s.elementWidth = 600;
        s.elementHeight = 600;
        s.geometry = {};
        cases.push_back({"lower-case suffix", 791, b.data, s});
    }
    {
        // Version 300: dimensions already in tenths.
        Bytes b;
        b.tag(421).u16(12).u16(3).u16(4).tag(9).u32(0);
        uuidBytes(b).str("A").u8(4).u8(1).u16(600).u16(600).tag(6).u32(1).tag(16).i32(0).i32(0);
        tail(b);
        FixtureModelSpec s = base;
        s.key = FixtureModelKey(12, 3, 4);
        s.uuid = uuid;
        s.name = "A";
        s.modelClass = 4;
        s.elementWidth = 600;
        s.elementHeight = 600;
        cases.push_back({"version 300 tenths", 300, b.data, s});
    }
    {
        // Version 299: whole units; an unset dimension stays unset. Tagged key read in two words up to 265.
        Bytes b;
        b.tag(421).u16(12).u16(196).tag(9).u32(0);
        uuidBytes(b).str("A").u8(4).u8(1).u16(60).u16(0xFFFF).tag(6).u32(1).tag(16).i32(0).i32(0);
        tail(b);
        FixtureModelSpec s = base;
        s.key = FixtureModelKey(12, 3, 4);
        s.uuid = uuid;
        s.name = "A";
        s.modelClass = 4;
        s.elementWidth = 600;
        cases.push_back({"version 265 whole units", 265, b.data, s});
    }
    {
        // Version 263: the untagged legacy key; 62: points of two uint16.
        Bytes b;
        b.u16(12).u16(196).u16(1).u16(2).u8(3);
        uuidBytes(b).str("A").u8(4).u8(1).u16(6).u16(8).tag(6).u32(1).tag(16).u16(2).u16(3);
        tail(b);
        FixtureModelSpec s = base;
        s.key = FixtureModelKey(12, 3, 4);
        s.rdmKeys = {{1, 2, 3}};
        s.uuid = uuid;
        s.name = "A";
        s.modelClass = 4;
        s.elementWidth = 60;
        s.elementHeight = 80;
        s.geometry = {{131072, 196608}};
        cases.push_back({"version 62 points", 62, b.data, s});
    }
    {
        // Version 109: one untagged RDM key, entered as read.
        Bytes b;
        b.u16(12).u16(196).u16(0x1234).u16(0x0001).u8(2);
        uuidBytes(b).str("A").u8(4).u8(1).u16(6).u16(8).tag(6).u32(1).tag(16).i32(65536).i32(0);
        tail(b);
        FixtureModelSpec s = base;
        s.key = FixtureModelKey(12, 3, 4);
        s.rdmKeys = {{0x1234, 0x0001, 2}};
        s.uuid = uuid;
        s.name = "A";
        s.modelClass = 4;
        s.elementWidth = 60;
        s.elementHeight = 80;
        s.geometry = {{65536, 0}};
        cases.push_back({"version 109 RDM key", 109, b.data, s});
    }
    {
        // Version 6: no UUID; 54: old points.
        Bytes b;
        b.u16(12).u16(196).u16(0xFFFF).u16(0xFFFF).u8(255);
        b.str("A").u8(4).u8(1).u16(6).u16(8).tag(6).u32(1).tag(16).u16(1).u16(0);
        tail(b);
        FixtureModelSpec s = base;
        s.key = FixtureModelKey(12, 3, 4);
        s.rdmKeys = {RdmKey()};
        s.name = "A";
        s.modelClass = 4;
        s.elementWidth = 60;
        s.elementHeight = 80;
        s.geometry = {{65536, 0}};
        cases.push_back({"version 6 without UUID", 6, b.data, s});
    }
    return cases;
}

TEST(FixtureModelSpecTest, LoadsEveryVersionForm)
{
    for (const LoadCase& c : loadCases()) {
        FixtureModelSpec spec;
        spec.rdmKeys = {{5, 5, 5}};
        ASSERT_NO_THROW(TestBytes::loadFrom(spec, c.bytes, c.version)) << c.name;
        EXPECT_EQ(spec, c.expected) << c.name;
    }
}

TEST(FixtureModelSpecTest, RoundTripsInBothForms)
{
    const LoadCase current = loadCases().front();
    FixtureModelSpec binary;
    TestBytes::loadFrom(binary, TestBytes::saveToBytes(current.expected), Archive::CurrentArchiveVersion);
    EXPECT_EQ(binary, current.expected);
    EXPECT_EQ(TestBytes::saveToBytes(current.expected), current.bytes);

    FixtureModelSpec text;
    TestBytes::textRoundTrip(current.expected, text);
    EXPECT_EQ(text, current.expected);
}

TEST(FixtureModelSpecTest, DimensionsAndExtent)
{
    FixtureModelSpec spec;
    spec.setElementDimensions(30, 20000);
    EXPECT_EQ(spec.elementWidth, 40);
    EXPECT_EQ(spec.elementHeight, 10240);

    EXPECT_EQ(spec.geometryExtent(), std::make_pair(1.0, 1.0));
    spec.geometry = {{0, 0}, {65536, 0}, {131072, 65536}};
    EXPECT_EQ(spec.geometryExtent(), std::make_pair(3.0, 2.0));
    spec.geometry.clear();
    EXPECT_EQ(spec.geometryExtent(), std::make_pair(65537.0 / 65536, 65537.0 / 65536));
}

TEST(FixtureModelSpecTest, TruncatedStreamIsAnError)
{
    Bytes b;
    b.tag(421).u16(12).u16(3).u16(4).tag(9).u32(1000000);
    FixtureModelSpec spec;
    EXPECT_ANY_THROW(TestBytes::loadFrom(spec, b.data, 791));
}

} // namespace FixtureModelSpecTestFile
