/*
 * Checks the command record that carries playback requests to the engine: a fixed block of bytes
 * plus, for some kinds, a heap object that the command owns. The run-time tests write and read
 * bytes by offset, hand heap objects in, move commands as queueing does, and look at who holds the
 * object afterwards. The static assertions cover the typed layer above it, makeCommand, payload
 * and record, whose refusals happen at compile time, so a wrong pairing there breaks the build and
 * not a test run. No engine or thread is involved.
 */
#include "model/programming/look.h"
#include "playback/command_kind_table.h"
#include "playback/command_payloads.h"
#include "playback/playback_command.h"

#include <gtest/gtest.h>

namespace PlaybackCommandTestFile {

using PlaybackAPI::Command;

// Counts its living instances in an int of the test. The count is held by reference and so must
// outlive the records; a freed record shows as a decrement, which works through a base pointer
// because the destructor overrides a virtual one.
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
    // The offsets leave room for the width written: the int32 at 0 takes bytes 0 to 3, the two
    // single bytes sit at 8 and 9, and the next int32 begins at 12, so no write disturbs another.
    command.set<std::int32_t>(0, -5).set<std::uint8_t>(8, 1).set<std::uint8_t>(9, 0).set<std::int32_t>(12, 300);
    EXPECT_EQ(command.get<std::int32_t>(0), -5);
    EXPECT_EQ(command.get<std::uint8_t>(8), 1);
    EXPECT_EQ(command.get<std::int32_t>(12), 300);
}

TEST(PlaybackCommand, MovingTakesTheHeapPayloadWithoutCopying)
{
    Command command(PlaybackAPI::ShowLook);
    auto look = std::make_unique<Look>();
    // The address is noted before ownership passes on; comparing it later proves that the same
    // Look arrived, where an equal copy would have another address.
    Look* raw = look.get();
    command.setLook(std::move(look));
    command.set<std::int32_t>(0, 1).set<std::int32_t>(4, 50);
    Command queued(std::move(command));
    EXPECT_EQ(queued.getLook(), raw);
    // The source must give up its pointer, or both destructors would free the same Look.
    EXPECT_EQ(command.getLook(), nullptr);
    EXPECT_EQ(queued.get<std::int32_t>(4), 50);
}

