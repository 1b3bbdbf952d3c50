// The commands of the function interface end to end, one table per family:
// each call's kind and payload bytes as the engine thread receives them
// (the layout posters, queues and logs rely on), and commands built byte by
// byte in that layout doing what their kind says once the engine executes
// them.

#include "api_project.h"
#include "model/programming/look.h"
#include "output/output_channel.h"
#include "playback/playback_api.h"
#include "playback/playback_command.h"
#include "playback/static_scene_playback.h"
#include "playback/timeline_playback.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace FixturePlayTest {
namespace CommandRoundTripFile {

// The 32 payload bytes a command is expected to carry, written field by
// field at their byte positions; the bytes a heap record's pointer takes
// are not compared.
class Payload
{
public:
    // T is named at the call because its size decides how many bytes are written:
    // at<std::uint8_t>(16, 1) sets one byte, at<std::uint32_t>(8, 8) sets bytes 8 to 11. Nothing
    // checks the range, so position plus the size of T must not exceed PayloadSize. A later write
    // over the same bytes wins.
    template <class T>
    Payload& at(std::size_t position, T value)
    {
        // memcpy works at any position, aligned or not, and writes the value in the host's own
        // byte order.
        std::memcpy(bytes.data() + position, &value, sizeof value);
        return *this;
    }
    // Takes the half-open range from position to position + size out of the comparison: ignore(8,
    // 8) drops bytes 8 to 15 and leaves 0 to 7 and 16 onwards checked. The range must lie inside
    // the payload.
    Payload& ignore(std::size_t position, std::size_t size)
    {
        for (std::size_t i = position; i < position + size; ++i)
            compared[i] = false;
        return *this;
    }

    // Zeroed from the start, so a position no row writes is expected to be zero. A row therefore
    // also fails when a call leaves something in a field its kind doesn't use, and a bare
    // Payload() expects nothing but zeros.
    std::array<std::uint8_t, PlaybackAPI::Command::PayloadSize> bytes{};
    std::array<bool, PlaybackAPI::Command::PayloadSize> compared = filled(true);

private:
    static std::array<bool, PlaybackAPI::Command::PayloadSize> filled(bool value)
    {
        // Holds indeterminate values until the fill below, since std::array<bool> has no
        // initialising constructor.
        std::array<bool, PlaybackAPI::Command::PayloadSize> result;
        result.fill(value);
        return result;
    }
};

// A command as the engine thread saw it, kept as plain bytes. A pointer in the payload is only a
// number here and must not be followed, because the copy owns no record.
struct Sent
{
    std::uint32_t kind = 0;
    std::array<std::uint8_t, PlaybackAPI::Command::PayloadSize> bytes{};
};

// One table line. The call text only labels failures; it plays no part in the check, so it may
// carry a remark such as "back" or "off" to tell two rows of one call apart.
struct Row
{
    const char* call;
    std::function<void(PlaybackEngine&)> send;
    std::uint32_t kind;
    Payload payload;
};

// The function interface's project with audio buses of four bands and
// controller 3 with Art-Net universe 1.
class CommandRoundTrip : public ApiProject
{
protected:
    // The base set-up comes first because the buses and the universe are added to the project it
    // makes. Both are in place before a test body activates the project in an engine.
    void SetUp() override
    {
        ApiProject::SetUp();
        addAudioBuses(4);
        addArtNetUniverse(3, 1);
    }

    // An engine that keeps every command but the waits' markers as it
    // receives it.
    PlaybackEngine::Context tracingContext()
    {
        PlaybackEngine::Context traced = context();
        // The callback holds this fixture's address and runs on the engine thread, so the engine
        // must be gone before the fixture is. It is a local of expectSent, which ensures that.
        traced.beforeCommand = [this](const PlaybackAPI::Command& command) {
            // Waiting for the engine adds Synchronise commands of its own. If they were recorded,
            // the count of exactly one command per row in expectOne would not hold.
            if (command.getKind() == PlaybackAPI::Synchronise)
                return;
            Sent sent;
            sent.kind = command.getKind();
            // Copied byte by byte, so the trace needs no knowledge of any kind's fields.
            for (std::size_t i = 0; i < sent.bytes.size(); ++i)
                sent.bytes[i] = command.get<std::uint8_t>(i);
            // The engine thread appends here while the test thread empties the same vector in
            // takeSent.
            std::lock_guard<std::mutex> lock(m_sentMutex);
            m_sent.push_back(sent);
        };
        return traced;
    }

