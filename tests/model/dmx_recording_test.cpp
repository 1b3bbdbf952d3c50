/*
 * Checks how a recording keeps its fields, and the map from recorded universes to targets, through
 * saving, loading, cloning and lookup. sample() supplies a filled recording with an empty map, and
 * expectSameFields() compares what comes back. The map ends the record, so the tests for older
 * versions cut off its empty form and append the address map of that time, which loading must read
 * through and discard. The display name test sets up a database for itself.
 */
#include "model/programming/dmx_recording.h"

#include "archive/access.h"
#include "archive/stream.h"
#include "model/output/universe.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace DmxRecordingTestFile {

// Only universes 3 and 7 are recorded, which the mapping test relies on. Version 5 UUIDs are
// computed from their namespace and name, so each run gives the same ids.
DmxRecording sample()
{
    DmxRecording recording;
    recording.name = "Show";
    recording.secondText = "second";
    recording.uuidA = QUuid::createUuidV5(QUuid(), QStringLiteral("a"));
    recording.value64 = 0x0102030405060708ull;
    recording.value16 = 44;
    recording.recordedUniverses = Pellin::makeBitvector(10);
    recording.recordedUniverses.set(3);
    recording.recordedUniverses.set(7);
    recording.valueReal = 2.5;
    recording.uuidB = QUuid::createUuidV5(QUuid(), QStringLiteral("b"));
    recording.filePath = "/captures/show.part1.rec";
    return recording;
}

// Object ids are left out of the comparison. EXPECT rather than ASSERT lets one run report every
// listed field that differs.
void expectSameFields(const DmxRecording& a, const DmxRecording& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.secondText, b.secondText);
    EXPECT_EQ(a.uuidA, b.uuidA);
    EXPECT_EQ(a.value64, b.value64);
    EXPECT_EQ(a.value16, b.value16);
    EXPECT_EQ(a.recordedUniverses, b.recordedUniverses);
    EXPECT_EQ(a.valueReal, b.valueReal);
    EXPECT_EQ(a.uuidB, b.uuidB);
    EXPECT_EQ(a.filePath, b.filePath);
    EXPECT_EQ(a.universeMap, b.universeMap);
}


TEST(DmxRecording, NewRecordingSavesItsDefaults)
{
    const DmxRecording recording;
    const QByteArray nullUuid = QUuid().toRfc4122();
    Bytes expected;
    // The fields run in stored order: two strings, a UUID, the 64-bit and 16-bit values, the
    // universe bits as tag 24 with a zero length, the real, the second UUID and the path. An unset
    // value16 is 0xFFFF, and strings that were not set are stored as null.
    expected.nullStr().nullStr().raw(nullUuid).u64(0).u16(0xFFFF).tag(24).u32(0).f64(0).raw(nullUuid).nullStr();
    expected.tag(8).u32(0);
    EXPECT_EQ(TestBytes::saveToBytes(recording).toHex(), expected.data.toHex());
    EXPECT_EQ(recording.universeTarget(0), DmxRecording::NoUniverseTarget);
    EXPECT_EQ(recording.findUniverseForTarget(1), DmxRecording::NoRecordedUniverse);
}

TEST(DmxRecording, UniverseMapping)
{
    DmxRecording recording = sample();
    recording.setUniverseTarget(4, 12); // not recorded
    EXPECT_TRUE(recording.universeMap.empty());
    recording.setUniverseTarget(500, 12); // beyond the recorded bits
    EXPECT_TRUE(recording.universeMap.empty());

    // Both recorded universes now point at 12 and the lookup gives 3, the lower one, although 7
    // was mapped first. Once 3 moves to 13, the same lookup gives 7.
    recording.setUniverseTarget(7, 12);
    recording.setUniverseTarget(3, 12);
    EXPECT_EQ(recording.findUniverseForTarget(12), 3);
    EXPECT_EQ(recording.universeTarget(7), 12u);
    recording.setUniverseTarget(3, 13);
    EXPECT_EQ(recording.universeTarget(3), 13u);
    EXPECT_EQ(recording.findUniverseForTarget(12), 7);
    EXPECT_TRUE(recording.usesTarget(13));
    recording.removeUniverseTarget(3);
    EXPECT_FALSE(recording.usesTarget(13));
    EXPECT_EQ(recording.universeTarget(3), DmxRecording::NoUniverseTarget);

    // An entry of a universe that is not recorded is neither found nor removed.
    recording.universeMap[5] = 12;
    EXPECT_EQ(recording.findUniverseForTarget(12), 7);
    // This takes out universe 7's entry and leaves the one planted for 5. usesTarget() still says
    // yes because the map holds 12, while the lookup also wants a recorded universe and finds
    // none.
    recording.removeTarget(12);
    EXPECT_EQ(recording.universeTarget(7), DmxRecording::NoUniverseTarget);
    EXPECT_TRUE(recording.usesTarget(12));
    EXPECT_EQ(recording.findUniverseForTarget(12), DmxRecording::NoRecordedUniverse);
}

TEST(DmxRecording, StreamsAndClones)
{
    DmxRecording recording = sample();
    recording.setUniverseTarget(3, 40);
    recording.setUniverseTarget(7, 41);

    const QByteArray bytes = TestBytes::saveToBytes(recording);
    // The map ends the record: tag 8, count, then a uint16 and a uint32 per entry.
    EXPECT_TRUE(bytes.endsWith(Bytes().tag(8).u32(2).u16(3).u32(40).u16(7).u32(41).data));

    DmxRecording loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    expectSameFields(loaded, recording);

    DmxRecording text;
    TestBytes::textRoundTrip(recording, text);
    expectSameFields(text, recording);

    const auto copy = recording.clone();
    const auto* cloned = dynamic_cast<const DmxRecording*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->getObjectId(), Archive::INVALID_OBJECT);
    expectSameFields(*cloned, recording);

    TestBytes::expectEveryTruncationFails<DmxRecording>(bytes, Archive::CurrentArchiveVersion);
}

