/*
 * Loads hand-built archive bytes of trigger conditions under many archive versions and checks that
 * they save in one current form. A row of cases() gives a type, a version and functions that
 * append the type's fields, while storedHead() and savedHead() supply the bytes before them. The
 * looping test joins head and fields, loads them under the row's version, compares the saved
 * bytes, then reloads them, sends the condition through the text form and clones it. A second test
 * covers the accessors, an unknown type and streams that are cut short.
 */
#include "model/core/trigger_condition.h"

#include "trigger_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <functional>

using TestBytes::Bytes;
using namespace TriggerBytes;

namespace TriggerConditionTestFile {

// The type byte changes place with the version: up to 99 it precedes the negated byte, from 100 on
// it follows it. Version 99 therefore starts 21, type, 1 and version 100 starts 21, 1, type.
Bytes storedHead(quint16 v, std::uint8_t type)
{
    Bytes b;
    b.u32(21);
    if (v <= 99)
        b.u8(type);
    b.u8(1);
    if (v >= 100)
        b.u8(type);
    // Archives of versions 136 to 139 hold four more bytes here. savedHead() has no counterpart,
    // so the load has to step over them; otherwise the fields that follow would be read four bytes
    // early.
    if (v >= 136 && v <= 139)
        b.u32(0xDEADBEEF);
    return b;
}

Bytes savedHead(std::uint8_t type)
{
    return Bytes().u32(21).u8(1).u8(type);
}

using Fields = std::function<void(Bytes&)>;

struct Case
{
    std::uint8_t type;
    quint16 version;
    Fields stored;
    Fields saved; // null: as stored
};

const Fields none = [](Bytes&) {};

std::vector<Case> cases()
{
    std::vector<Case> c;
    for (std::uint8_t t : {0, 1}) {
        c.push_back({t, 791, [](Bytes& b) { b.u32(1).u32(2).u8(1).u8(1); }, nullptr});
        // A trailing byte the older archive lacks is saved as 0: version 758 lacks the last one,
        // version 698 both.
        c.push_back({t, 758, [](Bytes& b) { b.u32(1).u32(2).u8(1); }, [](Bytes& b) { b.u32(1).u32(2).u8(1).u8(0); }});
        c.push_back({t, 700, [](Bytes& b) { b.u32(1).u32(2).u8(1); }, [](Bytes& b) { b.u32(1).u32(2).u8(1).u8(0); }});
        c.push_back({t, 698, [](Bytes& b) { b.u32(1).u32(2); }, [](Bytes& b) { b.u32(1).u32(2).u8(0).u8(0); }});
        // At version 605 the second number is missing too, and it is filled with 0xFFFFFFFF rather
        // than 0.
        c.push_back({t, 605, [](Bytes& b) { b.u32(1); }, [](Bytes& b) { b.u32(1).u32(0xFFFFFFFF).u8(0).u8(0); }});
    }
    c.push_back({2, 791, [](Bytes& b) { b.tag(161).raw(QByteArray(39, 1)).u8(2); },
                 [](Bytes& b) {
                     // Bits beyond the sets' widths are dropped.
                     QByteArray mask(39, 1);
                     mask[19] = 0x01;
                     b.tag(161).raw(mask).u8(2);
                 }});
    c.push_back({3, 791, [](Bytes& b) { b.u8(2).u8(1).u8(7).u8(30).u16(0xFFF1); }, nullptr});
    c.push_back({3, 791, [](Bytes& b) { b.u8(0).u8(2).u16(10).u8(22).u8(0); }, nullptr});
    c.push_back({4, 791, [](Bytes& b) { b.u8(1).u8(5); }, nullptr});
    c.push_back({5, 791, [](Bytes& b) { b.u32(3).str("return true"); }, nullptr});
    // Version 525 has no string after the number. The loaded string is null, and the binary form
    // writes a null string differently from an empty one, hence nullStr().
    c.push_back({5, 525, [](Bytes& b) { b.u32(3); }, [](Bytes& b) { b.u32(3).nullStr(); }});
    c.push_back({6, 791, [](Bytes& b) { device(b, 101, 1).u8(2).u8(1); }, nullptr});
    c.push_back({7, 791, [](Bytes& b) { device(b, 101, 1).u8(0x05).u8(0x0A).u8(0x0F); }, nullptr});
    c.push_back({8, 791, [](Bytes& b) { device(b, 101, 1).u8(2).u8(10).u8(90); }, nullptr});
    c.push_back({9, 791, [](Bytes& b) { device(b, 100, 0).u16(300).u8(1).u8(255); }, nullptr});
    c.push_back({10, 791, [](Bytes& b) { device(b, 104, 2); }, nullptr});
    c.push_back({11, 791, [](Bytes& b) { device(b, 104, 2).u8(3).u8(1); }, nullptr});
    c.push_back({12, 791, [](Bytes& b) { b.u32(70000).u16(2); }, nullptr});
    c.push_back({12, 705, [](Bytes& b) { b.u32(5); }, [](Bytes& b) { b.u32(5).u16(0xFFFF); }});
    // At version 703 the first number takes one byte. It must be widened on load, so the byte 5 is
    // saved as a four-byte 5.
    c.push_back({12, 703, [](Bytes& b) { b.u8(5); }, [](Bytes& b) { b.u32(5).u16(0xFFFF); }});
    c.push_back({13, 791, [](Bytes& b) { b.u32(4).u8(2); }, nullptr});
    c.push_back({14, 791, [](Bytes& b) { daliCommand(b, 1, 0x05, 9).u16(0xFFFF).u8(4).u8(1); }, nullptr});
    c.push_back({14, 300, [](Bytes& b) { b.tag(403).u8(1).u8(0).u8(0xFF).u8(0x05).u8(9).u16(2).u8(4).u8(1); },
                 [](Bytes& b) { daliCommand(b, 1, 0x05, 9).u16(2).u8(4).u8(1); }});
    // The older commands pack their parts into integers. In 0x00050001 the lowest byte is
    // interface 1 and the third byte address 5, with the level 9 in the next eight bytes. Version
    // 150 keeps the level in the upper half of one 64-bit number, version 100 in the top byte of
    // 0x09050001.
    c.push_back({14, 250, [](Bytes& b) { b.u32(0x00050001).u64(9).u16(2).u8(4).u8(1); },
                 [](Bytes& b) { daliCommand(b, 1, 0x05, 9).u16(2).u8(4).u8(1); }});
    c.push_back({14, 150, [](Bytes& b) { b.u64(0x0000000900050001ull).u16(2).u8(4).u8(0); },
                 [](Bytes& b) { daliCommand(b, 1, 0x05, 9).u16(2).u8(4).u8(0); }});
    c.push_back({14, 100, [](Bytes& b) { b.u32(0x09050001).u16(2).u8(4).u8(0); },
                 [](Bytes& b) { daliCommand(b, 1, 0x05, 9).u16(2).u8(4).u8(0); }});
    c.push_back({15, 791, [](Bytes& b) { b.u32(0xFFFFFFFF).u32(3); }, nullptr});
    c.push_back({15, 653, [](Bytes& b) { b.u32(8); }, [](Bytes& b) { b.u32(8).u32(0xFFFFFFFF); }});
    // The second number does not simply appear at one version: it is there at 649, gone at 653 and
    // back at 791. A single lower bound in the loader could not satisfy these rows.
    c.push_back({15, 649, [](Bytes& b) { b.u32(8).u32(3); }, nullptr});
    c.push_back({15, 619, [](Bytes& b) { b.u32(8); }, [](Bytes& b) { b.u32(8).u32(0xFFFFFFFF); }});
    c.push_back({16, 791, [](Bytes& b) { ioModule(b); }, nullptr});
    for (std::uint8_t t : {17, 19, 20, 23})
        c.push_back({t, 791, none, nullptr});
    c.push_back({18, 791, [](Bytes& b) { b.u16(3); }, nullptr});
    // The field is the same in these three rows; the versions are chosen for the head. 137 brings
    // the four extra bytes and 99 the early type byte.
    c.push_back({18, 137, [](Bytes& b) { b.u16(3); }, nullptr});
    c.push_back({18, 99, [](Bytes& b) { b.u16(3); }, nullptr});
    c.push_back({21, 791, [](Bytes& b) { device(pattern(b), 110, 2); }, nullptr});
    c.push_back({21, 617, [](Bytes& b) { pattern(b); }, [](Bytes& b) { device(pattern(b), 255, 0); }});
    c.push_back({22, 791, [](Bytes& b) { b.u32(70000); }, nullptr});
    c.push_back({22, 580, [](Bytes& b) { b.u16(7); }, [](Bytes& b) { b.u32(7); }});
    return c;
}


TEST(TriggerCondition, EveryTypeAtEachVersionGateSavesTheCurrentForm)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " version " << c.version);
        Bytes stored = storedHead(c.version, c.type);
        c.stored(stored);
        Bytes saved = savedHead(c.type);
        (c.saved ? c.saved : c.stored)(saved);

        TriggerCondition condition;
        // A load that throws ends the test here, since the checks below would only describe a
        // half-read condition.
        ASSERT_NO_THROW(TestBytes::loadFrom(condition, stored.data, c.version));
        EXPECT_EQ(condition.getData().getType(), c.type);
        EXPECT_EQ(condition.triggerId, 21u);
        EXPECT_TRUE(condition.negated);
        EXPECT_EQ(TestBytes::saveToBytes(condition).toHex(), saved.data.toHex());

        TriggerCondition reloaded;
        TestBytes::loadFrom(reloaded, saved.data, 791);
        // The data is compared as well as the bytes, so a field that is saved but not read back
        // would show up.
        EXPECT_EQ(reloaded.getData(), condition.getData());
        TriggerCondition text;
        TestBytes::textRoundTrip(condition, text);
        EXPECT_EQ(text.getData(), condition.getData()); // the text form keeps no null strings
        const auto copy = condition.clone();
        EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
        EXPECT_EQ(TestBytes::saveToBytes(static_cast<const TriggerCondition&>(*copy)), saved.data);
    }
}