    // Swapping with an empty vector hands over what has been recorded and clears it in one step
    // under the lock, so each row starts counting from zero.
    std::vector<Sent> takeSent()
    {
        std::lock_guard<std::mutex> lock(m_sentMutex);
        std::vector<Sent> result;
        result.swap(m_sent);
        return result;
    }

    // Each row's call, from this thread while the engine thread runs: one
    // command of the row's kind with the row's bytes.
    void expectSent(const std::vector<Row>& rows)
    {
        // All rows share one engine and run in table order, so what a row does to the playback is
        // still in force for the rows after it. The project is activated before the engine thread
        // starts.
        PlaybackEngine engine(tracingContext());
        engine.activateProject(-1, folder.path(), false);
        runFree(engine);
        for (const Row& row : rows)
            expectOne(engine, row);
        finish(engine);
    }

private:
    // Sends, waits until the engine has taken the command, then collects the trace; collecting
    // before the wait could find it empty. A failed ASSERT leaves only this function, so the loop
    // in expectSent still goes on to the next row.
    void expectOne(PlaybackEngine& engine, const Row& row)
    {
        row.send(engine);
        ASSERT_TRUE(PlaybackAPI::waitForCommands(engine)) << row.call;
        const std::vector<Sent> sent = takeSent();
        ASSERT_EQ(sent.size(), 1u) << row.call;
        EXPECT_EQ(sent[0].kind, row.kind) << row.call;
        // The casts to int make a failure print numbers rather than characters.
        for (std::size_t i = 0; i < sent[0].bytes.size(); ++i)
            if (row.payload.compared[i])
                EXPECT_EQ(int(sent[0].bytes[i]), int(row.payload.bytes[i])) << row.call << ", byte " << i;
    }

