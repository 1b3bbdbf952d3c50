/*
 * Checks how cues and their macros are stored, searched, edited and streamed. Two helpers build
 * the inputs: a list with cues at given times, and a macro that holds a filled DALI command. The
 * macro is tested alone first, because the list tests put it into cues. Streams are checked in two
 * ways: an object is saved and loaded back at the current archive version, and hand-built bytes
 * are loaded at older version numbers to pin the layouts of those versions.
 */
#include "model/core/dali_command.h"
#include "model/programming/cue.h"
#include "model/programming/cuelist.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace CuelistTestFile {

// Appends each cue at the end in the order given, so callers pass ascending times to get a list in
// time order.
Cuelist cuesAt(std::initializer_list<std::int32_t> times)
{
    Cuelist list;
    for (std::int32_t time : times)
        list.insertCueAt(list.cues.size(), time);
    return list;
}

// The kind has to be set first: a macro of kind 0 returns null from getDaliCommand, and it is
// setKind that creates the command written to here.
CueMacro daliMacro()
{
    CueMacro macro;
    macro.setKind(CueMacro::DaliKind);
    macro.getDaliCommand()->setInterface(2);
    macro.getDaliCommand()->setAddressByte(0x45);
    macro.getDaliCommand()->setKind(Dali::Command::DirectLevel);
    macro.getDaliCommand()->setValue(200);
    return macro;
}


TEST(CueMacro, KindsOwnTheirDaliCommand)
{
    CueMacro macro;
    EXPECT_EQ(macro.getKind(), 0);
    EXPECT_EQ(macro.getValue(), 0u);
    EXPECT_EQ(macro.getDaliCommand(), nullptr);

    CueMacro dali = daliMacro();
    // The copy must get a command of its own. The pointers differ while the contents match, and
    // writing 3 into the source leaves 200 in the copy.
    const CueMacro copy = dali;
    ASSERT_NE(copy.getDaliCommand(), nullptr);
    EXPECT_NE(copy.getDaliCommand(), dali.getDaliCommand());
    EXPECT_TRUE(copy == dali);
    dali.getDaliCommand()->setValue(3);
    EXPECT_EQ(copy.getDaliCommand()->value(), 200);

    // Leaving DaliKind drops the command and returning makes a new one, so the interface and value
    // set earlier do not come back.
    dali.setKind(2);
    EXPECT_EQ(dali.getDaliCommand(), nullptr);
    dali.setKind(CueMacro::DaliKind);
    ASSERT_NE(dali.getDaliCommand(), nullptr);
    EXPECT_TRUE(*dali.getDaliCommand() == Dali::Command()) << "a fresh command in its reset state";
    dali.reset();
    EXPECT_EQ(dali.getKind(), 0);
    EXPECT_EQ(dali.getDaliCommand(), nullptr);
}

TEST(CueMacro, StreamFormsByVersion)
{
    const CueMacro dali = daliMacro();
    CueMacro loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(dali), Archive::CurrentArchiveVersion);
    EXPECT_TRUE(loaded == dali);

    // The target still holds the DALI command from the load above, so this load also shows that a
    // plain kind removes it.
    CueMacro plain;
    plain.setKind(3);
    plain.setValue(0xDEADBEEF);
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(plain), Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getKind(), 3);
    EXPECT_EQ(loaded.getValue(), 0xDEADBEEFu);
    EXPECT_EQ(loaded.getDaliCommand(), nullptr);

    // The kind takes 16 bits, but the width of the value depends on the version: 32 bits at 100
    // and 64 at 150. Of the wide form only the low half is kept, so 0x100000055 gives 0x55.
    TestBytes::loadFrom(loaded, Bytes().u16(3).u32(77).data, 100);
    EXPECT_EQ(loaded.getValue(), 77u);
    TestBytes::loadFrom(loaded, Bytes().u16(3).u64(0x100000055ull).data, 150);
    EXPECT_EQ(loaded.getValue(), 0x55u);
    // With kind 5 the same number is not a plain value but a packed command, unpacked by the
    // function that fits its width.
    TestBytes::loadFrom(loaded, Bytes().u16(5).u32(0x12345678).data, 100);
    ASSERT_NE(loaded.getDaliCommand(), nullptr);
    EXPECT_TRUE(*loaded.getDaliCommand() == Dali::Command::fromPacked32(0x12345678));
    TestBytes::loadFrom(loaded, Bytes().u16(5).u64(0x1122334455667788ull).data, 150);
    EXPECT_TRUE(*loaded.getDaliCommand() == Dali::Command::fromPacked64(0x1122334455667788ull));
}