TEST(DmxRecording, OlderMappingsAreDropped)
{
    DmxRecording recording = sample();
    // The sample's empty map is stored as a 2-byte tag and a 4-byte count, so dropping six bytes
    // leaves the record without any map.
    const QByteArray withoutMap = TestBytes::saveToBytes(recording).chopped(2 + 4);

    Universe::Address kinet(OutputProtocol::Kinet, 9, 2);
    const QByteArray kinetBytes = TestBytes::saveToBytes(kinet);
    struct Case
    {
        quint16 version;
        QByteArray map;
    };
    // Version 683 has no map, 684 and 689 keep addresses under tag 16 as two 16-bit numbers, and
    // 690 and 701 use tag 190 with a 32-bit protocol first. What follows the protocol varies: 16
    // bits after protocol 1, 32 bits after 512.
    const Case cases[] = {
        {683, QByteArray()},
        {684, Bytes().tag(8).u32(2).u16(1).tag(16).u16(5).u16(6).u16(2).tag(16).u16(7).u16(8).data},
        {689, Bytes().tag(8).u32(0).data},
        {690, Bytes().tag(8).u32(2).u16(1).tag(190).raw(kinetBytes).u16(2).tag(190).u32(1).u16(3).data},
        {701, Bytes().tag(8).u32(1).u16(1).tag(190).u32(512).u32(77).data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        DmxRecording loaded;
        loaded.universeMap[3] = 1; // replaced by the load
        TestBytes::loadFrom(loaded, withoutMap + c.map, c.version);
        // The expected map is empty, so this also proves that neither the old addresses nor the
        // entry planted above survived.
        expectSameFields(loaded, recording);
        if (!c.map.isEmpty())
            TestBytes::expectEveryTruncationFails<DmxRecording>(withoutMap + c.map, c.version);
    }
}

// The retired address maps are read past with their own reader: every
// protocol's address as the universe saves it, and a protocol word with high
// bits set (only its low 16 bits count), leaves nothing unread.
TEST(DmxRecording, OlderAddressMapsOfEveryProtocolAreReadPast)
{
    DmxRecording recording = sample();
    const QByteArray withoutMap = TestBytes::saveToBytes(recording).chopped(2 + 4);
    const OutputProtocol protocols[] = {
        OutputProtocol::Dmx,    OutputProtocol::Wendlorn, OutputProtocol::ArtNet, OutputProtocol::Kinet,
        OutputProtocol::Sacn,   OutputProtocol::Dvi,      OutputProtocol::QvnDmx, OutputProtocol::JdzDmx,
        OutputProtocol::JdzSdi, OutputProtocol::Dali,     OutputProtocol::CorvaneBrevlox, OutputProtocol::None,
    };
    for (const OutputProtocol protocol : protocols) {
        SCOPED_TRACE(static_cast<int>(protocol));
        const Universe::Address address(protocol, 0x00050006u, 7);
        const QByteArray map =
            Bytes().tag(8).u32(1).u16(4).tag(190).raw(TestBytes::saveToBytes(address)).data;
        DmxRecording loaded;
        TestBytes::loadFrom(loaded, withoutMap + map, 695);
        expectSameFields(loaded, recording);
    }
    // Protocol word 0x00010008 counts as 8, and a 32-bit and a 16-bit number follow it.
    const QByteArray highBits = Bytes().tag(8).u32(1).u16(4).tag(190).u32(0x00010008u).u32(9).u16(2).data;
    DmxRecording loaded;
    TestBytes::loadFrom(loaded, withoutMap + highBits, 695);
    expectSameFields(loaded, recording);
}

TEST(DmxRecording, DisplayNameFromTheDatabase)
{
    static const Archive::ArrayInitialiser arrays[] = {
        {DmxRecording::_getArrayId(), Archive::StorageBinary, "dmx_recording", 64},
        {Archive::NO_ID, 0, "", 0},
    };
    // Asked while no database has been set up, so it has to stay ahead of the lines below.
    EXPECT_EQ(DmxRecording::displayName(1, true), QString());

    const Archive::DatabaseId db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
    Archive::setCurrentDatabase(db);
    {
        Archive::EditContext edit;
        auto named = std::make_shared<DmxRecording>(sample());
        Archive::ObjectId id = 1;
        Archive::addObject(DmxRecording::_getArrayId(), id, Archive::PointerBase(named));
        auto unnamed = std::make_shared<DmxRecording>(sample());
        unnamed->name.clear();
        id = 2;
        Archive::addObject(DmxRecording::_getArrayId(), id, Archive::PointerBase(unnamed));
        edit.commit();
    }

    // Starts true, so the false expected for the named recording must have been written by the
    // call. For the unnamed one the name comes from the path: /captures/show.part1.rec loses its
    // folder and, when the second argument is true, its last suffix too, giving show.part1.
    bool usedFile = true;
    EXPECT_EQ(DmxRecording::displayName(1, true, &usedFile), "Show");
    EXPECT_FALSE(usedFile);
    EXPECT_EQ(DmxRecording::displayName(2, true, &usedFile), "show.part1");
    EXPECT_TRUE(usedFile);
    EXPECT_EQ(DmxRecording::displayName(2, false), "show.part1.rec");
    EXPECT_EQ(DmxRecording::displayName(3, false), QString());
    EXPECT_EQ(DmxRecording::displayName(Archive::INVALID_OBJECT, false), QString());
    Archive::cleanupDatabase(db);
}

} // namespace DmxRecordingTestFile
