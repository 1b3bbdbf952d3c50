/*
 * Checks the UserApi calls that several kinds of caller share, mostly through the log lines they
 * write, since each line carries the caller's prefix and the resolved names. The fixture commits
 * its extra objects to the project, starts the engine and loads the text slots; after that a test
 * calls UserApi with that engine and looks for the exact line at its level. Return values and
 * engine state are checked as well where a call can be refused. Tests that need no project, such
 * as the prefixes and the scaling of override components, run without the fixture.
 */
#include "io/timecode_bus_table.h"
#include "io/user_api.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/playback_group.h"
#include "model/programming/text_slot_values.h"
#include "playback/text_generator.h"
#include "text_utils/text_utils.h"
#include "trigger_project.h"

#include <gtest/gtest.h>

namespace UserApiTestFile {

using namespace TriggerTest;

// The trigger project with a playback group "G" (id 2), a timeline whose
// flag name "Go" is held twice (13, number 9), text slots "time" and "Time",
// and two crossfade paths whose names differ only in case.
class UserActions : public TriggerProject
{
protected:
    // The order matters: the base project comes first, the additions are committed in one edit,
    // and only then does the engine start, so that it starts on a project that already holds them.
    // The inner block ends the edit context before the engine is started.
    void SetUp() override
    {
        TriggerProject::SetUp();
        {
            Archive::EditContext edit;
            auto group = std::make_shared<PlaybackGroup>();
            group->setUserId(UserObjectId(1, QStringLiteral("G")));
            Archive::ObjectId groupId = 2;
            Archive::addObject(PlaybackGroup::_getArrayId(), groupId, Archive::PointerBase(group));
            auto timeline = std::make_shared<Timeline>();
            timeline->userObjectId = UserObjectId(9, QStringLiteral("Flags"));
            timeline->setLength(10000);
            TimelineOperations ops;
            // The later flag is added first and has the lower id, so a lookup of "Go" that took
            // the first added or the lowest id would land on 3000 instead of 900.
            timeline->addFlag(3000, 1, ops, 1);
            timeline->addFlag(900, 2, ops, 2);
            timeline->setFlagName(1, QStringLiteral("Go"));
            timeline->setFlagName(2, QStringLiteral("Go"));
            Archive::ObjectId timelineId = 13;
            Archive::addObject(Timeline::_getArrayId(), timelineId, Archive::PointerBase(timeline));
            auto slotValues = std::make_shared<TextSlotValues>();
            // Two keys that differ only in case: a lookup that ignored case could not tell the
            // read-only slot from the writable one.
            slotValues->values[QStringLiteral("time")] = QString();
            slotValues->values[QStringLiteral("Time")] = QStringLiteral("old");
            Archive::addObject(0, slotsId, Archive::PointerBase(slotValues));
            for (const char* name : {"Smooth", "SMOOTH"}) {
                // Starts invalid and is read back after the call, which fills in the id given to
                // the new path.
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(CrossfadePath::_getArrayId(), id,
                                   Archive::PointerBase(std::make_shared<CrossfadePath>(
                                       QString::fromLatin1(name), CrossfadePath::Curve{})));
                // Kept in the order of adding, so front() is the id of "Smooth".
                pathIds.push_back(static_cast<std::int32_t>(id));
            }
            edit.commit();
        }
        startEngine();
        // Needs the running engine and the committed slots; the text slot test reads and writes
        // through the values loaded here.
        engine->getTextGenerator().loadSlotValues();
    }

    // Matches lines of the ControllerApi category only. A line written under another category, as
    // the release of a timeline is, must be looked up with logged() directly.
    bool api(LogLevel level, const std::string& line) const { return logged(LogCategory::ControllerApi, level, line); }

