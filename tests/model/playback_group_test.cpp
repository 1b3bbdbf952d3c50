#include "archive/access.h"
#include "model/programming/presets.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <vector>

using TestBytes::Bytes;

namespace PlaybackGroupTestFile {

const Archive::ArrayInitialiser* groupArrays()
{
    static const Archive::ArrayInitialiser table[] = {
        {PlaybackGroup::_getArrayId(), Archive::StorageBinary, "playback_group", 256},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

class PlaybackGroupDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), groupArrays());
        Archive::setCurrentDatabase(db);
        Archive::EditContext edit;
        add(3, 3, "");
        add(5, 8, "Foyer");
        edit.commit();
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    static void add(Archive::ObjectId id, std::uint32_t number, const QString& name)
    {
        auto group = std::make_shared<PlaybackGroup>();
        group->setUserNumber(number);
        group->setUserName(name);
        Archive::addObject(PlaybackGroup::_getArrayId(), id, Archive::PointerBase(group));
    }

    Archive::DatabaseId db = Archive::NO_ID;
};

QUuid uuid(int n)
{
    return QUuid(static_cast<uint>(n), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}


TEST_F(PlaybackGroupDatabase, DisplayNames)
{
    struct Case
    {
        std::uint32_t id;
        bool withNumber;
        QString text;
        bool flagSet; // whether the out-flag is written
        bool flag;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, true, "", false, false}, {4, false, "", false, false},   {300, true, "", false, false},
        {3, false, "Group 3", true, true},     {3, true, "3: Group 3", true, true},
        {5, false, "Foyer", true, false},      {5, true, "8: Foyer", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.withNumber);
        // A value the call must overwrite, or leave, as the case says.
        bool flag = !c.flag;
        EXPECT_EQ(PlaybackGroup::getDisplayName(c.id, c.withNumber, &flag), c.text);
        EXPECT_EQ(flag, c.flagSet ? c.flag : !c.flag);
        EXPECT_EQ(PlaybackGroup::getDisplayName(c.id, c.withNumber), c.text);
    }

    // With no database open no group exists.
    Archive::setCurrentDatabase(Archive::NO_ID);
    EXPECT_TRUE(PlaybackGroup::getDisplayName(5, true).isEmpty());
}

TEST(PlaybackGroup, StreamsAndClones)
{
    PlaybackGroup group;
    group.setUserNumber(2);
    group.setUserName("Stage");
    group.setObjectId(4);
    Bytes b;
    b.tag(441).u32(2).str("Stage");
    EXPECT_EQ(TestBytes::saveToBytes(group).toHex(), b.data.toHex());
    PlaybackGroup loaded;
    TestBytes::loadFrom(loaded, b.data, 300);
    EXPECT_EQ(loaded.getUserId(), group.getUserId());
    PlaybackGroup text;
    TestBytes::textRoundTrip(group, text);
    EXPECT_EQ(text.getUserId(), group.getUserId());
    const std::unique_ptr<Archive::ObjectBase> copy = group.clone();
    ASSERT_NE(dynamic_cast<PlaybackGroup*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<PlaybackGroup&>(*copy).getUserName(), "Stage");
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    TestBytes::expectEveryTruncationFails<PlaybackGroup>(b.data, Archive::CurrentArchiveVersion);
}

TEST(PresetTemplateState, Numbering)
{
    PresetTemplateState state;
    EXPECT_EQ(state.nextNumber(), 0);
    EXPECT_TRUE(state.numberTemplate(uuid(1), 4));
    EXPECT_FALSE(state.numberTemplate(uuid(1), 9)); // an existing entry keeps its number
    EXPECT_EQ(state.getNumber(uuid(1)), 4);
    EXPECT_EQ(state.nextNumber(), 5);
    EXPECT_EQ(state.numberTemplate(uuid(2)), 5);
    EXPECT_EQ(state.numberTemplate(uuid(2)), 5);
    EXPECT_EQ(state.numberTemplate(uuid(3)), 6);
    // Removing the highest number frees it; removing another does not.
    EXPECT_TRUE(state.removeTemplate(uuid(3)));
    EXPECT_FALSE(state.removeTemplate(uuid(3)));
    EXPECT_EQ(state.nextNumber(), 6);
    EXPECT_TRUE(state.removeTemplate(uuid(1)));
    EXPECT_EQ(state.nextNumber(), 6);
    EXPECT_FALSE(state.getNumber(uuid(1)));
}

