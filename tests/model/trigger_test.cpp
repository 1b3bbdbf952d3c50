/*
 * Builds stored triggers byte by byte for many archive versions and checks that loading and saving
 * them gives one current form. storedHead() writes the common fields as a version had them,
 * savedHead() writes what they must become, and the rows of cases() add the fields of each type
 * for both sides. Further tests take single points from this: named old archives, refused types,
 * cut-off streams, ownership of the IO-module payload, the shared accessors and the id lists. The
 * last two check the stream forms of scripts and of the payload alone.
 */
#include "model/core/trigger_data.h"
#include "model/core/trigger.h"

#include "model/core/gradient.h"
#include "model/core/io_m_trigger_data.h"
#include "model/core/trigger_script.h"
#include "model/legacy_streamed_data.h"
#include "model/output/universe_key.h"
#include "model/register_project_model_types.h"
#include "trigger_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <functional>

using TestBytes::Bytes;
using namespace TriggerBytes;

namespace TriggerTestFile {

// Marks a row whose source controller is saved as it was stored. The value only has to differ from
// any source that a row expects, such as -5 or -7.
constexpr std::int32_t KeepSource = 0x7777;

// A trigger's stored form up to its payload fields, as archive version `v` wrote it.
Bytes storedHead(quint16 v, std::uint8_t type, std::int32_t source, std::int32_t target)
{
    Bytes b;
    // The type leads the whole record up to version 99 and follows the lists from 100 on. Exactly
    // one of the two conditions holds for a version, so the type is written once.
    if (v <= 99)
        b.u8(type);
    if (v >= 300)
        b.tag(441).u32(7).str("T").str("note");
    else
        b.str("T").str("note").u32(7);
    b.u8(0x11).u8(1).u8(0);
    // The reserved flag is true in both branches: versions 150 to 154 store it inverted, as 0, and
    // later ones as 1. Earlier versions have no byte for it, and the load then has to take true.
    if (v >= 150)
        b.u8(v <= 154 ? 0 : 1);
    b.tag(7).u32(2).u32(5).u32(6).tag(7).u32(1).u32(9);
    if (v >= 752)
        b.u8(3);
    if (v >= 100)
        b.u8(type);
    b.i32(source);
    if (v >= 140)
        b.i32(target);
    return b;
}

// The current form of the same trigger.
Bytes savedHead(quint16 v, std::uint8_t type, std::int32_t source, std::int32_t target)
{
    Bytes b;
    b.tag(441).u32(7).str("T").str("note").u8(0x11).u8(1).u8(0).u8(1);
    b.tag(7).u32(2).u32(5).u32(6).tag(7).u32(1).u32(9);
    // Fields an old archive lacks get fixed values: 255 for the byte that came with version 752
    // and -6 for the target that came with 140. The reserved flag above is a plain 1 because
    // storedHead() means true at each version.
    b.u8(v >= 752 ? 3 : 255).u8(type).i32(source).i32(v >= 140 ? target : -6);
    return b;
}

using Fields = std::function<void(Bytes&)>;

struct Case
{
    std::uint8_t type;
    quint16 version;
    Fields stored;
    Fields saved; // null: as stored
    // The default lets most rows leave the source out; only those whose load replaces it give a
    // value.
    std::int32_t source = KeepSource;
};

Fields none = [](Bytes&) {};

std::vector<Case> cases()
{
    std::vector<Case> c;
    c.push_back({0, 791, none, nullptr});
    // These two rows have no fields and serve the head: at 99 the type comes first, at 139 it has
    // moved but the target is still missing.
    c.push_back({1, 99, none, nullptr});
    c.push_back({1, 139, none, nullptr});
    for (std::uint8_t t = 2; t <= 5; ++t) {
        c.push_back({t, 791, [](Bytes& b) { b.u32(1).u32(2).u32(3).u8(1); }, nullptr});
        c.push_back({t, 691, [](Bytes& b) { b.u32(1).u32(2).u32(3); }, [](Bytes& b) { b.u32(1).u32(2).u32(3).u8(0); }});
        // The number missing at version 602 is the middle one. The stored 3 must land in the third
        // field and the second becomes 0xFFFFFFFF, so filling the fields in order would be wrong.
        c.push_back({t, 602, [](Bytes& b) { b.u32(1).u32(3); },
                     [](Bytes& b) { b.u32(1).u32(0xFFFFFFFF).u32(3).u8(0); }});
    }
    c.push_back({6, 791, [](Bytes& b) { b.tag(161).raw(QByteArray(38, 0)).u8(1); }, nullptr});
    c.push_back({7, 791, [](Bytes& b) { b.u8(1).u16(0xFFE2); }, nullptr});
    c.push_back({8, 791, [](Bytes& b) { b.u8(2).u16(5); }, nullptr});
    c.push_back({9, 791, [](Bytes& b) { device(b, 101, 2).u8(3).u8(1); }, nullptr});
    c.push_back({10, 791, [](Bytes& b) { device(b, 100, 0).u8(1).u8(10).u8(90).u8(1); }, nullptr});
    c.push_back({11, 791, [](Bytes& b) { pattern(device(b, 100, 2).u8(1)); }, nullptr});
    c.push_back({12, 791, [](Bytes& b) { pattern(b.u8(0)).u16(0xFFFF); }, nullptr});
    c.push_back({13, 791, [](Bytes& b) { b.u16(511).u8(3).u8(200).u8(0); }, nullptr});
    c.push_back({14, 791, [](Bytes& b) { device(b, 100, 0).tag(6).u32(1).tag(163).u8(0x90).u8(60).tag(6).u32(1).u8(127); },
                 nullptr});
    c.push_back({15, 791, [](Bytes& b) { device(b, 105, 1).u8(2).u8(1).u8(1).u8(5).u8(50).u8(0); }, nullptr});
    // DALI inputs: every input kind; the source becomes the interface owner.
    c.push_back({16, 791, [](Bytes& b) { b.u32(4).u8(0).u16(0x45).u8(1).u8(2); }, nullptr, -5});
    c.push_back({16, 791, [](Bytes& b) { b.u32(4).u8(1).u16(0x145).u8(255); }, nullptr, -5});
    c.push_back({16, 791, [](Bytes& b) { b.u32(4).u8(2).u16(0x45).u8(7); }, nullptr, -5});
    c.push_back({16, 791, [](Bytes& b) { b.u32(4).u8(3).u16(0x45).u8(10).u8(20); }, nullptr, -5});
    c.push_back({16, 791, [](Bytes& b) { b.u32(4).u8(4).u16(0x45).u8(103); }, nullptr, -5});
    c.push_back({16, 791, [](Bytes& b) { b.u32(4).u8(9).u16(0x45); }, nullptr, -5});
    // Version 443 stores the address in one byte, which is widened unchanged: 0xC5 stays 0xC5. An
    // address such as the 0x145 above needs the two bytes of the current form.
    c.push_back({16, 443, [](Bytes& b) { b.u32(4).u8(1).u8(0xC5).u8(3); },
                 [](Bytes& b) { b.u32(4).u8(1).u16(0xC5).u8(3); }, -5});
    c.push_back({17, 791, [](Bytes& b) { b.u32(4).u8(2); }, nullptr, -5});
    // Ballast errors: the current form, and the DALI commands of older archives.
    c.push_back({18, 791, [](Bytes& b) { b.u32(2).u16(0x0105).u8(4).u8(1); }, nullptr, -5});
    c.push_back({18, 445, [](Bytes& b) { b.u32(2).u16(0xC3).u8(4).u8(0); }, nullptr, -5});
    // The same bytes mean different things on the two sides of this gate. At 445 the address 0xC3
    // is kept, at 444 it is turned into 320.
    c.push_back({18, 444, [](Bytes& b) { b.u32(2).u16(0xC3).u8(4).u8(0); },
                 [](Bytes& b) { b.u32(2).u16(320).u8(4).u8(0); }, -5});
    c.push_back({18, 300, [](Bytes& b) { b.tag(403).u8(3).u8(0).u8(0xFF).u8(0xFF).u8(0).u8(1).u8(0); },
                 [](Bytes& b) { b.u32(3).u16(320).u8(1).u8(0); }, -5});
    // In 0x000500FF the lowest byte is the interface and the third byte the address. Interface
    // 0xFF is widened to 0xFFFFFFFF and address 5 is kept, while the eight bytes after it leave no
    // trace in the saved form.
    c.push_back({18, 250, [](Bytes& b) { b.u32(0x000500FF).u64(0).u8(2).u8(1); },
                 [](Bytes& b) { b.u32(0xFFFFFFFF).u16(5).u8(2).u8(1); }, -5});
    c.push_back({18, 150, [](Bytes& b) { b.u64(0x0000000000410002ull).u8(2).u8(1); },
                 [](Bytes& b) { b.u32(2).u16(0x41).u8(2).u8(1); }, -5});
    // Here the whole command fits four bytes: interface 1, and address 0xFF, which becomes 320
    // just as in the row for version 300.
    c.push_back({18, 100, [](Bytes& b) { b.u32(0x00FF0001).u8(2).u8(1); },
                 [](Bytes& b) { b.u32(1).u16(320).u8(2).u8(1); }, -5});
    c.push_back({19, 791, [](Bytes& b) { device(b, 104, 3); }, nullptr});
    c.push_back({20, 791, [](Bytes& b) { device(b, 104, 3); }, nullptr});
    c.push_back({21, 791, [](Bytes& b) { device(b, 104, 3).u8(2).u8(4); }, nullptr});
    c.push_back({22, 791, [](Bytes& b) { device(pattern(b).u8(1), 110, 1); }, nullptr});
    // The remote device is missing at version 617 and is filled in as type 255, number 0. It comes
    // last in the saved form, behind the fields the old archive does have.
    c.push_back({22, 617, [](Bytes& b) { pattern(b).u8(1); }, [](Bytes& b) { device(pattern(b).u8(1), 255, 0); }});
    for (std::uint8_t t : {23, 24}) {
        c.push_back({t, 791, [](Bytes& b) { device(pattern(b), 110, 1); }, nullptr});
        c.push_back({t, 617, [](Bytes& b) { pattern(b); }, [](Bytes& b) { device(pattern(b), 255, 0); }});
    }
    c.push_back({25, 791, [](Bytes& b) { device(pattern(b).u8(1), 110, 1); }, nullptr});
    c.push_back({25, 617, [](Bytes& b) { pattern(b).u8(0); }, [](Bytes& b) { device(pattern(b).u8(0), 255, 0); }});
    c.push_back({26, 791, [](Bytes& b) { device(pattern(b).str("1234"), 110, 1); }, nullptr});
    c.push_back({26, 617, [](Bytes& b) { pattern(b).str(""); }, [](Bytes& b) { device(pattern(b).str(""), 255, 0); }});
    c.push_back({27, 791, [](Bytes& b) { device(b.u8(0).u16(0xFFF6).u16(30).u8(1), 101, 1); }, nullptr});
    c.push_back({27, 620, [](Bytes& b) { b.u8(1).u16(50).u16(80).u8(0); },
                 [](Bytes& b) { device(b.u8(1).u16(50).u16(80).u8(0), 255, 0); }});
    c.push_back({28, 791, [](Bytes& b) { device(b.u8(1), 110, 1); }, nullptr});
    c.push_back({28, 617, [](Bytes& b) { b.u8(0); }, [](Bytes& b) { device(b.u8(0), 255, 0); }});
    c.push_back({29, 791, none, nullptr});
    // The first word decides how many numbers follow: three after 0x4000, two after 0x4003 and
    // none after 0x1234. A loader that misjudged the word would read too much or leave bytes
    // behind.
    c.push_back({30, 791, [](Bytes& b) { b.u16(0x4000).u32(1).u32(2).u32(1); }, nullptr});
    c.push_back({30, 791, [](Bytes& b) { b.u16(0x4003).u32(4).u32(1); }, nullptr});
    c.push_back({30, 791, [](Bytes& b) { b.u16(0x1234); }, nullptr});
    for (std::uint8_t t : {31, 32}) {
        c.push_back({t, 791, [](Bytes& b) { b.u32(8).u32(2); }, nullptr});
        c.push_back({t, 654, [](Bytes& b) { b.u32(8).u32(2); }, nullptr});
        // The playback group comes and goes with the version: absent at 619, present at 620,
        // absent again at 651 and present at 654. Where it is absent it is saved as 0xFFFFFFFF.
        c.push_back({t, 651, [](Bytes& b) { b.u32(8); }, [](Bytes& b) { b.u32(8).u32(0xFFFFFFFF); }});
        c.push_back({t, 620, [](Bytes& b) { b.u32(8).u32(2); }, nullptr});
        c.push_back({t, 619, [](Bytes& b) { b.u32(8); }, [](Bytes& b) { b.u32(8).u32(0xFFFFFFFF); }});
    }
    c.push_back({33, 791, [](Bytes& b) { ioModule(b); }, nullptr});
    c.push_back({33, 142, [](Bytes& b) { ioModule(b); }, nullptr});
    // The payload is the same on both sides of this gate, but at 141 the stored source 4 is
    // replaced by -7, whereas at 142 it is kept.
    c.push_back({33, 141, [](Bytes& b) { ioModule(b); }, nullptr, -7});
    c.push_back({34, 791, [](Bytes& b) { b.u8(2); }, nullptr});
    c.push_back({35, 791, [](Bytes& b) { b.u8(1); }, nullptr});
    c.push_back({36, 791, [](Bytes& b) { b.u8(1); }, nullptr});
    for (std::uint8_t t : {37, 38}) {
        c.push_back({t, 791, [](Bytes& b) { b.u32(70000); }, nullptr});
        // Version 580 has two bytes for this number, so 12 is widened. The 70000 in the row above
        // would not fit them, as they end at 65535.
        c.push_back({t, 580, [](Bytes& b) { b.u16(12); }, [](Bytes& b) { b.u32(12); }});
    }
    c.push_back({39, 791, [](Bytes& b) { b.u32(1).i32(2).u8(3).u8(255).u16(0xFFFF); }, nullptr});
    c.push_back({40, 791, [](Bytes& b) { b.u32(1).i32(0).u8(3).u8(4).u16(0x0C).u16(0xFFFF); }, nullptr});
    c.push_back({41, 791, [](Bytes& b) { b.u32(1).i32(1).u8(3).u8(4).u16(0).u16(1024); }, nullptr});
    c.push_back({42, 791, none, nullptr});
    c.push_back({43, 791, none, nullptr});
    return c;
}


TEST(Trigger, EveryTypeAtEachVersionGateSavesTheCurrentForm)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " version " << c.version);
        Bytes stored = storedHead(c.version, c.type, 4, 9);
        c.stored(stored);
        // Each row is stored with source 4 and target 9, so a source replaced on load stands out
        // from one passed through.
        const std::int32_t source = c.source == KeepSource ? 4 : c.source;
        Bytes saved = savedHead(c.version, c.type, source, 9);
        (c.saved ? c.saved : c.stored)(saved);

        Trigger trigger;
        ASSERT_NO_THROW(TestBytes::loadFrom(trigger, stored.data, c.version));
        EXPECT_EQ(trigger.getData().getType(), c.type);
        EXPECT_EQ(TestBytes::saveToBytes(trigger).toHex(), saved.data.toHex());

        // The current form reads back to the same trigger, in both stream forms.
        Trigger reloaded;
        TestBytes::loadFrom(reloaded, saved.data, 791);
        EXPECT_EQ(reloaded.getData(), trigger.getData());
        Trigger text;
        TestBytes::textRoundTrip(trigger, text);
        // Whole saved bytes are compared here, which also covers the common fields that getData()
        // does not hold, such as the comment and the id lists.
        EXPECT_EQ(TestBytes::saveToBytes(text), saved.data);
        const auto copy = trigger.clone();
        EXPECT_EQ(TestBytes::saveToBytes(static_cast<const Trigger&>(*copy)), saved.data);
    }
}