    Archive::ObjectId slotsId = TextSlotValues::TextSlotValuesObjectId;
    std::vector<std::int32_t> pathIds;
};

TEST(UserApiCaller, EveryCallerHasItsPrefix)
{
    EXPECT_EQ(UserApi::prefixOf(UserApi::ScriptApiCaller{}), "Script API: ");
    EXPECT_EQ(UserApi::prefixOf(UserApi::WebApiCaller{"x"}), "Web API (x): ");
    // An empty name drops the brackets as well, rather than leaving "Web API ():".
    EXPECT_EQ(UserApi::prefixOf(UserApi::WebApiCaller{""}), "Web API: ");
    EXPECT_EQ(UserApi::prefixOf(UserApi::RemoteSiteCaller{}), "ACTION Remote Site: ");
    EXPECT_EQ(UserApi::prefixOf(UserApi::TouchscreenCaller{}), "Touch: ");
    EXPECT_EQ(UserApi::prefixOf(UserApi::SimpleEthernetApiCaller{}), "Ethernet API: ");
    EXPECT_EQ(UserApi::prefixOf(UserApi::MqttIntegrationCaller{}), "MQTT: ");
    EXPECT_EQ(UserApi::prefixOf(UserApi::MobileAppCaller{}), "Mobile: ");
}

TEST_F(UserActions, LinesSayWhoDidWhatWithFadesRatesAndPositions)
{
    // The name holds a format sequence on purpose: the expected line shows it unchanged, so the
    // prefix must reach the log as plain text.
    const UserApi::Caller web = UserApi::WebApiCaller{"x %n"};
    UserApi::releaseScene(*engine, 9, UserApi::DefaultTime, 0, web);
    // Fades and delays are in hundredths of a second: 150 is logged as 1.50s, and the delay of 250
    // further down as 2.50s.
    UserApi::toggleScene(*engine, 9, 150, 0, UserApi::TouchscreenCaller{});
    // Rates are fractions of 0x10000 and their percentage is cut, not rounded: 0x8000 gives 50%,
    // while 0x7FFF, at 49.998%, gives 49%.
    UserApi::setTimelineRate(*engine, 8, 0x8000, 0, UserApi::ScriptApiCaller{});
    UserApi::setTimelineRate(*engine, 8, 0x7FFF, 0, UserApi::ScriptApiCaller{});
    // A level, unlike a rate, is rounded: the same 0x7FFF is logged here as 50%.
    UserApi::setLevel(*engine, 0x20001, 0, 0x7FFF, UserApi::DefaultTime, 250, UserApi::MqttIntegrationCaller{});
    // A fade and a delay of 0 leave both phrases out of the line. Override lines differ, as they
    // do print "in 0.00s".
    UserApi::setLevel(*engine, 0x20001, 0, 0x8000, 0, 0, UserApi::MqttIntegrationCaller{});
    UserApi::setTimelinePositionMs(*engine, 8, 12345, 0, UserApi::MobileAppCaller{});
    // Sources are logged by their place in their block, counted from 1: 100 becomes 1, and the 203
    // of the next call becomes 4. The lines that enable or disable a timecode bus print the raw
    // number instead.
    UserApi::setTimelineTimecodeSource(*engine, 8, 100, 0, UserApi::ScriptApiCaller{});
    UserApi::setTimelineAudioSource(*engine, 8, 203, 0, 0, 0, UserApi::ScriptApiCaller{});
    // Group 2 with the last flag set means everything outside that group; the next call passes -1
    // for no group, and its line names none.
    UserApi::releaseAll(*engine, 0, 150, true, false, 2, true, UserApi::SimpleEthernetApiCaller{});
    UserApi::releaseAll(*engine, 0, UserApi::DefaultTime, true, true, -1, false, UserApi::SimpleEthernetApiCaller{});
    UserApi::releaseTimeline(*engine, 7, UserApi::DefaultTime, 0, UserApi::ScriptApiCaller{});

    EXPECT_TRUE(api(LogLevel::Normal, "Web API (x %n): Release scene Scene 21 in default time"));
    EXPECT_TRUE(api(LogLevel::Normal, "Touch: Toggle scene Scene 21 in 1.50s"));
    EXPECT_TRUE(api(LogLevel::Verbose, "Script API: Set timeline Timeline 4 rate to 50%"));
    EXPECT_TRUE(api(LogLevel::Verbose, "Script API: Set timeline Timeline 4 rate to 49%"));
    const std::string group = TextUtils::groupName(2).toStdString();
    EXPECT_TRUE(api(LogLevel::Verbose, "MQTT: Set group " + group + " to 50% in default time after 2.50s delay"));
    EXPECT_TRUE(api(LogLevel::Verbose, "MQTT: Set group " + group + " to 50%"));
    EXPECT_TRUE(api(LogLevel::Verbose, "Mobile: Set timeline Timeline 4 position to 123450 milliseconds"));
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Set timeline Timeline 4 to timecode source 1"));
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Set timeline Timeline 4 to audio source 4"));
    EXPECT_TRUE(api(LogLevel::Normal, "Ethernet API: Release all timelines not in group G in 1.50s"));
    EXPECT_TRUE(api(LogLevel::Normal, "Ethernet API: Release all in default time"));
    // The release of a timeline is the one line written as IO.
    EXPECT_TRUE(logged(LogCategory::IO, LogLevel::Normal,
                       "Script API: Release timeline 50%% %%s %%n in default time"));
}

TEST_F(UserActions, TimecodeBusesOnlyInTheirRanges)
{
    const UserApi::Caller script = UserApi::ScriptApiCaller{};
    struct Case
    {
        std::uint32_t bus;
        bool enable;
        bool accepted;
        const char* line;
    };
    // The cases sit at the edges: 111 is accepted and 112 refused, 199 is still refused, and 203
    // is accepted again. A refusal returns false and logs its reason at the same level as a
    // success.
    const Case cases[] = {
        {203, false, true, "Script API: Disable timecode bus 203s"},
        {100, false, true, "Script API: Disable timecode bus 100s"},
        {112, false, false, "Script API: Unable to disable timecode bus - invalid bus 112"},
        {199, true, false, "Script API: Unable to enable timecode bus - invalid bus 199"},
        {111, true, true, "Script API: Enable timecode bus 111s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this, a line left by an earlier case could satisfy the check.
        log.clear();
        EXPECT_EQ(UserApi::setTimecodeBusEnabled(*engine, c.bus, script, c.enable), c.accepted);
        EXPECT_TRUE(api(LogLevel::Normal, c.line));
    }
    const TimecodeBusTable& buses = engine->getTimecodeBuses();
    EXPECT_FALSE(buses.isEnabled(203));
    EXPECT_FALSE(buses.isEnabled(100));
    EXPECT_TRUE(buses.isEnabled(111));
    // No case touches 202, so it shows that a bus can be enabled without a call, and that
    // disabling 203 leaves its neighbour alone.
    EXPECT_TRUE(buses.isEnabled(202));
}

TEST_F(UserActions, TextSlotsTimeAndDateAreReadOnlyByExactName)
{
    const UserApi::Caller script = UserApi::ScriptApiCaller{};
    EXPECT_FALSE(UserApi::setTextSlot(*engine, QStringLiteral("time"), QStringLiteral("x"), script));
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Unable to set read-only text slot"));
    // The percent sign is doubled in the log line only; the stored value stays "5%", as the read
    // below shows.
    EXPECT_TRUE(UserApi::setTextSlot(*engine, QStringLiteral("Time"), QStringLiteral("5%"), script));
    EXPECT_TRUE(api(LogLevel::Extended, "Script API: Set text slot Time to '5%%'"));
    EXPECT_FALSE(UserApi::setTextSlot(*engine, QStringLiteral("Nope"), QStringLiteral("x"), script));
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Unable to set invalid text slot Nope"));

    QString error;
    EXPECT_EQ(UserApi::getTextSlot(*engine, QStringLiteral("Time"), error), QStringLiteral("5%"));
    // An unknown name gives no value and fills the error text, so a caller can tell it from a slot
    // that is merely empty.
    EXPECT_FALSE(UserApi::getTextSlot(*engine, QStringLiteral("Nope"), error));
    EXPECT_EQ(error, QStringLiteral("Invalid text slot"));
    // The slot store itself refuses the read-only names, whoever writes.
    EXPECT_TRUE(engine->getTextGenerator().trySetSlotValue(QStringLiteral("date"), QStringLiteral("x")));
    EXPECT_TRUE(engine->getTextGenerator().trySetSlotValue(QStringLiteral("time"), QStringLiteral("x")));
    QString value;
    // Both writes above returned true although nothing was stored, so true from trySetSlotValue
    // does not prove that the value changed; only reading it back does.
    ASSERT_TRUE(engine->getTextGenerator().getSlotValue(QStringLiteral("time"), value));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(UserActions, GroupNamesAndFlagNames)
{
    const UserApi::Caller script = UserApi::ScriptApiCaller{};
    // The leading "!" is stripped before the lookup and reported as notInGroup. The result is the
    // group's object id, 2, not its user number, 1.
    const auto outside = UserApi::parseGroupName(*engine, "!G", script);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->group, 2);
    EXPECT_TRUE(outside->notInGroup);
    // No name is a valid answer, not an error: null gives group -1, the value releaseAll takes for
    // no group, and an empty string is accepted too.
    const auto none = UserApi::parseGroupName(*engine, nullptr, script);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->group, -1);
    EXPECT_FALSE(none->notInGroup);
    ASSERT_TRUE(UserApi::parseGroupName(*engine, "", script));
    // An unknown name fails, and its log line quotes it without the "!" and with the percent sign
    // doubled.
    EXPECT_FALSE(UserApi::parseGroupName(*engine, "!%s", script));
    EXPECT_TRUE(api(LogLevel::Normal, "Script API: Invalid group name specified [%%s]"));

    // Of two flags with the same name the earliest in time wins, here the one at 900.
    UserApi::setTimelinePositionToFlag(*engine, 13, QStringLiteral("Go"), 0, script);
    EXPECT_TRUE(api(LogLevel::Verbose, "Script API: Set timeline Flags position to 900 milliseconds"));
    // Flag names are case-sensitive, unlike the names of crossfade paths; a miss is logged and no
    // position is reported.
    UserApi::setTimelinePositionToFlag(*engine, 13, QStringLiteral("go"), 0, script);
    EXPECT_TRUE(api(LogLevel::Verbose, "Script API: Failed to find flag \"go\" in timeline Flags"));
}

TEST_F(UserActions, OutputsSpacesAndTagsAreNamedInTheirLines)
{
    const UserApi::Caller mobile = UserApi::MobileAppCaller{};
    UserApi::setOutputDisabled(*engine, 4, true, mobile);
    UserApi::setOutputDisabled(*engine, 16, false, mobile);
    UserApi::setOutputDisabled(*engine, 3, false, mobile);
    UserApi::pauseAll(*engine, 0, mobile);
    UserApi::resumeAll(*engine, 0, mobile);
    UserApi::setTimelineTimeSource(*engine, 8, true, mobile);
    // Compares the whole list, so an extra line or a changed order fails too. An unknown protocol
    // number is still logged, by its number.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Mobile: Disable Art-Net", "Mobile: Enable sACN",
                                                 "Mobile: Enable Unknown protocol 3",
                                                 "Mobile: Pause all running timelines",
                                                 "Mobile: Resume all paused timelines",
                                                 "Mobile: Set timeline Timeline 4 to realtime source"}));
}

