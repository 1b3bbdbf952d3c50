/*
 * Checks how a tracker allocates, claims and releases the numbers of IO type classes, and the byte
 * form of a TCA binding. The tracker keeps a bit set of free numbers per class beside a map from
 * key to owning module id. Allocation and streaming are tested on a local tracker. Claiming and
 * releasing look modules up by id, so they need a current database, with the module added before a
 * claim and committed before a release.
 */
#include "archive/access.h"
#include "model/interfaces/io_m_type_key.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_m_type_tracker.h"
#include "model/interfaces/io_m_tca_binding.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace IoModuleTypeTrackerTestFile {

IoMTypeTracker freshTracker()
{
    IoMTypeTracker tracker;
    tracker.initialise(32768, 32768, 32768);
    return tracker;
}

// The table is static because the caller gets a bare pointer to it, and it carries no length: the
// NO_ID row marks its end, so new arrays go above that row.
const Archive::ArrayInitialiser* projectArrays()
{
    static const Archive::ArrayInitialiser table[] = {
        {0, Archive::StorageBinary, "project", 32},
        {IoModule::_getArrayId(), Archive::StorageBinary, "io_module", 256},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

class TrackerDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), projectArrays());
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // Stores a module under a fixed id, mapping each key to its position in the list: the second
    // key gets index 1. Every call here is made while an EditContext is open.
    static void addModule(Archive::ObjectId id, std::initializer_list<IoMTypeKey> keys)
    {
        auto module = std::make_shared<IoModule>();
        std::uint16_t index = 0;
        for (const IoMTypeKey& key : keys)
            module->setTypeMapping(key, index++);
        Archive::ObjectId wanted = id;
        Archive::addObject(IoModule::_getArrayId(), wanted, Archive::PointerBase(module));
    }

    Archive::DatabaseId db = Archive::NO_ID;
};


TEST(IoMTypeTracker, AllocatesPerClass)
{
    IoMTypeTracker tracker = freshTracker();
    EXPECT_EQ(tracker.allocate(16, 4), 0);
    EXPECT_EQ(tracker.allocate(16, 4), 1);
    EXPECT_EQ(tracker.allocate(17, 5), 0);
    // Class 19 has no free set, so the result is 0xFFFF, the value that means no number is
    // available.
    EXPECT_EQ(tracker.allocate(19, 4), 0xFFFF);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(16, 1)), 4);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(17, 0)), 5);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(18, 0)), -1);

    // A second initialise keeps what is taken.
    tracker.initialise(10, 10, 10);
    // The set stays at 32768 bits instead of shrinking to 10, and the next number is 2 because 0
    // and 1 are still owned.
    EXPECT_EQ(tracker.getFreeNumbers().at(16).size(), 32768u);
    EXPECT_EQ(tracker.allocate(16, 4), 2);

    // Once every number of a class is taken there is none left.
    for (int n = 3; n < 32768; ++n)
        ASSERT_EQ(tracker.allocate(16, 6), n);
    EXPECT_EQ(tracker.allocate(16, 6), 0xFFFF);
    EXPECT_EQ(tracker.allocate(18, 6), 0);
    EXPECT_EQ(tracker.getOwners().size(), 32768u + 2u);
}

TEST(IoMTypeTracker, NumberBeyondTheSixteenBitsIsNeverHandedOut)
{
    // Class 16 of 65536 numbers whose only free one is 65535.
    Bytes bytes;
    // 65536 bits fill 8192 bytes, lowest bit first. After 8191 zero bytes, 0x80 sets bit 7 of the
    // last one: 8191 * 8 + 7 = 65535. That number equals the 0xFFFF that reports failure, so
    // handing it out could not be told apart from having none.
    bytes.tag(8).u32(0).tag(8).u32(1).u32(16).tag(24).u32(65536);
    bytes.raw(QByteArray(8191, '\0')).u8(0x80);
    IoMTypeTracker tracker;
    TestBytes::loadFrom(tracker, bytes.data, 791);
    EXPECT_EQ(tracker.getFreeNumbers().at(16).count(), 1u);
    EXPECT_EQ(tracker.allocate(16, 1), 0xFFFF);
    EXPECT_TRUE(tracker.getOwners().empty());
}

