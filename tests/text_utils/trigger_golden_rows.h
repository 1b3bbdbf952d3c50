/*
 * Holds a table of triggers with the description each must give, and runs it against
 * TextUtils::triggerDescription. A row names a kind, a controller reference, a function that fills
 * the event record and the expected text, with tokens in place of object names. expectRows adds
 * one trigger per row, asks for its text by id and compares that with the row's text once the
 * tokens are replaced. The table is built from the ids of the project's objects, so these must
 * exist before the call, and the names passed in must be the ones they bear at that moment.
 */
#pragma once

// The golden table of trigger descriptions: rows over every trigger kind,
// built through the model on the current database, with the tokens of
// `DescriptionObjects::expand`.

#include "description_fixture.h"
#include "model/core/date_time_mask.h"
#include "text_utils/real_time_pattern_texts.h"
#include "text_utils/trigger_descriptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace DescriptionTest::TriggerTables {

using namespace TriggerEvents;

// One case of the table. It is plain data until expectRows turns it into a trigger, so the same
// cases can be built again for another set of names.
struct TriggerRow
{
    // The record type that setUp asks for must be the one belonging to this kind, as TimelineEvent
    // is for TRIGGER_TIMELINE_STARTED.
    TriggerType type;
    // Either a controller's id, which shows its name, or a negative code. The rows expect -2 to
    // add no controller to a startup text, -4 to read "network primary" and -6 "local controller".
    // Kinds whose text mentions no controller, such as the timeline ones, carry -6 without it
    // showing.
    std::int32_t controller;
    // Empty, written {} in the table, when a row has no record values to set. Calling an empty
    // std::function throws std::bad_function_call, so expectRows passes it to addTrigger without
    // calling it.
    std::function<void(TriggerData&)> setUp;
    // May hold tokens such as {T}, {G} or {RD}. The text is compared whole, trailing spaces
    // included: "Input 3 on {RD} goes " ends in a space because nothing is expected for state 9.
    QString expected;
};

// Wraps a setter for one record type as a setter for the whole TriggerData. R has to be named at
// the call, as in triggerRecord<LunarEvent>, because it cannot be deduced from a lambda. Once it
// is known, a lambda taking auto& converts to std::function<void(R&)>.
template <class R>
std::function<void(TriggerData&)> triggerRecord(std::function<void(R&)> fill)
{
    // fill is captured by copy, because the returned function runs later, when the parameter is
    // gone.
    return [fill](TriggerData& data) {
        R* r = data.as<R>();
        // ASSERT_NE returns from the enclosing function, which must therefore return void. Here
        // that is only the lambda: a null record is reported and fill is skipped, but the caller
        // carries on with a record that was not filled.
        ASSERT_NE(r, nullptr);
        fill(*r);
    };
}

// The base is virtual so that a fixture which also reaches DescriptionObjects virtually through
// another base shares one set of objects with the table. A second copy would have ids of its own,
// and the rows could refer to objects that are not in the project.
struct TriggerGolden : virtual DescriptionObjects
{
    // Gives the setter shared by the timeline started, ended, flag and released rows. With an
    // all-ones id the text speaks of any timeline, and a group then narrows it: "Any timeline in
    // {G} started". The ids are stored without a lookup, so a test can pass one that names
    // nothing.
    std::function<void(TriggerData&)> timeline(std::uint32_t id, std::uint32_t group, bool loops,
                                               std::uint32_t flag = 0xFFFFFFFFu)
    {
        // The four arguments are copied into the lambda, which runs after this call has returned;
        // references to them would dangle.
        return triggerRecord<TimelineEvent>([=](TimelineEvent& r) {
            r.timelineId = id;
            r.playbackGroupId = group;
            // Adds ", ignoring loops" to the started and released texts. The ended rows also pass
            // true but expect plain "{T} ended", so the setting must not show there.
            r.ignoreLoops = loops;
            r.flagId = flag;
        });
    }