TEST(Trigger, NamedExamples)
{
    // A scene trigger of version 651 holds the scene only.
    Bytes scene = storedHead(651, 31, -2, -6);
    // The playback group is left out, and the load turns the gap into the -1 that
    // getPlaybackGroup() reports.
    scene.u32(8);
    Trigger sceneTrigger;
    TestBytes::loadFrom(sceneTrigger, scene.data, 651);
    EXPECT_EQ(sceneTrigger.getData().as<TriggerEvents::SceneEvent>()->sceneId, 8u);
    EXPECT_EQ(sceneTrigger.getPlaybackGroup(), -1);

    // Version 151 stored the reserved flag inverted; 149 did not store it.
    Bytes flag = storedHead(151, 0, -2, -6);
    QByteArray bytes = flag.data;
    Trigger flagged;
    TestBytes::loadFrom(flagged, bytes, 151); // stored byte 0
    EXPECT_TRUE(flagged.reservedFlag);
    Trigger old;
    TestBytes::loadFrom(old, storedHead(149, 0, -2, -6).data, 149);
    EXPECT_TRUE(old.reservedFlag);
    Bytes current = savedHead(791, 0, -2, -6);
    // The flag is found by counting from the end. With two-byte tags 34 bytes follow it: 14 for
    // the condition list, 10 for the action list, one for the 3, one for the type and 8 for source
    // and target. Type 0 adds no fields; a change to savedHead() after the flag shifts this
    // offset.
    current.data[current.data.size() - 35] = 0; // reserved flag false
    Trigger cleared;
    TestBytes::loadFrom(cleared, current.data, 791);
    EXPECT_FALSE(cleared.reservedFlag);

    // A ballast-error trigger of version 300 whose command addresses 0xFF: any address.
    Bytes ballast = storedHead(300, 18, 0, -6);
    ballast.tag(403).u8(2).u8(0).u8(0xFF).u8(0xFF).u8(0).u8(1).u8(0);
    Trigger ballastTrigger;
    TestBytes::loadFrom(ballastTrigger, ballast.data, 300);
    EXPECT_EQ(ballastTrigger.getDaliAddress(), 320);
    EXPECT_EQ(ballastTrigger.getDaliInterface(), 2);
    EXPECT_EQ(ballastTrigger.getData().sourceController, -5);

    EXPECT_EQ(sceneTrigger.getUserId(), UserObjectId(7, "T"));
    EXPECT_EQ(sceneTrigger.getComment(), "note");
    EXPECT_EQ(sceneTrigger.getConditionIds(), (std::vector<std::uint32_t>{5, 6}));
    EXPECT_EQ(sceneTrigger.getActionIds(), (std::vector<std::uint32_t>{9}));
    EXPECT_EQ(sceneTrigger.reservedByte, 0x11);
}

