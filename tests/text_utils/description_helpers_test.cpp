/*
 * Pins the exact English wording that the TextUtils helpers give for roles, times, fades,
 * references, device scopes, release options and icon names. Plain tests pass literal arguments,
 * while tests on the project fixture also use object ids and names that its base class supplies.
 * Variable indexes go in from zero and come out from one, so index 2 reads "variable 3", and NoVar
 * selects the literal value instead. Longer lists of cases are tables walked by a loop, which
 * mostly streams the input so that a failing row can be found.
 */
#include "text_utils/description_helpers.h"
#include "text_utils/trigger_descriptions.h"

#include "description_fixture.h"
#include "model/core/trigger_action_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DescriptionHelpersTestFile {

using namespace DescriptionTest;

// Compares as std::string, so a failure prints readable text beside the literal.
std::string s(const QString& text)
{
    return text.toStdString();
}

TEST(DescriptionHelpers, ControllerRolesByReferenceAndFlags)
{
    // The all flag matters for reference -2, where it swaps "any controller" for "all
    // controllers"; single-controller roles read the same with it.
    struct Row
    {
        std::int32_t reference;
        bool all;
        bool capitalised;
        const char* text;
    };
    const std::vector<Row> rows = {
        {-1, false, false, "???"},          {-1, true, true, "???"},
        {-2, true, true, "All controllers"}, {-2, true, false, "all controllers"},
        {-2, false, true, "Any controller"}, {-2, false, false, "any controller"},
        {-3, false, true, "Device owner"},   {-3, false, false, "device owner"},
        {-4, false, true, "Network primary"}, {-7, false, true, "Network primary"},
        {-4, true, false, "network primary"}, {-5, false, true, "Interface owner"},
        {-5, false, false, "interface owner"}, {-6, false, true, "Local controller"},
        {-6, true, false, "local controller"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(s(TextUtils::controllerRoleText(row.reference, row.all, row.capitalised)), row.text) << row.reference;
}

TEST(DescriptionHelpers, SecondsAsPrintfG)
{
    // With false the count is in thousandths of a second: 1500 gives 1.5, and trailing zeros are
    // dropped, so 2000 gives "2".
    EXPECT_EQ(s(TextUtils::secondsText(1500, false)), "1.5");
    EXPECT_EQ(s(TextUtils::secondsText(100, false)), "0.1");
    EXPECT_EQ(s(TextUtils::secondsText(2000, false)), "2");
    // 1234.567 is rounded to six significant digits, hence 1234.57.
    EXPECT_EQ(s(TextUtils::secondsText(1234567, false)), "1234.57");
    // With true the count is in hundredths, so 250 is 2.5 seconds rather than 0.25.
    EXPECT_EQ(s(TextUtils::secondsText(250, true)), "2.5");
    EXPECT_EQ(s(TextUtils::secondsText(0, true)), "0");
    // Single precision, six significant digits, exponent when shorter.
    EXPECT_EQ(s(TextUtils::secondsText(0xFFFFFFFFll, true)), "4.29497e+07");
    // Milliseconds: 3723456 is 1 h, 2 min and 3.456 s. The hundredths are cut, not rounded, so
    // .456 shows as .45.
    EXPECT_EQ(s(TextUtils::durationText(3723456)), "01:02:03.45");
    // The sign stands once in front, and the fields are those of the absolute value.
    EXPECT_EQ(s(TextUtils::durationText(-1500)), "-00:00:01.50");
}

TEST(DescriptionHelpers, TimesOfDayLunarAndAstronomicalNames)
{
    EXPECT_EQ(s(TextUtils::timeOfDayText(2, 7, 5, 0)), "07:05");
    // An hour of 24 or a minute of 60 gives the empty text; neither wraps into the next day or
    // hour.
    EXPECT_EQ(s(TextUtils::timeOfDayText(2, 24, 0, 0)), "");
    EXPECT_EQ(s(TextUtils::timeOfDayText(2, 7, 60, 0)), "");
    // Kinds tied to the sun ignore hour and minute and append a signed offset, which is left out
    // when zero.
    EXPECT_EQ(s(TextUtils::timeOfDayText(1, 0, 0, -20)), "sunset -20 mins");
    EXPECT_EQ(s(TextUtils::timeOfDayText(0, 0, 0, 0)), "sunrise");
    // An unknown kind still keeps its offset.
    EXPECT_EQ(s(TextUtils::timeOfDayText(9, 0, 0, 5)), "??? +5 mins");
    // -32768 is the lowest 16-bit value; its magnitude does not fit a signed 16-bit number, so
    // negating it at that width would go wrong.
    EXPECT_EQ(s(TextUtils::timeOfDayText(6, 0, 0, -32768)), "nautical dusk -32768 mins");
    // The index is the kind. The empty last entry checks the first number past the known kinds.
    const std::vector<const char*> lunar = {"New Moon", "First Quarter", "Full Moon", "Third Quarter", "Moonrise", "Moonset", ""};
    for (std::uint32_t kind = 0; kind < lunar.size(); ++kind)
        EXPECT_EQ(s(TextUtils::lunarEventName(kind)), lunar[kind]);
    // The numbering agrees with the first argument of timeOfDayText: 1 is sunset, 2 a fixed clock
    // time and 6 nautical dusk.
    const std::vector<const char*> astro = {"Sunrise",   "Sunset",        "Fixed time",    "Civil dawn",
                                            "Civil dusk", "Nautical dawn", "Nautical dusk", ""};
    for (std::uint32_t kind = 0; kind < astro.size(); ++kind)
        EXPECT_EQ(s(TextUtils::astronomicalEventName(kind)), astro[kind]);
}

TEST(DescriptionHelpers, FadesAndDelays)
{
    EXPECT_EQ(s(TextUtils::fadeDelayText(0, NoVar, 0, NoVar)), "");
    // A variable beats the literal beside it, so 0x7FFFFFFF does not show. Fade and delay choose
    // separately: here the delay is still the literal 500 ms.
    EXPECT_EQ(s(TextUtils::fadeDelayText(0x7FFFFFFF, 2, 500, NoVar)), " in time from variable 3 after 0.5s delay");
    EXPECT_EQ(s(TextUtils::fadeDelayText(2000, NoVar, 0, NoVar)), " in 2s");
    EXPECT_EQ(s(TextUtils::fadeDelayText(0, NoVar, 0x7FFFFFFF, 0)), " after delay from variable 1");
    // Just an exact zero drops the part; a negative fade is written out.
    EXPECT_EQ(s(TextUtils::fadeDelayText(-1000, NoVar, 0, NoVar)), " in -1s");
}

TEST(DescriptionHelpers, ReferencesGivenByVariables)
{
    // Zero means something different for each type: all compositions, adjustment number 0, or an
    // unknown page.
    EXPECT_EQ(s(TextUtils::compositionText(0, NoVar)), "all compositions");
    EXPECT_EQ(s(TextUtils::compositionText(4, NoVar)), "composition number 4");
    EXPECT_EQ(s(TextUtils::compositionText(4, 0)), "composition number from variable 1");
    EXPECT_EQ(s(TextUtils::adjustmentText(0, NoVar)), "adjustment number 0");
    // 0xFFFE plus one is 65535, the largest number that 16 bits hold.
    EXPECT_EQ(s(TextUtils::adjustmentText(0, 0xFFFE)), "adjustment number from variable 65535");
    EXPECT_EQ(s(TextUtils::pageText(0, NoVar)), "???");
    EXPECT_EQ(s(TextUtils::pageText(3, NoVar)), "Page number 3");
    EXPECT_EQ(s(TextUtils::pageText(3, 1)), "Page number from variable 2");
    EXPECT_EQ(s(TextUtils::levelTargetText(0, 12, NoVar)), "fixture 12");
    EXPECT_EQ(s(TextUtils::levelTargetText(2, 5, NoVar)), "group 5");
    EXPECT_EQ(s(TextUtils::levelTargetText(0, 12, 0)), "fixture from variable 1");
    EXPECT_EQ(s(TextUtils::levelTargetText(2, 5, 3)), "group from variable 4");
    EXPECT_EQ(s(TextUtils::levelTargetText(1, 5, 3)), "???");
    EXPECT_EQ(s(TextUtils::levelTargetText(1, 0xFFFFFFFFu, NoVar)), "???");
    EXPECT_EQ(s(TextUtils::levelTargetText(3, 0xFFFFFFFFu, NoVar)), "???");
    EXPECT_EQ(s(TextUtils::levelTargetText(4, 0xFFFFFFFFu, NoVar)), "???");
    EXPECT_EQ(s(TextUtils::levelTargetText(9, 1, NoVar)), "???");
}

// A separate suite name is needed because googletest does not let TEST and TEST_F share one suite.
class DescriptionHelpersProject : public DescriptionProject
{
};

TEST_F(DescriptionHelpersProject, DeviceScopesAndReferencesToObjects)
{
    const RDKey all(255, 0);
    // Reference -2 adds no "on ..." part, whereas a role such as -4 is appended to the device
    // text.
    EXPECT_EQ(s(TextUtils::deviceScopeText(all, -2, 0, true, false)), "all devices");
    EXPECT_EQ(s(TextUtils::deviceScopeText(all, -2, 0, false, false)), "any device");
    EXPECT_EQ(s(TextUtils::deviceScopeText(all, -4, 0, true, false)), "all devices on network primary");
    EXPECT_EQ(s(TextUtils::deviceScopeText(all, -6, 0, false, true)), "Any device on local controller");
    // Type 253 gives the incoming device's text and leaves out the controller reference.
    EXPECT_EQ(s(TextUtils::deviceScopeText(RDKey(253, 0), -6, 0, false, true)), "Incoming device");
    EXPECT_EQ(s(TextUtils::deviceScopeText(RDKey(253, 0), -6, 0, false, false)), "incoming device");
    // For type 100 the text is the controller itself: a role for a negative reference, otherwise
    // the name stored under that id.
    EXPECT_EQ(s(TextUtils::deviceScopeText(RDKey(100, 0), -3, 0, false, true)), "Device owner");
    EXPECT_EQ(s(TextUtils::deviceScopeText(RDKey(100, 0), std::int32_t(controllerId), 0, false, true)), "Rack A");
    // An ordinary key must read exactly as remoteDeviceKeyText writes it, whatever the brand.
    for (const std::uint8_t brand : {0, 1, 255})
        EXPECT_EQ(TextUtils::deviceScopeText(RDKey(114, 2), -6, brand, false, false),
                  TextUtils::remoteDeviceKeyText(RDKey(114, 2), brand, false, false));
    // The variable wins even though the id is valid.
    EXPECT_EQ(s(TextUtils::timelineRefText(timelineId, 0)), "timeline number from variable 1");
    EXPECT_EQ(s(TextUtils::timelineRefText(timelineId, NoVar)), "Intro");
    EXPECT_EQ(s(TextUtils::timelineRefText(0xFFFFFFFFu, NoVar)), "???");
    EXPECT_EQ(s(TextUtils::sceneRefText(sceneId, NoVar)), "Lobby look");
    EXPECT_EQ(s(TextUtils::sceneRefText(sceneId, 1)), "scene number from variable 2");
    EXPECT_EQ(s(TextUtils::sceneRefText(0xFFFFFFFFu, NoVar)), "???");
}

TEST_F(DescriptionHelpersProject, ReleaseAllByOptionBits)
{
    struct Row
    {
        std::uint8_t options;
        std::uint32_t group;
        std::uint32_t time;
        const char* text;
    };
    const std::uint32_t G = groupId;
    // Bit 0x01 adds timelines, 0x02 scenes, 0x04 "in" the group, 0x08 "except" it and 0x10 "same
    // group". So 0x0B is 1 + 2 + 8: timelines and scenes except Stage. Times are hundredths of a
    // second.
    const std::vector<Row> rows = {
        {0x00, G, 250, "Release all ??? in 2.5s"},
        {0x01, G, 250, "Release all timelines in 2.5s"},
        {0x02, G, 250, "Release all scenes in 2.5s"},
        {0x03, G, 250, "Release all timelines and scenes in 2.5s"},
        {0x05, G, 150, "Release all timelines in Stage in 1.5s"},
        {0x06, 0xFFFFFFFFu, 150, "Release all scenes in group ??? in 1.5s"},
        {0x0B, G, 250, "Release all timelines and scenes except Stage in 2.5s"},
        {0x09, 0xFFFFFFFFu, 250, "Release all timelines except group ??? in 2.5s"},
        {0x11, G, 0, "Release all timelines in same group in 0s"},
        // 0x10 wins over 0x08.
        {0x1A, G, 100, "Release all scenes in same group in 1s"},
        // A group option without timelines or scenes.
        {0x04, G, 100, "Release all ??? in Stage in 1s"},
        {0x08, G, 100, "Release all ??? except Stage in 1s"},
        {0x10, G, 100, "Release all ??? in same group in 1s"},
    };
    for (const Row& row : rows) {
        ReleaseOptions options;
        options.releaseFlags = row.options;
        options.releaseGroup = row.group;
        options.releaseFade = row.time;
        EXPECT_EQ(s(TextUtils::releaseAllText(options)), row.text) << int(row.options);
    }
}

TEST_F(DescriptionHelpersProject, TouchDevicesOfTheTouchPanelKindsOnly)
{
    for (std::int32_t kind = 0; kind < ACTION_NUM_TYPES; ++kind) {
        if (kind == 48)
            continue;
        // Fresh data for each kind, so no field carries over from the previous one.
        TriggerActionData data;
        data.setType(TriggerActionType(kind));
        data.targetController = -4;
        // Kinds without a device variable return null here.
        if (std::uint16_t* variable = data.editDeviceVar())
            *variable = 2;
        // The visitor is compiled for each record type, so the test has to be if constexpr: a
        // plain if would not compile for records that lack remoteDevice.
        data.visit([](auto& record) {
            if constexpr (std::is_base_of_v<TriggerActions::DeviceField, std::decay_t<decltype(record)>>)
                record.remoteDevice = RDKey(255, 0);
        });
        // Other kinds must give the empty text even where they hold a device.
        const bool touch = (kind >= 31 && kind <= 37) || kind == 53;
        EXPECT_EQ(s(TextUtils::touchDeviceText(data, 0)),
                  touch ? "all devices on network primary number from variable 3" : "")
            << kind;
    }
}

TEST(DescriptionIcons, EveryTableHasItsNamesAndEmptyEntries)
{
    int triggers = 0;
    // The range overshoots both ends to cover unknown kinds. Of the 43 numbers from 0 to 42, 29
    // and 33 have no icon, which leaves 41.
    for (std::int32_t kind = -3; kind < 50; ++kind) {
        const QString name = TextUtils::triggerIconName(kind);
        if (kind < 0 || kind > 42 || kind == 29 || kind == 33)
            EXPECT_TRUE(name.isEmpty()) << kind;
        else {
            EXPECT_TRUE(name.startsWith("trigger_") && name.endsWith(".svg")) << kind;
            ++triggers;
        }
    }
    EXPECT_EQ(triggers, 41);
    EXPECT_EQ(s(TextUtils::triggerIconName(0)), "trigger_startup.svg");
    EXPECT_EQ(s(TextUtils::triggerIconName(42)), "trigger_rdm_poll_finished.svg");
    int conditions = 0;
    for (std::int32_t kind = -3; kind < 30; ++kind)
        if (!TextUtils::conditionIconName(kind).isEmpty())
            ++conditions;
    EXPECT_EQ(conditions, 22);
    EXPECT_TRUE(TextUtils::conditionIconName(16).isEmpty());
    EXPECT_TRUE(TextUtils::conditionIconName(23).isEmpty());
    EXPECT_EQ(s(TextUtils::conditionIconName(22)), "condition_controller_online.svg");
    int actions = 0;
    for (std::int32_t kind = -3; kind < 70; ++kind)
        if (!TextUtils::actionIconName(kind).isEmpty())
            ++actions;
    EXPECT_EQ(actions, 56);
    // The huge value would expose a table lookup without a bounds check.
    for (const std::int32_t kind : {46, 48, 58, -1, 1 << 30})
        EXPECT_TRUE(TextUtils::actionIconName(kind).isEmpty()) << kind;
    EXPECT_EQ(s(TextUtils::actionIconName(0)), "action_start_timeline.svg");
    EXPECT_EQ(s(TextUtils::actionIconName(57)), "action_disable_zwf.svg");
    // Shared copies of one stored text.
    EXPECT_TRUE(TextUtils::actionIconName(5).isSharedWith(TextUtils::actionIconName(5)));
}

} // namespace DescriptionHelpersTestFile