TEST(IoMTypeTracker, StreamFormsAndTheLegacyTable)
{
    Bytes v122;
    v122.tag(8).u32(1).tag(331).u32(16).u16(0).u32(2);
    // A three-bit set in one byte: 0x06 is binary 110, so numbers 1 and 2 are free and 0, owned by
    // module 2, is not.
    v122.tag(8).u32(1).u32(16).tag(24).u32(3).u8(0x06);
    Bytes v121;
    v121.tag(8).u32(1).tag(331).u32(16).u16(0).u32(2);
    // Version 121 has one more table between the owners and the free sets. Its row has to be read
    // to reach the sets, but nothing of it is saved again.
    v121.tag(8).u32(1).u32(0x12345678).u16(1).u16(2).u8(3).u8(4).u8(5).u8(6).u8(7).u8(8).u8(9).u8(10).u32(77);
    v121.tag(8).u32(1).u32(16).tag(24).u32(3).u8(0x06);

    for (const auto& [version, bytes] : {std::pair{quint16(122), v122.data}, std::pair{quint16(121), v121.data}}) {
        SCOPED_TRACE(version);
        IoMTypeTracker tracker;
        TestBytes::loadFrom(tracker, bytes, version);
        EXPECT_EQ(tracker.ownerOf(IoMTypeKey(16, 0)), 2);
        EXPECT_EQ(tracker.getOwners().size(), 1u);
        const Pellin::Bitvector& free16 = tracker.getFreeNumbers().at(16);
        EXPECT_EQ(free16.size(), 3u);
        EXPECT_FALSE(free16.test(0));
        EXPECT_TRUE(free16.test(1));
        EXPECT_TRUE(free16.test(2));
        EXPECT_EQ(TestBytes::saveToBytes(tracker).toHex(), v122.data.toHex());
    }
    TestBytes::expectEveryTruncationFails<IoMTypeTracker>(v121.data, 121);

    // A bit set longer than the data is refused before anything is allocated.
    Bytes huge;
    huge.tag(8).u32(0).tag(8).u32(1).u32(16).tag(24).u32(0xFFFFFFFF).u8(0xFF);
    IoMTypeTracker refused;
    EXPECT_ANY_THROW(TestBytes::loadFrom(refused, huge.data, 791));

    IoMTypeTracker tracker = freshTracker();
    tracker.allocate(17, 3);
    tracker.setObjectId(14);
    const std::unique_ptr<Archive::ObjectBase> copy = tracker.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    // The ids differ here, 14 against INVALID_OBJECT, yet the bytes match: the object id is not
    // part of the stream.
    EXPECT_EQ(TestBytes::saveToBytes(dynamic_cast<const IoMTypeTracker&>(*copy)), TestBytes::saveToBytes(tracker));
    IoMTypeTracker text;
    TestBytes::textRoundTrip(tracker, text);
    EXPECT_EQ(text.getOwners(), tracker.getOwners());
    EXPECT_EQ(text.getFreeNumbers(), tracker.getFreeNumbers());
}

TEST_F(TrackerDatabase, ClaimAndReleaseModuleTypes)
{
    {
        Archive::EditContext edit;
        EXPECT_TRUE(IoMTypeTracker::addToProjectIfMissing());
        EXPECT_FALSE(IoMTypeTracker::addToProjectIfMissing());
        // Keys in the free sets, beyond a set's size, and of a class without a set.
        addModule(3, {IoMTypeKey(16, 0), IoMTypeKey(17, 9), IoMTypeKey(16, 40000), IoMTypeKey(20, 1)});
        addModule(4, {IoMTypeKey(18, 2)});
        edit.commit();
    }
    const Archive::ConstObjectPtr<IoMTypeTracker> stored(
        Archive::get(IoMTypeTracker::_getArrayId(), IoMTypeTracker::ProjectObjectId));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getFreeNumbers().size(), 3u);
    EXPECT_EQ(stored->getFreeNumbers().at(18).count(), 32768u);

    IoMTypeTracker tracker = *stored;
    const IoMTypeTracker::FreeNumbers before = tracker.getFreeNumbers();
    tracker.claimModuleTypes(3);
    // All four keys get an owner, though only 16/0 and 17/9 have a bit to clear. 40000 lies past
    // the 32768 bits and class 20 has no set; claiming neither grows a set nor creates one.
    EXPECT_EQ(tracker.getOwners().size(), 4u);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(16, 40000)), 3);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(20, 1)), 3);
    EXPECT_FALSE(tracker.getFreeNumbers().at(16).test(0));
    EXPECT_FALSE(tracker.getFreeNumbers().at(17).test(9));
    EXPECT_EQ(tracker.getFreeNumbers().at(16).size(), 32768u);
    EXPECT_EQ(tracker.getFreeNumbers().count(20), 0u);
    EXPECT_EQ(tracker.allocate(16, 5), 1);

    tracker.releaseModuleTypes(3);
    EXPECT_EQ(tracker.getOwners().size(), 1u); // only what was allocated to module 5
    tracker.releaseModuleTypes(5);             // names no module: nothing changes
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(16, 1)), 5);
    EXPECT_EQ(tracker.allocate(16, 5), 0); // module 3's number is free again
    EXPECT_EQ(tracker.getFreeNumbers().at(17), before.at(17));

    // Claiming reads the pending module of this thread's edit; a number now
    // owned by another module stays with it when the old owner is released.
    Archive::EditContext edit;
    addModule(6, {IoMTypeKey(18, 2)});
    // Modules 4 and 6 both map 18/2, and the later claim takes it over. Releasing therefore has to
    // respect the recorded owner, or releasing 4 would free a number that 6 uses.
    tracker.claimModuleTypes(4);
    tracker.claimModuleTypes(6);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(18, 2)), 6);
    tracker.releaseModuleTypes(6); // not committed: nothing to release
    tracker.releaseModuleTypes(4);
    EXPECT_EQ(tracker.ownerOf(IoMTypeKey(18, 2)), 6);
    EXPECT_FALSE(tracker.getFreeNumbers().at(18).test(2));
}

TEST(IoMTcaBinding, StreamFormAndEquality)
{
    IoMTcaBinding binding;
    binding.typeNumber = 12;
    binding.propertyValues = {{"level", 3}};
    Bytes expected;
    expected.u16(12).u32(0xFFFFFFFF).tag(8).u32(1).str("level").u32(2).u8(0).i32(3);
    EXPECT_EQ(TestBytes::saveToBytes(binding).toHex(), expected.data.toHex());
    IoMTcaBinding loaded;
    // A value other than the default shows that loading overwrites the field.
    loaded.instanceId = 4;
    TestBytes::loadFrom(loaded, expected.data, 791);
    EXPECT_EQ(loaded.instanceId, IoMTcaBinding::NoInstance);
    EXPECT_EQ(loaded, binding);
    loaded.propertyValues["level"] = 4;
    EXPECT_FALSE(loaded == binding);
}

} // namespace IoModuleTypeTrackerTestFile