TEST(Trigger, UnknownTypeIsALoadError)
{
    // The two versions put the type at opposite ends of the head, so both places where it is read
    // have to refuse 44.
    for (quint16 version : {quint16(791), quint16(99)}) {
        Trigger trigger;
        EXPECT_THROW(TestBytes::loadFrom(trigger, storedHead(version, 44, -2, -6).data, version),
                     Archive::archive_exception);
    }
    // An IO-module property of an unknown variant type.
    Bytes bad = storedHead(791, 33, -2, -6);
    bad.u16(1).u32(1).tag(8).u32(1).str("k").u32(0x7FFF).u8(0).u32(0);
    Trigger trigger;
    // Which exception is thrown is left open here; it only matters that the load does not succeed.
    EXPECT_ANY_THROW(TestBytes::loadFrom(trigger, bad.data, 791));
}

// A stored variant of a type the system never writes is refused before Qt
// reads it: an easing curve would come back holding a function pointer taken
// from the file. The project's own value types still come back.
TEST(Trigger, IoModulePayloadHoldsOnlyStoredVariantTypes)
{
    // Registration has to come before the round trip below, which streams a Gradient and a
    // UniverseKey inside variants.
    Tarnel::registerProjectModelTypes();
    // Property "k": an easing curve of the custom type, its function pointer 0x4141....
    Bytes easing = storedHead(791, 33, -2, -6);
    easing.u16(1).u32(1).tag(8).u32(1).str("k").u32(29).u8(0).u16(0).u64(0x4141414141414141ull);
    Trigger refused;
    // The message is checked as well as the throw, so a load that failed for another reason, such
    // as running out of bytes, would not pass as a refusal of the type.
    try {
        TestBytes::loadFrom(refused, easing.data, 791);
        ADD_FAILURE() << "the easing curve was read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unexpected variant type 29");
    }

    Trigger trigger;
    trigger.editData().setType(TRIGGER_IO_MODULE);
    IoMTriggerData* payload = trigger.editData().editIoModuleData();
    ASSERT_NE(payload, nullptr);
    Gradient gradient;
    gradient.setName("sunset");
    payload->properties["gradient"] = QVariant::fromValue(gradient);
    payload->properties["universe"] = QVariant::fromValue(Rdm::UniverseKey(4, 12));
    // The list nests variants in a variant, with an integer, a double, a string and a boolean, so
    // the elements have to pass the type check too and not only the property itself.
    payload->properties["levels"] = QVariantList{1, 2.5, "three", true};
    Trigger loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(trigger), 791);
    ASSERT_NE(loaded.getData().getIoModuleData(), nullptr);
    const auto& properties = loaded.getData().getIoModuleData()->properties;
    EXPECT_EQ(properties.at("gradient").value<Gradient>(), gradient);
    EXPECT_EQ(properties.at("universe").value<Rdm::UniverseKey>(), Rdm::UniverseKey(4, 12));
    EXPECT_EQ(properties.at("levels"), payload->properties.at("levels"));
}

