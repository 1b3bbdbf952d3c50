/*
 * Checks pixtures, the chunked container that holds them and the ordered member lists of groups.
 * Most tests edit an object through its methods or load it from hand-built bytes, then compare its
 * counts, indexes and saved bytes. The stream tests go through several format versions, since the
 * layout of an entry and of its container changes between them. A container also keeps an element
 * total that follows the models of its entries, so some tests pass a model in directly, while the
 * database fixture lets the container find it by id.
 */
#include "archive/access.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/pixture.h"
#include "model/programming/old_pixture_container.h"
#include "model/programming/pixture_container.h"
#include "model/programming/pixture_group.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace PixturesTestFile {

// Builds a pixture with a distinct value in each field it sets, wordA being negative so that a
// lost sign would show. Tests usually tell entries apart by the number alone.
Pixture pixture(std::uint32_t number, std::uint16_t modelId = 1)
{
    Pixture p;
    p.userNumber = number;
    p.attribute = 3;
    p.wordA = -4;
    p.wordB = 5;
    p.scalar = 1.5f;
    p.modelId = modelId;
    return p;
}

// The element count is what a container adds to its total when an entry with this model goes in;
// the elements themselves stay default-built.
FixtureModel modelWithElements(int count)
{
    FixtureModel model;
    for (int i = 0; i < count; ++i)
        model.addElement(FixtureModelElement());
    return model;
}

TEST(PixtureTest, ReadsEveryVersionForm)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        std::uint32_t userNumber;
        std::uint32_t attribute;
    };
    // The entry grows with the version. At 67 there is no number or attribute, so they load as 0
    // and 255. At 68 the number appears, but its top byte is dropped: 0x12345678 becomes 0x345678.
    // At 198 a 16-bit attribute follows, of which the low byte counts: 0x1203 gives 3. At 300 the
    // scalar is a double instead of a 16-bit integer.
    const Case cases[] = {
        {67, Bytes().i32(-4).i32(5).u16(2).u16(1).data, 0, 255},
        {68, Bytes().u32(0x12345678).i32(-4).i32(5).u16(2).u16(1).data, 0x345678, 255},
        {198, Bytes().u32(9).u16(0x1203).i32(-4).i32(5).u16(2).u16(1).data, 9, 3},
        {300, Bytes().u32(9).u16(3).i32(-4).i32(5).f64(2.0).u16(1).data, 9, 3},
    };
    for (const Case& c : cases) {
        Pixture loaded;
        TestBytes::loadFrom(loaded, c.bytes, c.version);
        EXPECT_EQ(loaded.userNumber, c.userNumber) << c.version;
        EXPECT_EQ(loaded.attribute, c.attribute) << c.version;
        EXPECT_EQ(loaded.wordA, -4);
        EXPECT_EQ(loaded.wordB, 5);
        EXPECT_EQ(loaded.scalar, 2.0f);
        EXPECT_EQ(loaded.modelId, 1);
    }
    EXPECT_EQ(sizeof(Pixture), 20u);
    // The key holds the number above the low eight bits and the attribute in them: 7 and 3 give
    // 0x703. A number that needs more than 24 bits, or an attribute of 255, makes the key invalid;
    // the key must not wrap onto that of another pixture.
    EXPECT_EQ(pixtureKey(7, 3), 0x703u);
    EXPECT_EQ(pixtureKey(0x1000000, 300), 0xFFFFFFFFu);
    EXPECT_FALSE(isPixtureKeyValid(pixtureKey(0x1000000, 3)));
    EXPECT_FALSE(isPixtureKeyValid(pixtureKey(7, 255)));
    EXPECT_TRUE(isPixtureKeyValid(0x703));
}

