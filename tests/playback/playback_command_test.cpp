#include "model/programming/look.h"
#include "playback/playback_command.h"

#include <gtest/gtest.h>

namespace PlaybackCommandTestFile {

using PlaybackAPI::Command;

struct CountedRecord : PlaybackAPI::OpaqueRecord
{
    explicit CountedRecord(int& count) : count(count) { ++count; }
    ~CountedRecord() override { --count; }
    int& count;
};

TEST(PlaybackCommand, IsAFixedFortyByteRecord)
{
    EXPECT_EQ(sizeof(Command), 40u);
    Command command(PlaybackAPI::ReleaseAll);
    command.set<std::int32_t>(0, -5).set<std::uint8_t>(8, 1).set<std::uint8_t>(9, 0).set<std::int32_t>(12, 300);
    EXPECT_EQ(command.get<std::int32_t>(0), -5);
    EXPECT_EQ(command.get<std::uint8_t>(8), 1);
    EXPECT_EQ(command.get<std::int32_t>(12), 300);
}

TEST(PlaybackCommand, MovingTakesTheHeapPayloadWithoutCopying)
{
    Command command(PlaybackAPI::ShowLook);
    auto look = std::make_unique<Look>();
    Look* raw = look.get();
    command.setLook(std::move(look));
    command.set<std::int32_t>(0, 1).set<std::int32_t>(4, 50);
    Command queued(std::move(command));
    EXPECT_EQ(queued.getLook(), raw);
    EXPECT_EQ(command.getLook(), nullptr);
    EXPECT_EQ(queued.get<std::int32_t>(4), 50);
}

TEST(PlaybackCommand, DestructionFreesThePayloadOfEveryOwningKind)
{
    int count = 0;
    for (std::uint32_t kind : {PlaybackAPI::UnusedRecord, PlaybackAPI::UnusedPointerA, PlaybackAPI::UnusedPointerB}) {
        Command command(kind);
        command.setOpaqueRecord(std::make_unique<CountedRecord>(count));
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(count, 0);
    // The typed records are freed by LeakSanitizer's measure.
    Command(PlaybackAPI::OverrideFixture).setRecord(std::make_unique<PlaybackAPI::FixtureOverrideRecord>());
    Command(PlaybackAPI::OverrideGroup).setRecord(std::make_unique<PlaybackAPI::GroupOverrideRecord>());
    Command(PlaybackAPI::OverrideTarget).setRecord(std::make_unique<PlaybackAPI::TargetOverrideRecord>());
    auto several = std::make_unique<PlaybackAPI::FixturesOverrideRecord>();
    several->fixtureIds = std::make_unique<Pellin::Bitvector>(2000);
    Command(PlaybackAPI::OverrideFixtures).setRecord(std::move(several));
}

TEST(PlaybackCommand, APlainWriteNeverLandsOnTheHeapPointer)
{
    // P0 of an override is its record: a time written there would be freed
    // as a pointer.
    Command command(PlaybackAPI::OverrideFixture);
    command.set<std::int64_t>(0, 12345);
    EXPECT_EQ(command.getRecord<PlaybackAPI::FixtureOverrideRecord>(), nullptr);
    command.set<std::int32_t>(12, 7);
    EXPECT_EQ(command.get<std::int32_t>(12), 7);
}

TEST(PlaybackCommand, ARecordOfAnotherKindIsRefused)
{
    Command command(PlaybackAPI::Freeze);
    command.setRecord(std::make_unique<PlaybackAPI::FixtureOverrideRecord>());
    EXPECT_EQ(command.getRecord<PlaybackAPI::FixtureOverrideRecord>(), nullptr);
}

} // namespace PlaybackCommandTestFile
