/*
 * Checks TextUtils::triggerDescription on triggers added to a test project. The golden table is
 * run twice, with plain names and with names that hold placeholders. Further tests pass ids that
 * name no trigger, records that refer to missing objects, and several brands. The last one
 * installs a translator for the whole application and takes it out again, because the other tests
 * expect the untranslated English.
 */
#include "text_utils/trigger_descriptions.h"

#include "trigger_golden_rows.h"
#include "model/core/date_time_mask.h"
#include "text_utils/real_time_pattern_texts.h"
#include "text_utils/text_tables.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace TriggerDescriptionsTestFile {

using namespace DescriptionTest;
using namespace DescriptionTest::TriggerTables;
using namespace TriggerEvents;

class TriggerDescriptions : public DescriptionProject, public TriggerGolden
{
};

TEST_F(TriggerDescriptions, EveryKindHasItsGoldenText)
{
    // Nothing is renamed first, so the project must start out with the names plainNames() returns.
    expectRows(plainNames());
}

TEST_F(TriggerDescriptions, NamesHoldingPlaceholdersAreShownAsTheyAre)
{
    // Has to come before expectRows, which looks for these names in the texts. With chained
    // QString::arg calls, a name such as "Hall %2" put into "%1 on %2" would have its own %2
    // replaced by the next argument.
    rename(placeholderNames());
    expectRows(placeholderNames());
}

TEST_F(TriggerDescriptions, AnIdThatNamesNoTriggerGivesTheUnknownMark)
{
    EXPECT_EQ(TextUtils::triggerDescription(0xFFFFFFFFu, 0), "???");
    EXPECT_EQ(TextUtils::triggerDescription(timelineId + 100000, 0), "???");
    // An object of another class in the array's slot range.
    EXPECT_EQ(TextUtils::triggerDescription(Archive::getArrayCapacity(Trigger::_getArrayId(), 0) + 3, 0), "???");
}

TEST_F(TriggerDescriptions, BadValuesGiveBoundedTexts)
{
    // A data pattern of 100,000 bytes, a missing timeline and group, a
    // missing DALI interface.
    const std::uint32_t big = addTrigger(TRIGGER_SERIAL_INPUT, -6, triggerRecord<SerialInputEvent>([](auto& r) {
                                             r.remoteDevice = RDKey(100, 0);
                                             r.pattern.bytes.assign(100000, 'x');
                                         }));
    const QString text = TextUtils::triggerDescription(big, 0);
    // Only the two ends of the text are checked, which leaves its length open; left(40) keeps a
    // failure message short.
    EXPECT_TRUE(text.startsWith("Local controller receives \"xxx")) << text.left(40).toStdString();
    EXPECT_TRUE(text.endsWith("\" on any port"));
    const std::uint32_t gone = addTrigger(TRIGGER_TIMELINE_STARTED, -6, timeline(123456, 0xFFFFFFFFu, false));
    EXPECT_EQ(TextUtils::triggerDescription(gone, 0), "??? started");
    const std::uint32_t noGroup = addTrigger(TRIGGER_SCENE_STARTED, -6, triggerRecord<SceneEvent>([](auto& r) {
                                                 r.sceneId = 0xFFFFFFFFu;
                                                 r.playbackGroupId = 4242;
                                             }));
    EXPECT_EQ(TextUtils::triggerDescription(noGroup, 0), "Any scene in ??? started");
    const std::uint32_t noInterface = addTrigger(TRIGGER_DALI_BUS_POWER, -6, triggerRecord<DaliBusPowerEvent>([](auto& r) {
                                                     // powerState is left as created, and the text
                                                     // matches the one the golden table expects for state
                                                     // 0.
                                                     r.daliInterface = 777;
                                                 }));
    EXPECT_EQ(TextUtils::triggerDescription(noInterface, 0), "??? reports no power");
    // A controller reference naming no controller.
    const std::uint32_t noController = addTrigger(TRIGGER_STARTUP, 5000, {});
    EXPECT_EQ(TextUtils::triggerDescription(noController, 0), "At startup on ???");
}

TEST_F(TriggerDescriptions, TheBrandIsHandedToTheDeviceTexts)
{
    const std::uint32_t id = addTrigger(TRIGGER_REMOTE_DEVICE_ONLINE, -6,
                                        triggerRecord<RemoteDeviceEvent>([](auto& r) { r.remoteDevice = RDKey(114, 2); }));
    for (const std::uint8_t brand : {0, 1, 255})
        EXPECT_EQ(TextUtils::triggerDescription(id, brand),
                  TextUtils::remoteDeviceKeyText(RDKey(114, 2), brand, false, false) + " comes online");
    // Shows that the brand matters for this device. If 0 and 255 gave the same words, the loop
    // above would pass even with the brand dropped on the way.
    EXPECT_NE(TextUtils::triggerDescription(id, 0), TextUtils::triggerDescription(id, 255));
}

} // namespace TriggerDescriptionsTestFile

namespace TriggerDescriptionsTranslationFile {

using namespace DescriptionTest;

class TranslatedTriggerDescriptions : public DescriptionProject
{
};

TEST_F(TranslatedTriggerDescriptions, PatternsAndWordsGoThroughTheirTranslationContexts)
{
    QTranslator translator;
    // Stops before anything is installed if the translation resource cannot be loaded.
    ASSERT_TRUE(translator.load(QStringLiteral(":/test_translations/text_utils_test_en.qm")));
    QCoreApplication::installTranslator(&translator);
    const std::uint32_t startup = addTrigger(TRIGGER_STARTUP, -6, {});
    auto lunar = addTrigger(TRIGGER_LUNAR, -6, [](TriggerData& data) { data.as<TriggerEvents::LunarEvent>()->phase = 2; });
    // The mark appears twice because the sentence pattern and the words for the controller are
    // translated separately.
    EXPECT_EQ(TextUtils::triggerDescription(startup, 0).toStdString(), "Started up on this controller (translated) (translated)");
    EXPECT_EQ(TextUtils::triggerDescription(lunar, 0).toStdString(), "At full moon (translated)");
    // Reached even after a mismatch, since the checks above are EXPECT and not ASSERT. The text is
    // translated at each call, so the same trigger then reads in English.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(TextUtils::triggerDescription(startup, 0).toStdString(), "At startup on local controller");
}

} // namespace TriggerDescriptionsTranslationFile
