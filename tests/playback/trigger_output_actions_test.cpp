/*
 * Runs trigger actions against a small in-memory project and checks what they log, store or send.
 * A test fills an action's record, wraps it in a fresh trigger and executes it at once with a
 * chosen list of captured variables. It then reads the log, and for DALI also drains a receiver
 * that stands in for the live output. Output events are posted, not delivered directly, so the
 * queue must be flushed before commands can be inspected. A few tests skip the trigger and call
 * the resolving functions of TriggerManager directly.
 */
#include "model/core/group.h"
#include "model/interfaces/dali_interface.h"
#include "model/programming/text_slot_values.h"
#include "output/dali_output_event.h"
#include "output/live_output.h"
#include "playback/playback_base.h"
#include "playback/group_fader.h"
#include "playback/text_generator.h"
#include "trigger_project.h"

#include <QCoreApplication>

#include <cstring>

#include <gtest/gtest.h>

namespace TriggerOutputActionsTestFile {

using namespace TriggerTest;

// Stands in for the live output: it is registered as the receiver and keeps the commands so tests
// can look at them after delivery.
class DaliReceiver : public QObject
{
public:
    // The type check must come before the static_cast, which verifies nothing itself. Other events
    // go on to QObject, and returning true marks a DALI event as handled.
    bool event(QEvent* event) override
    {
        if (event->type() != OutputLive::DaliOutputEvent::type())
            return QObject::event(event);
        // Stores the command in the vector because Qt deletes a posted event once it has been
        // delivered.
        commands.push_back(static_cast<OutputLive::DaliOutputEvent*>(event)->getCommand());
        return true;
    }
    std::vector<Dali::Command> commands;
};

// The trigger project with a fixture-less group (id 5, number 6, "Hall %s"),
// text slots "time" and "Time", and DALI interface 3 whose control-gear
// group 3 has ballast 10 and group 4 none. A live-output receiver collects
// the DALI commands sent.
class OutputActions : public TriggerProject
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, and the project objects are committed before the engine
        // starts. The inner block ends the edit context before playback begins.
        TriggerProject::SetUp();
        {
            Archive::EditContext edit;
            auto group = std::make_shared<Group>();
            group->setUserNumber(6);
            group->setUserName(QStringLiteral("Hall %s"));
            Archive::ObjectId groupId = 5;
            Archive::addObject(Group::_getArrayId(), groupId, Archive::PointerBase(group));
            auto slotValues = std::make_shared<TextSlotValues>();
            // The two slot names differ only in case. "time" collides with a clock slot while
            // "Time" can be written, so the pair shows that the read-only check is case-sensitive.
            slotValues->values[QStringLiteral("time")] = QString();
            slotValues->values[QStringLiteral("Time")] = QStringLiteral("old");
            Archive::ObjectId slotsId = TextSlotValues::TextSlotValuesObjectId;
            Archive::addObject(0, slotsId, Archive::PointerBase(slotValues));
            auto interface = std::make_shared<DaliInterface>();
            // The last DaliGroup argument is a bit mask of ballasts: 1 << 10 gives group 3 one
            // member, and 0 leaves group 4 empty for the case where nothing is sent.
            interface->setGroup(Dali::FrameType::Frame16, 3, DaliGroup(QStringLiteral("Three"), 1ull << 10));
            interface->setGroup(Dali::FrameType::Frame16, 4, DaliGroup(QStringLiteral("Four"), 0));
            Archive::ObjectId interfaceId = 3;
            Archive::addObject(DaliInterface::_getArrayId(), interfaceId, Archive::PointerBase(interface));
            edit.commit();
        }
        startEngine();
        // Needs the running engine and the committed slot object, so it can't move above
        // startEngine.
        engine->getTextGenerator().loadSlotValues();
        OutputLive::setLiveOutputReceiver(&receiver);
    }
    void TearDown() override
    {
        // The receiver is a member of the fixture and dies with it, so the global pointer is
        // cleared first; otherwise later output would be posted to a destroyed object.
        OutputLive::setLiveOutputReceiver(nullptr);
        TriggerProject::TearDown();
    }

    // Creates one action and one trigger holding it, then runs that trigger directly instead of
    // waiting for a matching event. Log lines can therefore be checked as soon as this returns.
    // The variables become the event's captured variables, addressed by zero-based index.
    void run(TriggerActionType type, const std::function<void(TriggerActionData&)>& setup,
             std::vector<ScriptApi::Variant> variables = {})
    {
        // Static, so ids keep rising over repeated calls and over tests in the same process. The
        // first call uses 100 for the action and 101 for the trigger, the next 102 and 103, well
        // away from the ids 3 and 5 used in SetUp.
        static Archive::ObjectId next = 100;
        const Archive::ObjectId actionId = next++;
        addAction(actionId, type, setup);
        const Archive::ObjectId triggerId = next++;
        addTrigger(triggerId, static_cast<std::uint32_t>(triggerId), TRIGGER_SOFT,
                   [actionId](Trigger& t) { t.insertActionId(static_cast<std::uint32_t>(actionId), -1); });
        TriggerEvent event;
        event.type = TRIGGER_SOFT;
        event.time = engine->getEngineTime();
        event.variables = std::move(variables);
        triggers.runActions(*trigger(triggerId), event, false);
    }

    // Returns the commands delivered since the previous call and empties the receiver, so
    // successive checks in one test don't see each other's commands.
    std::vector<Dali::Command> sent()
    {
        // Posted events wait in Qt's queue until something dispatches them. Without this flush the
        // vector would still be empty and the "nothing sent" checks would pass for the wrong
        // reason.
        QCoreApplication::sendPostedEvents(&receiver);
        std::vector<Dali::Command> commands = std::move(receiver.commands);
        // A moved-from vector is valid but its content is unspecified; clear() guarantees that the
        // next collection starts empty.
        receiver.commands.clear();
        return commands;
    }

    DaliReceiver receiver;
};