TEST(PixtureContainerTest, AddsIntoChunksAndRemoves)
{
    PixtureContainer container(512000);
    const FixtureModel twoElements = modelWithElements(2);
    EXPECT_EQ(container.endIndex(), 0u);
    EXPECT_EQ(container.firstIndex(), -1);
    EXPECT_EQ(container.add(-1, pixture(1), &twoElements), 0);
    // Fills the rest of the first chunk, so the next add must open a second one at index 10240.
    // These entries have no model and add nothing to the element total, which ends at 2 + 2 = 4.
    for (std::uint32_t i = 1; i < PixtureContainer::ChunkSize; ++i)
        container.add(-1, pixture(i), nullptr);
    EXPECT_EQ(container.add(-1, pixture(7), &twoElements), 10240);
    EXPECT_EQ(container.usedCount(), 10241u);
    EXPECT_EQ(container.getElementTotal(), 4u);
    EXPECT_EQ(container.endIndex(), 10241u);
    EXPECT_EQ(container.at(10240).userNumber, 7u);

    // A used index or one beyond the container is refused.
    EXPECT_EQ(container.add(5, pixture(2), nullptr), -1);
    EXPECT_EQ(container.add(512000, pixture(2), nullptr), -1);
    EXPECT_EQ(container.add(-2, pixture(2), nullptr), -1);
    EXPECT_EQ(container.usedCount(), 10241u);

    // Removing the only entry of a chunk releases it.
    container.remove(10240);
    EXPECT_FALSE(container.isUsed(10240));
    EXPECT_EQ(container.endIndex(), 10240u);
    // Reading a free index, even one whose chunk has been released, gives a pixture without a
    // model.
    EXPECT_EQ(container.at(10240).modelId, Pixture::NoModel);
    // A freed index is taken again by the next -1 add.
    container.remove(17);
    // Index 10240 is free as well at this point, so the answer 17 shows that an add with -1 takes
    // the lowest free index.
    EXPECT_EQ(container.add(-1, pixture(2), nullptr), 17);
}

TEST(PixtureContainerTest, TracksTheHighestIndex)
{
    PixtureContainer container(512000);
    // The model needs at least one element: firstIndex reports -1 while the element total is 0,
    // even when indexes are in use.
    const FixtureModel model = modelWithElements(1);
    for (int i = 0; i <= 5; ++i)
        container.add(i, pixture(i), &model);
    container.remove(5);
    EXPECT_EQ(container.endIndex(), 5u);
    container.remove(3);
    container.remove(4);
    // endIndex is one past the highest used index. Removing 3 leaves a gap below 4; when 4 goes
    // too, the search down must pass over that gap and stop at 2, which gives 3.
    EXPECT_EQ(container.endIndex(), 3u);
    container.remove(9); // not used: nothing
    EXPECT_EQ(container.usedCount(), 3u);

    PixtureContainer sparse;
    sparse.add(3, pixture(1), &model);
    // With chunks of 10240 entries, 20481 is entry 1 of the third chunk. The second chunk stays
    // empty, so nextIndex(3) has to step over a whole chunk to get there.
    sparse.add(20481, pixture(2), &model);
    EXPECT_EQ(sparse.endIndex(), 20482u);
    EXPECT_EQ(sparse.firstIndex(), 3);
    EXPECT_EQ(sparse.nextIndex(3), 20481);
    EXPECT_EQ(sparse.nextIndex(20481), -1);
    EXPECT_EQ(sparse.nextIndex(511999), -1);
    sparse.add(511999, pixture(3), &model);
    EXPECT_EQ(sparse.nextIndex(511998), 511999);
    // 511999 is the last index of the last chunk, so the walk must end here without looking at a
    // chunk beyond it.
    EXPECT_EQ(sparse.nextIndex(511999), -1);
    EXPECT_EQ(sparse.endIndex(), 512000u);

    // Entries whose models have no elements count as an empty container for the walk.
    PixtureContainer noElements;
    noElements.add(4, pixture(1), nullptr);
    EXPECT_TRUE(noElements.isUsed(4));
    EXPECT_EQ(noElements.firstIndex(), -1);
}

