/*
 * Loads fixtures, their elements, instances and overrides from hand-built bytes in the layouts of
 * many stream versions, and checks that saving writes the current layout. Data that old layouts
 * hold but today's objects have no field for goes into a LegacyStreamedData, filed under the
 * object id passed to the load. Shared builders append the common pieces of a stream, and a table
 * pairs each fixture layout with the check for it. The last tests cover override lookup, the order
 * of RDM UIDs and the fixture's key.
 */
#include "archive/access.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/dali_fixture_properties.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/function.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_overrides.h"

#include "fixture_model_bytes.h"
#include "legacy_load.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace FixtureTestFile {

// ---- stream forms ----

DaliFixtureProperties sampleDali()
{
    // The values differ from field to field, so two fields read in the wrong order would show. The
    // temperatures also differ from the 2500 and 7000 expected where a stream has none.
    // daliBytes() writes these same numbers, so the two must be changed together.
    DaliFixtureProperties p;
    p.minimumLevel = 1;
    p.maximumLevel = 2;
    p.powerOnLevel = 3;
    p.failureLevel = 4;
    p.fadeTime = 5;
    p.fadeRate = 6;
    p.prolongTime = 7;
    p.prolongTimeSet = true;
    p.minimumColourTemperature = 3000;
    p.maximumColourTemperature = 6000;
    return p;
}

// Appends the settings of sampleDali() in the layout of the given version and returns the same
// Bytes, so a call can be chained. Up to 363 a block that the loader must skip comes first; from
// 681 the two colour temperatures follow at the end.
Bytes& daliBytes(Bytes& b, quint16 version)
{
    if (version <= 363) {
        b.u32(0xDEAD);
        // The skipped block changes size at 166: after the 32-bit value come 11 bytes, before that
        // a single one. Skipping the wrong number would shift the levels that follow.
        if (version >= 166)
            b.u8(2).u32(1).u8(1).u32(2).u8(2);
        else
            b.u8(9);
    }
    b.u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).u8(1);
    if (version >= 681)
        b.u32(3000).u32(6000);
    return b;
}

TEST(DaliFixturePropertiesTest, ReadsEveryLayout)
{
    // Each layout change is tested on both sides: 165 and 166, 363 and 364, 680 and 681.
    for (quint16 version : {165, 166, 363, 364, 680, 681}) {
        Bytes b;
        daliBytes(b, version);
        DaliFixtureProperties loaded;
        TestBytes::loadFrom(loaded, b.data, version);
        DaliFixtureProperties expected = sampleDali();
        if (version < 681) {
            expected.minimumColourTemperature = 2500;
            expected.maximumColourTemperature = 7000;
        }
        EXPECT_EQ(loaded, expected) << version;
    }
    Bytes current;
    EXPECT_EQ(TestBytes::saveToBytes(sampleDali()), daliBytes(current, 791).data);
}

struct FixtureCase
{
    const char* name;
    quint16 version;
    QByteArray bytes;
    // The check also gets the legacy data, because part of what an old stream holds never reaches
    // the Fixture.
    std::function<void(const Fixture&, const LegacyStreamedData&)> check;
};

// The common middle of the stream: element ids 10 and 11, visible 10, a two-entry patch map.
Bytes& idsAndPatchMap(Bytes& b)
{
    b.tag(6).u32(2).u32(10).u32(11).tag(6).u32(1).u32(10);
    return b.tag(6).u32(2).tag(124).u8(0).u16(1).tag(124).u8(1).u16(0);
}