TEST_F(OutputActions, MasterIntensityOfAGroupPrintsTheLevelByte)
{
    struct Case
    {
        std::uint8_t percent;
        const char* line;
        std::int32_t master;
    };
    // The byte is the percentage scaled to 255 and truncated: 50 * 255 / 100 = 127.5 gives 0x7f.
    // The master itself stays in percent. The group's "%s" is logged as "%%s", since percent signs
    // in names are doubled.
    const Case cases[] = {
        {50, "ACTION Master Intensity of Hall %%s to 50% (0x7f)", 50},
        {100, "ACTION Master Intensity of Hall %%s to 100% (0xff)", 100},
    };
    for (const Case& c : cases) {
        log.clear();
        run(ACTION_SET_INTENSITY, [&c](TriggerActionData& d) {
            auto* record = d.as<TriggerActions::IntensityAction>();
            record->targetKind = 3;
            record->targetId = 5;
            // 0xFFFF in a variable field means that no captured variable is used and the stored
            // value beside it applies.
            record->targetVar = 0xFFFF;
            record->level = c.percent;
            record->levelVar = 0xFFFF;
            record->fadeVar = 0xFFFF;
            record->delayVar = 0xFFFF;
        });
        // The action is logged at once, but the master level is read only after the engine has
        // advanced a step.
        engine->step(10);
        EXPECT_EQ(lines(), std::vector<std::string>{c.line});
        EXPECT_TRUE(logged(LogLevel::Verbose, c.line));
        EXPECT_EQ(PlaybackAPI::getMasterLevel(*engine, GroupFader::groupKey(5)), c.master);
    }
    log.clear();
    // The level can be taken from variable 0, but the fade asks for variable 1 in a list of one.
    // The action must stop with that single error and not log a decrease.
    run(ACTION_DECREASE_INTENSITY, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::IntensityAction>();
        record->targetKind = 3;
        record->targetId = 5;
        record->targetVar = 0xFFFF;
        record->level = 255;
        record->levelVar = 0;
        record->fadeVar = 1;
        record->delayVar = 0xFFFF;
    }, {real(0.5)});
    EXPECT_EQ(lines(), std::vector<std::string>{"ACTION Decrease Intensity: Couldn't find fade time - insufficient "
                                                "captured variables"});
}