TEST(Trigger, TruncatedStreamsFail)
{
    // Type 26 puts a pattern, a string and a device behind the head, so the cuts fall inside three
    // kinds of nested data.
    Bytes b = savedHead(791, 26, -2, -6);
    device(pattern(b).str("12"), 110, 1);
    TestBytes::expectEveryTruncationFails<Trigger>(b.data, 791);
    Bytes io = savedHead(791, 33, -2, -6);
    ioModule(io);
    TestBytes::expectEveryTruncationFails<Trigger>(io.data, 791);
}

TEST(Trigger, IoModulePayloadFollowsTheType)
{
    Trigger trigger;
    EXPECT_EQ(trigger.getData().getType(), TRIGGER_NUM_TYPES);
    EXPECT_EQ(trigger.getIoModuleTypeKey(), 0xFFFF);
    // Without a payload there is nowhere to keep the instance. The setter must neither create one
    // nor change the type.
    trigger.setIoModuleInstance(4); // ignored
    EXPECT_EQ(trigger.getIoModuleInstance(), -1);

    trigger.editData().setType(TRIGGER_IO_MODULE);
    const IoMTriggerData* payload = trigger.getData().getIoModuleData();
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(*payload, IoMTriggerData());
    trigger.setIoModuleInstance(4);
    // Setting the type it already has must leave the payload alone: same address, same instance 4.
    trigger.editData().setType(TRIGGER_IO_MODULE);
    EXPECT_EQ(trigger.getData().getIoModuleData(), payload);
    EXPECT_EQ(trigger.getIoModuleInstance(), 4);

    Trigger copy(trigger);
    // Changing the copy to 8 shows that the payload was duplicated and not shared between the two
    // triggers.
    copy.setIoModuleInstance(8);
    EXPECT_EQ(trigger.getIoModuleInstance(), 4);
    EXPECT_NE(copy.getData().getIoModuleData(), payload);

    // Assignment reuses the target's payload; a source without one clears it.
    Trigger target;
    target.editData().setType(TRIGGER_IO_MODULE);
    const IoMTriggerData* own = target.getData().getIoModuleData();
    target.editData() = trigger.getData();
    // The target keeps its own payload object and takes over only the contents, so a pointer
    // obtained earlier still points to live data that now shows instance 4.
    EXPECT_EQ(target.getData().getIoModuleData(), own);
    EXPECT_EQ(target.getIoModuleInstance(), 4);
    target.editData() = Trigger().getData();
    EXPECT_EQ(target.getData().getIoModuleData(), nullptr);
    TriggerData& self = trigger.editData();
    // Source and target are the same data. An assignment that released its payload before reading
    // the source would lose it here.
    self = trigger.getData();
    EXPECT_EQ(trigger.getData().getIoModuleData(), payload);

    // The payload is destroyed when the type changes, so the pointer taken above must not be
    // followed after this step.
    trigger.editData().setType(TRIGGER_TIMELINE_STARTED);
    EXPECT_EQ(trigger.getData().getIoModuleData(), nullptr);
    trigger.editData().as<TriggerEvents::TimelineEvent>()->timelineId = 77;
    // The payload does not come back with its type; the timeline stays with
    // the trigger through another type.
    trigger.editData().setType(TRIGGER_IO_MODULE);
    EXPECT_EQ(*trigger.getData().getIoModuleData(), IoMTriggerData());
    trigger.editData().setType(TRIGGER_TIMELINE_ENDED);
    // Started and ended both use TimelineEvent, and the 77 has also outlasted the IO-module type
    // between them.
    EXPECT_EQ(trigger.getData().as<TriggerEvents::TimelineEvent>()->timelineId, 77u);
}