TEST(TriggerCondition, AccessorsAndErrors)
{
    TriggerCondition condition;
    EXPECT_EQ(condition.triggerId, 0xFFFFFFFFu);
    EXPECT_EQ(condition.getData().getType(), CONDITION_NUM_TYPES);
    EXPECT_EQ(condition.getDaliInterface(), -1);
    condition.editData().setType(CONDITION_DALI_BALLAST_ERRORS);
    EXPECT_EQ(condition.getDaliInterface(), -1); // the empty command's 255
    condition.setDaliInterface(6);
    EXPECT_EQ(condition.getDaliInterface(), 6);
    condition.editData().setType(CONDITION_DALI_BUS_POWER);
    condition.setDaliInterface(2);
    EXPECT_EQ(condition.getDaliInterface(), 2);

    EXPECT_EQ(condition.getPlaybackGroup(), -1);
    condition.editData().setType(CONDITION_SCENE_ONSTAGE);
    condition.setPlaybackGroup(4);
    EXPECT_EQ(condition.getPlaybackGroup(), 4);

    condition.editData().setType(CONDITION_IO_MODULE);
    // The copy owns its own payload: setting instance 1 on it must leave the original at 9.
    condition.setIoModuleInstance(9);
    TriggerCondition copy(condition);
    copy.setIoModuleInstance(1);
    EXPECT_EQ(condition.getIoModuleInstance(), 9);
    EXPECT_EQ(copy.getIoModuleTypeKey(), 0xFFFF);
    // Leaving the IO-module type drops the payload, so the accessor falls back to -1 instead of
    // the 9 set before.
    condition.editData().setType(CONDITION_LUNAR);
    EXPECT_EQ(condition.getData().getIoModuleData(), nullptr);
    EXPECT_EQ(condition.getIoModuleInstance(), -1);

    EXPECT_EQ(TriggerCondition::controllerText(0), "???");
    EXPECT_EQ(TriggerCondition::controllerText(3), "Controller 3");

    TriggerCondition unknown;
    EXPECT_THROW(TestBytes::loadFrom(unknown, savedHead(24).data, 791), Archive::archive_exception);

    // The command and the three fields after it give cut points inside a tagged record as well as
    // behind it.
    Bytes full = savedHead(14);
    daliCommand(full, 1, 0x05, 9).u16(2).u8(4).u8(1);
    TestBytes::expectEveryTruncationFails<TriggerCondition>(full.data, 791);
}

} // namespace TriggerConditionTestFile