TEST_F(OutputActions, RelativeMastersOfContentTargetsNameTheTarget)
{
    // Target id 255 together with controller -6 is named as all content targets. The level byte
    // follows the same truncation as for a group master, so 50 again prints 0x7f.
    run(ACTION_INCREASE_INTENSITY, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::IntensityAction>();
        record->targetKind = 4;
        record->targetId = 255;
        record->targetVar = 0xFFFF;
        record->level = 50;
        record->levelVar = 0xFFFF;
        record->fadeVar = 0xFFFF;
        record->delayVar = 0xFFFF;
        d.setTargetController(-6);
    });
    EXPECT_TRUE(logged(LogLevel::Extended, "ACTION Increase Intensity of All Content Targets by 50% (0x7f)"));
}

TEST_F(OutputActions, FadesComeStoredInMillisecondsOrCapturedInSeconds)
{
    // Results are in hundredths of a second. Stored milliseconds are divided by ten and truncated,
    // so 1999 gives 199; captured seconds are multiplied by 100, so 2.5 gives 250 and the integer
    // 3 gives 300. Index 2 fails because it holds text, index 3 because the list has three
    // entries.
    TriggerEvent event;
    event.variables = {real(2.5), integer(3), text("x")};
    struct Case
    {
        std::uint32_t stored;
        std::uint16_t variable;
        bool ok;
        std::int32_t hundredths;
    };
    const Case cases[] = {
        {1999, 0xFFFF, true, 199}, {0, 0, true, 250}, {0, 1, true, 300}, {0, 2, false, 0}, {0, 3, false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t time = 0;
        EXPECT_EQ(TriggerManager::resolveStoredOrCapturedTime(event, time, c.stored, c.variable, "fade", "Set RGB"), c.ok);
        // The output value is checked only on success; after a failure the test makes no claim
        // about it.
        if (c.ok) {
            EXPECT_EQ(time, c.hundredths) << c.variable;
        }
    }
}

TEST_F(OutputActions, RgbComponentsConvertAndFailAlone)
{
    TriggerEvent event;
    event.variables = {real(0.5), text("x"), real(1.5)};
    std::string text;
    OverrideParams params;
    // Bits 1, 2 and 4 select red, green and blue. Intensity (8) and temperature (16) are left out,
    // so they print "-", keep their value of -1 and still count as success.
    const std::uint8_t mask = 0x07;
    EXPECT_TRUE(TriggerManager::resolveRgbComponent(event, mask, 8, "intensity", 0xFFFF, 10, params.intensity, text));
    text += ',';
    EXPECT_TRUE(TriggerManager::resolveRgbComponent(event, mask, 1, "red", 0xFFFF, 255, params.red, text));
    text += ',';
    EXPECT_TRUE(TriggerManager::resolveRgbComponent(event, mask, 2, "green", 0xFFFF, 128, params.green, text));
    text += ',';
    EXPECT_TRUE(TriggerManager::resolveRgbComponent(event, mask, 4, "blue", 0xFFFF, 0, params.blue, text));
    text += ',';
    // Variable index 0 is given here, yet the clear mask bit wins and the component stays unset.
    EXPECT_TRUE(TriggerManager::resolveRgbComponent(event, mask, 16, "temperature", 0, 0, params.colourTemperature,
                                                    text));
    EXPECT_EQ(text, "-,255,128,0,-");
    // Full scale is 0x10000, not 0xFFFF. A stored byte is scaled and rounded: 128 * 65536 / 255 is
    // about 32896.5 and becomes 32897.
    EXPECT_EQ((std::array<std::int32_t, 5>{params.intensity, params.red, params.green, params.blue,
                                           params.colourTemperature}),
              (std::array<std::int32_t, 5>{-1, 0x10000, 32897, 0, -1}));

    // Captured: a half, a text that fails alone, a value above full clamped.
    text.clear();
    // Reset to -1 before the failing call as well, so that an unchanged value proves the failure
    // wrote nothing.
    std::int32_t value = -1;
    EXPECT_TRUE(TriggerManager::resolveRgbComponent(event, 0xFF, 1, "red", 0, 0, value, text));
    EXPECT_EQ(value, 0x8000);
    value = -1;
    EXPECT_FALSE(TriggerManager::resolveRgbComponent(event, 0xFF, 2, "green", 1, 0, value, text));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(TriggerManager::resolveRgbComponent(event, 0xFF, 4, "blue", 2, 0, value, text));
    EXPECT_EQ(value, 0x10000);
    // The captured 0.5 prints as 128 (127.5 rounded up), the failed text adds nothing, and 1.5
    // clamped to full prints as 255. No separator is added by the function, so the two numbers run
    // together.
    EXPECT_EQ(text, "128255");
    // Index 3 lies past the three variables. Unlike a variable of the wrong type, this is checked
    // here through its log line.
    EXPECT_FALSE(TriggerManager::resolveRgbComponent(event, 0xFF, 4, "blue", 3, 0, value, text));
    EXPECT_TRUE(logged(LogLevel::Normal, "ACTION Set RGB: Couldn't set colour - insufficient captured variables"));
}

TEST_F(OutputActions, SetRgbOnAGroupWithoutLocalFixturesSaysSo)
{
    // The group exists but has no fixtures, so both actions resolve their target and then stop
    // with a message. Setting and clearing word it differently, so the two lines are compared
    // separately.
    run(ACTION_SET_FIXTURE_RGB, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::FixtureRgbAction>();
        record->targetKind = 3;
        record->targetId = 5;
        record->targetVar = 0xFFFF;
        record->componentMask = 0x07;
        record->red = 255;
        record->redVar = record->greenVar = record->blueVar = record->intensityVar = record->temperatureVar = 0xFFFF;
        record->fadeVar = 0xFFFF;
    });
    run(ACTION_CLEAR_FIXTURE_RGB, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::FixtureRgbAction>();
        record->targetKind = 3;
        record->targetId = 5;
        record->targetVar = 0xFFFF;
        record->fadeVar = 0xFFFF;
    });
    EXPECT_EQ(lines(), (std::vector<std::string>{"ACTION Set RGB: No fixtures locally for Hall %%s",
                                                 "ACTION Clear RGB: No group contents locally for Hall %%s"}));
}

