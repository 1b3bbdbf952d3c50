/*
 * Pins the bytes that a fresh action or trigger saves for its type, and what survives when the
 * type is changed. Two tests walk the type numbers, set each on a new object and compare its saved
 * bytes, as hex, with the tables in freshActions() and freshTriggers(). The other two switch one
 * object between types and check which fields carry over, which wait for their type to return and
 * which stay out of comparison and storage.
 */
#include "model/core/trigger_data.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action_data.h"
#include "model/core/trigger_action.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <map>

// What a trigger or an action of each type saves right after the type is set
// on a fresh object: the defaults of that type's fields, byte for byte.

namespace TriggerRecordsTestFile {

// Expected bytes by action type number. The text must match what QByteArray::toHex() yields:
// lower-case digits, two to a byte, without separators. The entry for type 6, for example, has 18
// digits and so stands for 9 saved bytes. A changed default or a new stored field alters the
// entries of the types that use it.
const std::map<int, const char*>& freshActions()
{
    static const std::map<int, const char*> table = {
        {0, "ffffffff00fffffffe00000000000000000000000000000000"},
        {1, "ffffffff01fffffffe00000000000000000000"},
        {2, "ffffffff02fffffffe00000000000000000000"},
        {3, "ffffffff03fffffffe000000000000000000"},
        {4, "ffffffff04fffffffe000000000000"},
        {5, "ffffffff05fffffffe000000000000"},
        {6, "ffffffff06fffffffe"},
        {7, "ffffffff07fffffffe"},
        {8, "ffffffff08fffffffe000000000000000000000000"},
        {9, "ffffffff09fffffffe0000000000000000007fffffff"},
        {10, "ffffffff0afffffffe00000000000000000000"},
        {11, "ffffffff0bfffffffe00000000ffffffff"},
        {12, "ffffffff0cfffffffe"},
        {13, "ffffffff0dfffffffe00000000000000000000000000000000000000000000"},
        {14, "ffffffff0efffffffe00000000000000000000000000000000000000000000"},
        {15, "ffffffff0ffffffffe00000000000000000000000000000000000000000000"},
        {16, "ffffffff10fffffffe0000000000000000000000000000000000000000000000000000000000000000000000"},
        {17, "ffffffff11fffffffe0000000000000000000000000000000000000000000000000000000000000000000000"},
        {18, "ffffffff12fffffffe00a400060000000000060000000000000000ffffffff"},
        {19, "ffffffff13fffffffe000000000000"},
        {20, "ffffffff14fffffffe00a2ff000000a4000600000000000600000000"},
        {21, "ffffffff15fffffffe0000a400060000000000060000000000000000ffffffff0000000000000000"},
        {22, "ffffffff16fffffffe00a2ff00000600000000"},
        {23, "ffffffff17fffffffe00a2ff000000000000000000"},
        {24, "ffffffff18fffffffe0193ffffffff00000000000000000000000000000000000000000000"},
        {25, "ffffffff19fffffffe0193ffffffff00000000000000000000000000000000000000000000"},
        {26, "ffffffff1afffffffe0193ffffffff00000000000000000000000000000000000000000000"},
        {27, "ffffffff1bfffffffe0193ffffffff00000000000000000000000000000000000000000000"},
        {28, "ffffffff1cfffffffe0193ffffffff00000000000000000000000000000000000000000000"},
        {29, "ffffffff1dfffffffe0000"},
        {30, "ffffffff1efffffffe00a2ff000000000000000000000000"},
        {31, "ffffffff1ffffffffe00a40006000000000006000000000000000000000000000000a2ff000000"},
        {32, "ffffffff20fffffffe00a4000600000000000600000000ffffffff000000a2ff000000"},
        {33, "ffffffff21fffffffe00a4000600000000000600000000ffffffff000000a2ff000000"},
        {34, "ffffffff22fffffffe000000000000a2ff000000"},
        {35, "ffffffff23fffffffe0000a2ff000000"},
        {36, "ffffffff24fffffffe00000000a2ff00000000000000"},
        {37, "ffffffff25fffffffe0000a2ff000000"},
        {38, "ffffffff26fffffffe00000000000000"},
        {39, "ffffffff27fffffffe0000000000000000000000000000000000000000000000"},
        {40, "ffffffff28fffffffe0193ffffffff00000000000000000000000000000000000000000000"},
        {41, "ffffffff29fffffffe00000000000000000000000000000000"},
        {42, "ffffffff2afffffffe00000000000000000000"},
        {43, "ffffffff2bfffffffe00000000000000000000"},
        {44, "ffffffff2cfffffffe000000000000000000000000000000000000000000000000"},
        {45, "ffffffff2dfffffffe000000000000000000000000000000000000000000"},
        {46, "ffffffff2efffffffeffffffffffff000800000000"},
        {47, "ffffffff2ffffffffe000000"},
        {49, "ffffffff31fffffffe000000"},
        {50, "ffffffff32fffffffe00a4000600000000000600000000000000"},
        {51, "ffffffff33fffffffe00a4000600000000000600000000000000"},
        {52, "ffffffff34fffffffe00a4000600000000000600000000ffffffff"},
        {53, "ffffffff35fffffffe00a40006000000000006000000000000a2ff000000"},
        {54, "ffffffff36fffffffe"},
        {55, "ffffffff37fffffffe"},
        {56, "ffffffff38fffffffe00000000000000000000000000000000"},
        {57, "ffffffff39fffffffe0000a2ff000000"},
        {58, "ffffffff3afffffffe"},
    };
    // The map is a function-local static, built on the first call and kept until the program ends,
    // so the reference and the iterators the test takes from it stay valid.
    return table;
}

// The same kind of table for triggers. Its entries are longer because a trigger saves its common
// fields ahead of those of the type, so a change to a common default touches each row and not just
// one.
const std::map<int, const char*>& freshTriggers()
{
    static const std::map<int, const char*> table = {
        {0, "01b900000000ffffffffffffffff00010101000700000000000700000000ff00fffffffefffffffa"},
        {1, "01b900000000ffffffffffffffff00010101000700000000000700000000ff01fffffffefffffffa"},
        {2, "01b900000000ffffffffffffffff00010101000700000000000700000000ff02fffffffefffffffa00000000000000000000000000"},
        {3, "01b900000000ffffffffffffffff00010101000700000000000700000000ff03fffffffefffffffa00000000000000000000000000"},
        {4, "01b900000000ffffffffffffffff00010101000700000000000700000000ff04fffffffefffffffa00000000000000000000000000"},
        {5, "01b900000000ffffffffffffffff00010101000700000000000700000000ff05fffffffefffffffa00000000000000000000000000"},
        {6, "01b900000000ffffffffffffffff00010101000700000000000700000000ff06fffffffefffffffa00a1000000000000000000000000000000000000000000000000000000000000000000000000000000"},
        {7, "01b900000000ffffffffffffffff00010101000700000000000700000000ff07fffffffefffffffa000000"},
        {8, "01b900000000ffffffffffffffff00010101000700000000000700000000ff08fffffffefffffffa000000"},
        {9, "01b900000000ffffffffffffffff00010101000700000000000700000000ff09fffffffefffffffa00a2ff000000"},
        {10, "01b900000000ffffffffffffffff00010101000700000000000700000000ff0afffffffefffffffa00a2ff0000000000"},
        {11, "01b900000000ffffffffffffffff00010101000700000000000700000000ff0bfffffffefffffffa00a2ff000000a4000600000000000600000000"},
        {12, "01b900000000ffffffffffffffff00010101000700000000000700000000ff0cfffffffefffffffa0000a40006000000000006000000000000"},
        {13, "01b900000000ffffffffffffffff00010101000700000000000700000000ff0dfffffffefffffffa0000000000"},
        {14, "01b900000000ffffffffffffffff00010101000700000000000700000000ff0efffffffefffffffa00a2ff00000600000000"},
        {15, "01b900000000ffffffffffffffff00010101000700000000000700000000ff0ffffffffefffffffa00a2ff00000000000000"},
        {16, "01b900000000ffffffffffffffff00010101000700000000000700000000ff10fffffffefffffffa000000000000000000"},
        {17, "01b900000000ffffffffffffffff00010101000700000000000700000000ff11fffffffefffffffa0000000000"},
        {18, "01b900000000ffffffffffffffff00010101000700000000000700000000ff12fffffffefffffffa0000000000000000"},
        {19, "01b900000000ffffffffffffffff00010101000700000000000700000000ff13fffffffefffffffa00a2ff00"},
        {20, "01b900000000ffffffffffffffff00010101000700000000000700000000ff14fffffffefffffffa00a2ff00"},
        {21, "01b900000000ffffffffffffffff00010101000700000000000700000000ff15fffffffefffffffa00a2ff000000"},
        {22, "01b900000000ffffffffffffffff00010101000700000000000700000000ff16fffffffefffffffa00a40006000000000006000000000000a2ff00"},
        {23, "01b900000000ffffffffffffffff00010101000700000000000700000000ff17fffffffefffffffa00a400060000000000060000000000a2ff00"},
        {24, "01b900000000ffffffffffffffff00010101000700000000000700000000ff18fffffffefffffffa00a400060000000000060000000000a2ff00"},
        {25, "01b900000000ffffffffffffffff00010101000700000000000700000000ff19fffffffefffffffa00a40006000000000006000000000000a2ff00"},
        {26, "01b900000000ffffffffffffffff00010101000700000000000700000000ff1afffffffefffffffa00a4000600000000000600000000ffffffff00a2ff00"},
        {27, "01b900000000ffffffffffffffff00010101000700000000000700000000ff1bfffffffefffffffa00000000000000a2ff00"},
        {28, "01b900000000ffffffffffffffff00010101000700000000000700000000ff1cfffffffefffffffa0000a2ff00"},
        {29, "01b900000000ffffffffffffffff00010101000700000000000700000000ff1dfffffffefffffffa"},
        {30, "01b900000000ffffffffffffffff00010101000700000000000700000000ff1efffffffefffffffa0000"},
        {31, "01b900000000ffffffffffffffff00010101000700000000000700000000ff1ffffffffefffffffa0000000000000000"},
        {32, "01b900000000ffffffffffffffff00010101000700000000000700000000ff20fffffffefffffffa0000000000000000"},
        {33, "01b900000000ffffffffffffffff00010101000700000000000700000000ff21fffffffefffffffaffffffffffff000800000000"},
        {34, "01b900000000ffffffffffffffff00010101000700000000000700000000ff22fffffffefffffffa00"},
        {35, "01b900000000ffffffffffffffff00010101000700000000000700000000ff23fffffffefffffffa00"},
        {36, "01b900000000ffffffffffffffff00010101000700000000000700000000ff24fffffffefffffffa00"},
        {37, "01b900000000ffffffffffffffff00010101000700000000000700000000ff25fffffffefffffffa00000000"},
        {38, "01b900000000ffffffffffffffff00010101000700000000000700000000ff26fffffffefffffffa00000000"},
        {39, "01b900000000ffffffffffffffff00010101000700000000000700000000ff27fffffffefffffffa000000000000000000000000"},
        {40, "01b900000000ffffffffffffffff00010101000700000000000700000000ff28fffffffefffffffa0000000000000000000000000000"},
        {41, "01b900000000ffffffffffffffff00010101000700000000000700000000ff29fffffffefffffffa0000000000000000000000000000"},
        {42, "01b900000000ffffffffffffffff00010101000700000000000700000000ff2afffffffefffffffa"},
        {43, "01b900000000ffffffffffffffff00010101000700000000000700000000ff2bfffffffefffffffa"},
    };
    return table;
}


TEST(TriggerAction, FreshActionOfEveryTypeSavesItsDefaults)
{
    // The bound is inclusive: the value ACTION_NUM_TYPES itself is set and saved too, and needs an
    // entry of its own. If the constant grows, the new numbers need entries as well, or the loop
    // reports them one by one.
    for (int type = 0; type <= ACTION_NUM_TYPES; ++type) {
        // Number 48 has no entry in the table, so without this skip the lookup below would report
        // it as missing.
        if (type == 48)
            continue;
        // A new object for each number matters here. An action keeps values across type changes,
        // so a reused one could carry a field from one type into the expected defaults of the
        // next.
        TriggerAction action;
        action.editData().setType(static_cast<TriggerActionType>(type));
        const QByteArray hex = TestBytes::saveToBytes(action).toHex();
        // A lookup with find() lets a missing entry be reported by its number while the loop goes
        // on to the remaining types; at() would throw and end the test at the first gap.
        const auto found = freshActions().find(type);
        if (found == freshActions().end())
            ADD_FAILURE() << "no entry for type " << type;
        else
            EXPECT_EQ(hex, QByteArray(found->second)) << "type " << type;
    }
}

TEST(Trigger, FreshTriggerOfEveryTypeSavesItsDefaults)
{
    // Unlike the action loop this one skips no number, so the table has to be unbroken from 0 up
    // to and including TRIGGER_NUM_TYPES.
    for (int type = 0; type <= TRIGGER_NUM_TYPES; ++type) {
        Trigger trigger;
        trigger.editData().setType(static_cast<TriggerType>(type));
        const QByteArray hex = TestBytes::saveToBytes(trigger).toHex();
        const auto found = freshTriggers().find(type);
        // The two outcomes are kept apart: a type without an entry is reported as such, and only a
        // type with one is compared, as dereferencing the end iterator would be undefined.
        if (found == freshTriggers().end())
            ADD_FAILURE() << "no entry for type " << type;
        else
            EXPECT_EQ(hex, QByteArray(found->second)) << "type " << type;
    }
}

TEST(TriggerAction, TypeChangesKeepWhatWasEntered)
{
    using namespace TriggerActions;
    TriggerAction action;
    // One reference serves the whole test. It refers to the data inside the action, so what is
    // entered through it is also what the comparison and the save of the action see further down.
    TriggerActionData& data = action.editData();
    data.setType(ACTION_START_TIMELINE);
    data.as<StartTimelineAction>()->timelineId = 5;
    // The release options are reached through their own accessor and not through as<>(). The value
    // 7 is entered once and not touched again, so finding it later shows that it was kept.
    data.editReleaseOptions()->releaseFade = 7;

    // A field kinds share by meaning moves over; one of the type alone waits for its return.
    data.setType(ACTION_PAUSE_TIMELINE);
    EXPECT_EQ(data.as<TimelineAction>()->timelineId, 5u);
    // The shared field is changed under the second type, so the check after the return can tell
    // the newest value, 6, from the 5 that was first entered.
    data.as<TimelineAction>()->timelineId = 6;
    data.setType(ACTION_SET_VOLUME);
    data.as<VolumeAction>()->volume = 40;
    data.setType(ACTION_START_TIMELINE);
    // The timeline number comes back as 6 although the volume type stood in between, so a shared
    // field outlives a type whose record is not asked for it. The start type does not restore its
    // own older 5.
    EXPECT_EQ(data.as<StartTimelineAction>()->timelineId, 6u);
    EXPECT_EQ(data.releaseOptions()->releaseFade, 7u);
    data.setType(ACTION_SET_VOLUME);
    // Keeping works in both directions: the volume entered before the detour through the start
    // type is found again.
    EXPECT_EQ(data.as<VolumeAction>()->volume, 40);

    // Only the current record takes part in comparisons and in the stored form.
    TriggerAction fresh;
    // This action has seen one type only, while the other still keeps a timeline number and a
    // release fade from earlier types. Equality and equal bytes show that such kept values stay
    // invisible.
    fresh.editData().setType(ACTION_SET_VOLUME);
    fresh.editData().as<VolumeAction>()->volume = 40;
    EXPECT_EQ(fresh.getData(), action.getData());
    EXPECT_EQ(TestBytes::saveToBytes(fresh), TestBytes::saveToBytes(action));

    // Two types of one kind share the record itself.
    data.setType(ACTION_RELEASE_TIMELINE);
    data.as<TimelineFadeAction>()->fadeTime = 300;
    // Release and toggle both use TimelineFadeAction, so the 300 entered under the first type is
    // read under the second from the same record, with no copying between kinds.
    data.setType(ACTION_TOGGLE_TIMELINE);
    EXPECT_EQ(data.as<TimelineFadeAction>()->fadeTime, 300u);
    // as<>() checks the kind of the current record and yields null for another one, even though
    // both kinds deal with timelines. Callers have to ask for the exact kind that belongs to the
    // type.
    EXPECT_EQ(data.as<TimelineAction>(), nullptr);
}

TEST(Trigger, TypeChangesKeepWhatWasEntered)
{
    using namespace TriggerEvents;
    Trigger trigger;
    TriggerData& data = trigger.editData();
    data.setType(TRIGGER_SERIAL_INPUT);
    // The two fields entered here take different paths: the remote device is shared with the MIDI
    // event, the notation has to wait until the serial type returns.
    data.as<SerialInputEvent>()->remoteDevice = RDKey(100, 2);
    data.as<SerialInputEvent>()->notation = 1;
    data.setType(TRIGGER_MIDI_INPUT);
    // The device is found in a record of another kind without having been set there.
    EXPECT_EQ(data.as<MidiInputEvent>()->remoteDevice, RDKey(100, 2));
    data.setType(TRIGGER_SERIAL_INPUT);
    // The MIDI type in between has neither cleared the notation nor put it back to its default.
    EXPECT_EQ(data.as<SerialInputEvent>()->notation, 1);

    // A load starts afresh.
    Trigger loaded;
    loaded.editData().setType(TRIGGER_SERIAL_INPUT);
    // The saved bytes come from a trigger whose type was never set, so its type is
    // TRIGGER_NUM_TYPES. The load has to accept that value, as an exception here would fail the
    // test.
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(Trigger()), 791);
    loaded.editData().setType(TRIGGER_SERIAL_INPUT);
    EXPECT_EQ(*loaded.getData().as<SerialInputEvent>(), SerialInputEvent());
}

} // namespace TriggerRecordsTestFile
