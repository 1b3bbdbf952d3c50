/*
 * Pairs action records with the exact text expected for them, and checks the pairs. A row gives a
 * kind, a controller, a function that fills the record, and a text with placeholders such as {T}
 * for names in the project. The table methods read the ids of project objects when called, so
 * those objects must exist first. expectRows then adds an action per row, asks TextUtils for its
 * description and compares it with the expanded text, while expectAll runs the four tables under
 * one set of names and checks that the kinds are covered.
 */
#pragma once

// The golden tables of action descriptions, one per family of kinds, built
// through the model on the current database.

#include "description_fixture.h"
#include "model/core/enum_names.h"
#include "model/core/hardware.h"
#include "text_utils/trigger_descriptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace DescriptionTest::ActionTables {

using namespace TriggerActions;

// One case of a golden table. Building a row changes nothing in the project; the action is made
// when expectRows reaches it.
struct ActionRow
{
    // Also collected by expectRows, so a row counts towards the coverage check in expectAll.
    TriggerActionType type;
    // Who carries out the action. The rows use -6 for the local controller, -2 for all
    // controllers, -4 for the network primary, and a controller's own id in the reset row that
    // expects {C}.
    std::int32_t controller;
    // Fills the data of the new action. It is left empty, written {}, for rows that need no field
    // set, such as ACTION_PAUSE_ALL.
    std::function<void(TriggerActionData&)> setUp;
    // Keeps placeholders in place of names, so that the same row serves before and after the
    // objects are renamed. Parts that come from Hardware or TextUtils are joined on while the row
    // is built.
    QString expected;
};

// Turns a function on the concrete record R into the general form that ActionRow::setUp takes. R
// must be written out at the call, since it cannot be deduced from a lambda, and it settles what
// auto& means in the row's lambda.
template <class R>
std::function<void(TriggerActionData&)> actionRecord(std::function<void(R&)> fill)
{
    // Copies fill into the wrapper, because the wrapper runs in expectRows, long after this
    // function has returned.
    return [fill](TriggerActionData& data) {
        R* r = data.as<R>();
        // Null means that the data is not an R, so the row's kind and record do not belong
        // together. The assertion leaves this lambda and not the test, so expectRows goes on with
        // the row and those after it.
        ASSERT_NE(r, nullptr);
        fill(*r);
    };
}

Dali::Command daliCommand(std::uint8_t interface, std::uint8_t address, std::uint8_t kind, std::uint8_t fade = 255)
{
    Dali::Command command;
    command.setInterface(interface);
    command.setAddressByte(address);
    command.setKind(kind);
    // From 1 upwards a code n means half the square root of 2 to the power n, in seconds: 1 gives
    // 0.7s, 4 gives 2.0s and 5 gives 2.8s. Code 0 reads 0.0s, and the default 255 reads as using
    // the last fade time.
    command.setFadeTimeCode(fade);
    // The level command replaces this with 1, which its text shows as (Linear).
    command.setDimmingCurve(0);
    return command;
}

// Every variable of a DALI action unset.
void noDaliVariables(DaliCommandAction& r)
{
    // NoVar makes the fixed value count. Zero would not do as a reset, because it means the first
    // variable and would read as variable 1.
    r.addressVar = r.valueVar = r.redVar = r.greenVar = r.blueVar = r.whiteVar = r.amberVar = r.xVar = r.yVar = r.fadeVar = NoVar;
}