TEST(PixtureContainerTest, CapacityBelowTheUsedCountIsRefused)
{
    PixtureContainer container(100);
    for (int i = 0; i < 3; ++i)
        container.add(i, pixture(i), nullptr);
    EXPECT_FALSE(container.setCapacity(2));
    EXPECT_EQ(container.getCapacity(), 100u);
    EXPECT_EQ(container.usedCount(), 3u);
    // A capacity equal to the used count is still accepted. The refused call before it must leave
    // both the capacity and the entries as they were.
    EXPECT_TRUE(container.setCapacity(3));
    EXPECT_EQ(container.getCapacity(), 3u);
    EXPECT_TRUE(container.isUsed(2));
}

TEST(PixtureContainerTest, FullContainerRefusesFurtherAdds)
{
    PixtureContainer container(512000);
    for (std::uint32_t i = 0; i < PixtureContainer::MaxPixtures; ++i)
        ASSERT_EQ(container.add(-1, Pixture(), nullptr), std::int64_t(i));
    EXPECT_EQ(container.add(-1, Pixture(), nullptr), -1);
    EXPECT_EQ(container.usedCount(), PixtureContainer::MaxPixtures);
}

// The bytes of chunks in the current form: counts, and for a used chunk its entries, bits and highest index.
Bytes& chunkBytes(Bytes& b, const std::map<std::uint32_t, Pixture>& entries)
{
    const auto count = static_cast<std::uint16_t>(entries.size());
    // An empty chunk is just its zero count; the reader must not expect a list, bits or a highest
    // index after it.
    b.u16(count);
    if (count == 0)
        return b;
    b.tag(6).u32(PixtureContainer::ChunkSize);
    std::uint16_t highest = 0;
    for (std::uint32_t i = 0; i < PixtureContainer::ChunkSize; ++i) {
        const auto it = entries.find(i);
        // A used chunk stores every slot, with a default pixture in the free ones, so position in
        // the list alone gives the index. The keys of the map are indexes within the chunk, not
        // within the container.
        const Pixture p = it == entries.end() ? Pixture() : it->second;
        b.tag(256).u32(p.userNumber).u16(p.attribute).i32(p.wordA).i32(p.wordB);
        // Floats travel as doubles in the binary stream.
        b.f64(p.scalar).u16(p.modelId);
        if (it != entries.end())
            highest = static_cast<std::uint16_t>(i);
    }
    // A set bit means free. Entry i clears bit i % 8 of byte i / 8, so entries 0 and 9 turn the
    // first two bytes into 0xFE and 0xFD.
    QByteArray free(PixtureContainer::ChunkSize / 8, char(0xFF));
    for (const auto& entry : entries)
        free[entry.first / 8] = char(free[entry.first / 8] & ~(1 << (entry.first % 8)));
    return b.tag(24).u32(PixtureContainer::ChunkSize).raw(free).u16(highest);
}

TEST(PixtureContainerTest, CurrentStreamForm)
{
    Bytes b;
    b.u32(512000);
    chunkBytes(b, {{0, pixture(1)}, {9, pixture(2)}});
    chunkBytes(b, {});
    chunkBytes(b, {{1, pixture(3)}});
    // The stream has no chunk count of its own here: 512000 / 10240 makes 50 chunks, so 47 zero
    // counts must follow the three above or the total would be read as a count.
    for (int i = 3; i < 50; ++i)
        chunkBytes(b, {});
    b.u32(6);

    PixtureContainer container;
    TestBytes::loadFrom(container, b.data, 791);
    EXPECT_EQ(container.getCapacity(), 512000u);
    EXPECT_EQ(container.usedCount(), 3u);
    // The total comes from the stream as stored. The three entries refer to a model that this test
    // never creates, so 6 could not have been counted from them.
    EXPECT_EQ(container.getElementTotal(), 6u);
    EXPECT_EQ(container.endIndex(), 20482u);
    EXPECT_EQ(container.at(9).userNumber, 2u);
    EXPECT_EQ(container.nextIndex(9), 20481);
    EXPECT_EQ(TestBytes::saveToBytes(container), b.data);

    const auto copy = container.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const PixtureContainer&>(*copy)), b.data);

}