    std::mutex m_sentMutex;
    std::vector<Sent> m_sent;
};

// The time at P0, the id at P8, the fade (or the value the kind names) at P12.
Payload timed(std::int64_t time, std::uint32_t id, std::int32_t fade)
{
    // timed(1300, 7, 50) puts 1300 in bytes 0 to 7, the id 7 in bytes 8 to 11 and 50 in bytes 12
    // to 15. Bytes from 16 on stay zero and are compared as such.
    return Payload().at<std::int64_t>(0, time).at<std::uint32_t>(8, id).at<std::int32_t>(12, fade);
}

// Builds a look with a single value, on parameter 0 of one element, so just one output is expected
// to change. The element id is narrowed to 16 bits and must fit.
Look lookOf(std::uint32_t element, std::uint16_t value)
{
    Lkel lkel;
    lkel.setElementId(static_cast<std::uint16_t>(element));
    lkel.setParameterId(0);
    lkel.setType(LKEL_VALUE);
    lkel.setValue(value);
    Look look;
    look.addElement(lkel);
    return look;
}

// ---- what each call sends ----

TEST_F(CommandRoundTrip, ThreadTimelineCallsSendTheirKindsAndBytes)
{
    using namespace PlaybackAPI;
    // The argument order differs between calls while the byte order does not: releaseTimeline
    // takes the fade before the time, setTimelineRate the time before the rate. The fraction call
    // sends a plain SetTimelinePosition: 0x8000 is half of 0x10000 and arrives as 50000, which
    // rests on timeline 7 being 100000 long. In the audio row the last argument, 7, arrives as the
    // flag 1 at P17.
    expectSent({
        {"startTimeline", [](auto& e) { startTimeline(e, 7, 1234); }, StartTimeline, timed(1234, 7, Default)},
        {"releaseTimeline", [](auto& e) { releaseTimeline(e, 7, 50, 1300); }, ReleaseTimeline, timed(1300, 7, 50)},
        {"toggleTimeline", [](auto& e) { toggleTimeline(e, 8, 25, 1400); }, ToggleTimeline, timed(1400, 8, 25)},
        {"pauseTimeline", [](auto& e) { pauseTimeline(e, 7, 1500); }, HoldTimeline, timed(1500, 7, 0)},
        {"resumeTimeline", [](auto& e) { resumeTimeline(e, 7, 1600); }, ContinueTimeline, timed(1600, 7, 0)},
        {"setTimelineRate", [](auto& e) { setTimelineRate(e, 7, 1700, 0x18000); }, SetTimelineRate,
         timed(1700, 7, 0x18000)},
        {"setTimelinePosition", [](auto& e) { setTimelinePosition(e, 7, 1800, 4200); }, SetTimelinePosition,
         timed(1800, 7, 4200)},
        {"setTimelinePositionFraction", [](auto& e) { setTimelinePositionFraction(e, 7, 1850, 0x8000); },
         SetTimelinePosition, timed(1850, 7, 50000)},
        {"pauseAllTimelines", [](auto& e) { pauseAllTimelines(e, 1900); }, HoldAllTimelines, timed(1900, 0, 0)},
        {"resumeAllTimelines", [](auto& e) { resumeAllTimelines(e, 2000); }, ContinueAllTimelines, timed(2000, 0, 0)},
        {"startTimelineAndWait", [](auto& e) { startTimelineAndWait(e, 8, 40); }, StartTimeline, timed(0, 8, 40)},
        {"releaseTimelineAndWait", [](auto& e) { releaseTimelineAndWait(e, 8); }, ReleaseTimeline, timed(0, 8, 0)},
        {"startTimelineNow", [](auto& e) { startTimelineNow(e, 8, 45); }, StartTimeline, timed(0, 8, 45)},
        {"releaseTimelineNow", [](auto& e) { releaseTimelineNow(e, 8); }, ReleaseTimeline, timed(0, 8, 0)},
        {"setTimelinePositionNow", [](auto& e) { setTimelinePositionNow(e, 8, 3000); }, SetTimelinePosition,
         timed(0, 8, 3000)},
        {"setTimelineInternalSource", [](auto& e) { setTimelineInternalSource(e, 8, 1); }, SetTimelineInternalSource,
         Payload().at<std::uint32_t>(8, 8).at<std::uint8_t>(16, 1)},
        {"setTimelineTimecodeSource", [](auto& e) { setTimelineTimecodeSource(e, 8, 105, -30); },
         SetTimelineTimecodeSource,
         Payload().at<std::uint32_t>(8, 8).at<std::int32_t>(12, -30).at<std::uint8_t>(16, 105)},
        {"setTimelineAudioSource", [](auto& e) { setTimelineAudioSource(e, 8, 201, 3, 2, 7); }, SetTimelineAudioSource,
         Payload()
             .at<std::uint32_t>(8, 8)
             .at<std::uint16_t>(12, 3)
             .at<std::uint16_t>(14, 2)
             .at<std::uint8_t>(16, 201)
             .at<std::uint8_t>(17, 1)},
    });
}

TEST_F(CommandRoundTrip, ThreadSceneAndReleaseCallsSendTheirKindsAndBytes)
{
    using namespace PlaybackAPI;
    // toggleStaticScene takes the time before the fade, the other way round from toggleTimeline.
    // The flags need care too: releaseAll's first flag lands at P8 and its second at P9, whereas
    // in releaseAllInGroup the second flag, the only false one, is what leaves P8 at zero.
    expectSent({
        {"startStaticScene", [](auto& e) { startStaticScene(e, 4, 2200); }, StartStaticScene, timed(2200, 4, Default)},
        {"releaseStaticScene", [](auto& e) { releaseStaticScene(e, 4, 60, 2300); }, ReleaseStaticScene,
         timed(2300, 4, 60)},
        {"toggleStaticScene", [](auto& e) { toggleStaticScene(e, 4, 2400, 70); }, ToggleStaticScene,
         timed(2400, 4, 70)},
        {"releaseAll", [](auto& e) { releaseAll(e, 2500, 80, true, false); }, ReleaseAll,
         Payload().at<std::int64_t>(0, 2500).at<std::uint8_t>(8, 1).at<std::uint8_t>(9, 0).at<std::int32_t>(12, 80)},
        {"releaseAllInGroup", [](auto& e) { releaseAllInGroup(e, 2600, 90, 5, true, false, true); },
         ReleasePlaybackGroup,
         Payload()
             .at<std::int64_t>(0, 2600)
             .at<std::uint8_t>(8, 0)
             .at<std::uint8_t>(9, 1)
             .at<std::int32_t>(12, 90)
             .at<std::int32_t>(16, 5)
             .at<std::uint8_t>(20, 1)},
        {"startSceneInSpace", [](auto& e) { startSceneInSpace(e, 11, 45, 2700); }, StartScene, timed(2700, 11, 45)},
        {"setSpaceOffWithFade", [](auto& e) { setSpaceOffWithFade(e, 3, 55, 2800); }, SpaceOff, timed(2800, 3, 55)},
        {"activateTag", [](auto& e) { activateTag(e, 6, 2900); }, ActivateTag, timed(2900, 6, Default)},
        // The time is the engine's as the call is made.
        {"setScheduleSuppressed", [](auto& e) { setScheduleSuppressed(e, true); }, SuppressSchedule,
         Payload().ignore(0, 8).at<std::uint8_t>(8, 1)},
    });
}

TEST_F(CommandRoundTrip, ThreadOverrideAndLayerCallsSendTheirKindsAndBytes)
{
    using namespace PlaybackAPI;
    // The rows capture the look by reference; it outlives them because expectSent runs every call
    // before it returns.
    const Look look = lookOf(fixels[1], 200);
    // Default isn't passed on alike by all calls: clearSpaceOverride and clearGroupOverride turn
    // it into a fade of 0, while setSecondLiveLook sends Default itself at P4. In the layer
    // commands P0 picks the layer: 0 for the overrides, 1 for the live look and 2 for the second
    // one.
    expectSent({
        {"clearSpaceOverride", [](auto& e) { clearSpaceOverride(e, 3, Default); }, ClearSpaceOverride, timed(0, 3, 0)},
        {"clearFixtureOverride", [](auto& e) { clearFixtureOverride(e, 1, 15); }, ReleaseFixtureOverride,
         timed(0, 1, 15)},
        {"clearGroupOverride", [](auto& e) { clearGroupOverride(e, 20, Default); }, ReleaseGroupOverride,
         timed(0, 20, 0)},
        {"clearAllOverrides", [](auto& e) { clearAllOverrides(e, 35); }, ReleaseLayer,
         Payload().at<std::int32_t>(0, 0).at<std::int32_t>(4, 35)},
        // The record's pointer at P0, nothing else.
        {"setFixtureOverride", [](auto& e) { setFixtureOverride(e, 1, fullIntensity()); }, OverrideFixture,
         Payload().ignore(0, 8)},
        {"setGroupOverride", [](auto& e) { setGroupOverride(e, 20, fullIntensity()); }, OverrideGroup,
         Payload().ignore(0, 8)},
        {"setOverride", [](auto& e) { setOverride(e, 3, fullIntensity()); }, OverrideTarget, Payload().ignore(0, 8)},
        // The look's pointer at P8.
        {"setLiveLook", [&](auto& e) { setLiveLook(e, look, true); }, ShowLook,
         Payload().at<std::int32_t>(0, 1).at<std::int32_t>(4, 0).ignore(8, 8)},
        {"setSecondLiveLook", [&](auto& e) { setSecondLiveLook(e, look); }, ShowLook,
         Payload().at<std::int32_t>(0, 2).at<std::int32_t>(4, Default).ignore(8, 8)},
        {"releaseLiveLook", [](auto& e) { releaseLiveLook(e); }, ReleaseLayer,
         Payload().at<std::int32_t>(0, 1).at<std::int32_t>(4, 0)},
        {"releaseSecondLiveLook", [](auto& e) { releaseSecondLiveLook(e); }, ReleaseLayer,
         Payload().at<std::int32_t>(0, 2).at<std::int32_t>(4, 0)},
        {"setLiveLookSpace", [](auto& e) { setLiveLookSpace(e, 3); }, RestrictLayerToSpace, timed(0, 3, 0)},
    });
}

TEST_F(CommandRoundTrip, ThreadMasterInputAndChannelCallsSendTheirKindsAndBytes)
{
    using namespace PlaybackAPI;
    const GroupFaderKey key = GroupFader::groupKey(20);
    // The three master calls share one layout, the timed one with the level at P12, followed by
    // the fade at P16 and the delay at P20. The key is built again inside because the lambda
    // captures nothing.
    const auto master = [](std::int64_t time, std::int32_t level, std::int32_t fade, std::int32_t delay) {
        return Payload()
            .at<std::int64_t>(0, time)
            .at<std::uint32_t>(8, GroupFader::groupKey(20))
            .at<std::int32_t>(12, level)
            .at<std::int32_t>(16, fade)
            .at<std::int32_t>(20, delay);
    };
    // Both controller calls send SetControllerInput, and P12 tells them apart: a press sends 1
    // there with 1 at P16, a level sends 0 there with the level, 200, at P16. Unparking uses the
    // same universe and channel positions as parking but leaves the value byte at P16 zero.
    expectSent({
        {"setMasterLevel", [&](auto& e) { setMasterLevel(e, key, 3000, 0x8000, 20, 5); }, SetMasterLevel,
         master(3000, 0x8000, 20, 5)},
        {"increaseMasterLevel", [&](auto& e) { increaseMasterLevel(e, key, 3100, 0x1000, 30, 6); }, RaiseMasterLevel,
         master(3100, 0x1000, 30, 6)},
        {"decreaseMasterLevel", [&](auto& e) { decreaseMasterLevel(e, key, 3200, 0x2000, 40, 7); }, LowerMasterLevel,
         master(3200, 0x2000, 40, 7)},
        {"setControllerInputPressed", [](auto& e) { setControllerInputPressed(e, 3, true); }, SetControllerInput,
         Payload().at<std::uint32_t>(8, 3).at<std::uint8_t>(12, 1).at<std::uint32_t>(16, 1)},
        {"setControllerInputLevel", [](auto& e) { setControllerInputLevel(e, 4, 200); }, SetControllerInput,
         Payload().at<std::uint32_t>(8, 4).at<std::uint8_t>(12, 0).at<std::uint32_t>(16, 200)},
        {"parkChannel", [](auto& e) { parkChannel(e, 1, 10, 9); }, ParkChannel,
         Payload().at<std::uint32_t>(8, 1).at<std::uint32_t>(12, 10).at<std::uint8_t>(16, 9)},
        {"unparkChannel", [](auto& e) { unparkChannel(e, 1, 10); }, UnparkChannel,
         Payload().at<std::uint32_t>(8, 1).at<std::uint32_t>(12, 10)},
        {"setVolume", [](auto& e) { setVolume(e, 77); }, SetVolume, Payload().at<std::uint8_t>(0, 77)},
    });
}

TEST_F(CommandRoundTrip, ThreadEngineControlCallsSendTheirKindsAndBytes)
{
    using namespace PlaybackAPI;
    // Fixed and in UTC, so neither the machine's time zone nor a clock change can shift the
    // expected numbers.
    const QDateTime when(QDate(2026, 3, 14), QTime(12, 34, 56), QTimeZone::utc());
    // The date travels as a Julian day at P0 and the time of day as milliseconds at P4: 12:34:56
    // is 43200 + 2040 + 56 = 45296 seconds, hence 45296000.
    const auto day = static_cast<std::int32_t>(when.date().toJulianDay());
    // The timing mode and the pause are each undone by the row after them, as the same engine
    // serves the whole table. Mode 0 expects an empty payload because its only field is zero.
    // shiftClock takes 8 before the shift, but the shift goes first in the bytes, at P0, and the 8
    // follows at P4.
    expectSent({
        {"setTimeSourceMode", [](auto& e) { setTimeSourceMode(e, 1); }, SetTimingMode,
         Payload().at<std::int32_t>(0, 1)},
        {"setTimeSourceMode back", [](auto& e) { setTimeSourceMode(e, 0); }, SetTimingMode, Payload()},
        {"setClockRate", [](auto& e) { setClockRate(e, 0x20000); }, SetEngineRate,
         Payload().at<std::int32_t>(0, 0x20000)},
        {"setClockPaused", [](auto& e) { setClockPaused(e, true); }, Freeze, Payload()},
        {"setClockPaused off", [](auto& e) { setClockPaused(e, false); }, Unfreeze, Payload()},
        {"shiftClock", [](auto& e) { shiftClock(e, 8, -500); }, Jump,
         Payload().at<std::int32_t>(0, -500).at<std::int32_t>(4, 8)},
        {"setSimulatedDateTime", [&](auto& e) { setSimulatedDateTime(e, when); }, SetScheduleDateTime,
         Payload().at<std::int32_t>(0, day).at<std::int32_t>(4, 45296000)},
        {"resetPlayback", [](auto& e) { resetPlayback(e, false); }, Stop, Payload()},
        {"resetPlaybackNow", [](auto& e) { resetPlaybackNow(e); }, Stop, Payload()},
        {"resetSimulation", [](auto& e) { resetSimulation(e); }, Restart, Payload()},
    });
}

// ---- what the engine does with commands in that layout ----

// A command of the kind with the fields at their byte positions, as every
// poster has written them.
void perform(PlaybackEngine& engine, std::uint32_t kind, const Payload& payload)
{
    // Runs the command on the calling thread, so its effect can be checked as soon as this
    // returns. The compared flags aren't consulted: an ignored position is sent as whatever bytes
    // holds, normally zero. Kinds that carry a pointer are therefore built with setRecord or
    // setLook instead.
    PlaybackAPI::Command command(kind);
    for (std::size_t i = 0; i < payload.bytes.size(); ++i)
        command.set<std::uint8_t>(i, payload.bytes[i]);
    engine.perform(command);
}

TEST_F(CommandRoundTrip, TimelineCommandsReadTheirFieldsWhereTheyAreWritten)
{
    // No engine thread is started here; the commands and the checks take turns on the test's
    // thread.
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    using namespace PlaybackAPI;
    perform(engine, StartTimeline, timed(0, 8, 40));
    // An ASSERT, since the checks below need timeline 8 running and one goes through the pointer
    // getTimelinePlayback returns.
    ASSERT_TRUE(isTimelineActive(engine, 8));
    // Shows that the id was read from P8 and no other timeline was started.
    EXPECT_FALSE(isTimelineActive(engine, 7));
    perform(engine, HoldTimeline, timed(0, 8, 0));
    EXPECT_TRUE(isTimelineHalted(engine, 8));
    perform(engine, ContinueTimeline, timed(0, 8, 0));
    EXPECT_FALSE(isTimelineHalted(engine, 8));
    perform(engine, SetTimelineRate, timed(0, 8, 0x20000));
    EXPECT_EQ(engine.getTimelinePlayback(8)->getRate(), 0x20000);
    // The id is 0 here, yet timeline 8 halts: this kind isn't aimed at one timeline.
    perform(engine, HoldAllTimelines, timed(0, 0, 0));
    EXPECT_TRUE(isTimelineHalted(engine, 8));
    perform(engine, ContinueAllTimelines, timed(0, 0, 0));
    EXPECT_FALSE(isTimelineHalted(engine, 8));

    // Timeline 7 has not been started in this test, so the source commands are shown to work on an
    // idle timeline.
    perform(engine, SetTimelineTimecodeSource,
            Payload().at<std::uint32_t>(8, 7).at<std::int32_t>(12, 50).at<std::uint8_t>(16, 104));
    EXPECT_EQ(getTimelineSourceBus(engine, 7), 104);
    EXPECT_EQ(getTimelineTimeOffset(engine, 7), 50);
    // Bytes 12 to 15, one 32-bit offset for the timecode source, are two 16-bit fields here: the
    // band at P12 and the channel at P14. Band, channel, bus and peak all differ, so a mix-up of
    // positions would show.
    perform(engine, SetTimelineAudioSource,
            Payload()
                .at<std::uint32_t>(8, 7)
                .at<std::uint16_t>(12, 3)
                .at<std::uint16_t>(14, 2)
                .at<std::uint8_t>(16, 202)
                .at<std::uint8_t>(17, 1));
    EXPECT_EQ(getTimelineSourceBus(engine, 7), 202);
    EXPECT_EQ(getTimelineAudioBand(engine, 7), 3);
    EXPECT_EQ(getTimelineAudioChannel(engine, 7), 2);
    EXPECT_EQ(getTimelineAudioPeak(engine, 7), 1);
    perform(engine, SetTimelineInternalSource, Payload().at<std::uint32_t>(8, 7).at<std::uint8_t>(16, 1));
    EXPECT_EQ(getTimelineSourceBus(engine, 7), 1);

    // The timeline is running, so the toggle releases it. With a fade of 0 it is inactive at once,
    // without an engine step; the next toggle finds it inactive and starts it again.
    perform(engine, ToggleTimeline, timed(0, 8, 0));
    EXPECT_FALSE(isTimelineActive(engine, 8));
    EXPECT_TRUE(isTimelineReleased(engine, 8));
    perform(engine, ToggleTimeline, timed(0, 8, 0));
    EXPECT_TRUE(isTimelineActive(engine, 8));
    perform(engine, ReleaseTimeline, timed(0, 8, 0));
    EXPECT_FALSE(isTimelineActive(engine, 8));
    engine.unload();
}

TEST_F(CommandRoundTrip, SceneAndReleaseCommandsReadTheirFieldsWhereTheyAreWritten)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    using namespace PlaybackAPI;
    perform(engine, StartStaticScene, timed(0, 4, Default));
    EXPECT_TRUE(isStaticSceneActive(engine, 4));
    perform(engine, ReleaseStaticScene, timed(0, 4, 0));
    EXPECT_FALSE(isStaticSceneActive(engine, 4));
    // Leaves scene 4 running on purpose: the releases below use it to show which of them touch
    // scenes.
    perform(engine, ToggleStaticScene, timed(0, 4, 0));
    EXPECT_TRUE(isStaticSceneActive(engine, 4));