// Tests below pick entries by position: the first must stay the current form, and index 2 must
// stay the version 379 stream with DALI settings. New cases therefore belong after these.
std::vector<FixtureCase> fixtureCases()
{
    std::vector<FixtureCase> cases;
    {
        Bytes b;
        b.tag(441).u32(7).str("Spot 1").u32(34);
        // After the patch map come the maximum intensity, invert pan, invert tilt, swap pan and
        // tilt, and the dimmer curve as 16 bits.
        idsAndPatchMap(b).u32(0x8000).u8(1).u8(0).u8(1).u16(3);
        // From here: two RDM UIDs, the DALI colour kind, the settings, which are present because
        // the kind is not 255, and last the fixture order.
        b.tag(6).u32(2).u64(5).u64(9).u8(2).tag(199);
        daliBytes(b, 791).u32(4);
        cases.push_back({"current form", 791, b.data, [](const Fixture& f, const LegacyStreamedData&) {
                             EXPECT_EQ(f.getUserId(), UserObjectId(7, "Spot 1"));
                             EXPECT_EQ(f.getModelId(), 34u);
                             EXPECT_EQ(f.getElementIds(), (std::vector<std::uint32_t>{10, 11}));
                             EXPECT_EQ(f.getVisibleElementIds(), std::vector<std::uint32_t>{10});
                             EXPECT_EQ(f.getPatchMap(), (std::vector<PatchMapEntry>{{0, 1}, {1, 0}}));
                             EXPECT_EQ(f.getMaxIntensity(), 0x8000u);
                             EXPECT_TRUE(f.getInvertPan());
                             EXPECT_FALSE(f.getInvertTilt());
                             EXPECT_TRUE(f.getSwapPanTilt());
                             EXPECT_EQ(f.getDimmerCurve(), DimmerCurvePreheat10);
                             EXPECT_EQ(f.getRdmUids(), (std::vector<std::uint64_t>{5, 9}));
                             EXPECT_EQ(f.getDaliColourKind(), 2);
                             EXPECT_EQ(f.getDaliProperties(), sampleDali());
                             EXPECT_EQ(f.getFixtureOrder(), 4u);
                         }});
    }
    {
        // Before 583 no RDM UIDs; a colour kind of 255 carries no DALI settings.
        Bytes b;
        b.tag(441).u32(7).str("").u32(34);
        idsAndPatchMap(b).u32(0x10000).u8(0).u8(1).u8(0).u16(1).u8(255).u32(0xFFFFFFFF);
        cases.push_back({"version 582", 582, b.data, [](const Fixture& f, const LegacyStreamedData&) {
                             EXPECT_TRUE(f.getRdmUids().empty());
                             EXPECT_TRUE(f.getInvertTilt());
                             EXPECT_EQ(f.getDaliColourKind(), Fixture::NotDali);
                             EXPECT_EQ(f.getDaliProperties(), DaliFixtureProperties());
                         }});
    }
    {
        // 300 to 503 carry a retired value after the patch map; before 380 DALI is a flag
        // whose settings come last.
        Bytes b;
        b.tag(441).u32(7).str("").u32(34);
        idsAndPatchMap(b).u32(0xABCD).u32(0x10000).u8(0).u8(0).u8(0).u16(1).u8(1).tag(199);
        daliBytes(b, 379).u32(9);
        cases.push_back({"version 379 DALI flag", 379, b.data, [](const Fixture& f, const LegacyStreamedData& l) {
                             // The flag says that the fixture is DALI but not which colour kind it
                             // has, so the kind stays NotDali and the fact is recorded in the
                             // legacy data under id 21.
                             EXPECT_EQ(f.getDaliColourKind(), Fixture::NotDali);
                             DaliFixtureProperties expected = sampleDali();
                             expected.minimumColourTemperature = 2500;
                             expected.maximumColourTemperature = 7000;
                             EXPECT_EQ(f.getDaliProperties(), expected);
                             EXPECT_EQ(f.getFixtureOrder(), 9u);
                             EXPECT_TRUE(l.isDaliFixture(21));
                         }});
    }
    {
        Bytes b;
        b.tag(441).u32(7).str("").u32(34);
        // From 380 on this byte is a colour kind, so 255 means no settings. Taken for the older
        // flag it would count as true, and the loader would look for settings where the fixture
        // order stands.
        idsAndPatchMap(b).u32(0xABCD).u32(0x10000).u8(0).u8(0).u8(0).u16(1).u8(255).u32(9);
        cases.push_back({"version 503 retired value", 503, b.data, [](const Fixture& f, const LegacyStreamedData& l) {
                             EXPECT_EQ(f.getFixtureOrder(), 9u);
                             EXPECT_FALSE(l.isDaliFixture(21));
                         }});
    }
    {
        // Before 300 the user number is 16 bits and untagged; no fixture order.
        Bytes b;
        b.u16(70).str("Old").u32(34);
        // The last byte is the DALI flag, here 0, so the stream ends without settings. The missing
        // fixture order must come out as 0xFFFFFFFF.
        idsAndPatchMap(b).u32(0x10000).u8(0).u8(0).u8(1).u16(2).u8(0);
        cases.push_back({"version 299", 299, b.data, [](const Fixture& f, const LegacyStreamedData&) {
                             EXPECT_EQ(f.getUserId(), UserObjectId(70, "Old"));
                             EXPECT_EQ(f.getDimmerCurve(), DimmerCurvePreheat5);
                             EXPECT_EQ(f.getFixtureOrder(), 0xFFFFFFFFu);
                         }});
    }
    {
        // Version 61: an inline spec of a DALI model and a string map, both kept for the upgrade.
        Bytes b;
        // The tagged spec takes the place of the model id, which is why the model id is invalid
        // after loading and the spec is found in the legacy data instead.
        b.u16(70).str("Old").tag(121);
        b.u16(1).u16(64).u16(0xFFFF).u16(0xFFFF).u8(255).u64(0).u64(0).str("Ballast").u8(9).u8(1).u16(6).u16(6);
        b.tag(6).u32(1).tag(16).i32(0).i32(0).u64(0).u8(6).u16(0xFFFF).u16(0xFFFF);
        b.tag(6).u32(1).u32(10).tag(6).u32(0);
        b.tag(8).u32(1).u32(3).str("three");
        // A single byte stands between the maximum intensity and tag 199, where version 379 has
        // three flags, a curve and the DALI flag. Swapped pan and tilt and the damped curve are
        // still expected from this stream.
        b.tag(6).u32(0).u32(0x10000).u8(1).tag(199);
        daliBytes(b, 61);
        cases.push_back({"version 61", 61, b.data, [](const Fixture& f, const LegacyStreamedData& l) {
                             EXPECT_EQ(f.getModelId(), Archive::INVALID_OBJECT);
                             EXPECT_EQ(f.getDimmerCurve(), DimmerCurveDamped);
                             EXPECT_TRUE(f.getSwapPanTilt());
                             EXPECT_TRUE(l.isDaliFixture(21));
                             // Stops here if the spec is absent, since at() below would throw.
                             ASSERT_EQ(l.getFixtureSpecs().count(21), 1u);
                             EXPECT_EQ(l.getFixtureSpecs().at(21)->name, "Ballast");
                             EXPECT_EQ(l.getFixtureStringMaps().at(21),
                                       (std::map<std::uint32_t, QString>{{3, "three"}}));
                             EXPECT_EQ(f.getDaliProperties().fadeRate, 6);
                         }});
    }
    return cases;
}