TEST(PixtureContainerTest, TextRoundTrip)
{
    PixtureContainer container(512000);
    container.add(20481, pixture(3), nullptr);
    PixtureContainer text;
    TestBytes::textRoundTrip(container, text);
    // Comparing the binary form of both containers covers every saved value at once, including the
    // empty chunks before index 20481.
    EXPECT_EQ(TestBytes::saveToBytes(text), TestBytes::saveToBytes(container));
}

TEST(PixtureContainerTest, InconsistentChunksAreLoadErrors)
{
    // Puts one chunk in front of 49 empty ones and a total of 0, so the rest of the stream is well
    // formed and the chunk under test is what the load must reject.
    auto withFirstChunk = [](const std::function<void(Bytes&)>& chunk) {
        Bytes b;
        b.u32(512000);
        chunk(b);
        for (int i = 1; i < 50; ++i)
            b.u16(0);
        b.u32(0);
        return b.data;
    };
    const QByteArray bad[] = {
        // An entry list shorter than a chunk.
        withFirstChunk([](Bytes& b) { b.u16(1).tag(6).u32(2).tag(256).u32(0).u16(0).i32(0).i32(0).u32(0).u16(0)
                                          .tag(256).u32(0).u16(0).i32(0).i32(0).u32(0).u16(0); }),
        // A count that disagrees with the free bits.
        withFirstChunk([](Bytes& b) {
            Bytes good;
            chunkBytes(good, {{0, pixture(1)}});
            QByteArray data = good.data;
            // The bits still mark entry 0 alone as used, so any count other than 1 contradicts
            // them.
            data[1] = 2;
            b.raw(data);
        }),
        // A highest index that is free.
        withFirstChunk([](Bytes& b) {
            Bytes good;
            chunkBytes(good, {{0, pixture(1)}});
            QByteArray data = good.data;
            // The highest index is the last value chunkBytes writes. With entry 0 as the sole used
            // one, any change to it points at a free entry.
            data[data.size() - 1] = 5;
            b.raw(data);
        }),
    };
    for (const QByteArray& bytes : bad) {
        PixtureContainer container;
        EXPECT_THROW(TestBytes::loadFrom(container, bytes, 791), std::exception);
    }
}

TEST(PixtureContainerTest, ReadsTheFlatListOfVersions72To197)
{
    // Here a set bit means used, the reverse of the free bits in the chunked form. 0x05 marks
    // indexes 0 and 2, so entry 1 is in the list but must not be taken over. Numbers are index +
    // 1, and entries of these versions have no attribute, which therefore loads as 255.
    auto flat = [](std::uint32_t listCount, std::uint32_t bitCount, std::uint8_t bits) {
        Bytes b;
        b.u32(256000).tag(6).u32(listCount);
        for (std::uint32_t i = 0; i < listCount; ++i)
            b.tag(256).u32(i + 1).i32(0).i32(0).u16(0).u16(1);
        b.tag(24).u32(bitCount).u8(bits).u32(8);
        return b.data;
    };
    PixtureContainer container;
    TestBytes::loadFrom(container, flat(3, 3, 0x05), 197);
    EXPECT_EQ(container.getCapacity(), 256000u);
    EXPECT_EQ(container.usedCount(), 2u);
    EXPECT_TRUE(container.isUsed(0));
    EXPECT_FALSE(container.isUsed(1));
    EXPECT_EQ(container.at(2).userNumber, 3u);
    EXPECT_EQ(container.at(2).attribute, 255u);
    EXPECT_EQ(container.getElementTotal(), 8u);
    EXPECT_EQ(container.endIndex(), 3u);

    // A used bit beyond the list is an error, not a read past it.
    PixtureContainer bad;
    // Two entries with the same bits: bit 2 asks for a third entry that the list does not have.
    EXPECT_THROW(TestBytes::loadFrom(bad, flat(2, 3, 0x05), 197), Archive::archive_exception);
}