    // Timelines only, outside playback group 5: timeline 8 goes, 7 and the
    // scene stay.
    perform(engine, StartTimeline, timed(0, 7, 0));
    perform(engine, StartTimeline, timed(0, 8, 0));
    // P8 selects timelines, P9 scenes, P16 names the group and the 1 at P20 turns the choice to
    // everything outside it. Timeline 7 belongs to group 5 and is spared.
    perform(engine, ReleasePlaybackGroup,
            Payload().at<std::uint8_t>(8, 1).at<std::uint8_t>(9, 0).at<std::int32_t>(16, 5).at<std::uint8_t>(20, 1));
    EXPECT_TRUE(isTimelineActive(engine, 7));
    EXPECT_FALSE(isTimelineActive(engine, 8));
    EXPECT_TRUE(isStaticSceneActive(engine, 4));
    // Inside it, scenes only: nothing of group 5 is a scene.
    perform(engine, ReleasePlaybackGroup, Payload().at<std::uint8_t>(9, 1).at<std::int32_t>(16, 5));
    EXPECT_TRUE(isTimelineActive(engine, 7));
    EXPECT_TRUE(isStaticSceneActive(engine, 4));
    // Scenes only, everywhere.
    perform(engine, ReleaseAll, Payload().at<std::uint8_t>(8, 0).at<std::uint8_t>(9, 1));
    EXPECT_FALSE(isStaticSceneActive(engine, 4));
    EXPECT_TRUE(isTimelineActive(engine, 7));
    // The flags the other way round end timeline 7, the last playback still running.
    perform(engine, ReleaseAll, Payload().at<std::uint8_t>(8, 1).at<std::uint8_t>(9, 0));
    EXPECT_FALSE(isTimelineActive(engine, 7));
    engine.unload();
}