TEST(Trigger, SharedAccessorsAndLists)
{
    Trigger trigger;
    // The type is not set yet, so none of these values has a field to go to. They are dropped and
    // not held back, and the getters answer with their markers for nothing: -1, 0xFFFF and -1.
    trigger.setDaliInterface(3);
    trigger.setDaliAddress(5);
    trigger.setPlaybackGroup(6);
    EXPECT_EQ(trigger.getDaliInterface(), -1);
    EXPECT_EQ(trigger.getDaliAddress(), 0xFFFF);
    EXPECT_EQ(trigger.getPlaybackGroup(), -1);
    trigger.editData().setType(TRIGGER_DALI_INPUT);
    trigger.setDaliInterface(3);
    trigger.setDaliAddress(5);
    EXPECT_EQ(trigger.getDaliInterface(), 3);
    EXPECT_EQ(trigger.getDaliAddress(), 5);
    // The interface is shared by both DALI types and carries over as 3. This type has no address,
    // so the 5 set before is no longer reported.
    trigger.editData().setType(TRIGGER_DALI2_ILLUMINANCE);
    EXPECT_EQ(trigger.getDaliInterface(), 3);
    EXPECT_EQ(trigger.getDaliAddress(), 0xFFFF);
    trigger.editData().setType(TRIGGER_SCENE_RELEASED);
    trigger.setPlaybackGroup(6);
    EXPECT_EQ(trigger.getPlaybackGroup(), 6);

    // The position is lenient: -1 appends, and so does one past the end, as 5 does in a list of
    // one. The result is the index actually used, here 0, 1 and 0, which leaves 12, 10, 11.
    EXPECT_EQ(trigger.insertConditionId(10, -1), 0);
    EXPECT_EQ(trigger.insertConditionId(11, 5), 1);
    EXPECT_EQ(trigger.insertConditionId(12, 0), 0);
    EXPECT_EQ(trigger.getConditionIds(), (std::vector<std::uint32_t>{12, 10, 11}));
    // Starting from 0 shows that a failed removal writes -1 itself; the list must stay as it was.
    int index = 0;
    trigger.removeConditionId(99, index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(trigger.getConditionIds().size(), 3u);
    trigger.removeConditionId(10, index);
    EXPECT_EQ(index, 1);
    // Removing 10 moved 11 up from index 2 to 1, so indexes remembered from before a removal no
    // longer hold.
    EXPECT_EQ(trigger.indexOfConditionId(11), 1);
    EXPECT_EQ(trigger.insertActionId(4, -1), 0);
    EXPECT_EQ(trigger.indexOfActionId(4), 0);
    trigger.removeActionId(4, index);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(trigger.getActionIds().empty());

    trigger.setComment("two\nlines");
    // A line break becomes a space, which keeps the comment on one line.
    EXPECT_EQ(trigger.getComment(), "two lines");
    EXPECT_EQ(Trigger::controllerText(0), "Any controller");
    EXPECT_EQ(Trigger::controllerText(12), "Controller 12");
}

TEST(TriggerScript, StreamFormsByVersion)
{
    TriggerScript script;
    script.setUserId(UserObjectId(4, "Lights"));
    script.setSource("a = 1\nreturn a");
    const QByteArray current = Bytes().tag(441).u32(4).str("Lights").str("a = 1\nreturn a").data;
    EXPECT_EQ(TestBytes::saveToBytes(script), current);

    TriggerScript loaded;
    TestBytes::loadFrom(loaded, current, 791);
    EXPECT_EQ(loaded.getSource(), "a = 1\nreturn a");
    EXPECT_EQ(loaded.getUserId(), script.getUserId());
    TriggerScript text;
    TestBytes::textRoundTrip(script, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), current);

    TriggerScript v250;
    // Before version 300 the name precedes the number and there is no tag, the same order that
    // storedHead() uses for triggers.
    TestBytes::loadFrom(v250, Bytes().str("Lights").u32(4).str("a = 1\nreturn a").data, 250);
    EXPECT_EQ(TestBytes::saveToBytes(v250), current);

    // Version 69 kept compiled code after the source: it is skipped, never kept.
    TriggerScript v69;
    // The count 4 covers the four bytes after it: the escape ends at the L, which is no hex digit,
    // and u and a follow. The load has to consume them, yet the saved form ends with the source.
    TestBytes::loadFrom(v69, Bytes().str("Lights").u32(4).str("a = 1\nreturn a").u32(4).raw("\x1bLua").data, 69);
    EXPECT_EQ(TestBytes::saveToBytes(v69), current);

    const auto copy = script.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const TriggerScript&>(*copy)), current);
    TestBytes::expectEveryTruncationFails<TriggerScript>(current, 791);
}

TEST(IoMTriggerData, StreamFormAndEquality)
{
    IoMTriggerData data;
    data.typeKey = 12;
    data.instance = 3;
    // The variant must hold an int, because its stored type number is part of the expected bytes;
    // the same 5 as another type would save differently.
    data.properties["k"] = 5;
    Bytes expected;
    ioModule(expected);
    EXPECT_EQ(TestBytes::saveToBytes(data).toHex(), expected.data.toHex());

    IoMTriggerData loaded;
    // A load replaces the properties instead of adding to them. If "stale" stayed, the comparison
    // with data would fail.
    loaded.properties["stale"] = 1;
    TestBytes::loadFrom(loaded, expected.data, 791);
    EXPECT_EQ(loaded, data);
    IoMTriggerData other = data;
    // Only the value differs, not the key or the number of properties, so equality has to look
    // into the variants.
    other.properties["k"] = 6;
    EXPECT_NE(other, data);
    TestBytes::expectEveryTruncationFails<IoMTriggerData>(expected.data, 791);
}

} // namespace TriggerTestFile