    // One row or more for every trigger kind, with the tokens of `expand`.
    std::vector<TriggerRow> goldenRows()
    {
        const std::uint32_t none = 0xFFFFFFFFu;
        // These locals are copied into the row functions by [=]. Naming a member there would
        // capture this instead and tie the rows to the fixture's lifetime. Some rows with an empty
        // capture list call pattern, so it has to stay callable without an object.
        const std::uint32_t T = timelineId;
        const std::uint32_t G = groupId;
        const std::uint32_t S = sceneId;
        const std::uint32_t D = daliId;
        // The serial rows expect no port for this device although its second number is 3, whereas
        // RDKey(100, 2) reads "on port 2".
        const RDKey rd(101, 3);
        // A first number of 100 reads as the local controller. In the serial rows the second
        // number is the port, and 0 means any port. Other first numbers used below are 255, which
        // reads "any device", and 253, which reads "incoming device".
        const RDKey ctl(100, 0);
        const std::uint16_t shortAddress5 = 0x40 | 5;
        // Made from the code point, so the expected text does not depend on the encoding the
        // compiler assumes for this source.
        const QString degree(QChar(0x00B0));
        return {
            {TRIGGER_STARTUP, -2, {}, "At startup"},
            {TRIGGER_STARTUP, -6, {}, "At startup on local controller"},
            {TRIGGER_STARTUP, std::int32_t(controllerId), {}, "At startup on {C}"},
            {TRIGGER_SOFT, -2, {}, "When triggered"},
            {TRIGGER_SOFT, -4, {}, "When triggered on network primary"},
            {TRIGGER_TIMELINE_STARTED, -6, timeline(T, none, true), "{T} started, ignoring loops"},
            {TRIGGER_TIMELINE_STARTED, -6, timeline(none, none, true), "Any timeline started, ignoring loops"},
            {TRIGGER_TIMELINE_STARTED, -6, timeline(none, G, false), "Any timeline in {G} started"},
            {TRIGGER_TIMELINE_ENDED, -6, timeline(none, none, true), "Any timeline ended"},
            {TRIGGER_TIMELINE_ENDED, -6, timeline(T, none, true), "{T} ended"},
            {TRIGGER_TIMELINE_ENDED, -6, timeline(none, G, true), "Any timeline in {G} ended"},
            {TRIGGER_TIMELINE_FLAG, -6, timeline(none, none, false), "Any flag on any timeline"},
            {TRIGGER_TIMELINE_FLAG, -6, timeline(T, none, false), "Any flag on {T}"},
            {TRIGGER_TIMELINE_FLAG, -6, timeline(T, none, false, flagId), "{T} - 00:01:23.45 (Drop)"},
            {TRIGGER_TIMELINE_FLAG, -6, timeline(T, none, false, 99), "{T} - ???"},
            {TRIGGER_TIMELINE_RELEASED, -6, timeline(T, none, true), "{T} released, ignoring loops"},
            {TRIGGER_TIMELINE_RELEASED, -6, timeline(none, G, false), "Any timeline in {G} released"},
            {TRIGGER_REAL_TIME, -6, {}, TextUtils::realTimeText(DateTimeMask())},
            {TRIGGER_ASTRONOMICAL, -6, triggerRecord<AstronomicalEvent>([](auto& r) { r.event = 1; r.offsetMinutes = -30; }), "At sunset -30 mins"},
            {TRIGGER_ASTRONOMICAL, -6, triggerRecord<AstronomicalEvent>([](auto& r) { r.event = 1; r.offsetMinutes = 15; }), "At sunset +15 mins"},
            {TRIGGER_ASTRONOMICAL, -6, triggerRecord<AstronomicalEvent>([](auto& r) { r.event = 1; r.offsetMinutes = 0; }), "At sunset"},
            {TRIGGER_ASTRONOMICAL, -6, triggerRecord<AstronomicalEvent>([](auto& r) { r.event = 0; }), "At sunrise"},
            {TRIGGER_ASTRONOMICAL, -6, triggerRecord<AstronomicalEvent>([](auto& r) { r.event = 6; r.offsetMinutes = 5; }), "At nautical dusk +5 mins"},
            {TRIGGER_ASTRONOMICAL, -6, triggerRecord<AstronomicalEvent>([](auto& r) { r.event = 2; }), "???"},
            {TRIGGER_ASTRONOMICAL, -6, triggerRecord<AstronomicalEvent>([](auto& r) { r.event = 7; }), "???"},
            {TRIGGER_LUNAR, -6, triggerRecord<LunarEvent>([](auto& r) { r.phase = 2; }), "At full moon"},
            {TRIGGER_LUNAR, -6, triggerRecord<LunarEvent>([](auto& r) { r.phase = 4; }), "At moonrise"},
            {TRIGGER_DIGITAL_INPUT, -6, triggerRecord<DigitalInputEvent>([=](auto& r) { r.remoteDevice = ctl; r.input = 255; r.state = 1; }),
             "Any input on local controller goes high"},
            {TRIGGER_DIGITAL_INPUT, -6, triggerRecord<DigitalInputEvent>([=](auto& r) { r.remoteDevice = ctl; r.input = 0; r.state = 4; }),
             "Input 1 on local controller goes clicked"},
            {TRIGGER_DIGITAL_INPUT, -6, triggerRecord<DigitalInputEvent>([=](auto& r) { r.remoteDevice = rd; r.input = 2; r.state = 9; }),
             "Input 3 on {RD} goes "},
            {TRIGGER_ANALOG_INPUT, -6,
             triggerRecord<AnalogInputEvent>([=](auto& r) { r.remoteDevice = ctl; r.input = 1; r.low = 10; r.high = 90; r.rangeMode = 0; }),
             "Input 2 on local controller enters range [10%, 90%]"},
            {TRIGGER_ANALOG_INPUT, -6,
             triggerRecord<AnalogInputEvent>([=](auto& r) { r.remoteDevice = rd; r.input = 255; r.low = 10; r.high = 90; r.rangeMode = 1; }),
             "Any input on {RD} changes when in range [10%, 90%]"},
            {TRIGGER_SERIAL_INPUT, -6, triggerRecord<SerialInputEvent>([=](auto& r) { r.remoteDevice = ctl; r.pattern = pattern("AB"); }),
             "Local controller receives \"AB\" on any port"},
            {TRIGGER_SERIAL_INPUT, -6,
             triggerRecord<SerialInputEvent>([=](auto& r) { r.remoteDevice = RDKey(100, 2); r.pattern = pattern("AB"); }),
             "Local controller receives \"AB\" on port 2"},
            {TRIGGER_SERIAL_INPUT, -6, triggerRecord<SerialInputEvent>([=](auto& r) { r.remoteDevice = rd; r.pattern = pattern("AB"); }),
             "{RD} receives \"AB\""},
            {TRIGGER_SERIAL_INPUT, -6, triggerRecord<SerialInputEvent>([=](auto& r) { r.remoteDevice = ctl; }),
             "Local controller receives ??? on any port"},
            {TRIGGER_SERIAL_INPUT, -6,
             triggerRecord<SerialInputEvent>([=](auto& r) { r.remoteDevice = rd; r.notation = 1; r.pattern = pattern("0A FF", 1); }),
             "{RD} receives \"" + TextUtils::serialDataText(pattern("0A FF", 1), 1, false, false) + "\""},
            {TRIGGER_ETHERNET_INPUT, -6, triggerRecord<EthernetInputEvent>([](auto& r) { r.bus = 0xFFFF; r.pattern = pattern("AB"); }),
             "Bus ??? receives \"AB\""},
            {TRIGGER_ETHERNET_INPUT, -6, triggerRecord<EthernetInputEvent>([](auto& r) { r.bus = 0; r.pattern = pattern("AB"); }),
             "Bus 1 receives \"AB\""},
            {TRIGGER_DMX_INPUT, -6, triggerRecord<DmxInputEvent>([](auto& r) { r.channel = 4; r.low = 1; r.high = 200; }),
             "Channel 5 on local controller enters range [1, 200]"},
            {TRIGGER_MIDI_INPUT, -6, triggerRecord<MidiInputEvent>([=](auto& r) { r.remoteDevice = ctl; }), "Local controller receives ???"},
            {TRIGGER_MIDI_INPUT, -6, triggerRecord<MidiInputEvent>([=](auto& r) { r.remoteDevice = rd; }), "{RD} receives ???"},
            {TRIGGER_AUDIO_INPUT, -6,
             triggerRecord<AudioInputEvent>([=](auto& r) { r.remoteDevice = rd; r.band = 0; r.channel = 1; r.peak = true; r.low = 5; r.high = 50; }),
             "Right Peak Volume on {RD} enters range [5, 50]"},
            {TRIGGER_AUDIO_INPUT, -6,
             triggerRecord<AudioInputEvent>([=](auto& r) { r.remoteDevice = ctl; r.band = 3; r.channel = 2; r.low = 5; r.high = 50; r.rangeMode = 1; }),
             "Combined Band 3 on " + TextUtils::remoteDeviceKeyText(ctl, 0, false, false) + " changes when in range [5, 50]"},
            {TRIGGER_DALI_INPUT, -6,
             triggerRecord<DaliInputEvent>([=](auto& r) { r.daliInterface = D; r.address = shortAddress5; r.inputKind = 0; r.low = 10; r.high = 20; }),
             "{D} receives Direct Level between 10 and 20 for address 6"},
            {TRIGGER_DALI_INPUT, -6,
             triggerRecord<DaliInputEvent>([=](auto& r) { r.daliInterface = D; r.address = shortAddress5; r.inputKind = 1; r.scene = 255; }),
             "{D} receives Recall Scene for any scene for address 6"},
            {TRIGGER_DALI_INPUT, -6,
             triggerRecord<DaliInputEvent>([=](auto& r) { r.daliInterface = D; r.address = 0x80 | 2; r.inputKind = 1; r.scene = 4; }),
             "{D} receives Recall Scene 4 for group 2"},
            {TRIGGER_DALI_INPUT, -6,
             triggerRecord<DaliInputEvent>([=](auto& r) { r.daliInterface = D; r.address = 0xC0; r.inputKind = 2; r.value = 1; }),
             "{D} receives Fade up for all ballasts"},
            {TRIGGER_DALI_INPUT, -6,
             triggerRecord<DaliInputEvent>([=](auto& r) { r.daliInterface = none; r.address = shortAddress5; r.inputKind = 9; }),
             "??? receives ??? for address 6"},
            {TRIGGER_DALI_BUS_POWER, -6, triggerRecord<DaliBusPowerEvent>([=](auto& r) { r.daliInterface = D; r.powerState = 0; }),
             "{D} reports no power"},
            {TRIGGER_DALI_BUS_POWER, -6, triggerRecord<DaliBusPowerEvent>([=](auto& r) { r.daliInterface = D; r.powerState = 2; }),
             "{D} reports correct power"},
            {TRIGGER_DALI_BUS_POWER, -6, triggerRecord<DaliBusPowerEvent>([=](auto& r) { r.daliInterface = D; r.powerState = 3; }), ""},
            {TRIGGER_DALI_BALLAST_ERRORS, -6,
             triggerRecord<DaliBallastErrorsEvent>([=](auto& r) { r.daliInterface = D; r.address = shortAddress5; r.emergency = true; r.errorBit = 4; }),
             "Circuit error on {D} on address 6"},
            {TRIGGER_DALI_BALLAST_ERRORS, -6,
             triggerRecord<DaliBallastErrorsEvent>([=](auto& r) { r.daliInterface = D; r.address = shortAddress5; r.emergency = true; r.errorBit = 3; }),
             "??? on {D} on address 6"},
            {TRIGGER_DALI_BALLAST_ERRORS, -6,
             triggerRecord<DaliBallastErrorsEvent>([=](auto& r) { r.daliInterface = D; r.address = shortAddress5; r.errorBit = 1; }),
             "Lamp error on {D} on address 6"},
            {TRIGGER_DALI_BALLAST_ERRORS, -6,
             triggerRecord<DaliBallastErrorsEvent>([=](auto& r) { r.daliInterface = D; r.address = 0; r.errorBit = 0; }),
             "??? on {D} on ???"},
            {TRIGGER_REMOTE_DEVICE_ONLINE, -6, triggerRecord<RemoteDeviceEvent>([=](auto& r) { r.remoteDevice = rd; }), "{RD} comes online"},
            {TRIGGER_REMOTE_DEVICE_OFFLINE, -6, triggerRecord<RemoteDeviceEvent>([=](auto& r) { r.remoteDevice = rd; }), "{RD} goes offline"},
            {TRIGGER_ZWF_BUTTON, -6, triggerRecord<ZwfButtonEvent>([=](auto& r) { r.remoteDevice = rd; r.button = 0; r.event = 3; }),
             "Any button on {RD} is released"},
            {TRIGGER_ZWF_BUTTON, -6, triggerRecord<ZwfButtonEvent>([=](auto& r) { r.remoteDevice = rd; r.button = 2; r.event = 4; }),
             "Button 2 on {RD} is clicked"},
            {TRIGGER_ZWF_BUTTON, -6, triggerRecord<ZwfButtonEvent>([=](auto& r) { r.remoteDevice = rd; r.button = 2; r.event = 9; }),
             "Button 2 on {RD} is "},
            {TRIGGER_WJX_BUTTON, -6, triggerRecord<WjxButtonEvent>([=](auto& r) { r.remoteDevice = ctl; r.pattern = pattern("OK"); r.event = 0; }),
             "Button \"OK\" is pressed on local controller"},
            {TRIGGER_WJX_BUTTON, -2, triggerRecord<WjxButtonEvent>([=](auto& r) { r.remoteDevice = RDKey(255, 0); r.event = 1; }),
             "Button ??? is held on any device"},
            {TRIGGER_WJX_SLIDER, -6, triggerRecord<WjxControlEvent>([=](auto& r) { r.remoteDevice = rd; r.pattern = pattern("Fader"); }),
             "Slider \"Fader\" is moved on {RD}"},
            {TRIGGER_WJX_COLOUR, -6, triggerRecord<WjxControlEvent>([=](auto& r) { r.remoteDevice = RDKey(253, 0); r.pattern = pattern("Wheel"); }),
             "Colour Picker \"Wheel\" is changed on incoming device"},
            {TRIGGER_WJX_PAGE, -4, triggerRecord<WjxPageEvent>([=](auto& r) { r.remoteDevice = RDKey(255, 0); r.entering = true; }),
             "Any device on network primary enters any page"},
            {TRIGGER_WJX_PAGE, -6, triggerRecord<WjxPageEvent>([=](auto& r) { r.remoteDevice = ctl; r.pattern = pattern("Home"); }),
             "Local controller leaves page \"Home\""},
            {TRIGGER_WJX_KEYPAD, -6, triggerRecord<WjxKeypadEvent>([=](auto& r) { r.remoteDevice = ctl; r.pattern = pattern("Pad"); }),
             "Any code is entered on keypad \"Pad\" on local controller"},
            {TRIGGER_WJX_KEYPAD, -6,
             triggerRecord<WjxKeypadEvent>([=](auto& r) { r.remoteDevice = ctl; r.pattern = pattern("Pad"); r.text = QStringLiteral("1234"); }),
             "1234 is entered on keypad \"Pad\" on local controller"},
            {TRIGGER_TEMPERATURE, -6,
             triggerRecord<TemperatureEvent>([=](auto& r) { r.remoteDevice = rd; r.unit = 0; r.low = -5; r.high = 30; r.rangeMode = 0; }),
             "Temperature enters range [-5" + degree + "C, 30" + degree + "C] on {RD} "},
            {TRIGGER_TEMPERATURE, -6,
             triggerRecord<TemperatureEvent>([=](auto& r) { r.remoteDevice = rd; r.unit = 1; r.low = -5; r.high = 30; r.rangeMode = 1; }),
             "Temperature changes when in range [-5" + degree + "F, 30" + degree + "F] on {RD}"},
            {TRIGGER_TEMPERATURE, -6, triggerRecord<TemperatureEvent>([=](auto& r) { r.remoteDevice = rd; r.rangeMode = 2; }), ""},
            {TRIGGER_WJX_INACTIVITY, -6, triggerRecord<WjxInactivityEvent>([=](auto& r) { r.remoteDevice = ctl; r.active = false; }),
             "Local controller goes inactive"},
            {TRIGGER_WJX_INACTIVITY, -6, triggerRecord<WjxInactivityEvent>([=](auto& r) { r.remoteDevice = rd; r.active = true; }),
             "{RD} goes active"},
            {TriggerType(29), -6, {}, "??? - TODO - ???"},
            {TRIGGER_TOLLEVAR_INDICATOR, -6,
             triggerRecord<TollevarIndicatorEvent>([](auto& r) { r.indicator = 0x4000; r.object = 2; r.space = 1; r.state = 3; }),
             "Preset 2 in Space 1 is %3"},
            {TRIGGER_TOLLEVAR_INDICATOR, -6,
             triggerRecord<TollevarIndicatorEvent>([](auto& r) { r.indicator = 0x4000; r.object = 0; r.space = 0; r.state = 0; }),
             "Any preset in any space is activated"},
            {TRIGGER_TOLLEVAR_INDICATOR, -6, triggerRecord<TollevarIndicatorEvent>([](auto& r) { r.indicator = 0x4001; r.object = 4; r.value = 50; }),
             "Group 4 level is 50"},
            {TRIGGER_TOLLEVAR_INDICATOR, -6, triggerRecord<TollevarIndicatorEvent>([](auto& r) { r.indicator = 0x4002; r.object = 0; r.value = 7; }),
             "Any channel level is 7"},
            {TRIGGER_TOLLEVAR_INDICATOR, -6, triggerRecord<TollevarIndicatorEvent>([](auto& r) { r.indicator = 0x4003; r.object = 1; r.value = 0; }),
             "Wall 1 is closed"},
            {TRIGGER_TOLLEVAR_INDICATOR, -6, triggerRecord<TollevarIndicatorEvent>([](auto& r) { r.indicator = 0x4004; r.object = 3; r.value = 3; }),
             "Macro 3 is running on"},
            {TRIGGER_TOLLEVAR_INDICATOR, -6, triggerRecord<TollevarIndicatorEvent>([](auto& r) { r.indicator = 0x4004; r.object = 3; r.value = 9; }),
             "Macro 3 is %2"},
            {TRIGGER_TOLLEVAR_INDICATOR, -6, triggerRecord<TollevarIndicatorEvent>([](auto& r) { r.indicator = 0x4005; r.object = 0; r.value = 1; }),
             "Any override is enabled"},
            {TRIGGER_TOLLEVAR_INDICATOR, -6, triggerRecord<TollevarIndicatorEvent>([](auto& r) { r.indicator = 0x4006; }), ""},
            {TRIGGER_SCENE_STARTED, -6, triggerRecord<SceneEvent>([=](auto& r) { r.sceneId = S; r.playbackGroupId = none; }), "{S} started"},
            {TRIGGER_SCENE_STARTED, -6, triggerRecord<SceneEvent>([=](auto& r) { r.sceneId = none; r.playbackGroupId = none; }), "Any scene started"},
            {TRIGGER_SCENE_STARTED, -6, triggerRecord<SceneEvent>([=](auto& r) { r.sceneId = none; r.playbackGroupId = G; }), "Any scene in {G} started"},
            {TRIGGER_SCENE_RELEASED, -6, triggerRecord<SceneEvent>([=](auto& r) { r.sceneId = S; r.playbackGroupId = none; }), "{S} released"},
            {TRIGGER_SCENE_RELEASED, -6, triggerRecord<SceneEvent>([=](auto& r) { r.sceneId = none; r.playbackGroupId = G; }), "Any scene in {G} released"},
            // Without an IO-module runtime.
            {TRIGGER_IO_MODULE, -6, {}, "???"},
            {TRIGGER_LIVE_VIDEO, -6, triggerRecord<LiveVideoEvent>([](auto& r) { r.videoInput = 1; }), "Live video signal found on local controller"},
            {TRIGGER_LIVE_VIDEO, -4, triggerRecord<LiveVideoEvent>([](auto& r) { r.videoInput = 0; }), "Live video signal lost on network primary"},
            {TRIGGER_DMX_INPUT_STATE, -6, triggerRecord<DmxInputStateEvent>([](auto& r) { r.detected = true; }), "DMX input detected on local controller"},
            {TRIGGER_DMX_INPUT_STATE, -6, triggerRecord<DmxInputStateEvent>([](auto& r) { r.detected = false; }), "DMX input lost on local controller"},
            {TRIGGER_REMOTE_SITE_CONNECTION, -6, triggerRecord<RemoteSiteConnectionEvent>([](auto& r) { r.connected = true; }),
             "Remote Site connected on local controller"},
            {TRIGGER_REMOTE_SITE_CONNECTION, -6, triggerRecord<RemoteSiteConnectionEvent>([](auto& r) { r.connected = false; }),
             "Remote Site disconnected on local controller"},
            {TRIGGER_CONTROLLER_ONLINE, -6, triggerRecord<ControllerEvent>([](auto& r) { r.controller = 0; }), "Any controller comes online"},
            {TRIGGER_CONTROLLER_ONLINE, -6, triggerRecord<ControllerEvent>([](auto& r) { r.controller = 3; }), "Controller 3 comes online"},
            {TRIGGER_CONTROLLER_OFFLINE, -6, triggerRecord<ControllerEvent>([](auto& r) { r.controller = 3; }), "Controller 3 goes offline"},
            {TRIGGER_DALI2_BUTTON, -6,
             triggerRecord<Dali2ButtonEvent>([=](auto& r) { r.daliInterface = D; r.sourceA = 255; r.sourceB = 255; r.buttonEvent = 0xFFFF; }),
             "{D} receives any button event from any source"},
            {TRIGGER_DALI2_BUTTON, -6,
             triggerRecord<Dali2ButtonEvent>([=](auto& r) { r.daliInterface = D; r.sourceKind = 2; r.sourceA = 3; r.sourceB = 255; r.buttonEvent = 1; }),
             "{D} receives button pressed from device/instance 3/any"},
            {TRIGGER_DALI2_OCCUPANCY, -6,
             triggerRecord<Dali2OccupancyEvent>([=](auto& r) {
                 // With sourceKind 1 only sourceA is shown, as "device 4"; sourceB is set to 9 so
                 // that a text using it by mistake would fail. The button row with kind 2 shows
                 // both numbers, as "3/any". The detail code adds the words in brackets: event 2
                 // with detail 1 reads "occupied (movement)".
                 r.daliInterface = D; r.sourceKind = 1; r.sourceA = 4; r.sourceB = 9; r.occupancyEvent = 2; r.occupancyDetail = 1;
             }),
             "{D} receives occupied (movement) from device 4"},
            {TRIGGER_DALI2_OCCUPANCY, -6,
             triggerRecord<Dali2OccupancyEvent>([=](auto& r) {
                 // With sourceB at 1, a sourceA of 255 still names the kind of source, "instance
                 // any"; the rows with 255 in both read "any source". An event of 0xFFFF means any
                 // event. The illuminance rows have no such code and use the range: 0 to 1024
                 // reads as any event, while 0 to 1023 is printed as a range.
                 r.daliInterface = none; r.sourceKind = 0; r.sourceA = 255; r.sourceB = 1; r.occupancyEvent = 0xFFFF; r.occupancyDetail = 0xFFFF;
             }),
             "??? receives any occupancy event from instance any"},
            {TRIGGER_DALI2_ILLUMINANCE, -6,
             triggerRecord<Dali2IlluminanceEvent>([=](auto& r) { r.daliInterface = D; r.sourceA = 255; r.sourceB = 255; r.low = 0; r.high = 1024; }),
             "{D} receives any illuminance event from any source"},
            {TRIGGER_DALI2_ILLUMINANCE, -6,
             triggerRecord<Dali2IlluminanceEvent>([=](auto& r) { r.daliInterface = D; r.sourceA = 255; r.sourceB = 255; r.low = 0; r.high = 1023; }),
             "{D} receives illuminance value between 0 and 1023 from any source"},
            {TRIGGER_RDM_POLL_FINISHED, -6, {}, "RDM Poll finished"},
            // A trigger whose kind was never set.
            {TRIGGER_NUM_TYPES, -6, {}, "??? - TODO - ???"},
        };
    }

