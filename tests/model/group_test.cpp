#include "model/core/group_context.h"
#include "model/core/group.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <map>

using TestBytes::Bytes;

namespace GroupTestFile {

// Packs key bytes into the stream's integer with the first byte lowest: {1, 0, 5} gives 0x050001.
// At most eight bytes may be passed, as a ninth would shift by 64 bits, which is undefined.
std::uint64_t keyValue(std::initializer_list<std::uint8_t> bytes)
{
    std::uint64_t value = 0;
    int shift = 0;
    for (std::uint8_t b : bytes) {
        value |= std::uint64_t(b) << shift;
        shift += 8;
    }
    return value;
}

// The members vector of the stream form.
Bytes& members(Bytes& b, std::initializer_list<std::uint64_t> keys)
{
    // The count precedes the keys, and each key carries its own tag. Returning the builder lets a
    // caller go on appending.
    b.tag(6).u32(static_cast<std::uint32_t>(keys.size()));
    for (std::uint64_t key : keys)
        b.tag(127).u64(key);
    return b;
}

// One stored form and what it must load as. The name, version, object id and bytes are the input;
// the remaining fields are the expected values, with -1 for a space or pixel matrix id that the
// group does not have.
struct LoadCase
{
    const char* name;
    quint16 version;
    std::uint32_t objectId;
    QByteArray bytes;
    std::uint32_t userNumber;
    QString userName;
    std::uint32_t colour;
    Group::KindIndex kind;
    std::uint32_t modelKeyWord; // default groups only
    std::int32_t spaceId;
    std::int32_t pixelMatrixId;
    std::vector<FixOrGroupKey> members;
};

// Byte 0 of a key is its type and bytes 1 and 2 hold a fixture id, high byte first. An element id
// sits in bytes 3 and 4 instead, so 0x0102 appears there as 1, 2.
const std::uint64_t fixture5 = keyValue({1, 0, 5});
const std::uint64_t element0102 = keyValue({2, 0, 0, 1, 2});

std::vector<LoadCase> loadCases()
{
    std::vector<LoadCase> cases;
    // Rows are written with empty bytes, and the finished stream is filled in here, so each block
    // can build its bytes first and state the expectation after them.
    auto add = [&](LoadCase c, Bytes b) {
        c.bytes = b.data;
        cases.push_back(std::move(c));
    };
    const FixtureModelKey key12_3_4(12, 3, 4);
    const std::vector<FixOrGroupKey> oneFixture{FixOrGroupKey::makeFixture(5)};

    {
        Bytes b;
        // The fields run in this order: user number and name, colour, kind 3 for a space group,
        // space id, pixel matrix id. The members follow the payload of the kind.
        b.tag(441).u32(7).str("Hall").u32(0xFF112233).u8(3).tag(712).u32(4).u32(9);
        members(b, {fixture5, element0102});
        add({"current space group", 791, 20, {}, 7, "Hall", 0xFF112233, Group::SpaceGroupKind, 0, 4, 9,
             {FixOrGroupKey::makeFixture(5), FixOrGroupKey::makeElement(0x0102)}},
            b);
    }
    {
        Bytes b;
        // At version 730 the space payload ends after the space id, so the pixel matrix id must
        // stay at -1 and the next bytes must be read as the members.
        b.tag(441).u32(1).str("").u32(5).u8(3).tag(712).u32(4);
        members(b, {});
        add({"space group before pixel matrices", 730, 20, {}, 1, "", 5, Group::SpaceGroupKind, 0, 4, -1, {}}, b);
    }
    {
        Bytes b;
        // Kind 2 is a default group, whose payload is the fixture model key as three words.
        b.tag(441).u32(1).str("").u32(5).u8(2).tag(421).u16(12).u16(3).u16(4);
        members(b, {fixture5});
        add({"default group", 791, 20, {}, 1, "", 5, Group::DefaultGroupKind, key12_3_4.getWord(), -1, -1,
             oneFixture},
            b);
    }
    // A reserved id overrules the stored kind up to version 711, not after it.
    for (quint16 v : {700, 711, 712}) {
        // Version 712 is the first where the stored kind 0 stands, so the same bytes give a system
        // group at 700 and 711 and a user group at 712.
        Bytes b;
        b.tag(441).u32(0).str("").u32(0).u8(0);
        members(b, {});
        add({"reserved id and stored user kind", v, 65533, {}, 0, "", 0,
             v <= 711 ? Group::SystemGroupKind : Group::UserGroupKind, 0, -1, -1, {}},
            b);
    }
    {
        // The payload of the stored kind is read even where the id overrules it.
        Bytes b;
        // Skipping these words would leave the stream in the middle of the key, and the members
        // after it would be misread. The key itself is dropped, since a system group has none.
        b.tag(441).u32(0).str("").u32(0).u8(2).tag(421).u16(12).u16(3).u16(4);
        members(b, {fixture5});
        add({"reserved id with a stored default kind", 700, 1, {}, 0, "", 0, Group::SystemGroupKind, 0, -1, -1,
             oneFixture},
            b);
    }
    {
        Bytes b;
        // An index that names no kind falls back to a user group. It has no payload, so the
        // members come straight after it.
        b.tag(441).u32(0).str("").u32(0).u8(9);
        members(b, {});
        add({"unknown kind index", 791, 20, {}, 0, "", 0, Group::UserGroupKind, 0, -1, -1, {}}, b);
    }
    // Colour: uint32 from 686, one byte from 522 to 685, none before.
    {
        Bytes b;
        // Between the colour and the key there is no kind byte before version 696. Three words of
        // 0xFFFF form an invalid key, which makes this a user group.
        b.tag(441).u32(0).str("").u32(0x12345678).tag(421).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF);
        members(b, {});
        add({"colour as uint32", 686, 20, {}, 0, "", 0x12345678, Group::UserGroupKind, 0, -1, -1, {}}, b);
    }
    // 522 and 685 are the first and last versions with the short colour. The byte is taken as the
    // number itself, so 200 loads as 200.
    for (quint16 v : {522, 685}) {
        Bytes b;
        b.tag(441).u32(0).str("").u8(200).tag(421).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF);
        members(b, {});
        add({"colour as one byte", v, 20, {}, 0, "", 200, Group::UserGroupKind, 0, -1, -1, {}}, b);
    }
    {
        // Before 696 the kind comes from the key: a valid key makes a default group.
        Bytes b;
        b.tag(441).u32(0).str("").u32(0).tag(421).u16(12).u16(3).u16(4);
        members(b, {});
        add({"kind from a valid key", 695, 20, {}, 0, "", 0, Group::DefaultGroupKind, key12_3_4.getWord(), -1, -1,
             {}},
            b);
    }
    {
        Bytes b;
        b.tag(441).u32(0).str("").u32(0).tag(421).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF);
        members(b, {});
        add({"kind from an invalid key", 695, 20, {}, 0, "", 0, Group::UserGroupKind, 0, -1, -1, {}}, b);
    }
    {
        Bytes b;
        // The key is valid and would make a default group, but the reserved id 0xFFFF takes
        // precedence over it.
        b.tag(441).u32(0).str("").u32(0).tag(421).u16(12).u16(3).u16(4);
        members(b, {});
        add({"reserved id before kinds were stored", 695, 0xFFFF, {}, 0, "", 0, Group::SystemGroupKind, 0, -1, -1,
             {}},
            b);
    }
    {
        // From 266 the key is three words; before, the legacy pair (model and mode in one word).
        Bytes b;
        // The second word packs two parts: 196 is 3 * 64 + 4, giving the 3 and 4 of the expected
        // key. No colour is stored this early, so it loads as 0.
        b.u32(0).str("").tag(421).u16(12).u16(196);
        members(b, {});
        add({"legacy key inside its tags", 265, 20, {}, 0, "", 0, Group::DefaultGroupKind, key12_3_4.getWord(), -1,
             -1, {}},
            b);
    }
    {
        Bytes b;
        // The same bytes at 264, the lowest version that wraps the key in tags.
        b.u32(0).str("").tag(421).u16(12).u16(196);
        members(b, {});
        add({"legacy key inside its tags from 264", 264, 20, {}, 0, "", 0, Group::DefaultGroupKind,
             key12_3_4.getWord(), -1, -1, {}},
            b);
    }
    {
        // Before 300 the user id is a loose number and name; before 264 the key has no tags.
        Bytes b;
        // One version earlier the two key words follow the name directly. Expecting a tag here
        // would consume the key.
        b.u32(3).str("Old").u16(12).u16(196);
        members(b, {});
        add({"loose user id and untagged key", 263, 20, {}, 3, "Old", 0, Group::DefaultGroupKind,
             key12_3_4.getWord(), -1, -1, {}},
            b);
    }
    {
        Bytes b;
        // 299 is the last version with the loose user id, and its key already has the three-word
        // form. The two changes are independent of each other.
        b.u32(3).str("Old").tag(421).u16(12).u16(3).u16(4);
        members(b, {});
        add({"loose user id before 300", 299, 20, {}, 3, "Old", 0, Group::DefaultGroupKind, key12_3_4.getWord(),
             -1, -1, {}},
            b);
    }
    // Archives up to 36 kept the fixture of an element key by index in bytes 3-4.
    {
        Bytes b;
        b.u32(0).str("").u16(0xFFFF).u16(0xFFFF);
        // Bytes 3 and 4 hold 0x002A, which is 42. Loading has to move it to bytes 1 and 2, where
        // keys keep the fixture now, and leave element index 0.
        members(b, {keyValue({7, 0, 0, 0x00, 0x2A})});
        add({"element key of version 30", 30, 20, {}, 0, "", 0, Group::UserGroupKind, 0, -1, -1,
             {FixOrGroupKey::makeElementByIndex(42, 0)}},
            b);
    }
    {
        Bytes b;
        b.u32(0).str("").u16(0xFFFF).u16(0xFFFF);
        // 36 is the last version that needs the move.
        members(b, {keyValue({7, 0, 0, 0x00, 0x2A})});
        add({"element key of version 36", 36, 20, {}, 0, "", 0, Group::UserGroupKind, 0, -1, -1,
             {FixOrGroupKey::makeElementByIndex(42, 0)}},
            b);
    }
    {
        Bytes b;
        b.u32(0).str("").u16(0xFFFF).u16(0xFFFF);
        // From 37 the bytes are already in today's layout: fixture 3 in bytes 1 and 2, element
        // index 1 in byte 3. Moving them here would damage a good key.
        members(b, {keyValue({7, 0, 3, 1, 0})});
        add({"element key of version 37", 37, 20, {}, 0, "", 0, Group::UserGroupKind, 0, -1, -1,
             {FixOrGroupKey::makeElementByIndex(3, 1)}},
            b);
    }
    return cases;
}