TEST_F(OutputActions, TextSlotsRefuseTheClockSlotsStoredOrCaptured)
{
    // Builds the setup function for one slot action. Capturing by value copies the char pointers,
    // which stay valid because they point to string literals. The pattern receives the bytes
    // without the terminating zero.
    auto slot = [](const char* name, std::uint16_t slotVar, const char* value) {
        return [=](TriggerActionData& d) {
            auto* record = d.as<TriggerActions::TextSlotAction>();
            record->pattern.bytes.assign(name, name + std::strlen(name));
            record->slotVar = slotVar;
            record->text = QString::fromUtf8(value);
            record->textVar = 0xFFFF;
        };
    };
    // With slotVar 0 the name comes from the captured text. "date" is reported as read-only though
    // SetUp creates no such slot, so the refusal doesn't depend on the project's slot list.
    run(ACTION_SET_TEXT_SLOT, slot("", 0, "x"), {text("date")});
    run(ACTION_SET_TEXT_SLOT, slot("", 0, "x"), {text("")});
    run(ACTION_SET_TEXT_SLOT, slot("time", 0xFFFF, "x"), {});
    run(ACTION_SET_TEXT_SLOT, slot("Time", 0xFFFF, "50%"), {});
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "ACTION Set Text Slot: Captured variable (0) corresponds to a read-only text slot name",
                           "ACTION Set Text Slot: Captured variable (0) does not correspond to a text slot name",
                           "ACTION Set Text Slot: time is a read-only text slot name",
                           "ACTION Set Text Slot: Time set to 50%%"}));
    // The percent sign is doubled in the log line only; the slot itself holds the text as given.
    // The refused "time" slot keeps its empty value.
    QString value;
    ASSERT_TRUE(engine->getTextGenerator().getSlotValue(QStringLiteral("Time"), value));
    EXPECT_EQ(value, QStringLiteral("50%"));
    ASSERT_TRUE(engine->getTextGenerator().getSlotValue(QStringLiteral("time"), value));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(OutputActions, VolumeIsClampedToAPercentageBeforeItIsSent)
{
    auto volume = [](std::uint8_t stored, std::uint16_t variable) {
        return [=](TriggerActionData& d) {
            auto* record = d.as<TriggerActions::VolumeAction>();
            record->volume = stored;
            record->volumeVar = variable;
        };
    };
    // A captured real is a fraction of full volume: 3.0 would be 300 percent and is cut to 100,
    // and -1.0 is raised to 0. The stored 40 is already a percentage and passes unchanged.
    run(ACTION_SET_VOLUME, volume(0, 0), {real(3.0)});
    run(ACTION_SET_VOLUME, volume(0, 0), {real(-1.0)});
    run(ACTION_SET_VOLUME, volume(40, 0xFFFF));
    run(ACTION_SET_VOLUME, volume(0, 0), {text("loud")});
    const std::vector<std::string> texts = lines();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "ACTION Set Volume: 100");
    EXPECT_EQ(texts[1], "ACTION Set Volume: 0");
    EXPECT_EQ(texts[2], "ACTION Set Volume: 40");
    // rfind with start position 0 matches only at the beginning, so this is a prefix test; the
    // detail inside the parentheses is left open.
    EXPECT_EQ(texts[3].rfind("ACTION Set Volume: Variable type unsuitable for volume (", 0), 0u);
}

