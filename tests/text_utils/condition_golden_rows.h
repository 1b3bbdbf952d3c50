/*
 * Holds the expected text for each condition kind and the loop that compares it with
 * conditionDescription. A row pairs a kind and a callback that fills its data with two texts, one
 * plain and one negated. The loop adds a real condition for each text, asks for its description
 * and compares that with the expected text once the tokens are replaced by names. The named
 * objects and the owning trigger must exist before the rows are built, because the rows copy their
 * ids.
 */
#pragma once

// The golden table of condition descriptions: rows over every condition
// kind, plain and negated, built through the model on the current database.

#include "description_fixture.h"
#include "model/core/date_time_mask.h"
#include "model/core/hardware.h"
#include "text_utils/real_time_pattern_texts.h"
#include "text_utils/trigger_descriptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace DescriptionTest::ConditionTables {

using Fill = std::function<void(TriggerConditionData&)>;

// One case of the table. The texts may hold tokens such as {T} or {RD}, which expand replaces, so
// a single row serves for plain names and for names with placeholders.
struct ConditionRow
{
    TriggerConditionType type;
    // May be empty, as for CONDITION_LIVE_VIDEO_SIGNAL. addCondition then skips the call and the
    // condition keeps the data it has after setType.
    Fill setUp;
    // Plain and negated.
    QString plain;
    // Written out in full rather than derived from the plain text, since negation changes
    // different words: "Any timeline" becomes "No timeline", "returns true" becomes "returns
    // false", and "is" becomes "is not".
    QString negated;
};

// Inherits DescriptionObjects virtually so that a fixture which also derives from
// DescriptionProject has one shared set of ids. With plain inheritance the rows would read a
// second set that makeObjects never filled.
struct ConditionGolden : virtual DescriptionObjects
{
    // The owning trigger runs on the network primary.
    void prepareOwner() { owner = addTrigger(TRIGGER_SOFT, -4, {}); }