TEST(Cuelist, SearchesFollowTimeOrder)
{
    Cuelist empty;
    EXPECT_EQ(empty.indexAtTime(100), -1);
    const Cuelist list = cuesAt({100, 300});
    // The result is the last cue at or before the time: 299 still gives cue 0, 300 gives cue 1,
    // and -1 means that the time lies before the first cue.
    const std::pair<std::int32_t, std::int32_t> atTime[] = {{99, -1}, {100, 0}, {299, 0}, {300, 1}, {100000, 1}};
    for (const auto& [time, index] : atTime)
        EXPECT_EQ(list.indexAtTime(time), index) << time;
    // The result is the first cue not earlier than the time. For 301 that is 2, the size of the
    // list, which still is a valid position for an insertion.
    const std::pair<std::int32_t, std::size_t> bounds[] = {{50, 0}, {100, 0}, {101, 1}, {300, 1}, {301, 2}};
    for (const auto& [time, position] : bounds)
        EXPECT_EQ(list.lowerBound(time), position) << time;
}

TEST(Cuelist, InsertAndRemove)
{
    Cuelist list;
    EXPECT_EQ(list.insertCue(-1), 0);
    EXPECT_EQ(list.cues[0].time, Cue::NoTime);
    EXPECT_EQ(list.cues[0].look.getFadeTime(), 200);
    // The new cue came without a time. With 500 in place, lowerBound(200) gives 0 and the next cue
    // goes in front of it.
    list.cues[0].time = 500;
    EXPECT_EQ(list.insertCueAt(list.lowerBound(200), 200), 0u);
    EXPECT_EQ(list.insertCue(1), 1);
    EXPECT_EQ(list.cues.size(), 3u);
    // The order is now 200, the untimed cue, 500. Taking out index 1 first leaves only timed cues
    // for the search in the next line.
    list.removeCue(1);
    list.removeCueAt(list.lowerBound(200));
    ASSERT_EQ(list.cues.size(), 1u);
    EXPECT_EQ(list.cues[0].time, 500);
}

TEST(Cuelist, StreamsKeepLookMacrosAndTime)
{
    Cuelist list = cuesAt({100, 400});
    list.cues[1].macros.push_back(daliMacro());
    CueMacro plain;
    plain.setKind(2);
    plain.setValue(9);
    list.cues[1].macros.push_back(plain);
    list.cues[0].look.setFadeTime(55);

    const QByteArray bytes = TestBytes::saveToBytes(list);
    Cuelist loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    ASSERT_EQ(loaded.cues.size(), 2u);
    EXPECT_EQ(loaded.cues[0].look.getFadeTime(), 55);
    EXPECT_EQ(loaded.cues[1].time, 400);
    ASSERT_EQ(loaded.cues[1].macros.size(), 2u);
    EXPECT_TRUE(loaded.cues[1].macros[0] == list.cues[1].macros[0]);
    EXPECT_TRUE(loaded.cues[1].macros[1] == plain);
    // Saving again and comparing bytes also covers the fields that are not checked one by one
    // above.
    EXPECT_EQ(TestBytes::saveToBytes(loaded), bytes);

    Cuelist fromText;
    TestBytes::textRoundTrip(list, fromText);
    EXPECT_EQ(TestBytes::saveToBytes(fromText), bytes);

    TestBytes::expectEveryTruncationFails<Cuelist>(bytes, Archive::CurrentArchiveVersion);

    const auto clone = list.clone();
    EXPECT_EQ(clone->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(*clone), bytes);
}

TEST(Cuelist, OldCuesHoldPairsAndTheTimeLast)
{
    // An empty look of that version: elements, fade time, skew, sequences, fragments.
    const QByteArray look = Bytes().tag(6).u32(0).u16(150).u16(0).u16(1).tag(6).u32(0).tag(6).u32(0).data;
    Bytes b;
    // One cue: the look, a number, two macros as pairs of a 16-bit kind and a 32-bit value, (3,
    // 70) and (4, 80), then the time. The 12345 before the macros must not end up as the time,
    // which is the 600 at the end.
    b.tag(6).u32(1).tag(174).tag(173).raw(look).i32(12345).u16(2).u16(3).u32(70).u16(4).u32(80).i32(600);
    Cuelist list;
    TestBytes::loadFrom(list, b.data, 90);
    ASSERT_EQ(list.cues.size(), 1u);
    EXPECT_EQ(list.cues[0].time, 600);
    EXPECT_EQ(list.cues[0].look.getFadeTime(), 150);
    ASSERT_EQ(list.cues[0].macros.size(), 2u);
    EXPECT_EQ(list.cues[0].macros[0].getKind(), 3);
    EXPECT_EQ(list.cues[0].macros[0].getValue(), 70u);
    EXPECT_EQ(list.cues[0].macros[1].getKind(), 4);
    EXPECT_EQ(list.cues[0].macros[1].getValue(), 80u);
}

} // namespace CuelistTestFile