// Counting on from 65535 would wrap to 0 and hand out a number in use: the
// lowest free number is given instead, and none when all are held.
TEST(PresetTemplateState, NumbersNeverWrapOntoOnesInUse)
{
    PresetTemplateState state;
    state.numberTemplate(uuid(1), 65535);
    EXPECT_EQ(state.nextNumber(), 0);
    state.numberTemplate(uuid(2), 0);
    state.numberTemplate(uuid(3), 1);
    state.numberTemplate(uuid(4), 3);
    EXPECT_EQ(state.nextNumber(), 2);
    EXPECT_EQ(state.numberTemplate(uuid(5)), 2);
    EXPECT_EQ(state.numberTemplate(uuid(6)), 4);

    PresetTemplateState full;
    for (int n = 0; n <= 65535; ++n)
        full.numberTemplate(uuid(n + 1), static_cast<std::uint16_t>(n));
    EXPECT_FALSE(full.nextNumber());
    EXPECT_FALSE(full.numberTemplate(uuid(70000)));
    EXPECT_FALSE(full.getNumber(uuid(70000)));
    EXPECT_EQ(full.numberTemplate(uuid(7)), 6); // an existing entry still answers
}

// 0xFFFF names no template: reaching it counting on would hand out none and
// then wrap onto 0; a free number below it is given instead.
TEST(PresetTemplateState, TheNumberAfter0xFFFEIsAFreeOneNeverNone)
{
    PresetTemplateState state;
    state.numberTemplate(uuid(1), 0);
    state.numberTemplate(uuid(2), 0xFFFE);
    EXPECT_EQ(state.nextNumber(), 1);
    EXPECT_EQ(state.numberTemplate(uuid(3)), 1);
    EXPECT_EQ(state.numberTemplate(uuid(4)), 2);
}

// A state read from a file with a number held twice and one held as none:
// the first holder keeps its number (the preferred ones first), the others
// take free numbers.
TEST(PresetTemplateState, RepairGivesEveryTemplateANumberOfItsOwn)
{
    PresetTemplateState state;
    state.numberTemplate(uuid(1), 3);
    state.numberTemplate(uuid(2), 3);
    state.numberTemplate(uuid(3), 0xFFFF);
    state.numberTemplate(uuid(4), 0);
    const std::vector<QUuid> repaired = state.repairNumbers({uuid(2)});
    EXPECT_EQ(repaired, (std::vector<QUuid>{uuid(1), uuid(3)}));
    EXPECT_EQ(state.getNumber(uuid(2)), 3);
    EXPECT_EQ(state.getNumber(uuid(4)), 0);
    EXPECT_EQ(state.getNumber(uuid(1)), 4);
    EXPECT_EQ(state.getNumber(uuid(3)), 5);
    EXPECT_TRUE(state.repairNumbers({}).empty());
}

TEST(PresetTemplateState, Streams)
{
    PresetTemplateState state;
    state.numberTemplate(uuid(2), 7);
    state.numberTemplate(uuid(1), 9);
    state.setObjectId(18);

    // Entries are stored in QUuid order.
    Bytes b;
    b.tag(8).u32(2);
    b.raw(uuid(1).toRfc4122()).u16(9);
    b.raw(uuid(2).toRfc4122()).u16(7);
    EXPECT_EQ(TestBytes::saveToBytes(state).toHex(), b.data.toHex());

    PresetTemplateState loaded;
    loaded.numberTemplate(uuid(5), 1);
    TestBytes::loadFrom(loaded, b.data, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getTemplateNumbers(), state.getTemplateNumbers());

    // A QUuid stored twice keeps the number read last.
    Bytes twice;
    twice.tag(8).u32(2).raw(uuid(1).toRfc4122()).u16(3).raw(uuid(1).toRfc4122()).u16(4);
    TestBytes::loadFrom(loaded, twice.data, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getTemplateNumbers().size(), 1u);
    EXPECT_EQ(loaded.getNumber(uuid(1)), 4);

    PresetTemplateState text;
    TestBytes::textRoundTrip(state, text);
    EXPECT_EQ(text.getTemplateNumbers(), state.getTemplateNumbers());
    const std::unique_ptr<Archive::ObjectBase> copy = state.clone();
    EXPECT_EQ(static_cast<PresetTemplateState&>(*copy).getTemplateNumbers(), state.getTemplateNumbers());
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);

    TestBytes::expectEveryTruncationFails<PresetTemplateState>(b.data, Archive::CurrentArchiveVersion);
    Bytes huge;
    huge.tag(8).u32(0x10000000).raw(uuid(1).toRfc4122()).u16(3);
    EXPECT_ANY_THROW(TestBytes::loadFrom(loaded, huge.data, Archive::CurrentArchiveVersion));
}

} // namespace PlaybackGroupTestFile