    // Builds the rows anew on each call from the ids as they are at that moment, so call it only
    // after makeObjects. The callbacks outlive this function inside the returned vector. They
    // capture by value, through the local copies below, because references to these locals would
    // dangle by the time expectRows runs them.
    std::vector<ConditionRow> goldenRows()
    {
        const std::uint32_t none = 0xFFFFFFFFu;
        const std::uint32_t T = timelineId;
        // Used together with a timeline or scene id of none, which gives "Any timeline in group
        // {G}" or "Any scene on group {G}". The negated forms start with "No" instead.
        const std::uint32_t G = groupId;
        const std::uint32_t S = sceneId;
        const std::uint32_t D = daliId;
        const std::uint32_t script = scriptId;
        // Must stay the same key that expand uses for {RD}, or the rows with that token would
        // expect another device's text.
        const RDKey rd(101, 3);
        // Stands for the controller itself. Its input rows begin with "Network primary", taken
        // from the owning trigger, and the digital input row has no closing "on network primary".
        const RDKey ctl(100, 0);
        // A device with four inputs, listed from the highest bit down. Levels 0101 with dontCare
        // 0010 give Low, High, Any, High: bit 1 is "Any" whatever its level. The capture mask is
        // cut to the four inputs, so 0x3C becomes 0xc with a single hex digit. The controller row
        // lists eight inputs and pads its mask to two digits, 0x05. RDKey(105, 1) lists no inputs,
        // which leaves two spaces before "with", and its mask 0xAB is shown uncut.
        const RDKey fourInputs(102, 1);
        // Computed by the library instead of written out, so these rows check the wording around
        // the device text and not the device text itself. The real time rows do the same with
        // realTimeText.
        const QString four = TextUtils::remoteDeviceKeyText(fourInputs, 0, false, false);
        // The text for the controller value -4 that prepareOwner gives the owning trigger. Change
        // one and the other must follow.
        const QString np = QStringLiteral("network primary");
        return {
            {CONDITION_TIMELINE_RUNNING, [=](auto& d) { d.timelineId = T; d.includeHolding = true; d.includePaused = true; },
             "{T} is running, paused, or holding at end on " + np, "{T} is not running, paused, or holding at end on " + np},
            {CONDITION_TIMELINE_RUNNING, [=](auto& d) { d.timelineId = T; d.includeHolding = true; },
             "{T} is running or holding at end on " + np, "{T} is not running or holding at end on " + np},
            {CONDITION_TIMELINE_RUNNING, [=](auto& d) { d.timelineId = none; d.playbackGroupId = G; d.includePaused = true; },
             "Any timeline in group {G} is running or paused on " + np, "No timeline in group {G} is running or paused on " + np},
            {CONDITION_TIMELINE_RUNNING, [=](auto& d) { d.timelineId = none; d.playbackGroupId = none; },
             "Any timeline in group ??? is running on " + np, "No timeline in group ??? is running on " + np},
            {CONDITION_TIMELINE_ONSTAGE, [=](auto& d) { d.timelineId = T; },
             "{T} is on stage on " + np, "{T} is not on stage on " + np},
            {CONDITION_TIMELINE_ONSTAGE, [=](auto& d) { d.timelineId = none; d.playbackGroupId = G; },
             "Any timeline in group {G} is on stage on " + np, "No timeline in group {G} is on stage on " + np},
            {CONDITION_REAL_TIME, [](auto& d) { d.comparison = 0; },
             "Before " + TextUtils::realTimeText(DateTimeMask()) + " on " + np,
             "Not before " + TextUtils::realTimeText(DateTimeMask()) + " on " + np},
            {CONDITION_REAL_TIME, [](auto& d) { d.comparison = 1; },
             "After " + TextUtils::realTimeText(DateTimeMask()) + " on " + np,
             "Not after " + TextUtils::realTimeText(DateTimeMask()) + " on " + np},
            {CONDITION_REAL_TIME, [](auto& d) { d.comparison = 2; },
             "At " + TextUtils::realTimeText(DateTimeMask()) + " on " + np,
             "Not at " + TextUtils::realTimeText(DateTimeMask()) + " on " + np},
            {CONDITION_REAL_TIME, [](auto& d) { d.comparison = 3; }, "", ""},
            {CONDITION_ASTRONOMICAL,
             [](auto& d) { d.startKind = 2; d.startHour = 7; d.startMinute = 5; d.endKind = 1; d.endOffset = -20; },
             "Between 07:05 and sunset -20 mins on " + np, "Not between 07:05 and sunset -20 mins on " + np},
            {CONDITION_ASTRONOMICAL, [](auto& d) { d.startKind = 0; d.startOffset = 0; d.endKind = 9; d.endOffset = 5; },
             "Between sunrise and ??? +5 mins on " + np, "Not between sunrise and ??? +5 mins on " + np},
            {CONDITION_LUNAR, [](auto& d) { d.startPhase = 2; d.endPhase = 5; },
             "Between full moon and moonset on " + np, "Not between full moon and moonset on " + np},
            {CONDITION_SCRIPT, [=](auto& d) { d.scriptId = script; },
             "{TS} returns true on " + np, "{TS} returns false on " + np},
            {CONDITION_SCRIPT, [](auto& d) { d.scriptId = 0xFFFFFFFFu; d.text = QStringLiteral("return true"); },
             "Quick Script returns true on " + np, "Quick Script returns false on " + np},
            {CONDITION_SCRIPT, [](auto& d) { d.scriptId = 0xFFFFFFFFu; }, "Execute ??? on " + np, "Execute ??? on " + np},
            {CONDITION_DIGITAL_INPUT, [=](auto& d) { d.remoteDevice = ctl; d.input = 0; d.state = 1; },
             "Network primary input 1 is high", "Network primary input 1 is not high"},
            {CONDITION_DIGITAL_INPUT, [=](auto& d) { d.remoteDevice = rd; d.input = 255; d.state = 0; },
             "{RD} input ??? is low", "{RD} input ??? is not low"},
            {CONDITION_DIGITAL_WORD, [=](auto& d) { d.remoteDevice = fourInputs; d.levels = 0b0101; d.dontCare = 0b0010; d.captureMask = 0x3C; },
             four + " inputs match Low,High,Any,High with capture mask 0xc",
             four + " inputs don't match Low,High,Any,High with capture mask 0xc"},
            {CONDITION_DIGITAL_WORD, [=](auto& d) { d.remoteDevice = ctl; d.levels = 0xF0; d.dontCare = 0x01; d.captureMask = 0x05; },
             "Network primary inputs match High,High,High,High,Low,Low,Low,Any with capture mask 0x05",
             "Network primary inputs don't match High,High,High,High,Low,Low,Low,Any with capture mask 0x05"},
            {CONDITION_DIGITAL_WORD, [=](auto& d) { d.remoteDevice = RDKey(105, 1); d.captureMask = 0xAB; },
             TextUtils::remoteDeviceKeyText(RDKey(105, 1), 0, false, false) + " inputs match  with capture mask 0xab",
             TextUtils::remoteDeviceKeyText(RDKey(105, 1), 0, false, false) + " inputs don't match  with capture mask 0xab"},
            {CONDITION_ANALOG_INPUT, [=](auto& d) { d.remoteDevice = rd; d.input = 1; d.low = 20; d.high = 80; },
             "{RD} input 2 is in range [20%, 80%]", "{RD} input 2 is not in range [20%, 80%]"},
            {CONDITION_DMX_INPUT, [](auto& d) { d.channel = 9; d.low = 0; d.high = 255; },
             "Channel 10 is in range [0, 255] on " + np, "Channel 10 is not in range [0, 255] on " + np},
            {CONDITION_REMOTE_DEVICE_ONLINE, [=](auto& d) { d.remoteDevice = rd; },
             "{RD} is online on " + np, "{RD} is not online on " + np},
            {CONDITION_ZWF_BUTTON, [=](auto& d) { d.remoteDevice = rd; d.button = 0; d.state = 3; },
             "Button ??? on {RD} is up", "Button ??? on {RD} is not up"},
            {CONDITION_ZWF_BUTTON, [=](auto& d) { d.remoteDevice = rd; d.button = 4; d.state = 0; },
             "Button 4 on {RD} is down", "Button 4 on {RD} is not down"},
            {CONDITION_ZWF_BUTTON, [=](auto& d) { d.remoteDevice = rd; d.button = 4; d.state = 7; },
             "Button 4 on {RD} is %4", "Button 4 on {RD} is not %4"},
            {CONDITION_EDMX_PASS_THRU_DETECTED, [](auto& d) { d.bus = 0; d.busVar = NoVar; },
             "eDMX detected for any bus on " + np, "eDMX not detected for any bus on " + np},
            {CONDITION_EDMX_PASS_THRU_DETECTED, [](auto& d) { d.bus = 3; d.busVar = NoVar; },
             "eDMX detected on bus 3 on " + np, "eDMX not detected on bus 3 on " + np},
            {CONDITION_EDMX_PASS_THRU_DETECTED, [](auto& d) { d.bus = 3; d.busVar = 0xFFFE; },
             "eDMX detected on variable 65535 on " + np, "eDMX not detected on variable 65535 on " + np},
            {CONDITION_DALI_BUS_POWER, [=](auto& d) { d.daliInterface = D; d.powerState = 0; },
             "{D} reports no power on " + np, "{D} reports has power on " + np},
            {CONDITION_DALI_BUS_POWER, [=](auto& d) { d.daliInterface = D; d.powerState = 1; },
             "{D} reports incorrect power on " + np, "{D} reports not incorrect power on " + np},
            {CONDITION_DALI_BUS_POWER, [=](auto& d) { d.daliInterface = none; d.powerState = 2; },
             "??? reports correct power on " + np, "??? reports not correct power on " + np},
            {CONDITION_DALI_BUS_POWER, [=](auto& d) { d.daliInterface = D; d.powerState = 3; }, "", ""},
            {CONDITION_DALI_BALLAST_ERRORS,
             [=](auto& d) { d.daliCommand.bytes[0] = std::uint8_t(D); d.daliCommand.bytes[1] = 0x40 | 5; d.addressVariable = NoVar; d.emergency = true; d.errorBit = 0; },
             "No errors on address 6 on {D} on " + np, "Any errors on address 6 on {D} on " + np},
            {CONDITION_DALI_BALLAST_ERRORS,
             [=](auto& d) { d.daliCommand.bytes[0] = std::uint8_t(D); d.daliCommand.bytes[1] = 0x40 | 5; d.addressVariable = 1; d.emergency = true; d.errorBit = 16; },
             "Battery error on address from variable 2 on {D} on " + np, "No battery error on address from variable 2 on {D} on " + np},
            {CONDITION_DALI_BALLAST_ERRORS,
             [=](auto& d) { d.daliCommand.bytes[0] = 255; d.daliCommand.bytes[1] = 0xC0; d.addressVariable = NoVar; d.emergency = false; d.errorBit = 1; },
             "Lamp error on any fixtures on ??? on " + np, "No lamp error on any fixtures on ??? on " + np},
            {CONDITION_DALI_BALLAST_ERRORS,
             [=](auto& d) { d.daliCommand.bytes[0] = 255; d.daliCommand.bytes[1] = 0; d.addressVariable = NoVar; d.emergency = true; d.errorBit = 3; },
             "??? on ??? on ??? on " + np, "??? on ??? on ??? on " + np},
            {CONDITION_SCENE_ONSTAGE, [=](auto& d) { d.sceneId = S; }, "{S} is on stage on " + np, "{S} is not on stage on " + np},
            {CONDITION_SCENE_ONSTAGE, [=](auto& d) { d.sceneId = none; d.playbackGroupId = G; },
             "Any scene on group {G} is on stage on " + np, "No scene on group {G} is on stage on " + np},
            // Without an IO-module runtime.
            {CONDITION_IO_MODULE, {}, "???", "???"},
            {CONDITION_LIVE_VIDEO_SIGNAL, {}, "Live video signal detected on " + np, "Live video signal not detected on " + np},
            {CONDITION_DISABLE_OUTPUT, [](auto& d) { d.output = 4; }, "Art-Net output enabled", "Art-Net output disabled"},
            {CONDITION_DISABLE_OUTPUT, [](auto& d) { d.output = 0; }, "??? output enabled", "??? output disabled"},
            {CONDITION_DMX_INPUT_STATE, {}, "DMX input detected on " + np, "DMX input not detected on " + np},
            {CONDITION_REMOTE_SITE_CONNECTION, {}, "Remote Site disconnected on " + np, "Remote Site connected on " + np},
            {CONDITION_WJX_BUTTON_PRESSED, [=](auto& d) { d.pattern = pattern("Go"); d.remoteDevice = RDKey(255, 0); },
             "Button \"Go\" is pressed on any device on " + np, "Button \"Go\" is not pressed on any device on " + np},
            {CONDITION_WJX_BUTTON_PRESSED, [=](auto& d) { d.remoteDevice = ctl; },
             "Button ??? is pressed on " + np, "Button ??? is not pressed on " + np},
            {CONDITION_CONTROLLER_ONLINE, [](auto& d) { d.controller = 2; }, "Controller 2 is online", "Controller 2 is not online"},
            {CONDITION_CONTROLLER_ONLINE, [](auto& d) { d.controller = 0; }, "??? is online", "??? is not online"},
            {CONDITION_NUM_TYPES, {}, "??? - TODO - ???", "??? - TODO - ???"},
        };
    }