TEST_F(OutputActions, LogMessagesShowTheTextUnchangedAtTheirLevel)
{
    auto message = [](const char* text, std::uint8_t level) {
        return [=](TriggerActionData& d) {
            auto* record = d.as<TriggerActions::LogMessageAction>();
            record->pattern.bytes.assign(text, text + std::strlen(text));
            record->messageVar = 0xFFFF;
            record->logLevel = level;
        };
    };
    // Here the text is the user's own message, so it is logged without an "ACTION" prefix and its
    // percent signs are neither doubled nor interpreted.
    run(ACTION_LOG_MESSAGE, message("Door %s opened %n 100%", 5));
    // An empty message writes no line at all, which is why two lines are expected from three runs.
    run(ACTION_LOG_MESSAGE, message("", 2));
    // Level 9 lies beyond the level 5 used above and ends up at Debug as well, so an out-of-range
    // level doesn't lose the message.
    run(ACTION_LOG_MESSAGE, message("Stored level 9", 9));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Door %s opened %n 100%", "Stored level 9"}));
    EXPECT_TRUE(logged(LogLevel::Debug, "Door %s opened %n 100%"));
    EXPECT_TRUE(logged(LogLevel::Debug, "Stored level 9"));
}

TEST_F(OutputActions, RemoteSiteRequestsAreQueuedAndSaySo)
{
    // The pattern is left empty, so the action stops at the resolving step and no "Request queued"
    // line follows.
    run(ACTION_REMOTE_SITE_ALERT, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::RemoteSiteAlertAction>();
        record->messageVar = 0xFFFF;
    });
    EXPECT_EQ(lines(), std::vector<std::string>{"ACTION Remote Site Notification: Message resolved to an empty string"});
    log.clear();
    run(ACTION_REMOTE_SITE_ALERT, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::RemoteSiteAlertAction>();
        const char* text = "Pump %s";
        // Seven is the length of "Pump %s" without the terminating zero; changing the text means
        // changing this count.
        record->pattern.bytes.assign(text, text + 7);
        record->messageVar = 0xFFFF;
    });
    run(ACTION_RUN_REMOTE_SITE_TASK, [](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::RemoteSiteTaskAction>();
        record->text = QStringLiteral("Report");
    });
    // The braces build an empty std::function, so the test sets no field for this action.
    run(ACTION_REMOTE_SITE_RERUN_EVENT, {});
    EXPECT_EQ(lines(),
              (std::vector<std::string>{
                  "ACTION Remote Site Notification: Pump %%s",
                  "ACTION Remote Site Notification: Request queued; this controller does not send it",
                  "ACTION Run Remote Site Task: Report",
                  "ACTION Run Remote Site Task: Request queued; this controller does not send it",
                  "ACTION Rerun last event from Remote Site",
                  "ACTION Rerun last event from Remote Site: Request queued; this controller does not send it"}));
    // Called without a receiver, this delivers the events still posted in this thread while the
    // fixture is alive, so they don't carry over into the next test.
    QCoreApplication::sendPostedEvents();
}