TEST(FixtureStreamTest, LoadsEveryVersionForm)
{
    for (const FixtureCase& c : fixtureCases()) {
        // Names the case in a failure message, since the checks run inside shared lambdas.
        SCOPED_TRACE(c.name);
        Fixture fixture;
        LegacyStreamedData legacy;
        // Fixture and legacy data are new for each case, so nothing recorded under id 21 by one
        // version can satisfy the check of another.
        TestBytes::loadWithLegacy(fixture, c.bytes, c.version, 21, legacy);
        c.check(fixture, legacy);
    }
    // Without a load context an old DALI fixture still reads its settings.
    Fixture fixture;
    // The settings have to be read even when there is nowhere to record the DALI flag, because the
    // fixture order follows them in the stream.
    TestBytes::loadFrom(fixture, fixtureCases()[2].bytes, 379);
    EXPECT_EQ(fixture.getDaliProperties().prolongTime, 7);
}

TEST(FixtureStreamTest, SavesTheCurrentFormInBothStreams)
{
    const FixtureCase current = fixtureCases().front();
    Fixture fixture;
    TestBytes::loadFrom(fixture, current.bytes, 791);
    EXPECT_EQ(TestBytes::saveToBytes(fixture), current.bytes);
    Fixture text;
    TestBytes::textRoundTrip(fixture, text);
    // Comparing the saved bytes covers each stored field at once, so a field lost in the text form
    // shows up without a check of its own.
    EXPECT_EQ(TestBytes::saveToBytes(text), current.bytes);

    // An untouched fixture must survive the trip as well: its defaults have to be values that the
    // loader accepts and keeps.
    Fixture plain;
    Fixture loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(plain), 791);
    EXPECT_EQ(TestBytes::saveToBytes(loaded), TestBytes::saveToBytes(plain));
}