    // Runs the whole table with the given names, which must be the ones the objects carry at that
    // moment. Otherwise expand would put in names that the descriptions do not show.
    void expectRows(const Names& names)
    {
        // A set, so that several rows of one kind count once: the four CONDITION_TIMELINE_RUNNING
        // rows add a single entry.
        std::set<std::int32_t> kinds;
        for (const ConditionRow& row : goldenRows()) {
            kinds.insert(row.type);
            // Each form gets a condition of its own, added to the same owner. The conditions stay
            // in the database until the project goes, which does no harm to later rows since each
            // lookup uses the id just returned.
            for (const bool negated : {false, true}) {
                const std::uint32_t id = addCondition(row.type, owner, negated, row.setUp);
                // Both sides become std::string so that a mismatch is printed as readable text,
                // and the kind and the negation name the failing row, since the loop gives every
                // row the same line number.
                EXPECT_EQ(TextUtils::conditionDescription(id, 0).toStdString(), expand(negated ? row.negated : row.plain, names).toStdString())
                    << "kind " << row.type << (negated ? " negated" : "");
            }
        }
        // Guards the table's coverage: removing the last row of a kind fails here even though the
        // remaining rows still match. A new kind needs a row and a higher count.
        EXPECT_EQ(kinds.size(), 24u); // every kind 0 to 22 and the unset one
    }

    // Id of the trigger that every row's condition belongs to. It is valid only after
    // prepareOwner.
    std::uint32_t owner = 0;
};

} // namespace DescriptionTest::ConditionTables