TEST(PixtureContainerTest, HandsOldContainersToTheUpgrade)
{
    Bytes b;
    b.tag(34).u32(2).tag(256).u32(1).i32(0).i32(0).u16(0).u16(4).tag(256).u32(2).i32(0).i32(0).u16(0).u16(0xFFFF);
    b.tag(254).tag(24).u32(8).u8(0xFC).u32(0).u32(2).u32(8);
    // The total that ends the stream. It must be consumed, as the check for no remaining bytes
    // shows, but the container itself stays empty and does not take it over.
    b.u32(99);
    auto legacy = std::make_shared<LegacyStreamedData>();
    {
        QByteArray copy = b.data;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        in.version = 71;
        // The object id travels beside the stream, not in it, and becomes the key under which the
        // legacy data files the old container.
        in.setOOBData(Archive::OOBObjectId, QVariant::fromValue<quint32>(12));
        LegacyStreamedData::attachTo(in, legacy);
        PixtureContainer container;
        container.load(in);
        EXPECT_EQ(buffer.bytesAvailable(), 0);
        EXPECT_EQ(container.getElementTotal(), 0u);
        EXPECT_EQ(container.usedCount(), 0u);
        EXPECT_EQ(container.getCapacity(), 0u);
    }
    ASSERT_EQ(legacy->getOldPixtureContainers().count(12), 1u);
    const OldPixtureContainer& old = *legacy->getOldPixtureContainers().at(12);
    // The old array has its full size whatever the list length: two entries were read, and those
    // from index 2 on have no model. The free byte 0xFC has bits 0 and 1 clear for the two numbers
    // in use, so 2 is the first free one.
    EXPECT_EQ(old.pixtures.size(), 256000u);
    EXPECT_EQ(old.pixtures[0].modelId, 4);
    EXPECT_EQ(old.pixtures[1].userNumber, 2u);
    EXPECT_EQ(old.pixtures[2].modelId, Pixture::NoModel);
    EXPECT_EQ(old.userNumbers.capacity, 8u);
    EXPECT_TRUE(old.userNumbers.isFree(2));

    // Version 67 has no total; a list longer than the old array is an error.
    Bytes v67;
    v67.tag(34).u32(0).tag(254).tag(24).u32(0).u32(0).u32(0).u32(0);
    PixtureContainer container;
    TestBytes::loadFrom(container, v67.data, 67);
    Bytes tooLong;
    // One entry more than the old array can hold. All of them are really written, so the load does
    // not fail for want of entry data.
    tooLong.tag(34).u32(256001);
    for (int i = 0; i < 256001; ++i)
        tooLong.tag(256).i32(0).i32(0).u16(0).u16(0);
    EXPECT_THROW(TestBytes::loadFrom(container, tooLong.data, 67), Archive::archive_exception);
}

class PixtureDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The NO_ID row ends the table. The database is made current below because the container
        // is given just a model id and has to look the model up there.
        static const Archive::ArrayInitialiser arrays[] = {
            {FixtureModel::_getArrayId(), Archive::StorageBinary, "fixture_model", 100},
            {Archive::NO_ID, 0, "", 0},
        };
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }
    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(PixtureDatabase, SetAndRemoveCountTheModelsElements)
{
    {
        Archive::EditContext edit;
        Archive::ObjectId id = 4;
        Archive::addObject(FixtureModel::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<FixtureModel>(modelWithElements(3))));
        PixtureContainer container;
        // The pending model counts for set; remove reads the committed one.
        EXPECT_EQ(container.set(10, pixture(1, 4)), 10);
        EXPECT_EQ(container.getElementTotal(), 3u);
        container.remove(10);
        EXPECT_EQ(container.getElementTotal(), 3u);
        edit.commit();
    }
    PixtureContainer container;
    container.set(10, pixture(1, 4));
    // No model 99 exists, so this entry is stored but adds nothing to the total, which stays at
    // the 3 elements of model 4. Now that the model is committed, removing index 10 takes those 3
    // off again.
    container.set(11, pixture(2, 99));
    EXPECT_EQ(container.getElementTotal(), 3u);
    container.remove(10);
    EXPECT_EQ(container.getElementTotal(), 0u);
}