// ---- DALI ----

std::function<void(TriggerActionData&)> dali(std::uint8_t address, std::uint8_t kind, std::uint8_t mask,
                                             std::uint16_t addressVar, std::uint16_t valueVar,
                                             std::uint16_t fadeVar = 0xFFFF)
{
    // Captures by value because the returned function runs after the parameters are gone.
    // Interface 3 is the one created in SetUp. Colour variables are switched off with 0xFFFF,
    // leaving the address, value and fade as the captured inputs a caller can choose.
    return [=](TriggerActionData& d) {
        auto* record = d.as<TriggerActions::DaliCommandAction>();
        record->daliCommand.setInterface(3);
        record->daliCommand.setAddressByte(address);
        record->daliCommand.setKind(kind);
        record->daliCommand.setFadeTimeCode(255);
        record->daliCommand.setDimmingCurve(0);
        record->addressVar = addressVar;
        record->valueVar = valueVar;
        record->redVar = record->greenVar = record->blueVar = record->whiteVar = record->amberVar = 0xFFFF;
        record->xVar = record->yVar = 0xFFFF;
        record->argumentMask = mask;
        record->fadeVar = fadeVar;
    };
}

TEST_F(OutputActions, DaliAddressesFromCapturedBallastsAndGroups)
{
    struct Case
    {
        std::uint8_t address;
        ScriptApi::Variant variable;
        const char* line;
        int sentAddress; // -1: nothing sent
    };
    // Captured ballasts count from 1 to 64 and groups from 0 to 15. With 0x45 the low bits are
    // replaced by the number minus one: 12 becomes 0x40 + 11 = 0x4B. With 0x80 the group number is
    // added as it stands: 3 becomes 0x83.
    const Case cases[] = {
        {0x45, integer(12), nullptr, 0x4B},
        {0x45, integer(0), "ACTION DALI Set Level: Captured variable (0) is not a valid DALI ballast", -1},
        {0x45, integer(65), "ACTION DALI Set Level: Captured variable (65) is not a valid DALI ballast", -1},
        {0x80, integer(16), "ACTION DALI Set Level: Captured variable (16) is not a valid DALI group", -1},
        {0x80, integer(3), nullptr, 0x83},
        // A group without live members, and a broadcast: the variable is not read.
        {0x80, integer(4), nullptr, -1},
        {0xFF, text("x"), nullptr, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentAddress);
        log.clear();
        // Variable 0 supplies the address while the value variable is off, so a rejected case can
        // only be due to the address.
        run(ACTION_SET_DALI_LEVEL, dali(c.address, Dali::Command::DirectLevel, 0, 0, 0xFFFF), {c.variable});
        // A null line means silence is expected. For the empty group 4 that means neither a
        // message nor a command.
        if (c.line)
            EXPECT_EQ(lines(), std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(lines().empty());
        const std::vector<Dali::Command> commands = sent();
        if (c.sentAddress < 0) {
            EXPECT_TRUE(commands.empty());
        } else {
            // ASSERT rather than EXPECT, because indexing an empty vector on the next line would
            // be undefined behaviour.
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(commands[0].addressByte(), c.sentAddress);
        }
    }
}

TEST_F(OutputActions, DaliValuesAreCheckedBeforeAnythingIsSent)
{
    // Intensity 255 is stored as 254; 256 is refused.
    run(ACTION_SET_DALI_LEVEL, dali(0x41, Dali::Command::DirectLevel, 8, 0xFFFF, 0), {integer(255)});
    auto commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].level(), 254);
    // The previous commands were already drained by sent(), so an empty result here shows that the
    // refused value produced no command.
    run(ACTION_SET_DALI_LEVEL, dali(0x41, Dali::Command::DirectLevel, 8, 0xFFFF, 0), {integer(256)});
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(logged(LogLevel::Normal, "ACTION DALI Set Level: Captured variable (256) is not a valid intensity"));

    // Fade-time codes 0 to 15.
    run(ACTION_DALI_COMMAND, dali(0x41, Dali::Command::StartEmergencyTest, 0, 0xFFFF, 0xFFFF, 0), {integer(16)});
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(logged(LogLevel::Normal, "ACTION DALI Command: Captured variable (16) is not a valid fade time"));
    run(ACTION_DALI_COMMAND, dali(0x41, Dali::Command::StartEmergencyTest, 0, 0xFFFF, 0xFFFF, 0), {integer(15)});
    commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].fadeTimeCode(), 15);

    // Scenes 0 to 15.
    run(ACTION_RECALL_DALI_SCENE, dali(0x41, Dali::Command::RecallScene, 0, 0xFFFF, 0), {integer(15)});
    commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind(), Dali::Command::RecallScene);
    EXPECT_EQ(commands[0].value(), 15);
    run(ACTION_RECALL_DALI_SCENE, dali(0x41, Dali::Command::RecallScene, 0, 0xFFFF, 0), {integer(16)});
    EXPECT_TRUE(sent().empty());
}