TEST(FixtureElementStreamTest, LoadsEveryVersionForm)
{
    // Fixture id, element index, then a map from a function id and range index to a name; here
    // range 3 of function 15.
    const QByteArray current = Bytes().u32(5).u16(2).tag(8).u32(1).tag(16).u32(15).u32(3).str("Blue gobo").data;
    FixtureElement element;
    LegacyStreamedData legacy;
    TestBytes::loadWithLegacy(element, current, 791, 40, legacy);
    EXPECT_EQ(element.getFixtureId(), 5u);
    EXPECT_EQ(element.getElementIndex(), 2);
    EXPECT_EQ(element.getRangeNameMap(), (FixtureElement::RangeNames{{{15, 3}, "Blue gobo"}}));
    EXPECT_EQ(TestBytes::saveToBytes(element), current);
    FixtureElement text;
    TestBytes::textRoundTrip(element, text);
    EXPECT_EQ(text.getRangeNameMap(), element.getRangeNameMap());

    // Up to 361 a set of patch records follows, kept for the upgrade.
    Bytes v361;
    // The two records are written with 1 before 0, yet the set hands out the one with 0 first, so
    // its order comes from the values and not from the stream.
    v361.raw(current).tag(9).u32(2).tag(129).u32(1).u32(2).u16(3).u16(4).tag(129).u32(0).u32(2).u16(3).u16(4);
    TestBytes::loadWithLegacy(element, v361.data, 361, 40, legacy);
    ASSERT_EQ(legacy.getElementPatchRecords().count(40), 1u);
    EXPECT_EQ(legacy.getElementPatchRecords().at(40).size(), 2u);
    EXPECT_EQ(legacy.getElementPatchRecords().at(40).begin()->a, 0u);

    // Version 61: an inline model element whose unmoded wheel-slot ranges give the names.
    auto parameter = [](std::uint32_t functionId, std::initializer_list<std::pair<const char*, std::uint16_t>> ranges) {
        Bytes b;
        b.u32(functionId).tag(114).u8(0).u16(0).u16(0).u16(0).u8(1).u8(0).u8(0).u8(0).u16(0);
        b.tag(6).u32(static_cast<std::uint32_t>(ranges.size()));
        for (const auto& [name, mode] : ranges)
            b.tag(113).u16(0).u16(9).str(name).u16(0).tag(112).u16(mode);
        return b.data;
    };
    Bytes v61;
    v61.u32(5).tag(130).str("Cell").u16(4).u16(1).tag(8).u32(2);
    // One of the three ranges qualifies: Left belongs to pan, which is no wheel, and Rainbow has
    // mode 0x200. Red remains, under FunctionColour and its range index 0.
    v61.raw(parameter(FunctionPan, {{"Left", 0}})).raw(parameter(FunctionColour, {{"Red", 0}, {"Rainbow", 0x200}}));
    v61.tag(6).u32(0).tag(7).u32(1).tag(116).u8(0).u16(0).u16(2);
    v61.u16(540).u16(0).u16(270).u16(0).u8(0).u16(0).u16(0).u16(0);
    // The set of patch records is expected here too, as 61 is below 362; an empty one still needs
    // its tag and count.
    v61.tag(9).u32(0);
    FixtureElement old;
    LegacyStreamedData oldLegacy;
    TestBytes::loadWithLegacy(old, v61.data, 61, 41, oldLegacy);
    // The stream has no index directly after the fixture id, as the current form does; the 4 comes
    // from the inline element.
    EXPECT_EQ(old.getElementIndex(), 4);
    EXPECT_EQ(old.getRangeNameMap(), (FixtureElement::RangeNames{{{FunctionColour, 0}, "Red"}}));
    ASSERT_EQ(oldLegacy.getFixtureModelElements().count(41), 1u);
    EXPECT_EQ(oldLegacy.getFixtureModelElements().at(41)->name, "Cell");
}

TEST(FixtureInstanceTest, ScalesOldPositionsAndSizes)
{
    // Before 300 positions and sizes are whole numbers on a grid ten times coarser: (12, -3)
    // becomes (120, -30) and 5 x 8 becomes 50 x 80. The 90 before the sizes is not scaled.
    const QByteArray old = Bytes().u32(3).u32(45).i32(12).i32(-3).u16(90).u16(5).u16(8).u8(1).u8(1).u32(6)
                               .str("note").data;
    FixtureInstance instance;
    TestBytes::loadFrom(instance, old, 299);
    EXPECT_EQ(instance.getFixtureId(), 3u);
    EXPECT_EQ(instance.getLocation().spaceId, 45u);
    EXPECT_EQ(instance.getLocation().position, QPointF(120, -30));
    EXPECT_EQ(instance.getWidth(), 50);
    EXPECT_EQ(instance.getHeight(), 80);
    EXPECT_EQ(instance.getPlanShape(), ElementShapeRound);
    EXPECT_EQ(instance.getSecondId(), 6u);
    EXPECT_EQ(instance.getText(), "note");

    // Saving writes the tagged location; version 300 reads it without scaling.
    const QByteArray current = Bytes().u32(3).tag(445).u32(45).f64(120).f64(-30).u16(90).u16(50).u16(80).u8(1)
                                   .u8(1).u32(6).str("note").data;
    EXPECT_EQ(TestBytes::saveToBytes(instance), current);
    FixtureInstance reloaded;
    // 300 is the first version with the tagged location. Scaling here as well would turn 120 into
    // 1200.
    TestBytes::loadFrom(reloaded, current, 300);
    EXPECT_EQ(TestBytes::saveToBytes(reloaded), current);
    FixtureInstance text;
    TestBytes::textRoundTrip(instance, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), current);

    FixtureInstance copy;
    copy.setObjectId(9);
    // Assignment takes over the stored fields but leaves the target its own object id, so 9 must
    // survive.
    copy = instance;
    EXPECT_EQ(copy.getObjectId(), 9u);
    EXPECT_EQ(TestBytes::saveToBytes(copy), current);
}