TEST_F(CommandRoundTrip, OverrideAndLayerCommandsReadTheirFieldsWhereTheyAreWritten)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    using namespace PlaybackAPI;
    // The overrides' records are queued only with an engine thread: perform
    // them as the thread would.
    const auto overrideFixture = [&](std::uint32_t fixtureId) {
        auto record = std::make_unique<FixtureOverrideRecord>();
        record->fixtureId = fixtureId;
        const OverrideParams values = fullIntensity();
        // The length is that of the record's byte array, so OverrideParams must be at least that
        // large.
        std::memcpy(record->values.bytes, &values, sizeof record->values.bytes);
        Command command(OverrideFixture);
        // The command takes over the record, so record is empty after this and must not be used
        // again.
        command.setRecord(std::move(record));
        engine.perform(command);
    };
    overrideFixture(1);
    overrideFixture(3);
    // Overrides reach the output only when the engine computes a frame, hence a step before each
    // look at the channels.
    engine.step(1);
    // Both channels must be at full first, or the zeros checked after the releases would prove
    // nothing.
    ASSERT_EQ(out(engine, 0), 255);
    ASSERT_EQ(out(engine, 2), 255);
    perform(engine, ReleaseFixtureOverride, timed(0, 1, 0));
    engine.step(1);
    EXPECT_EQ(out(engine, 0), 0);
    // Fixture 3 keeps its override, so the release really went by the id at P8.
    EXPECT_EQ(out(engine, 2), 255);
    // Layer 0 with a fade of none releases every override.
    perform(engine, ReleaseLayer, Payload().at<std::int32_t>(0, 0).at<std::int32_t>(4, 0));
    engine.step(1);
    EXPECT_EQ(out(engine, 2), 0);

    Command look(ShowLook);
    // The layer is at P0, the fade at P4 and the look's pointer at P8, as in the setLiveLook row.
    // The look is made on the heap because the command takes ownership of it.
    look.set<std::int32_t>(0, 1).set<std::int32_t>(4, 0).setLook(std::make_unique<Look>(lookOf(fixels[1], 200)));
    engine.perform(look);
    engine.step(1);
    EXPECT_EQ(out(engine, 1), 200);
    // Layer 2 holds nothing: releasing it leaves layer 1 alone.
    perform(engine, ReleaseLayer, Payload().at<std::int32_t>(0, 2));
    engine.step(1);
    EXPECT_EQ(out(engine, 1), 200);
    perform(engine, ReleaseLayer, Payload().at<std::int32_t>(0, 1));
    engine.step(1);
    EXPECT_EQ(out(engine, 1), 0);
    engine.unload();
}