TEST(PlaybackCommand, DestructionFreesThePayloadOfEveryOwningKind)
{
    int count = 0;
    for (std::uint32_t kind : {PlaybackAPI::UnusedRecord, PlaybackAPI::UnusedPointerA, PlaybackAPI::UnusedPointerB}) {
        Command command(kind);
        command.setOpaqueRecord(std::make_unique<CountedRecord>(count));
        // The command of the round before has died by now, so a kind that failed to free its
        // record would show here as 2 in the next round.
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(count, 0);
    // The typed records are freed by LeakSanitizer's measure.
    Command(PlaybackAPI::OverrideFixture).setRecord(std::make_unique<PlaybackAPI::FixtureOverrideRecord>());
    Command(PlaybackAPI::OverrideGroup).setRecord(std::make_unique<PlaybackAPI::GroupOverrideRecord>());
    Command(PlaybackAPI::OverrideTarget).setRecord(std::make_unique<PlaybackAPI::TargetOverrideRecord>());
    auto several = std::make_unique<PlaybackAPI::FixturesOverrideRecord>();
    // This record owns a second allocation. It is released only if the command deletes the record
    // as its real type, so the bit vector shows a deletion through the wrong type as a leak.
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
    // Bytes 12 to 15 lie beyond the record pointer, so the same kind accepts this write: the
    // refusal goes by offset, not by kind alone.
    command.set<std::int32_t>(12, 7);
    EXPECT_EQ(command.get<std::int32_t>(12), 7);
}

TEST(PlaybackCommand, ARecordOfAnotherKindIsRefused)
{
    // Freeze owns no heap record, so there is no place where this one could be kept and read back.
    Command command(PlaybackAPI::Freeze);
    command.setRecord(std::make_unique<PlaybackAPI::FixtureOverrideRecord>());
    EXPECT_EQ(command.getRecord<PlaybackAPI::FixtureOverrideRecord>(), nullptr);
}

// A time and a layer both at P0, as no payload may have them.
struct OverlappingPayload
{
    std::int64_t time = 0;
    std::int32_t layer = 0;

    static constexpr auto layout()
    {
        // The int64 at 0 covers bytes 0 to 7 and the int32 at 4 covers bytes 4 to 7, so four bytes
        // are shared.
        return std::tuple{PlaybackAPI::at<0>(&OverlappingPayload::time),
                          PlaybackAPI::at<4>(&OverlappingPayload::layer)};
    }
};

static_assert(!PlaybackAPI::fieldsApart<OverlappingPayload>(), "fields that share a byte are told apart");
static_assert(PlaybackAPI::fieldsApart<PlaybackAPI::PlaybackReleasePayload>(), "a payload's fields are apart");

// A kind takes its own payload record only: a time written where a layer
// goes, or a payload of another kind, does not compile.
template <PlaybackAPI::CommandKind Kind, class Payload>
constexpr bool makes = requires(const Payload& payload) { PlaybackAPI::makeCommand<Kind>(payload); };

// The requires expression turns a call that does not fit into false. That works only while
// makeCommand refuses in its signature or constraints; an error inside its body would stop the
// build here.
static_assert(makes<PlaybackAPI::ReleaseLayer, PlaybackAPI::LayerPayload>);
static_assert(!makes<PlaybackAPI::ReleaseLayer, PlaybackAPI::TimedPayload>);
static_assert(!makes<PlaybackAPI::SetTimelineRate, PlaybackAPI::TimedPayload>);
static_assert(makes<PlaybackAPI::SetTimelineRate, PlaybackAPI::TimelineValuePayload>);
static_assert(!makes<PlaybackAPI::Jump, PlaybackAPI::EngineValuePayload>);
static_assert(!makes<PlaybackAPI::ParkChannel, PlaybackAPI::ControllerInputPayload>);

// A kind that owns a heap record is made with the record its row names, and
// only with it; handlers read kinds together only where they share a payload.
template <PlaybackAPI::CommandKind Kind, class Record>
constexpr bool makesWith = requires(std::unique_ptr<Record> record) {
    PlaybackAPI::makeCommand<Kind>(std::move(record));
};
// Takes several kinds because one handler may serve them all; the call is well formed only if
// their rows name the same payload type.
template <PlaybackAPI::CommandKind... Kinds>
constexpr bool readsTogether = requires(const Command& command) { PlaybackAPI::payload<Kinds...>(command); };
template <PlaybackAPI::CommandKind Kind>
constexpr bool ownsRecord = requires(const Command& command) { PlaybackAPI::record<Kind>(command); };

static_assert(makesWith<PlaybackAPI::OverrideFixture, PlaybackAPI::FixtureOverrideRecord>);
static_assert(!makesWith<PlaybackAPI::OverrideFixture, PlaybackAPI::GroupOverrideRecord>);
static_assert(!makesWith<PlaybackAPI::OverrideTarget, PlaybackAPI::FixtureOverrideRecord>);
static_assert(makesWith<PlaybackAPI::ShowLook, Look>);
static_assert(!makesWith<PlaybackAPI::ReleaseLayer, Look>);
// ShowLook has a payload as well as a record, yet the payload alone does not make one: a command
// without its Look would reach the handler with a null record.
static_assert(!makes<PlaybackAPI::ShowLook, PlaybackAPI::LayerPayload>);
static_assert(!makes<PlaybackAPI::OverrideGroup, PlaybackAPI::NoPayload>);
// Both kinds carry a TimelineValuePayload, which the next pair does not share: Jump has a payload
// type of its own.
static_assert(readsTogether<PlaybackAPI::SetTimelineRate, PlaybackAPI::SetTimelinePosition>);
static_assert(readsTogether<PlaybackAPI::ReleaseAll, PlaybackAPI::ReleasePlaybackGroup>);
static_assert(!readsTogether<PlaybackAPI::SetTimelineRate, PlaybackAPI::Jump>);
static_assert(!readsTogether<PlaybackAPI::StartScene, PlaybackAPI::SuppressSchedule>);
static_assert(ownsRecord<PlaybackAPI::OverrideTarget>);
static_assert(!ownsRecord<PlaybackAPI::Freeze>);

TEST(PlaybackCommand, APayloadIsReadOnlyAsTheKindsThatCarryIt)
{
    Command jump = PlaybackAPI::makeCommand<PlaybackAPI::Jump>(PlaybackAPI::JumpPayload{.offset = 1500, .timelineId = 9});
    EXPECT_EQ(PlaybackAPI::payload<PlaybackAPI::Jump>(jump).offset, 1500);
    EXPECT_EQ(PlaybackAPI::payload<PlaybackAPI::Jump>(jump).timelineId, 9);
    // The same bytes asked for as another kind's payload read as nothing.
    Command rate = PlaybackAPI::makeCommand<PlaybackAPI::SetTimelineRate>(
        PlaybackAPI::TimelineValuePayload{.timelineId = 4, .value = 2000});
    // The command's kind is compared with the kinds asked for before its bytes are used. Rate and
    // position have the same layout, so without that check this would read 4 and 2000 instead of
    // zeros.
    EXPECT_EQ(PlaybackAPI::payload<PlaybackAPI::SetTimelinePosition>(rate).timelineId, 0u);
    EXPECT_EQ(PlaybackAPI::payload<PlaybackAPI::SetTimelinePosition>(rate).value, 0);
    // Naming both kinds is how a shared handler reads: it is enough that the command is one of
    // them.
    const auto either = PlaybackAPI::payload<PlaybackAPI::SetTimelinePosition, PlaybackAPI::SetTimelineRate>(rate);
    EXPECT_EQ(either.timelineId, 4u);
    EXPECT_EQ(either.value, 2000);
}

TEST(PlaybackCommand, AHeapKindIsMadeWithItsRecordAndReadBackAsIt)
{
    auto fixture = std::make_unique<PlaybackAPI::FixtureOverrideRecord>();
    fixture->fixtureId = 31;
    const PlaybackAPI::FixtureOverrideRecord* raw = fixture.get();
    Command override = PlaybackAPI::makeCommand<PlaybackAPI::OverrideFixture>(std::move(fixture));
    EXPECT_EQ(PlaybackAPI::record<PlaybackAPI::OverrideFixture>(override), raw);
    EXPECT_EQ(PlaybackAPI::record<PlaybackAPI::OverrideFixture>(override)->fixtureId, 31u);
    // The kind is compared here too, so a fixture record is not handed out as a target record,
    // which would be a cast to an unrelated type.
    EXPECT_EQ(PlaybackAPI::record<PlaybackAPI::OverrideTarget>(override), nullptr);

    auto look = std::make_unique<Look>();
    const Look* shown = look.get();
    // The one kind here that is made from a record and a payload together; the reads below show
    // that neither overwrites the other.
    Command show = PlaybackAPI::makeCommand<PlaybackAPI::ShowLook>(std::move(look),
                                                                   PlaybackAPI::LayerPayload{.layer = 2, .fade = 700});
    EXPECT_EQ(PlaybackAPI::record<PlaybackAPI::ShowLook>(show), shown);
    EXPECT_EQ(PlaybackAPI::payload<PlaybackAPI::ShowLook>(show).layer, 2);
    EXPECT_EQ(PlaybackAPI::payload<PlaybackAPI::ShowLook>(show).fade, 700);
    // Moved on to the queue, the record goes with it.
    Command queued(std::move(show));
    EXPECT_EQ(PlaybackAPI::record<PlaybackAPI::ShowLook>(queued), shown);
    EXPECT_EQ(PlaybackAPI::record<PlaybackAPI::ShowLook>(show), nullptr);
}

// The lookups made from the table say what the kinds have always said.
TEST(PlaybackCommand, TheTablesFamiliesAndHeapRecordsAreTheKindsOwn)
{
    using PlaybackAPI::CommandFamily;
    // The last two numbers, 18 and 5000, have no name in the table and must come back as None, not
    // as a neighbour's family or a read past the table's end. SetVolume and Synchronise are named
    // kinds that still belong to no family.
    const std::pair<std::uint32_t, CommandFamily> families[] = {
        {PlaybackAPI::StartTimeline, CommandFamily::Timelines},
        {PlaybackAPI::SetTimelineAudioSource, CommandFamily::Timelines},
        {PlaybackAPI::ToggleStaticScene, CommandFamily::StaticScenes},
        {PlaybackAPI::ReleaseAll, CommandFamily::PlaybackReleases},
        {PlaybackAPI::ShowLook, CommandFamily::Overrides},
        {PlaybackAPI::ReleaseGroupOverride, CommandFamily::Overrides},
        {PlaybackAPI::SetMasterLevelAlt, CommandFamily::GroupFaders},
        {PlaybackAPI::OverrideTarget, CommandFamily::Spaces},
        {PlaybackAPI::SetScheduleDateTime, CommandFamily::Spaces},
        {PlaybackAPI::UnparkChannel, CommandFamily::ControllerInputs},
        {PlaybackAPI::SetTimingMode, CommandFamily::EngineControl},
        {PlaybackAPI::SetVolume, CommandFamily::None},
        {PlaybackAPI::Synchronise, CommandFamily::None},
        {18, CommandFamily::None},
        {5000, CommandFamily::None},
    };
    for (const auto& [kind, family] : families)
        EXPECT_EQ(PlaybackAPI::commandFamily(kind), family) << kind;
    // A record is taken only by the kind that owns one of its type.
    Command look(PlaybackAPI::ReleaseLayer);
    look.setLook(std::make_unique<Look>());
    EXPECT_EQ(look.getLook(), nullptr);
    Command group(PlaybackAPI::OverrideFixture);
    // The kind owns a record, but of another type, so owning one at all is not enough.
    group.setRecord(std::make_unique<PlaybackAPI::GroupOverrideRecord>());
    EXPECT_EQ(group.getRecord<PlaybackAPI::FixtureOverrideRecord>(), nullptr);
    Command fixture(PlaybackAPI::OverrideFixture);
    fixture.setRecord(std::make_unique<PlaybackAPI::FixtureOverrideRecord>());
    EXPECT_NE(fixture.getRecord<PlaybackAPI::FixtureOverrideRecord>(), nullptr);
}

TEST(PlaybackCommand, APayloadReadsBackWhatWasWrittenAndLeavesTheHeapPointerAlone)
{
    // The field scenes is left out of the initialiser and keeps its default, hence the 0 expected
    // below. The negative time shows that the sign survives the trip through the bytes.
    const auto command = PlaybackAPI::makeCommand<PlaybackAPI::ReleasePlaybackGroup>(
        PlaybackAPI::PlaybackReleasePayload{.time = -7, .timelines = 1, .fade = 40, .playbackGroup = 9, .outside = 1});
    const auto release = command.read<PlaybackAPI::PlaybackReleasePayload>();
    EXPECT_EQ(release.time, -7);
    EXPECT_EQ(release.timelines, 1);
    EXPECT_EQ(release.scenes, 0);
    EXPECT_EQ(release.fade, 40);
    EXPECT_EQ(release.playbackGroup, 9u);
    EXPECT_EQ(release.outside, 1);
    // A time written over an override's record pointer is ignored, as a
    // plain write there is.
    Command record(PlaybackAPI::OverrideFixture);
    // The write is refused field by field: the time falls on the pointer and is dropped, while the
    // fade of the same payload lands beyond it and reads back as 7.
    record.write(PlaybackAPI::TimedPayload{.time = 12345, .id = 3, .fade = 7});
    EXPECT_EQ(record.getRecord<PlaybackAPI::FixtureOverrideRecord>(), nullptr);
    EXPECT_EQ(record.read<PlaybackAPI::TimedPayload>().fade, 7);
}

} // namespace PlaybackCommandTestFile