TEST(FixtureOverridesTest, ReadsOldEntriesWithoutRevisions)
{
    // Two entries, for fixtures 4 and 6, each with just a list of UIDs. The entry tag 692 and the
    // revision come with version 658.
    const QByteArray old = Bytes().tag(8).u32(2).u32(4).tag(6).u32(1).u64(77).u32(6).tag(6).u32(0).data;
    FixtureOverrides overrides;
    TestBytes::loadFrom(overrides, old, 657);
    // Stops on a wrong count, because the lookups below use the returned pointers directly.
    ASSERT_EQ(overrides.getEntries().size(), 2u);
    EXPECT_EQ(overrides.find(4)->rdmUids, std::vector<std::uint64_t>{77});
    // An entry without a stored revision gets -1, and saving writes that as 0xFFFFFFFF, so the
    // upgrade does not invent a revision.
    EXPECT_EQ(overrides.find(4)->fixtureRevision, -1);
    EXPECT_TRUE(overrides.find(6)->rdmUids.empty());

    const QByteArray current = Bytes().tag(8).u32(2).u32(4).tag(692).tag(6).u32(1).u64(77).u32(0xFFFFFFFF)
                                   .u32(6).tag(692).tag(6).u32(0).u32(0xFFFFFFFF).data;
    EXPECT_EQ(TestBytes::saveToBytes(overrides), current);
    FixtureOverrides reloaded;
    TestBytes::loadFrom(reloaded, current, 658);
    EXPECT_EQ(reloaded.getEntries(), overrides.getEntries());
    FixtureOverrides text;
    TestBytes::textRoundTrip(overrides, text);
    EXPECT_EQ(text.getEntries(), overrides.getEntries());

    // An empty override list replaces the fixture's own; without an entry or overrides, the fixture's list.
    Fixture fixture;
    // The object id is the key for the lookup. Entry 6 exists with no UIDs, so the fixture's own 3
    // is hidden; the change to id 8 below has no entry and brings it back.
    fixture.setObjectId(6);
    fixture.addRdmUid(3);
    EXPECT_TRUE(FixtureOverrides::rdmUidsFor(fixture, &overrides).empty());
    fixture.setObjectId(8);
    EXPECT_EQ(FixtureOverrides::rdmUidsFor(fixture, &overrides), std::vector<std::uint64_t>{3});
    EXPECT_EQ(FixtureOverrides::rdmUidsFor(fixture, nullptr), std::vector<std::uint64_t>{3});
}

TEST(FixtureStreamTest, RdmUidsStayAscendingAndKeysFollowTheDaliKind)
{
    Fixture fixture;
    // Added out of order and with 9 twice: the list must end up sorted and free of duplicates.
    for (std::uint64_t uid : {9u, 3u, 9u, 5u})
        fixture.addRdmUid(uid);
    EXPECT_EQ(fixture.getRdmUids(), (std::vector<std::uint64_t>{3, 5, 9}));
    fixture.removeRdmUid(5);
    // 6 is not in the list, and removing it must change nothing.
    fixture.removeRdmUid(6);
    EXPECT_EQ(fixture.getRdmUids(), (std::vector<std::uint64_t>{3, 9}));
    EXPECT_TRUE(fixture.hasRdmUid(9));
    EXPECT_FALSE(fixture.hasRdmUid(5));

    fixture.setObjectId(0x0102);
    // The low byte is 0x01, and above it the id 0x0102 appears with its two bytes swapped, as
    // 0x0201.
    EXPECT_EQ(fixture.getFixOrGroupKey().toUInt64(), 0x020101ull);
    // With a colour kind set, the low byte becomes 0x07 and 0x03 appears above the id. The key now
    // names an element by index, yet getObjectId() must still return the fixture's id.
    fixture.setDaliColourKind(3);
    const FixOrGroupKey dali = fixture.getFixOrGroupKey();
    EXPECT_EQ(dali.toUInt64(), 0x03020107ull);
    EXPECT_EQ(dali.getKind(), FixOrGroupKey::FixtureElementByIndex);
    EXPECT_EQ(dali.getObjectId(), 0x0102);
}

} // namespace FixtureTestFile