TEST(PixtureGroupTest, EditsMembers)
{
    PixtureGroup group;
    group.setMembers({4, 5, 6});
    group.insertMember(9, 10);
    group.insertMember(1, 0);
    // For a single insert, -1 appends, as does a position past the end such as 10 above. The
    // insert of several members further down differs: its negative position puts them at the
    // front.
    group.insertMember(2, -1);
    EXPECT_EQ(group.getMembers(), (std::vector<std::uint32_t>{1, 4, 5, 6, 9, 2}));
    EXPECT_EQ(group.removeMember(7), -1);
    EXPECT_EQ(group.removeMember(5), 2);
    group.insertMembers({7, 8}, 100);
    group.insertMembers({3}, -5);
    EXPECT_EQ(group.getMembers(), (std::vector<std::uint32_t>{3, 1, 4, 6, 9, 2, 7, 8}));
    // The target is the position after the member has been taken out: 3 leaves index 0, the others
    // close up, and it ends at index 3, between 6 and 9.
    group.moveMember(0, 3);
    EXPECT_EQ(group.getMembers(), (std::vector<std::uint32_t>{1, 4, 6, 3, 9, 2, 7, 8}));
    group.moveMember(5, 1);
    EXPECT_EQ(group.getMembers(), (std::vector<std::uint32_t>{1, 2, 4, 6, 3, 9, 7, 8}));
    // 42 is not a member and is passed over. In the bit vector form that follows, each set bit
    // names a member id, here 7, not a position in the list.
    group.removeMembers(std::vector<std::uint32_t>{9, 1, 42});
    group.removeMembers(Pellin::makeBitvector(8, 7));
    EXPECT_EQ(group.getMembers(), (std::vector<std::uint32_t>{2, 4, 6, 3, 8}));
    EXPECT_EQ(group.memberAt(1), 4);
    EXPECT_EQ(group.memberAt(5), -1);
    EXPECT_EQ(group.indexOfMember(3), 3);
    EXPECT_TRUE(group.containsMember(8));
    Pellin::Bitvector ids = Pellin::makeBitvector(10, 9);
    ids.set(2);
    group.setMembersFromIdSet(ids);
    // Bits and sets carry no order of their own, so members taken from them come out ascending,
    // unlike those given to setMembers, which keep the order given.
    EXPECT_EQ(group.getMembers(), (std::vector<std::uint32_t>{2, 9}));
    group.setMembersFromSet({5, 1});
    EXPECT_EQ(group.getMembers(), (std::vector<std::uint32_t>{1, 5}));
}

TEST(PixtureGroupTest, StreamFormsByVersion)
{
    const QByteArray current = Bytes().tag(441).u32(3).str("Row").u8(2).u32(12).tag(6).u32(2).u32(7).u32(1).data;
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        std::uint8_t option;
    };
    // The option byte is present from 535 on and loads as 0 before that; the form for 299 also
    // lacks the leading tag of the user id. Members 7 and 1 must keep their stored order in each
    // form.
    const Case cases[] = {
        {791, current, 2},
        {535, current, 2},
        {534, Bytes().tag(441).u32(3).str("Row").u32(12).tag(6).u32(2).u32(7).u32(1).data, 0},
        {299, Bytes().u32(3).str("Row").u32(12).tag(6).u32(2).u32(7).u32(1).data, 0},
    };
    for (const Case& c : cases) {
        PixtureGroup group;
        TestBytes::loadFrom(group, c.bytes, c.version);
        EXPECT_EQ(group.getUserId(), UserObjectId(3, "Row")) << c.version;
        EXPECT_EQ(group.getByteOption(), c.option);
        EXPECT_EQ(group.getContainerId(), 12);
        EXPECT_EQ(group.getMembers(), (std::vector<std::uint32_t>{7, 1}));
    }
    PixtureGroup group;
    TestBytes::loadFrom(group, current, 791);
    EXPECT_EQ(TestBytes::saveToBytes(group), current);
    PixtureGroup text;
    TestBytes::textRoundTrip(group, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), current);
    // A group without a container answers -1, so 0 is not the mark for none.
    EXPECT_EQ(PixtureGroup().getContainerId(), -1);
}

} // namespace PixturesTestFile
