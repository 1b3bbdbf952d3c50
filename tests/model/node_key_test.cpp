/*
 * Checks node keys, the hardware name tables and patch records. A node key pairs a serial number
 * with a type held in a two-way variant, 8 bits wide at index 0 and 16 bits at index 1, and that
 * index decides the stored form, the sort order and which name table applies. ownKey() and
 * otherMakersKey() build the two sorts of key for the tests. Keys and patch records are both used
 * in sorted containers, so their ordering is tested along with their bytes.
 */
#include "model/core/hardware.h"
#include "model/output/node_key.h"
#include "model/output/patch_record.h"
#include "model/third_party_devices/third_party_device_key.h"

#include "stream_bytes.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QVariant>

#include <set>

using TestBytes::Bytes;

namespace NodeKeyTestFile {

// The variant index is named outright, so the choice between the two integer alternatives never
// rests on a conversion of the argument.
NodeKey ownKey(std::uint8_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

NodeKey otherMakersKey(std::uint16_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<1>, type), serial);
}


TEST(NodeKey, StreamFormsByArchiveVersion)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        NodeKey expected;
    };
    // Up to 760 a key is just an 8-bit type and the serial number. From 761 an index byte comes
    // first, and index 1 is followed by a 16-bit type. Type 255 with an empty serial number equals
    // a default key.
    const Case cases[] = {
        {760, Bytes().u8(3).str("A1").data, ownKey(3, "A1")},
        {761, Bytes().u8(0).u8(3).str("A1").data, ownKey(3, "A1")},
        {791, Bytes().u8(1).u16(2).str("PX-9").data, otherMakersKey(2, "PX-9")},
        {791, Bytes().u8(0).u8(255).str("").data, NodeKey()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        NodeKey key;
        TestBytes::loadFrom(key, c.bytes, c.version);
        EXPECT_EQ(key, c.expected);
    }

    // An old key saves in the current form: index 0, the type, the serial number.
    NodeKey old;
    TestBytes::loadFrom(old, Bytes().u8(3).str("A1").data, 760);
    EXPECT_EQ(TestBytes::saveToBytes(old), Bytes().u8(0).u8(3).str("A1").data);

    // 0xFFFF needs both bytes of the wider type, so a round trip that narrowed it would fail.
    for (const NodeKey& key : {ownKey(110, "x"), otherMakersKey(0xFFFF, "y")}) {
        NodeKey binary;
        TestBytes::loadFrom(binary, TestBytes::saveToBytes(key), Archive::CurrentArchiveVersion);
        EXPECT_EQ(binary, key);
        NodeKey text;
        TestBytes::textRoundTrip(key, text);
        EXPECT_EQ(text, key);
    }
}

TEST(NodeKey, UnknownVariantIndexFailsTheLoad)
{
    // The key holds a value beforehand to show that a failed load leaves it untouched.
    NodeKey key = ownKey(7, "kept");
    EXPECT_EQ(TestSupport::errorOf([&] { TestBytes::loadFrom(key, Bytes().u8(2).u8(3).str("A").data, 791); }),
              "Unhandled NodeKey::TypeVariant variant index");
    EXPECT_EQ(key, ownKey(7, "kept"));
}

TEST(NodeKey, NullAndTypeTests)
{
    // A key is null when it has neither type nor serial number. The largest value of each width,
    // 255 or 0xFFFF, stands for no type, so a serial number alone makes a key that is not null but
    // has no type.
    EXPECT_TRUE(NodeKey().isNull());
    EXPECT_FALSE(NodeKey().hasType());
    EXPECT_TRUE(otherMakersKey(0xFFFF, "").isNull());
    const NodeKey serialOnly = ownKey(255, "S1");
    EXPECT_FALSE(serialOnly.isNull());
    EXPECT_FALSE(serialOnly.hasType());

    // The limit depends on the alternative: type 10 still counts as a controller among own keys,
    // while among the others 5 does and 6 does not.
    EXPECT_TRUE(ownKey(10, "").hasControllerType());
    EXPECT_FALSE(ownKey(101, "").hasControllerType());
    EXPECT_TRUE(otherMakersKey(5, "").hasControllerType());
    EXPECT_FALSE(otherMakersKey(6, "").hasControllerType());
}

TEST(NodeKey, OrderAndUseAsAMapKey)
{
    // Alternative 1 after every alternative-0 key, whatever the serial numbers;
    // serial numbers by code unit, so upper case before lower case.
    const std::vector<NodeKey> ordered{ownKey(1, "b"), ownKey(3, "A1"), ownKey(3, "a1"), ownKey(255, "z"),
                                       otherMakersKey(1, "Z"), otherMakersKey(2, "A")};
    // Comparing neighbours is enough, as a consistent order carries over to pairs further apart.
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1]) << i;
        EXPECT_NE(ordered[i], ordered[i + 1]) << i;
    }

    QMap<NodeKey, int> nodes;
    // Inserted against the sort order, and with one key twice: four inserts leave three entries,
    // and the later value 4 replaces 3.
    nodes.insert(otherMakersKey(2, "A"), 1);
    nodes.insert(ownKey(3, "a1"), 2);
    nodes.insert(ownKey(3, "A1"), 3);
    nodes.insert(ownKey(3, "A1"), 4);
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_EQ(nodes.firstKey(), ownKey(3, "A1"));
    EXPECT_EQ(nodes.value(ownKey(3, "A1")), 4);
    EXPECT_EQ(nodes.lastKey(), otherMakersKey(2, "A"));

    // It travels in variants, as in queued signals.
    const QVariant carried = QVariant::fromValue(ownKey(4, "V"));
    EXPECT_EQ(carried.value<NodeKey>(), ownKey(4, "V"));
}

