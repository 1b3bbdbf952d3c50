/*
 * Checks the text that TextUtils gives for trigger actions. The first four tests run one golden
 * table each, so a failure points to a family of kinds; the fifth runs the four tables together,
 * twice, with a change of names in between. The last two build records by hand for what the tables
 * leave out: ids without an action, a kind without a text, and values outside their range.
 * Expected texts are exact apart from the long message, where the two ends are compared.
 */
#include "text_utils/trigger_descriptions.h"

#include "action_golden_rows.h"
#include "model/core/enum_names.h"
#include "model/core/hardware.h"
#include "model/core/midi_message.h"
#include "text_utils/midi_message_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace ActionDescriptionsTestFile {

using namespace DescriptionTest;
using namespace DescriptionTest::ActionTables;
using namespace TriggerActions;

class ActionDescriptions : public DescriptionProject, public ActionGolden
{
};

TEST_F(ActionDescriptions, FrameTimelinesScenesTriggersAndScripts)
{
    // Filled by expectRows but not looked at here, since one family cannot cover the kinds;
    // expectAll makes that check.
    std::set<std::int32_t> kinds;
    expectRows(timelineRows(), plainNames(), kinds);
}

TEST_F(ActionDescriptions, LevelsColoursContentTargetsTextSlotsTimeCodeAndOutputs)
{
    std::set<std::int32_t> kinds;
    expectRows(outputRows(), plainNames(), kinds);
}

TEST_F(ActionDescriptions, Dali)
{
    std::set<std::int32_t> kinds;
    expectRows(daliRows(), plainNames(), kinds);
}

TEST_F(ActionDescriptions, TouchPanelsStationsPartnerProcessorsAndTheRemoteSite)
{
    std::set<std::int32_t> kinds;
    expectRows(touchRows(), plainNames(), kinds);
}

TEST_F(ActionDescriptions, EveryKindIsCoveredAndNamesHoldingPlaceholdersAreShownAsTheyAre)
{
    expectAll(plainNames());
    // Renames the objects in the project before the second pass, because the expected texts are
    // then expanded with the same names. Without this step the rows would be compared with names
    // the project does not hold.
    rename(placeholderNames());
    expectAll(placeholderNames());
}

TEST_F(ActionDescriptions, AKindWithoutDescriptionAndAbsentActions)
{
    // Older archives' kind 48 loads as kind 44; a record of kind 48 can only
    // be made by setting the type directly.
    const std::uint32_t old = addAction(TriggerActionType(48), -6, {});
    EXPECT_EQ(TextUtils::actionDescription(old, 0), "??? - TODO - ???");
    EXPECT_EQ(TextUtils::actionDescription(0xFFFFFFFFu, 0), "???");
    // An index one past the capacity of the action array, so the lookup has to reject it by range.
    EXPECT_EQ(TextUtils::actionDescription(Archive::getArrayCapacity(TriggerAction::_getArrayId(), 0) + 1, 0), "???");
}

TEST_F(ActionDescriptions, BadValuesGiveBoundedTexts)
{
    // A message of 100,000 bytes, a variable just below "none", a negative
    // time code and a content target of 0xFE.
    const std::uint32_t big = addAction(ACTION_LOG_MESSAGE, -6, actionRecord<LogMessageAction>([](auto& r) {
                                            r.pattern.bytes.assign(100000, 'y');
                                            // With a variable set, the text would name that
                                            // variable and the long pattern would not be shown.
                                            r.messageVar = NoVar;
                                            r.logLevel = 2;
                                        }));
    const QString text = TextUtils::actionDescription(big, 0);
    EXPECT_TRUE(text.startsWith("Write \"yyy"));
    EXPECT_TRUE(text.endsWith("\" to log at Normal level"));
    const std::uint32_t lastVariable = addAction(ACTION_PAUSE_TIMELINE, -6, actionRecord<TimelineAction>([](auto& r) {
                                                     r.timelineId = 0;
                                                     // Variables are shown counted from 1, so 0xFFFE,
                                                     // which is 65534, reads 65535 and must not wrap or
                                                     // be taken for unset.
                                                     r.timelineVar = 0xFFFE;
                                                 }));
    EXPECT_EQ(TextUtils::actionDescription(lastVariable, 0), "Pause timeline number from variable 65535");
    const std::uint32_t negative = addAction(ACTION_SET_TIMECODE, -6, actionRecord<TimecodeAction>([](auto& r) {
                                                 r.bus = 100;
                                                 r.format = -1;
                                                 // The negative time is shown as zero, not with a
                                                 // minus sign, and format -1 as Unknown. Bus 100 is
                                                 // the first bus, shown as 1.
                                                 r.time = -5000;
                                             }));
    EXPECT_EQ(TextUtils::actionDescription(negative, 0), "Set timecode bus 1 to 00:00:00.00 (Unknown)");
    const std::uint32_t manyTimes = addAction(ACTION_TRANSITION_CONTENT_TARGET, -6, actionRecord<ContentTransitionAction>([](auto& r) {
                                                  r.contentTarget = 0xFE;
                                                  r.compositionVar = NoVar;
                                                  r.composition = 65535;
                                                  r.property = 9;
                                                  r.count = 65535;
                                                  r.countVar = NoVar;
                                                  r.durationVar = r.delayVar = r.propertyVar = NoVar;
                                              }));
    EXPECT_EQ(TextUtils::actionDescription(manyTimes, 0),
              "Set Unknown of " + Tarnel::getContentTargetName(ContentTargetType(-2))
                  + " in composition number 65535 to ???, 65535 times");
}

} // namespace ActionDescriptionsTestFile