TEST(UserApiOverrides, ComponentsConvertToFullScale)
{
    struct Case
    {
        std::int32_t value;
        std::int32_t expected;
    };
    // Full scale is 0x10000, and the expected values agree with rounding: 128 * 65536 / 255 is
    // 32896.502, so 32897. With 0x40000000 set the low 16 bits are the value: 0x8000 * 65536 /
    // 65535 is 32768.50001, so 32769. Negative results are markers, not levels: -1 stays -1 and
    // 0x20000000 becomes -2.
    const Case cases[] = {
        {255, 0x10000}, {0x4000FFFF, 0x10000}, {128, 32897}, {0, 0},
        {0x20000000, -2}, {-1, -1}, {0x40008000, 32769}, {0x1FF, 0x10000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserApi::overrideComponent(c.value), c.expected) << c.value;
    // Id 0 names the whole kind in the plural; another id names one target.
    EXPECT_EQ(UserApi::overrideTargetText(UserApi::Group, 0), "groups");
    EXPECT_EQ(UserApi::overrideTargetText(UserApi::Space, 3), "space 3");
    EXPECT_EQ(UserApi::overrideTargetText(UserApi::Fixture, 0), "fixtures");
}

TEST_F(UserActions, OverrideLinesNameComponentsCompactly)
{
    const UserApi::Caller touch = UserApi::TouchscreenCaller{};
    struct Case
    {
        UserApi::OverrideData data;
        std::int32_t fade;
        const char* line;
    };
    // The five values are intensity, red, green, blue and T, in that order. A value of -1 is left
    // out of the line, while 0 is a real value and is printed. A lone intensity is spelled out,
    // several components shrink to their initials, and 0x20000000 prints as "x". Empty data sets
    // nothing and prints "-" for both parts, yet the call still returns Applied.
    const Case cases[] = {
        {{255, -1, -1, -1, -1}, UserApi::DefaultTime, "Touch: Set Intensity override on space 3 to 255 in default time"},
        {{-1, 255, 0, 128, -1}, 150, "Touch: Set RGB override on space 3 to 255, 0, 128 in 1.50s"},
        {{128, 255, 0, 128, -1}, 0, "Touch: Set IRGB override on space 3 to 128, 255, 0, 128 in 0.00s"},
        {{-1, 0x20000000, -1, -1, 0x4000FFFF}, 0, "Touch: Set RT override on space 3 to x, 255 in 0.00s"},
        {{}, 150, "Touch: Set - override on space 3 to - in 1.50s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log.clear();
        EXPECT_EQ(UserApi::setOverride(*engine, 1, UserApi::Space, 3, c.data, c.fade, nullptr, touch),
                  UserApi::Applied);
        EXPECT_TRUE(api(LogLevel::Verbose, c.line));
    }
    log.clear();
    // A target without local fixtures is a result of its own, and it is explained in the log.
    EXPECT_EQ(UserApi::setOverride(*engine, 55, UserApi::Fixture, 5, {255}, 0, nullptr, touch),
              UserApi::NothingToOverride);
    EXPECT_TRUE(api(LogLevel::Verbose, "Touch: No fixtures locally patched while setting override for fixture 5"));
    // The check for an empty log below depends on this; Refused, unlike NothingToOverride, writes
    // no line.
    log.clear();
    Pellin::Bitvector set(8);
    set.set(3);
    EXPECT_EQ(UserApi::setOverride(*engine, set, UserApi::Group, 0, {255}, 0, nullptr, touch), UserApi::Refused);
    EXPECT_TRUE(log.empty());
    // With -1 as the first argument everything is cleared, and the line mentions neither the kind
    // nor the id passed with it.
    UserApi::clearOverrides(*engine, -1, UserApi::Fixture, 0, 250, touch);
    EXPECT_TRUE(api(LogLevel::Normal, "Touch: Clear all overrides in 2.50s"));
    UserApi::clearOverrides(*engine, 1, UserApi::Space, 3, UserApi::DefaultTime, touch);
    EXPECT_TRUE(api(LogLevel::Normal, "Touch: Clear space 3 override in default time"));
}

TEST_F(UserActions, CrossfadePathsMatchByNameIgnoringCaseFirstInArrayOrder)
{
    EXPECT_EQ(UserApi::crossfadePathId("smooth"), pathIds.front());
    // An exact match in case gets no preference: "SMOOTH" has a path of its own, yet the first one
    // added is returned.
    EXPECT_EQ(UserApi::crossfadePathId("SMOOTH"), pathIds.front());
    // 0 stands for no path, whether the name is unknown, empty or null.
    EXPECT_EQ(UserApi::crossfadePathId("none such"), 0);
    EXPECT_EQ(UserApi::crossfadePathId(""), 0);
    EXPECT_EQ(UserApi::crossfadePathId(nullptr), 0);
}

} // namespace UserApiTestFile