TEST(Group, LoadsEveryStoredForm)
{
    for (const LoadCase& c : loadCases()) {
        // Names the row in a failure message, since every row runs through the same checks.
        SCOPED_TRACE(testing::Message() << c.name << " at version " << c.version);
        Group group;
        // The object id goes in with the bytes because older forms derive the kind from it. A new
        // group for each row keeps values from leaking into the next.
        ASSERT_NO_THROW(TestBytes::loadFrom(group, c.bytes, c.version, c.objectId));
        EXPECT_EQ(group.getUserNumber(), c.userNumber);
        EXPECT_EQ(group.getUserName(), c.userName);
        EXPECT_EQ(group.getColour(), c.colour);
        EXPECT_EQ(group.getKindIndex(), c.kind);
        if (c.kind == Group::DefaultGroupKind) {
            // The key is dereferenced on the next line, so the test has to stop here if it is
            // absent.
            ASSERT_TRUE(group.getFixtureModelKey());
            EXPECT_EQ(group.getFixtureModelKey()->getWord(), c.modelKeyWord);
        } else {
            EXPECT_FALSE(group.getFixtureModelKey());
        }
        EXPECT_EQ(group.getSpaceId(), c.spaceId);
        EXPECT_EQ(group.getPixelMatrixId(), c.pixelMatrixId);
        EXPECT_EQ(group.getMembers(), c.members);
    }
}