TEST_F(OutputActions, DaliColoursFromTheMask)
{
    // Intensity only on an RGBWA command: every colour "no change".
    run(ACTION_SET_DALI_LEVEL, dali(0x41, Dali::Command::RgbwaColour, 8, 0xFFFF, 0), {integer(100)});
    auto commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].level(), 100);
    for (std::uint8_t value : {commands[0].red(), commands[0].green(), commands[0].blue(), commands[0].white(),
                               commands[0].amber()})
        EXPECT_EQ(value, 255);

    struct XyCase
    {
        std::uint8_t red, green, blue;
        std::uint16_t x, y;
    };
    // Expected coordinates depend on red, green and blue, the only inputs that differ between
    // rows. Black is the edge case: with no light there is no ratio to form, and both coordinates
    // come out as 0.
    const XyCase xyCases[] = {{255, 255, 255, 20493, 21561}, {255, 0, 0, 41947, 21624}, {0, 0, 0, 0, 0}};
    for (const XyCase& c : xyCases) {
        run(ACTION_SET_DALI_LEVEL, [&c](TriggerActionData& d) {
            // The common builder must run first; the XY colour is then written over the command it
            // prepared. Mask 0x07 selects the three colour components without intensity.
            dali(0x41, Dali::Command::XyColour, 0x07, 0xFFFF, 0xFFFF)(d);
            d.as<TriggerActions::DaliCommandAction>()->daliCommand.setXyColour(0, 0, 200, c.red, c.green, c.blue);
        });
        commands = sent();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].x(), c.x) << int(c.red);
        EXPECT_EQ(commands[0].y(), c.y) << int(c.red);
    }
}

} // namespace TriggerOutputActionsTestFile