    // Runs the whole table with the given names and then checks that no kind was left out. The
    // names only shape the expected texts: objects are not renamed here, so a caller that wants
    // other names has to rename first. The added triggers stay in the project when this returns.
    void expectRows(const Names& names)
    {
        // Keeps a kind once however many rows it has.
        std::set<std::int32_t> kinds;
        for (const TriggerRow& row : goldenRows()) {
            // The id returned here ties the description to this row's own trigger, even though
            // many rows share a kind.
            const std::uint32_t id = addTrigger(row.type, row.controller, row.setUp);
            kinds.insert(row.type);
            // Brand 0 is the value the audio row also hands to remoteDeviceKeyText, so the two
            // must change together. EXPECT_EQ lets the loop go on after a mismatch, so one run
            // reports all the wrong rows, and the kind number in the message helps to find them.
            EXPECT_EQ(TextUtils::triggerDescription(id, 0).toStdString(), expand(row.expected, names).toStdString()) << "kind " << row.type;
        }
        // Counts kinds, not rows: 43 numbered kinds and one more make 44. TriggerType(29) needs
        // its row for this to hold, and a new kind needs both a row and a higher count. A wrong
        // total does not tell which kind is missing.
        EXPECT_EQ(kinds.size(), 44u); // every kind 0 to 42 and the unset one
    }
};

} // namespace DescriptionTest::TriggerTables