TEST(Group, SavesTheCurrentForm)
{
    Group group;
    group.setUserNumber(7);
    group.setUserName("Hall");
    group.setColour(0xFF112233);
    group.setSpaceGroup(4);
    // This must come after setSpaceGroup, because a group of another kind ignores a pixel matrix
    // id.
    group.setPixelMatrixId(9);
    group.insertKey(FixOrGroupKey::makeFixture(5));
    group.insertKey(FixOrGroupKey::makeElement(0x0102));

    Bytes expected;
    // These are the bytes of the first loading case, which ties the written form to the one that
    // is read.
    expected.tag(441).u32(7).str("Hall").u32(0xFF112233).u8(3).tag(712).u32(4).u32(9);
    members(expected, {fixture5, element0102});
    EXPECT_EQ(TestBytes::saveToBytes(group).toHex(), expected.data.toHex());

    Group empty;
    Bytes emptyExpected;
    // A name that was never set is written as a null string rather than an empty one. Kind 0 adds
    // no payload.
    emptyExpected.tag(441).u32(0).nullStr().u32(0).u8(0);
    members(emptyExpected, {});
    EXPECT_EQ(TestBytes::saveToBytes(empty).toHex(), emptyExpected.data.toHex());
}

// Covers the two kinds that carry a payload, each through the binary and the text form. The space
// group has no pixel matrix, so its -1 must survive as well.
TEST(Group, RoundTripsInBothStreamForms)
{
    Group defaultGroup;
    defaultGroup.setUserName("Spots");
    defaultGroup.setDefaultGroup(FixtureModelKey(100, 2, 1));
    defaultGroup.insertKey(FixOrGroupKey::makeGroup(3));

    Group spaceGroup;
    spaceGroup.setSpaceGroup(2);
    spaceGroup.insertKey(FixOrGroupKey::makeElementByIndex(9, 4));

    for (const Group* original : {&defaultGroup, &spaceGroup}) {
        Group binary;
        TestBytes::loadFrom(binary, TestBytes::saveToBytes(*original), Archive::CurrentArchiveVersion, 20);
        Group text;
        TestBytes::textRoundTrip(*original, text);
        for (const Group* loaded : {&binary, &text}) {
            EXPECT_EQ(loaded->getUserId(), original->getUserId());
            EXPECT_EQ(loaded->getKind(), original->getKind());
            EXPECT_EQ(loaded->getMembers(), original->getMembers());
        }
    }
}