TEST_F(CommandRoundTrip, MasterChannelAndEngineCommandsReadTheirFieldsWhereTheyAreWritten)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    using namespace PlaybackAPI;
    const GroupFaderKey key = GroupFader::groupKey(20);
    // Levels are fractions of 0x10000 and read back as percent: 0x8000 gives 50, raising by 0x4000
    // adds 25 for 75, and lowering by 0x8000 takes 50 off for 25. Raise and lower thus work from
    // the current level rather than replacing it.
    perform(engine, SetMasterLevel, Payload().at<std::uint32_t>(8, key).at<std::int32_t>(12, 0x8000));
    engine.step(1);
    EXPECT_EQ(getMasterLevel(engine, key), 50);
    perform(
        engine, RaiseMasterLevel,
        Payload().at<std::int64_t>(0, engine.getEngineTime()).at<std::uint32_t>(8, key).at<std::int32_t>(12, 0x4000));
    engine.step(1);
    EXPECT_EQ(getMasterLevel(engine, key), 75);
    perform(
        engine, LowerMasterLevel,
        Payload().at<std::int64_t>(0, engine.getEngineTime()).at<std::uint32_t>(8, key).at<std::int32_t>(12, 0x8000));
    engine.step(1);
    EXPECT_EQ(getMasterLevel(engine, key), 25);

    // Parking shows in the channel's value without an engine step.
    perform(engine, ParkChannel, Payload().at<std::uint32_t>(8, 1).at<std::uint32_t>(12, 10).at<std::uint8_t>(16, 9));
    std::uint8_t value = 0;
    ASSERT_TRUE(getUniverseChannelValue(engine, 1, 10, value));
    EXPECT_EQ(value, 9);
    perform(engine, UnparkChannel, Payload().at<std::uint32_t>(8, 1).at<std::uint32_t>(12, 10));
    // The variable still holds 9 from the read above, so the 0 expected next can only come from
    // this second read.
    ASSERT_TRUE(getUniverseChannelValue(engine, 1, 10, value));
    EXPECT_EQ(value, 0);

    perform(engine, SetTimingMode, Payload().at<std::int32_t>(0, 1));
    EXPECT_EQ(engine.getTimingMode(), 1);
    // Back to mode 0, which is all zero bytes, before the rate and the pause are tried.
    perform(engine, SetTimingMode, Payload());
    perform(engine, SetEngineRate, Payload().at<std::int32_t>(0, 0x20000));
    EXPECT_EQ(engine.getTime().getRate(), 0x20000);
    perform(engine, Freeze, Payload());
    EXPECT_TRUE(isClockPaused(engine));
    perform(engine, Unfreeze, Payload());
    EXPECT_FALSE(isClockPaused(engine));
    // Read right before the jump with no step in between, so the difference is the jump alone:
    // exactly 500, even with the rate still at 0x20000 from above.
    const std::int64_t before = engine.getEngineTime();
    perform(engine, Jump, Payload().at<std::int32_t>(0, 500).at<std::int32_t>(4, -1));
    EXPECT_EQ(engine.getEngineTime(), before + 500);
    engine.unload();
}

} // namespace CommandRoundTripFile
} // namespace FixturePlayTest