TEST(NodeKey, NamesFromTheModelTables)
{
    // The first argument is the brand and the second asks for the short name. displayName() adds
    // the serial number in brackets.
    EXPECT_EQ(ownKey(2, "0042").visitType(0, false), "KDR X");
    EXPECT_EQ(ownKey(111, "").visitType(0, false), "Kivorra Touch 5");
    EXPECT_EQ(ownKey(111, "").visitType(0, true), "KVJ5");
    EXPECT_EQ(otherMakersKey(4, "").visitType(0, true), "E16-S Mk3");
    EXPECT_EQ(otherMakersKey(4, "").visitType(0, false), "PixLite E16-S Mk3");
    EXPECT_EQ(ownKey(114, "77").displayName(0), "QVN W4 (77)");
    EXPECT_EQ(otherMakersKey(1, "9").displayName(0), "PixLite A4-S Mk3 (9)");
    EXPECT_EQ(ownKey(1, "").manufacturerName(0, 0), "Lumeri Controls");
    EXPECT_EQ(ownKey(1, "").manufacturerName(0, 1), "Lumeri");
    // Own keys take the manufacturer from the brand argument, where 9 is unknown. For the other
    // alternative the key's type decides, and a type without an entry gives three question marks.
    EXPECT_EQ(ownKey(1, "").manufacturerName(9, 0), "Unknown Manufacturer");
    EXPECT_EQ(otherMakersKey(3, "").manufacturerName(0, 1), "Advatek");
    EXPECT_EQ(otherMakersKey(3, "").manufacturerName(0, 0), "Advatek Lighting");
    EXPECT_EQ(otherMakersKey(9, "").manufacturerName(0, 0), "???");
}

TEST(Hardware, ModelNamesPerBrand)
{
    struct Case
    {
        std::uint8_t type;
        std::uint8_t brand;
        bool shortName;
        const char* name;
    };
    // A known brand that has no name for a model gives an empty string and does not fall back to
    // brand 0. Brand 255 gives generic words instead, Controller for type 3 and Device for 104,
    // but nothing for type 50.
    const Case cases[] = {
        {111, 2, false, ""},
        {111, 4, false, "Calvern 5\" Touchscreen"},
        {111, 0, true, "KVJ5"},
        {7, 7, false, "Kivorra Control"}, // an unknown brand counts as brand 0
        {7, 2, false, "HQRZ"},
        {10, 5, false, "Corvane Mirelda Controller"},
        {10, 1, false, ""},
        {5, 1, false, "Yvrel Pro"},
        {3, 255, false, "Controller"},
        {104, 255, false, "Device"},
        {50, 255, false, ""},
        {120, 0, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hardware::hardwareTypeName(c.type, c.brand, c.shortName), c.name)
            << int(c.type) << " brand " << int(c.brand);

    EXPECT_TRUE(Hardware::isControllerType(1));
    EXPECT_TRUE(Hardware::isControllerType(10));
    EXPECT_FALSE(Hardware::isControllerType(0));
    EXPECT_FALSE(Hardware::isControllerType(101));
    EXPECT_EQ(Hardware::touchScreenSize(3), QSize(480, 272));
    EXPECT_EQ(Hardware::touchScreenSize(116), QSize(480, 272));
    EXPECT_EQ(Hardware::touchScreenSize(118), QSize(1024, 768));
    // A type without a touch screen gives -1 by -1, which Qt treats as an invalid size.
    EXPECT_EQ(Hardware::touchScreenSize(1), QSize(-1, -1));
}

TEST(PatchRecord, StreamFormAndOrder)
{
    const PatchRecord record{7, 3, 10, 4};
    const QByteArray bytes = Bytes().u32(7).u32(3).u16(10).u16(4).data;
    EXPECT_EQ(TestBytes::saveToBytes(record), bytes);
    PatchRecord loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded, record);
    // A default record has no object, value 256, start channel 0 and a channel count of 1.
    EXPECT_EQ(TestBytes::saveToBytes(PatchRecord()), Bytes().u32(0xFFFFFFFF).u32(256).u16(0).u16(1).data);

    // By object id, then start channel, then value, then channel count, all unsigned.
    EXPECT_LT((PatchRecord{1, 9, 0, 9}), (PatchRecord{2, 0, 0, 0}));
    // The members are object id, value, start channel and count, but the start channel is compared
    // before the value: here 0 against 1 decides although the values are 9 and 0.
    EXPECT_LT((PatchRecord{1, 9, 0, 9}), (PatchRecord{1, 0, 1, 0}));
    EXPECT_LT((PatchRecord{1, 0, 1, 9}), (PatchRecord{1, 1, 1, 0}));
    EXPECT_LT((PatchRecord{1, 1, 1, 1}), (PatchRecord{1, 1, 1, 2}));
    // As signed numbers 0xFFFFFFFF would be -1 and sort first.
    EXPECT_LT((PatchRecord{0x7FFFFFFF, 0, 0, 1}), (PatchRecord{0xFFFFFFFF, 0, 0, 1}));
    // Records that differ only in their channel count are both kept.
    const std::set<PatchRecord> universe{{5, 256, 0, 1}, {5, 256, 0, 2}};
    // A set drops a record that is neither less nor greater than one it holds, so the count has to
    // take part in the ordering.
    EXPECT_EQ(universe.size(), 2u);
}

} // namespace NodeKeyTestFile