TEST(Group, TruncatedOrInflatedMemberCountsAreErrors)
{
    Bytes b;
    // The count claims 0x7FFFFFFF members but a single key follows. Loading must fail with an
    // exception instead of trusting the count.
    b.tag(441).u32(0).str("").u32(0).u8(0).tag(6).u32(0x7FFFFFFF).tag(127).u64(fixture5);
    Group group;
    EXPECT_THROW(TestBytes::loadFrom(group, b.data, 791, 20), std::runtime_error);

    Bytes wrongTag;
    // The members vector is expected under tag 6, so tag 7 must be refused even though the vector
    // is empty.
    wrongTag.tag(441).u32(0).str("").u32(0).u8(0).tag(7).u32(0);
    EXPECT_THROW(TestBytes::loadFrom(group, wrongTag.data, 791, 20), std::runtime_error);
}

TEST(FixOrGroupKey, ByteLayoutAndStreamValue)
{
    using Bytes8 = FixOrGroupKey::Bytes;
    // A default key is all zero bytes, so type 0 means no member.
    EXPECT_EQ(FixOrGroupKey().bytes(), (Bytes8{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(FixOrGroupKey::makeFixture(0x1234).bytes(), (Bytes8{1, 0x12, 0x34, 0, 0, 0, 0, 0}));
    // Ids are stored high byte first: 65533 is 0xFFFD and becomes 0xFF, 0xFD.
    EXPECT_EQ(FixOrGroupKey::makeGroup(65533).bytes(), (Bytes8{3, 0xFF, 0xFD, 0, 0, 0, 0, 0}));
    EXPECT_EQ(FixOrGroupKey::makeElement(0x0102).bytes(), (Bytes8{2, 0, 0, 1, 2, 0, 0, 0}));
    // A key by index holds the fixture in bytes 1 and 2 and the element's index in byte 3, unlike
    // makeElement, which puts an element id in bytes 3 and 4.
    EXPECT_EQ(FixOrGroupKey::makeElementByIndex(42, 3).bytes(), (Bytes8{7, 0, 42, 3, 0, 0, 0, 0}));

    const FixOrGroupKey key = FixOrGroupKey::makeElementByIndex(0x0102, 3);
    EXPECT_EQ(key.getObjectId(), 0x0102);
    EXPECT_EQ(key.getElementIndex(), 3);
    // In a stream the key is one uint64 whose lowest byte is byte 0.
    EXPECT_EQ(key.toUInt64(), 0x03020107ull);
    // The stream writes the integer high byte first, so the key's bytes 7, 1, 2, 3 appear reversed
    // at the end.
    EXPECT_EQ(TestBytes::saveToBytes(key).toHex(), QByteArray("0000000003020107"));
    EXPECT_EQ(FixOrGroupKey::fromUInt64(0x03020107ull), key);
}


// Groups and fixtures of a database, by id.
class FakeContext : public GroupContext
{
public:
    // A missing group is a null pointer, which the group operations must accept because members
    // may name groups that do not exist.
    std::shared_ptr<const Group> findGroup(Archive::ObjectId id) const override
    {
        auto it = groups.find(id);
        return it == groups.end() ? nullptr : it->second;
    }
    // An unknown fixture has no elements, so a walk simply gains nothing from it.
    std::vector<std::uint32_t> getFixtureElementIds(Archive::ObjectId fixtureId) const override
    {
        auto it = elements.find(fixtureId);
        return it == elements.end() ? std::vector<std::uint32_t>() : it->second;
    }

    // Stores a group under its id, replacing an earlier one, and returns a changeable pointer so
    // that a test can still set its kind. Keys skip canInsertKey, which makes it possible to build
    // loops.
    std::shared_ptr<Group> addGroup(Archive::ObjectId id, std::initializer_list<FixOrGroupKey> keys)
    {
        auto group = std::make_shared<Group>();
        group->setObjectId(id);
        for (const FixOrGroupKey& key : keys)
            group->insertKey(key);
        groups[id] = group;
        return group;
    }

    std::map<Archive::ObjectId, std::shared_ptr<const Group>> groups;
    std::map<Archive::ObjectId, std::vector<std::uint32_t>> elements;
};

std::vector<FixOrGroupKey> fixtures(std::initializer_list<std::uint16_t> ids)
{
    std::vector<FixOrGroupKey> keys;
    for (std::uint16_t id : ids)
        keys.push_back(FixOrGroupKey::makeFixture(id));
    return keys;
}


TEST(Group, InsertAndRemoveByPosition)
{
    Group group;
    for (std::uint16_t id : {1, 2, 3})
        group.insertKey(FixOrGroupKey::makeFixture(id));
    // Three members are present, so position 5 is past the end and the key is appended.
    group.insertKey(FixOrGroupKey::makeFixture(4), 5);
    EXPECT_EQ(group.getMembers(), fixtures({1, 2, 3, 4}));
    group.insertKey(FixOrGroupKey::makeFixture(5), 0);
    EXPECT_EQ(group.getMembers(), fixtures({5, 1, 2, 3, 4}));
    // insertKey does not refuse duplicates, and position -1 appends. The list is now 5, 1, 2, 3,
    // 4, 2.
    group.insertKey(FixOrGroupKey::makeFixture(2), -1);

    // Removes the first match and returns its position; the later 2 stays in the list. A key that
    // is not found gives -1.
    EXPECT_EQ(group.removeKey(FixOrGroupKey::makeFixture(2)), 2);
    EXPECT_EQ(group.getMembers(), fixtures({5, 1, 3, 4, 2}));
    EXPECT_EQ(group.removeKey(FixOrGroupKey::makeFixture(9)), -1);

    // Drops 5, 1 and 3 and keeps the order of the rest.
    group.removeKeys([](const FixOrGroupKey& key) { return key.getObjectId() % 2 == 1; });
    EXPECT_EQ(group.getMembers(), fixtures({4, 2}));
}

TEST(Group, InsertionRules)
{
    FakeContext context;
    // 10 holds 11, which holds 12.
    context.addGroup(12, {});
    context.addGroup(11, {FixOrGroupKey::makeGroup(12)});
    context.addGroup(10, {FixOrGroupKey::makeGroup(11)});

    // This is a separate object from the empty group 12 in the context. The loop check recognises
    // it by object id, so the id has to be set first.
    Group group12;
    group12.setObjectId(12);
    EXPECT_FALSE(group12.canInsertKey(FixOrGroupKey::makeGroup(10), context)); // through two levels
    EXPECT_FALSE(group12.canInsertKey(FixOrGroupKey::makeGroup(12), context)); // itself
    EXPECT_TRUE(group12.canInsertKey(FixOrGroupKey::makeGroup(13), context));  // a group that does not exist
    group12.insertKey(FixOrGroupKey::makeGroup(13));
    EXPECT_FALSE(group12.canInsertKey(FixOrGroupKey::makeGroup(13), context)); // already a member

    // A key by index belongs in space groups; a user group refuses its type before membership
    // matters.
    const FixOrGroupKey element = FixOrGroupKey::makeElementByIndex(4, 1);
    Group user;
    EXPECT_FALSE(user.canInsertKeyType(element));
    EXPECT_FALSE(user.canInsertKey(element, context));
    Group space;
    space.setSpaceGroup(3);
    EXPECT_TRUE(space.canInsertKeyType(element));
    EXPECT_TRUE(space.canInsertKey(element, context));
    space.insertKey(element);
    // The type is still allowed, but the key is now a member.
    EXPECT_FALSE(space.canInsertKey(element, context));

    EXPECT_TRUE(user.canInsertKey(FixOrGroupKey::makeFixture(1), context));
    EXPECT_TRUE(user.canInsertKey(FixOrGroupKey::makeElement(1), context));
    EXPECT_FALSE(user.canInsertKey(FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, 1), context));
}

TEST(Group, KindAccessors)
{
    Group group;
    EXPECT_TRUE(group.isUserGroup());
    // Without a space group there is nowhere to keep the matrix, so the call has no effect and the
    // kind stays as it was.
    group.setPixelMatrixId(5);
    EXPECT_EQ(group.getPixelMatrixId(), -1);
    EXPECT_TRUE(group.isUserGroup());

    group.setSpaceGroup(7);
    EXPECT_TRUE(group.isSpaceGroup());
    EXPECT_EQ(group.getSpaceId(), 7);
    // The 5 given earlier was not remembered for the change of kind.
    EXPECT_EQ(group.getPixelMatrixId(), -1);
    group.setPixelMatrixId(5);
    group.setSpaceGroup(8); // stays a space group, keeps its pixel matrix
    EXPECT_EQ(group.getPixelMatrixId(), 5);
    EXPECT_EQ(group.getSpaceId(), 8);

    // A line break in a name becomes a space.
    group.setUserName("Two\nlines");
    EXPECT_EQ(group.getUserName(), "Two lines");

    FakeContext context;
    auto model = context.addGroup(20, {});
    model->setDefaultGroup(FixtureModelKey(1, 2, 3));
    context.addGroup(21, {})->setSpaceGroup(1);
    // Reserved ids are judged by their number alone; the context holds none of these groups.
    // Otherwise they would count as user groups, as missing ones do.
    for (Archive::ObjectId reserved : {0u, 1u, 2u, 65532u, 65535u}) {
        EXPECT_TRUE(Group::isSystemGroup(reserved));
        EXPECT_FALSE(Group::isUserGroup(reserved, context));
    }
    // 3 and 65531 are the nearest ids outside the two reserved ranges.
    EXPECT_FALSE(Group::isSystemGroup(3));
    EXPECT_FALSE(Group::isSystemGroup(65531));
    EXPECT_TRUE(Group::isUserGroup(99, context)); // missing counts as a user group
    EXPECT_FALSE(Group::isUserGroup(20, context));
    EXPECT_TRUE(Group::isDefaultGroup(20, context));
    // Seen by id, a space group is a user group too, so the two answers do not exclude each other.
    EXPECT_TRUE(Group::isUserGroup(21, context));
    EXPECT_TRUE(Group::isSpaceGroup(21, context));
    EXPECT_FALSE(Group::isSpaceGroup(99, context));
}

TEST(Group, FixturesAndElementsOfNestedGroups)
{
    FakeContext context;
    context.elements[5] = {50, 51};
    context.elements[6] = {60};
    // Element 70 is a direct member with no fixture behind it, so it counts among the elements but
    // not the fixtures.
    context.addGroup(11, {FixOrGroupKey::makeFixture(6), FixOrGroupKey::makeElement(70)});

    Group group;
    group.setObjectId(10);
    group.insertKey(FixOrGroupKey::makeFixture(5));
    group.insertKey(FixOrGroupKey::makeGroup(11));
    group.insertKey(FixOrGroupKey::makeGroup(12)); // does not exist
    group.insertKey(FixOrGroupKey::makeFixture(3000)); // beyond the caller's set

    Pellin::Bitvector fixtureIds = Pellin::makeBitvector(2000);
    // Finds fixture 5 directly and 6 through group 11. Fixture 3000 lies outside the 2000 bits and
    // is skipped; the set must not grow to hold it.
    group.getFixtureIds(fixtureIds, context);
    EXPECT_EQ(fixtureIds.count(), 2u);
    EXPECT_TRUE(fixtureIds.test(5));
    EXPECT_TRUE(fixtureIds.test(6));
    EXPECT_EQ(fixtureIds.size(), 2000u);

    Pellin::Bitvector elementIds = Pellin::makeBitvector(2000);
    // Adds 50 and 51 from fixture 5, 60 from fixture 6 and the single element 70.
    group.getFixtureElementIds(elementIds, context);
    EXPECT_EQ(elementIds.count(), 4u);
    for (std::size_t id : {50, 51, 60, 70})
        EXPECT_TRUE(elementIds.test(id));
}

TEST(Group, CyclesInLoadedDataEndTheWalks)
{
    // A file may hold groups that contain each other; the walks still end.
    FakeContext context;
    context.addGroup(10, {FixOrGroupKey::makeGroup(11), FixOrGroupKey::makeFixture(1)});
    context.addGroup(11, {FixOrGroupKey::makeGroup(12)});
    // Closes the loop 10, 11, 12, 10, and also makes 12 a member of itself.
    context.addGroup(12, {FixOrGroupKey::makeGroup(10), FixOrGroupKey::makeGroup(12), FixOrGroupKey::makeFixture(2)});

    const Group& group10 = *context.groups[10];
    EXPECT_TRUE(group10.containsGroup(12, context));
    // A failed search is the harder case: it has to visit the whole loop and still stop.
    EXPECT_FALSE(group10.containsGroup(13, context));
    Pellin::Bitvector ids = Pellin::makeBitvector(2000);
    // Fixture 1 comes from group 10 and fixture 2 from group 12, so groups on the loop still
    // contribute their members.
    group10.getFixtureIds(ids, context);
    EXPECT_EQ(ids.count(), 2u);

    Group fresh;
    fresh.setObjectId(13);
    // The loop does not lead to 13, so adding group 10 creates no new one and is allowed.
    EXPECT_TRUE(fresh.canInsertKey(FixOrGroupKey::makeGroup(10), context));
}

TEST(Group, CloneCopiesEverythingButTheId)
{
    Group group;
    group.setObjectId(4);
    group.setUserName("A");
    group.setColour(3);
    group.setDefaultGroup(FixtureModelKey(1, 1, 1));
    group.insertKey(FixOrGroupKey::makeFixture(1));
    const auto copy = group.clone();
    // clone returns a more general pointer, so the cast also proves that the copy is a Group.
    const auto* cloned = dynamic_cast<const Group*>(copy.get());
    ASSERT_TRUE(cloned);
    // The copy has no id until it is stored, which keeps it from being taken for the original.
    EXPECT_EQ(cloned->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(cloned->getUserId(), group.getUserId());
    EXPECT_EQ(cloned->getColour(), 3u);
    EXPECT_EQ(cloned->getKind(), group.getKind());
    EXPECT_EQ(cloned->getMembers(), group.getMembers());
}

} // namespace GroupTestFile