// Supplies the four tables and the checks on them to a fixture. The base is virtual, so a fixture
// that also reaches DescriptionObjects virtually by another path has one set of ids, and the rows
// refer to the same objects the fixture made.
struct ActionGolden : virtual DescriptionObjects
{
    // Frame, timelines, scenes, triggers and scripts.
    std::vector<ActionRow> timelineRows()
    {
        const std::uint32_t none = 0xFFFFFFFFu;
        // Local copies of the ids let the [=] lambdas carry plain numbers. A lambda naming
        // timelineId itself would capture this and read the member later, when the row is run.
        const std::uint32_t T = timelineId;
        const std::uint32_t S = sceneId;
        const std::uint32_t G = groupId;
        const std::uint32_t F = flagId;
        const std::uint32_t TR = namedTriggerId;
        const std::uint32_t TS = scriptId;
        return {
            {ACTION_START_TIMELINE, -6, actionRecord<StartTimelineAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; }), "Start {T}"},
            {ACTION_START_TIMELINE, -6,
             actionRecord<StartTimelineAction>([=](auto& r) {
                 // The unset variable lets timelineId be used; the row after this one sets
                 // variable 0 and the name gives way to the variable.
                 r.timelineId = T; r.timelineVar = NoVar;
                 r.release = {150, 0x05, G, true};
             }),
             "Release all timelines in {G} in 1.5s and then start {T}"},
            {ACTION_START_TIMELINE, -6, actionRecord<StartTimelineAction>([=](auto& r) { r.timelineId = T; r.timelineVar = 0; }),
             "Start timeline number from variable 1"},
            {ACTION_RELEASE_TIMELINE, -6, actionRecord<TimelineFadeAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; r.fadeTime = 0; }),
             "Release {T} in 0s"},
            {ACTION_TOGGLE_TIMELINE, -6, actionRecord<TimelineFadeAction>([=](auto& r) { r.timelineId = none; r.timelineVar = NoVar; r.fadeTime = 250; }),
             "Toggle ???, release in 2.5s"},
            {ACTION_RELEASE_ALL, -6, actionRecord<ReleaseAllAction>([=](auto& r) { r.release = {250, 0x0B, G, false}; }),
             "Release all timelines and scenes except {G} in 2.5s"},
            {ACTION_RELEASE_ALL, -6, actionRecord<ReleaseAllAction>([=](auto& r) { r.release = {250, 0x1A, G, false}; }),
             "Release all scenes in same group in 2.5s"},
            {ACTION_RELEASE_ALL, -6, actionRecord<ReleaseAllAction>([=](auto& r) { r.release = {100, 0x04, none, false}; }),
             "Release all ??? in group ??? in 1s"},
            {ACTION_RELEASE_ALL, -6, actionRecord<ReleaseAllAction>([=](auto& r) { r.release = {123456, 0x00, G, false}; }),
             "Release all ??? in 1234.56s"},
            {ACTION_PAUSE_TIMELINE, -6, actionRecord<TimelineAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; }), "Pause {T}"},
            {ACTION_RESUME_TIMELINE, -6, actionRecord<TimelineAction>([=](auto& r) { r.timelineId = T; r.timelineVar = 3; }),
             "Resume timeline number from variable 4"},
            {ACTION_PAUSE_ALL, -6, {}, "Pause all running timelines"},
            {ACTION_RESUME_ALL, -6, {}, "Resume all paused timelines"},
            {ACTION_SET_TIMELINE_RATE, -6,
             actionRecord<TimelineRateAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; r.rate = 0x8000; r.rateVar = NoVar; }),
             "Set rate of {T} to 50%"},
            {ACTION_SET_TIMELINE_RATE, -6,
             actionRecord<TimelineRateAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; r.rate = 0x18000; r.rateVar = 4; }),
             "Set rate of {T} to variable 5"},
            {ACTION_SET_TIMELINE_POSITION, -6,
             actionRecord<TimelinePositionAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; r.position = TimelinePosition::fromTime(12345); }),
             "Set position of {T} to 00:02:03.45"},
            {ACTION_SET_TIMELINE_POSITION, -6,
             actionRecord<TimelinePositionAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; r.position = TimelinePosition::fromRelative(0x4000); }),
             "Set position of {T} to 25%"},
            {ACTION_SET_TIMELINE_POSITION, -6,
             actionRecord<TimelinePositionAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; r.position = TimelinePosition::fromFlag(F); }),
             "Set position of {T} to 00:01:23.45 (Drop)"},
            {ACTION_SET_TIMELINE_POSITION, -6,
             actionRecord<TimelinePositionAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; r.position = TimelinePosition::fromFlag(77); }),
             "Set position of {T} to ???"},
            {ACTION_SET_TIMELINE_POSITION, -6,
             actionRecord<TimelinePositionAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; r.position = TimelinePosition::fromFlagVariable(1); }),
             "Set position of {T} to variable 2 (flag)"},
            {ACTION_SET_TIMELINE_POSITION, -6,
             actionRecord<TimelinePositionAction>([=](auto& r) { r.timelineId = T; r.timelineVar = NoVar; r.position = {7, NoVar, 3}; }),
             "Set position of {T} to ???"},
            {ACTION_ENQUEUE_TRIGGER, -6,
             actionRecord<EnqueueTriggerAction>([=](auto& r) { r.enqueuedTriggerId = none; r.triggerVar = NoVar; }), "Enqueue ???"},
            {ACTION_ENQUEUE_TRIGGER, -6,
             actionRecord<EnqueueTriggerAction>([=](auto& r) { r.enqueuedTriggerId = TR; r.triggerVar = NoVar; r.testConditions = true; }),
             "Enqueue {TR} and test conditions"},
            {ACTION_ENQUEUE_TRIGGER, -6,
             actionRecord<EnqueueTriggerAction>([=](auto& r) { r.enqueuedTriggerId = TR; r.triggerVar = 2; }),
             "Enqueue trigger number from variable 3"},
            {ACTION_RUN_SCRIPT, -6, actionRecord<RunScriptAction>([=](auto& r) { r.scriptId = TS; }), "Execute {TS}"},
            {ACTION_RUN_SCRIPT, -6, actionRecord<RunScriptAction>([=](auto& r) { r.scriptId = none; r.text = QStringLiteral("x = 1"); }),
             "Execute Quick Script"},
            {ACTION_RUN_SCRIPT, -6, actionRecord<RunScriptAction>([=](auto& r) { r.scriptId = none; }), "Execute ???"},
            {ACTION_HARDWARE_RESET, -2, {}, "Reset all controllers"},
            {ACTION_HARDWARE_RESET, std::int32_t(controllerId), {}, "Reset {C}"},
            {ACTION_START_SCENE, -6, actionRecord<StartSceneAction>([=](auto& r) { r.sceneId = S; r.sceneVar = NoVar; }), "Start {S}"},
            {ACTION_START_SCENE, -6,
             actionRecord<StartSceneAction>([=](auto& r) { r.sceneId = S; r.sceneVar = NoVar; r.release = {0, 0x13, none, true}; }),
             "Release all timelines and scenes in same group in 0s and then start {S}"},
            {ACTION_RELEASE_SCENE, -6, actionRecord<SceneFadeAction>([=](auto& r) { r.sceneId = S; r.sceneVar = NoVar; r.fadeTime = 150; }),
             "Release {S} in 1.5s"},
            {ACTION_TOGGLE_SCENE, -6, actionRecord<SceneFadeAction>([=](auto& r) { r.sceneId = S; r.sceneVar = 0; r.fadeTime = 100; }),
             "Toggle scene number from variable 1, release in 1s"},
            // Without an IO-module runtime.
            {ACTION_IO_MODULE, -6, {}, "???"},
            {ACTION_NUM_TYPES, -6, {}, "??? - TODO - ???"},
        };
    }

    // Levels, colours, content targets, text slots, time code and outputs.
    std::vector<ActionRow> outputRows()
    {
        // The device that the rows show as {RD}. Once a device variable is set, its number gives
        // way to the variable and the name of its hardware type is left, as in the second digital
        // output row.
        const RDKey rd(101, 3);
        const RDKey ctl(100, 0);
        // Built from its code point, so the expected text does not depend on the encoding of the
        // source.
        const QString degree(QChar(0x00B0));
        // Makes the record for the three intensity kinds, with the variables unset. The target
        // kind is 0 for a fixture, 2 for a group and 4 for Primary or Secondary, picked by target
        // 0 or 1.
        const auto intensity = [](std::uint8_t kind, std::uint32_t target, std::uint8_t level, std::uint32_t fade, std::int32_t delay) {
            return actionRecord<IntensityAction>([=](auto& r) {
                r.targetKind = kind; r.targetId = target; r.targetVar = NoVar; r.level = level; r.levelVar = NoVar;
                // Fade and delay are in milliseconds and left out of the text when 0, so 2000
                // reads 2s and a delay of 1500 reads 1.5s. A fade of 0x7FFFFFFF says that the time
                // comes from the variable; with that unset, NoVar is 65535 and is shown counted
                // from 1 as 65536.
                r.fadeTime = fade; r.fadeVar = NoVar; r.delay = delay; r.delayVar = NoVar;
            });
        };
        // Makes a colour record with fixed components, so that the rows differ in target, mask,
        // time and path.
        const auto rgb = [](std::uint8_t kind, std::uint32_t target, std::uint8_t mask, std::uint32_t time, std::uint16_t path) {
            return actionRecord<FixtureRgbAction>([=](auto& r) {
                // The time is in milliseconds, so 1000 reads 1s. Path 1 is shown as Linear and 2
                // as Start; the clear row has path 0 and its text names no path.
                r.targetKind = kind; r.targetId = target; r.targetVar = NoVar; r.fadeTime = time; r.fadeVar = NoVar; r.path = path;
                // Five different values, so a component shown in the wrong place changes the text.
                r.intensity = 255; r.red = 10; r.green = 20; r.blue = 128; r.temperature = 40;
                r.intensityVar = r.redVar = r.greenVar = r.blueVar = r.temperatureVar = NoVar;
                // The mask picks the components shown: 0x08 is intensity and 0x04 blue, so 0x0C
                // gives IRGBT(255,-,-,128,-), with dashes for the rest. With 0x0F the four colour
                // parts are complete and the temperature is dropped from the text, giving IRGB.
                // The composition appears for Primary and not for a fixture or group.
                r.componentMask = mask; r.composition = 2; r.compositionVar = NoVar;
            });
        };
        return {
            {ACTION_SET_INTENSITY, -6, intensity(2, 5, 50, 2000, 0), "Set group 5 to 50% in 2s"},
            {ACTION_SET_INTENSITY, -6, intensity(0, 12, 100, 0, 1500), "Set fixture 12 to 100% after 1.5s delay"},
            {ACTION_INCREASE_INTENSITY, -6, intensity(0, 1, 255, 0, 0), "Increase fixture 1 by variable ???"},
            {ACTION_DECREASE_INTENSITY, -6, intensity(4, 1, 10, 0x7FFFFFFF, 500), "Decrease Secondary by 10% in time from variable 65536 after 0.5s delay"},
            {ACTION_SET_FIXTURE_RGB, -6, rgb(0, 8, 0x08 | 0x04, 1000, 1), "Set IRGBT(255,-,-,128,-) on fixture 8 in 1s using Linear path"},
            {ACTION_SET_FIXTURE_RGB, -6, rgb(4, 0, 0x0F, 0x7FFFFFFF, 2),
             "Set IRGB(255,10,20,128) on Primary in composition number 2 in time from variable 65536 using Start path"},
            {ACTION_CLEAR_FIXTURE_RGB, -6, rgb(2, 3, 0, 500, 0), "Clear RGB for group 3 in 0.5s"},
            {ACTION_SET_TEXT_SLOT, -6,
             actionRecord<TextSlotAction>([](auto& r) { r.pattern = pattern("Title"); r.text = QStringLiteral("A\nB"); r.slotVar = NoVar; r.textVar = NoVar; }),
             "Set slot \"Title\" to \"A\\nB\""},
            {ACTION_SET_TEXT_SLOT, -6, actionRecord<TextSlotAction>([](auto& r) { r.slotVar = 1; r.textVar = NoVar; }), "Set slot from variable 2 to \"\""},
            {ACTION_SET_TEXT_SLOT, -6, actionRecord<TextSlotAction>([](auto& r) { r.slotVar = NoVar; r.textVar = 0; }), "Set slot ??? to variable 1"},
            {ACTION_SET_TIMECODE, -6, actionRecord<TimecodeAction>([](auto& r) { r.bus = 101; r.format = 1; r.time = 3723500; }),
             "Set timecode bus 2 to 01:02:03.13 (EBU25)"},
            {ACTION_SET_TIMECODE, -6, actionRecord<TimecodeAction>([](auto& r) { r.bus = 112; r.format = 9; r.time = 0; }),
             "Set timecode bus ??? to 00:00:00.00 (Unknown)"},
            {ACTION_SERIAL_OUTPUT, -2, actionRecord<SerialOutputAction>([=](auto& r) { r.remoteDevice = ctl; r.pattern = pattern("Hi"); }),
             "All controllers send \"Hi\" on port ???"},
            {ACTION_SERIAL_OUTPUT, -6, actionRecord<SerialOutputAction>([=](auto& r) { r.remoteDevice = RDKey(100, 2); r.pattern = pattern("Hi"); }),
             "Local controller sends \"Hi\" on port 2"},
            {ACTION_SERIAL_OUTPUT, -6, actionRecord<SerialOutputAction>([=](auto& r) { r.remoteDevice = rd; }), "{RD} sends ???"},
            {ACTION_ETHERNET_OUTPUT, -6,
             actionRecord<EthernetOutputAction>([](auto& r) {
                 // The address is read from its high byte down, so 0xC0 comes first as 192 and
                 // 0x14 last as 20. Protocol 0 is UDP.
                 r.pattern = pattern("Go"); r.address = 0xC0A80114; r.port = 5000; r.addressVar = NoVar; r.portVar = NoVar; r.protocol = 0;
             }),
             "Sends \"Go\" to 192.168.1.20:5000 via UDP"},
            {ACTION_ETHERNET_OUTPUT, -6,
             actionRecord<EthernetOutputAction>([](auto& r) {
                 r.text = QStringLiteral("panel.local"); r.port = 80; r.addressVar = NoVar; r.portVar = 2; r.protocol = 1; r.persistBus = 0;
             }),
             "Sends ??? to panel.local:(port from variable 3) via TCP and persist as Bus 1"},
            {ACTION_ETHERNET_OUTPUT, -6,
             actionRecord<EthernetOutputAction>([](auto& r) { r.addressVar = 0; r.portVar = NoVar; r.port = 9; r.protocol = 1; r.persistBus = 255; }),
             "Sends ??? to (Address from variable 1):9 via TCP"},
            {ACTION_MIDI_OUTPUT, -2, actionRecord<MidiOutputAction>([=](auto& r) { r.remoteDevice = ctl; }), "All controllers sends ???"},
            {ACTION_MIDI_OUTPUT, -6, actionRecord<MidiOutputAction>([=](auto& r) { r.remoteDevice = rd; }), "{RD} sends ???"},
            {ACTION_DIGITAL_OUTPUT, -6,
             actionRecord<DigitalOutputAction>([=](auto& r) { r.remoteDevice = rd; r.deviceVar = NoVar; r.output = 0; r.outputVar = NoVar; r.state = 7; r.stateVar = NoVar; }),
             "{RD} output 1 is off"},
            {ACTION_DIGITAL_OUTPUT, -6,
             actionRecord<DigitalOutputAction>([=](auto& r) { r.remoteDevice = rd; r.deviceVar = 1; r.output = 255; r.outputVar = NoVar; r.state = 2; r.stateVar = NoVar; }),
             Hardware::hardwareTypeName(101, 0) + " from variable 2 output ??? is toggle"},
            {ACTION_DIGITAL_OUTPUT, -6,
             actionRecord<DigitalOutputAction>([=](auto& r) { r.remoteDevice = rd; r.deviceVar = NoVar; r.outputVar = 3; r.stateVar = 4; }),
             "{RD} output from variable 4 is to state from variable 5"},
            {ACTION_ENABLE_AUDIO_INPUT, -6, actionRecord<AudioInputAction>([=](auto& r) { r.remoteDevice = rd; r.enable = true; }), "{RD} is enabled"},
            {ACTION_SET_EDMX_PASS_THRU, -6, actionRecord<EdmxPassThruAction>([](auto& r) { r.enable = true; r.bus = 0; r.busVar = NoVar; }),
             "eDMX pass-through for all buses is enabled"},
            {ACTION_SET_EDMX_PASS_THRU, -6, actionRecord<EdmxPassThruAction>([](auto& r) { r.enable = false; r.bus = 4; r.busVar = NoVar; }),
             "eDMX pass-through for bus 4 is disabled"},
            {ACTION_SET_EDMX_PASS_THRU, -6, actionRecord<EdmxPassThruAction>([](auto& r) { r.enable = false; r.bus = 4; r.busVar = 0; }),
             "eDMX pass-through for variable 1 is disabled"},
            {ACTION_TRANSITION_CONTENT_TARGET, -6,
             actionRecord<ContentTransitionAction>([](auto& r) {
                 // Rotation is a fixed-point number with 16 fraction bits: 0x2D0000 is 45 times
                 // 65536 and reads 45.00. Composition 0 means all compositions.
                 r.contentTarget = 0; r.composition = 0; r.compositionVar = NoVar; r.property = 1; r.propertyValue = 0x2D0000;
                 // A count of 1 and zero times add no words, which leaves the shortest form of the
                 // text.
                 r.propertyVar = NoVar; r.count = 1; r.countVar = NoVar; r.duration = 0; r.durationVar = NoVar; r.delay = 0; r.delayVar = NoVar;
             }),
             "Set Rotation of Primary in all compositions to 45.00" + degree},
            {ACTION_TRANSITION_CONTENT_TARGET, -6,
             actionRecord<ContentTransitionAction>([](auto& r) {
                 r.contentTarget = 0xFD; r.composition = 3; r.compositionVar = NoVar; r.property = 4;
                 // A count of 0 means that the transition repeats without end, shown as looping.
                 // The duration is in milliseconds, so 2000 reads 2s.
                 r.propertyVar = NoVar; r.count = 0; r.countVar = NoVar; r.duration = 2000; r.durationVar = NoVar; r.delay = 0; r.delayVar = NoVar;
             }),
             "Set Blur of adjustment number 3 to ??? in 2s, looping"},
            {ACTION_TRANSITION_CONTENT_TARGET, -6,
             actionRecord<ContentTransitionAction>([](auto& r) {
                 // The variable hides composition 3. X Position is a plain signed number, so -12
                 // is shown unscaled, unlike the rotation above.
                 r.contentTarget = 1; r.composition = 3; r.compositionVar = 1; r.property = 2; r.propertyValue = -12;
                 // Counts above 1 are spelled out, here as 3 times.
                 r.propertyVar = NoVar; r.count = 3; r.countVar = NoVar; r.duration = 0; r.durationVar = NoVar; r.delay = 0; r.delayVar = NoVar;
             }),
             "Set X Position of Secondary in composition number from variable 2 to -12, 3 times"},
            {ACTION_SET_CONTENT_TARGET_BLUR, -6,
             actionRecord<ContentBlurAction>([](auto& r) {
                 // The radius is shown as it stands, without a unit.
                 r.contentTarget = 0; r.composition = 1; r.compositionVar = NoVar; r.blurRadius = 12; r.blurRadiusVar = NoVar;
                 r.duration = 1000; r.durationVar = NoVar; r.delay = 0; r.delayVar = NoVar;
             }),
             "Set blur of Primary in composition number 1 to 12 in 1s"},
            {ACTION_ENABLE_OUTPUT, -6, actionRecord<EnableOutputAction>([](auto& r) { r.output = 0; r.enable = false; }), "Disable ???"},
            {ACTION_ENABLE_OUTPUT, -6, actionRecord<EnableOutputAction>([](auto& r) { r.output = 16; r.enable = true; }), "Enable sACN"},
            {ACTION_SET_VOLUME, -2, actionRecord<VolumeAction>([](auto& r) { r.volume = 40; r.volumeVar = NoVar; }), "Set volume of all controllers to 40%"},
            {ACTION_SET_VOLUME, -6, actionRecord<VolumeAction>([](auto& r) { r.volume = 255; r.volumeVar = NoVar; }), "Set volume of local controller to ???%"},
            {ACTION_SET_VOLUME, -6, actionRecord<VolumeAction>([](auto& r) { r.volumeVar = 5; }), "Set volume of local controller from variable 6"},
            {ACTION_LOG_MESSAGE, -6, actionRecord<LogMessageAction>([](auto& r) { r.pattern = pattern("Door open", 3); r.messageVar = NoVar; r.logLevel = 1; }),
             "Write \"Door open\" to log at Terse level"},
            {ACTION_LOG_MESSAGE, -6, actionRecord<LogMessageAction>([](auto& r) { r.messageVar = 0; r.logLevel = 9; }),
             "Write from variable 1 to log at  level"},
        };
    }

    // DALI.
    std::vector<ActionRow> daliRows()
    {
        // The command keeps its interface in one byte, so the id is narrowed for it. The project's
        // interface id must therefore stay below 255, which the last command below uses for an
        // interface that does not exist.
        const std::uint8_t D = std::uint8_t(daliId);
        // The DALI-2 record takes the interface as a full 32-bit id, where all ones means none.
        const std::uint32_t DI = daliId;
        // Short addresses are stored from 0 and shown from 1, so this one reads address 6. Group
        // numbers are not shifted: 0x80 | 1 reads group 1.
        const std::uint8_t short5 = 0x40 | 5;
        // Makes a DALI record from a command, with an optional step for the fields that a row
        // needs to differ.
        const auto dali = [](Dali::Command command, std::function<void(DaliCommandAction&)> more = {}) {
            return actionRecord<DaliCommandAction>([=](auto& r) {
                r.daliCommand = command;
                // Has to come before more, which sets single variables; the other way round, their
                // values would be wiped.
                noDaliVariables(r);
                // The mask says which parts of the command the action uses. In these rows 0x08 is
                // the level, 0x07 red, green and blue, 0x10 the temperature and 0x80 the XY
                // colour.
                r.argumentMask = 0;
                // Rows without changes pass no function, and calling an empty std::function
                // throws.
                if (more)
                    more(r);
            });
        };
        Dali::Command level = daliCommand(D, short5, 0, 4);
        level.setDimmingCurve(1);
        // Shown as the raw 128, not as a percentage.
        level.setLevel(128);
        Dali::Command irgbwa = daliCommand(D, 0x80 | 1, 9, 255);
        // The row's mask of 0x01 selects red alone, so 255 appears in the second place, after
        // intensity, and the other five places are dashes.
        irgbwa.setRgbwaColour(255, 1, 2, 3, 4, 9);
        Dali::Command rgb = daliCommand(D, 0xC0, 7, 0);
        // One command serves two rows, and the mask decides how it is read. With 0x07 the text
        // shows 10 and 30 around the green variable; with 0x88 it shows level 77 and the
        // coordinates divided by 65536, so 20512 reads 0.313 and 21500 reads 0.328.
        rgb.setXyColour(20512, 21500, 77, 10, 20, 30);
        Dali::Command temperature = daliCommand(D, short5, 8, 1);
        // Mask 0x18 takes both the level 60 and the temperature 4000, which the text calls IT.
        temperature.setColourTemperature(60, 4000, 1);
        Dali::Command scene = daliCommand(D, short5, 1, 255);
        // Scene numbers are shown as stored, so this reads scene 7, unlike short addresses.
        scene.setValue(7);
        Dali::Command command = daliCommand(255, short5, 2);
        // Value 3 of a kind 2 command reads Step up. Its fade stays at 255, but a command of this
        // kind has no fade in its text.
        command.setValue(3);
        // A kind that does not fit the action leaves gaps: the level row with kind 5 has nothing
        // for the colour or the value, and the spaces around them remain. For a test command,
        // value 1 is the Duration test and 0 the Function test. The \? escapes keep the question
        // marks before a quote from being read as a trigraph.
        return {
            {ACTION_SET_DALI_LEVEL, -6, dali(level, [](auto& r) { r.argumentMask = 0x08; }),
             "Set level of address 6 on {D} to 128 (Linear) in 2.0s"},
            {ACTION_SET_DALI_LEVEL, -6, dali(level, [](auto& r) { r.argumentMask = 0x08; r.valueVar = 0; r.fadeVar = 1; }),
             "Set level of address 6 on {D} from variable 1 (Linear) using variable 2 for timing"},
            {ACTION_SET_DALI_LEVEL, -6, dali(irgbwa, [](auto& r) { r.argumentMask = 0x01; }),
             "Set IRGBWA colour of group 1 on {D} to (-,255,-,-,-,-) using last fade time"},
            {ACTION_SET_DALI_LEVEL, -6, dali(rgb, [](auto& r) { r.argumentMask = 0x07; r.greenVar = 2; }),
             "Set RGB colour of all ballasts on {D} to (10, variable 3, 30) in 0.0s"},
            {ACTION_SET_DALI_LEVEL, -6, dali(rgb, [](auto& r) { r.argumentMask = 0x88; }),
             "Set XY colour of all ballasts on {D} to (77, 0.313, 0.328) in 0.0s"},
            {ACTION_SET_DALI_LEVEL, -6, dali(temperature, [](auto& r) { r.argumentMask = 0x18; }),
             "Set IT colour of address 6 on {D} to (60, 4000) in 0.7s"},
            {ACTION_SET_DALI_LEVEL, -6, dali(daliCommand(D, short5, 5, 1)), "Set  of address 6 on {D}  in 0.7s"},
            {ACTION_RECALL_DALI_SCENE, -6, dali(scene), "Recall DALI scene 7 on address 6 on {D} using last fade time"},
            {ACTION_RECALL_DALI_SCENE, -6, dali(scene, [](auto& r) { r.valueVar = 0; r.addressVar = 3; }),
             "Recall DALI scene from variable 1 on address from variable 4 on {D} using last fade time"},
            {ACTION_DALI_COMMAND, -6, dali(command), "Execute 'Step up' command on address 6 on ???"},
            {ACTION_DALI_COMMAND, -6, dali(daliCommand(D, short5, 10, 5)), "Execute 'Fade Time' command on address 6 on {D} in 2.8s"},
            {ACTION_DALI_COMMAND, -6, dali(daliCommand(D, short5, 5)), "Execute '?\?\?' command on address 6 on {D}"},
            {ACTION_START_DALI_EMERGENCY_TEST, -6,
             dali([&] { Dali::Command c = daliCommand(D, short5, 5); c.setValue(1); return c; }()),
             "Start Duration test on address 6 on {D}"},
            {ACTION_START_DALI_EMERGENCY_TEST, -6,
             dali([&] { Dali::Command c = daliCommand(D, 0, 5); c.setValue(0); return c; }()),
             "Start Function test on ??? on {D}"},
            {ACTION_STOP_DALI_EMERGENCY_TEST, -6, dali(daliCommand(D, short5, 6)), "Stop test on address 6 on {D}"},
            {ACTION_MARK_DALI_BALLAST_FIXED, -6, dali(daliCommand(D, 0x80 | 3, 0)), "Mark group 3 fixed on {D}"},
            {ACTION_DALI2_SET_FEEDBACK, -6,
             actionRecord<Dali2FeedbackAction>([=](auto& r) {
                 // Address kind 3 and instance kind 0xFD address everything, so no number follows
                 // either of them in the text.
                 r.daliInterface = DI; r.addressKind = 3; r.instanceKind = 0xFD; r.feedbackCommand = 16;
                 r.addressVar = NoVar; r.instanceVar = NoVar;
             }),
             "Send 'Start feedback' to All addresses/All instances on {D}"},
            {ACTION_DALI2_SET_FEEDBACK, -6,
             actionRecord<Dali2FeedbackAction>([=](auto& r) {
                 r.daliInterface = 0xFFFFFFFFu; r.addressKind = 0; r.address = 5; r.instanceKind = 0x20; r.instance = 2;
                 r.addressVar = NoVar; r.instanceVar = 1; r.feedbackCommand = 99;
             }),
             "Send '?\?\?' to ??? 5/Instance number from variable 2 on ???"},
        };
    }

    // Touch panels, button stations, partner processors and the Remote Site.
    std::vector<ActionRow> touchRows()
    {
        // Shown as {ST} when the device is fixed; rows with a device variable keep just the name
        // of its type.
        const RDKey station(111, 2);
        const RDKey panel(117, 1);
        // Taken from TextUtils itself, so the panel rows check the words around the device and not
        // the device's own name.
        const QString panelText = TextUtils::remoteDeviceKeyText(panel, 0, false, false);
        // Makes a button light record. Button 0 means all buttons, and other numbers are shown as
        // stored.
        const auto led = [=](std::uint8_t button, std::int32_t effect, std::uint8_t level, std::uint8_t fade, bool defaults) {
            return actionRecord<ZwfButtonLedAction>([=](auto& r) {
                // The level runs to 255, so 255 reads 100% and 128 reads 50%.
                r.remoteDevice = station; r.deviceVar = NoVar; r.button = button; r.buttonVar = NoVar; r.level = level;
                r.levelVar = NoVar; r.effect = effect; r.levelFade = fade; r.othersToDefaults = defaults;
            });
        };
        // Makes a partner processor record in which the fields have distinct values, so the text
        // shows which of them a command uses. Command 0x8008, for example, names wall 3 and leaves
        // out space, value and fade.
        const auto tollevar = [](std::uint16_t command, std::function<void(TollevarAction&)> more = {}) {
            return actionRecord<TollevarAction>([=](auto& r) {
                r.command = command; r.object = 3; r.objectVar = NoVar; r.space = 2; r.spaceVar = NoVar; r.value = 80;
                // The fade is in milliseconds, so 2500 reads 2.5s.
                r.valueVar = NoVar; r.fadeTime = 2500; r.fadeVar = NoVar;
                // Runs last, so a row can replace the unset variables with its own.
                if (more)
                    more(r);
            });
        };
        return {
            {ACTION_SET_ZWF_BUTTON_LED, -6, led(0, 5, 128, 150, true), "Set all buttons on {ST} to Blink and fade level to 50% in 1.5s"},
            {ACTION_SET_ZWF_BUTTON_LED, -6, led(3, 1, 255, 0, true),
             "Set button 3 on {ST} to Static and set level to 100% and set others to defaults"},
            {ACTION_SET_ZWF_BUTTON_LED, -6, led(3, 12, 1, 255, true), "Set button 3 on {ST} to ???"},
            {ACTION_SET_ZWF_BUTTON_LED, -6,
             actionRecord<ZwfButtonLedAction>([=](auto& r) {
                 // Four fields come into play at once: the variables 0, 1 and 2 read 1, 2 and 3
                 // for device, button and level. Effect 0 is Off, and the level is still described
                 // after it.
                 r.remoteDevice = station; r.deviceVar = 0; r.buttonVar = 1; r.levelVar = 2; r.effect = 0; r.levelFade = 0;
             }),
             "Set button from variable 2 on " + Hardware::hardwareTypeName(111, 0)
                 + " from variable 1 to Off and set level to variable 3"},
            {ACTION_SET_WJX_CONTROL_VALUE, -6,
             actionRecord<WjxControlValueAction>([=](auto& r) {
                 // Value indexes are stored from 0, so index 0 reads value 1.
                 r.remoteDevice = panel; r.deviceVar = NoVar; r.pattern = pattern("Dimmer"); r.valueIndex = 0; r.valueIndexVar = NoVar;
                 // The value is already a percentage, and triggerChange adds the closing words
                 // about change triggers.
                 r.value = 75; r.valueVar = NoVar; r.triggerChange = true;
             }),
             "Set control \"Dimmer\" value 1 to 75% on " + panelText + " and execute change triggers"},
            {ACTION_SET_WJX_CONTROL_VALUE, -4,
             actionRecord<WjxControlValueAction>([=](auto& r) {
                 r.remoteDevice = RDKey(255, 0); r.deviceVar = 4; r.valueIndexVar = 0; r.valueVar = 1;
             }),
             "Set control ??? value from variable 1 from variable 2 on all devices on network primary number from variable 5"},
            {ACTION_SET_WJX_CONTROL_STATE, -6,
             actionRecord<WjxControlStateAction>([=](auto& r) { r.remoteDevice = panel; r.deviceVar = NoVar; r.pattern = pattern("Mode"); r.stateVar = NoVar; }),
             "Set control \"Mode\" state to default on " + panelText},
            {ACTION_SET_WJX_CONTROL_STATE, -6,
             actionRecord<WjxControlStateAction>([=](auto& r) {
                 // The text gives the state to set; the row before leaves it empty, which reads as
                 // default.
                 r.remoteDevice = panel; r.deviceVar = NoVar; r.pattern = pattern("Mode"); r.text = QStringLiteral("On"); r.stateVar = NoVar;
             }),
             "Set control \"Mode\" state to \"On\" on " + panelText},
            {ACTION_SET_WJX_CONTROL_STATE, -6,
             actionRecord<WjxControlStateAction>([=](auto& r) { r.remoteDevice = RDKey(100, 0); r.deviceVar = NoVar; r.stateVar = 2; }),
             "Set control ??? state from variable 3 on local controller"},
            {ACTION_SET_WJX_CAPTION, -6,
             actionRecord<WjxCaptionAction>([=](auto& r) {
                 // A line break in the caption is shown as a backslash and an n, which keeps the
                 // description on one line.
                 r.remoteDevice = panel; r.deviceVar = NoVar; r.pattern = pattern("Label"); r.text = QStringLiteral("Two\nlines"); r.captionVar = NoVar;
             }),
             "Set control \"Label\" caption to \"Two\\nlines\" on " + panelText},
            {ACTION_SET_WJX_CAPTION, -6,
             actionRecord<WjxCaptionAction>([=](auto& r) { r.remoteDevice = panel; r.deviceVar = NoVar; r.captionVar = NoVar; }),
             "Set control ??? caption to \"\" on " + panelText},
            {ACTION_SET_WJX_PAGE, -6,
             actionRecord<WjxPageAction>([=](auto& r) { r.remoteDevice = panel; r.deviceVar = NoVar; r.page = 2; r.pageVar = NoVar; }),
             "Change to Page number 2 on " + panelText},
            {ACTION_SET_WJX_PAGE, -6,
             actionRecord<WjxPageAction>([=](auto& r) { r.remoteDevice = panel; r.deviceVar = NoVar; r.page = 0; r.pageVar = NoVar; }),
             "Change to ??? on " + panelText},
            {ACTION_ENABLE_WJX, -6, actionRecord<EnableWjxAction>([=](auto& r) { r.remoteDevice = panel; r.deviceVar = NoVar; r.enable = true; }),
             "Enable " + panelText},
            {ACTION_SET_SCREEN_BRIGHTNESS, -6,
             actionRecord<ScreenBrightnessAction>([=](auto& r) {
                 // Brightness is a percentage with 255 for no value, and the fade is in
                 // milliseconds.
                 r.remoteDevice = panel; r.deviceVar = NoVar; r.brightness = 255; r.brightnessVar = NoVar; r.fadeTime = 1500; r.fadeVar = NoVar;
             }),
             "Set brightness of " + panelText + " to ???% in 1.5s"},
            {ACTION_SET_SCREEN_BRIGHTNESS, -6,
             actionRecord<ScreenBrightnessAction>([=](auto& r) {
                 // Both variables hide the fixed 60 and 0, and brightness comes before fade in the
                 // text.
                 r.remoteDevice = panel; r.deviceVar = NoVar; r.brightness = 60; r.brightnessVar = 1; r.fadeTime = 0; r.fadeVar = 0;
             }),
             "Set brightness of " + panelText + " from variable 2 from variable 1"},
            {ACTION_SET_SCREEN_BRIGHTNESS, -6,
             actionRecord<ScreenBrightnessAction>([=](auto& r) {
                 // A fade of 0 is written out as 0.0s here, whereas the intensity and content rows
                 // leave a zero time out.
                 r.remoteDevice = panel; r.deviceVar = NoVar; r.brightness = 60; r.brightnessVar = NoVar; r.fadeTime = 0; r.fadeVar = NoVar;
             }),
             "Set brightness of " + panelText + " to 60% in 0.0s"},
            {ACTION_LOCK_WJX, -6, actionRecord<LockWjxAction>([=](auto& r) { r.remoteDevice = panel; r.deviceVar = NoVar; r.lock = false; }),
             "Unlock " + panelText},
            {ACTION_TOLLEVAR, -6, tollevar(0x8005), "Group 3 in space 2 to 80 in 2.5s"},
            {ACTION_TOLLEVAR, -6, tollevar(0x8006, [](auto& r) { r.valueVar = 0; r.fadeVar = 1; r.objectVar = 2; }),
             "Channel from variable 3 in space 2 to from variable 1 in from variable 2"},
            {ACTION_TOLLEVAR, -6, tollevar(0x8000), "Activate LTP preset 3 in space 2"},
            {ACTION_TOLLEVAR, -6, tollevar(0x8003, [](auto& r) { r.spaceVar = 0; }), "Dectivate HTP preset 3 in space from variable 1"},
            {ACTION_TOLLEVAR, -6, tollevar(0x8008), "Close wall 3"},
            {ACTION_TOLLEVAR, -6, tollevar(0x800C), "Disabled override 3"},
            {ACTION_TOLLEVAR, -6, tollevar(0x800D), ""},
            {ACTION_TOLLEVAR, -6, tollevar(0x1234), ""},
            {ACTION_REMOTE_SITE_ALERT, -6,
             actionRecord<RemoteSiteAlertAction>([](auto& r) { r.severity = 2; r.messageVar = NoVar; r.pattern = pattern("Hot", 3); }),
             "Notify the Remote Site with the ??? \"Hot\""},
            {ACTION_REMOTE_SITE_ALERT, -6, actionRecord<RemoteSiteAlertAction>([](auto& r) { r.severity = 0; r.messageVar = NoVar; }),
             "Notify the Remote Site with the error ???"},
            {ACTION_REMOTE_SITE_ALERT, -6, actionRecord<RemoteSiteAlertAction>([](auto& r) { r.severity = 1; r.messageVar = 3; }),
             "Notify the Remote Site with the warning from variable 4"},
            {ACTION_RUN_REMOTE_SITE_TASK, -6, actionRecord<RemoteSiteTaskAction>([](auto& r) { r.text = QStringLiteral("Night %1 mode"); }),
             "Run task \"Night %1 mode\" on the Remote Site"},
            {ACTION_SET_WJX_BUTTON_PRESSED, -6,
             actionRecord<WjxButtonPressedAction>([=](auto& r) { r.remoteDevice = panel; r.deviceVar = NoVar; r.pattern = pattern("Go"); r.pressed = false; }),
             "Set button \"Go\" released on " + panelText},
            {ACTION_START_RDM_POLL, -6, {}, "Start RDM poll"},
            {ACTION_REMOTE_SITE_RERUN_EVENT, -6, {}, "Rerun the last event on the Remote Site"},
            {ACTION_ENABLE_ZWF, -6, actionRecord<EnableZwfAction>([](auto& r) { r.remoteDevice = RDKey(255, 0); r.deviceVar = NoVar; r.enable = false; }),
             "Disable all devices"},
            {ACTION_ENABLE_ZWF, -6, actionRecord<EnableZwfAction>([=](auto& r) { r.remoteDevice = station; r.deviceVar = NoVar; r.enable = true; }),
             "Enable {ST}"},
            {ACTION_ENABLE_ZWF, -6, actionRecord<EnableZwfAction>([=](auto& r) { r.remoteDevice = station; r.deviceVar = 6; r.enable = true; }),
             "Enable " + Hardware::hardwareTypeName(111, 0) + " from variable 7"},
        };
    }

    // Checks the rows against a project whose objects carry the given names. The kinds are added
    // to the caller's set, so that several tables can be counted together.
    void expectRows(const std::vector<ActionRow>& rows, const Names& names, std::set<std::int32_t>& kinds)
    {
        for (const ActionRow& row : rows) {
            // Each row gets an action of its own, so a field left over from one row cannot affect
            // the next. The actions are not removed here.
            const std::uint32_t id = addAction(row.type, row.controller, row.setUp);
            kinds.insert(row.type);
            // Converted to std::string so that GoogleTest prints both texts readably when they
            // differ. The kind is printed as well, since similar texts occur under several kinds.
            // A mismatch does not stop the loop.
            EXPECT_EQ(TextUtils::actionDescription(id, 0).toStdString(), expand(row.expected, names).toStdString()) << "kind " << row.type;
        }
    }

    // Runs the four tables with one set of names, which must be the names the project holds at
    // that moment. Calling it again after a rename is fine, as new actions are added for the new
    // pass.
    void expectAll(const Names& names)
    {
        // Shared by the four calls below. A kind that has several rows counts once: 0 to 57 are 58
        // kinds, less 48 makes 57, and ACTION_NUM_TYPES from the timeline table brings the total
        // to 58. A new kind needs a row in one of the tables and a higher total.
        std::set<std::int32_t> kinds;
        expectRows(timelineRows(), names, kinds);
        expectRows(outputRows(), names, kinds);
        expectRows(daliRows(), names, kinds);
        expectRows(touchRows(), names, kinds);
        // Every kind 0 to 57 but 48 (no action of that kind can be made) and the unset one.
        EXPECT_EQ(kinds.size(), 58u);
    }
};

} // namespace DescriptionTest::ActionTables
