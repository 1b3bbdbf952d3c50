// Directory objects: numbers in both directions, their stored form, and
// stored forms whose two maps disagree.

#include "archive/archive_error.h"
#include "archive/binary_stream.h"
#include "model/core/triggers.h"
#include "model/interfaces/dali_scene.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace DirectoryTestFile {

// Writes the bare directory, with no member header in front. The buffer is read while the stream
// is still open, which relies on the bytes reaching the buffer without a close.
QByteArray save(const TriggerDirectory& directory)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    directory.save(out);
    return buffer.data();
}

// Loads the bytes; false when the load failed.
bool load(const QByteArray& bytes, TriggerDirectory& directory)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    // A load can fail in two ways, by an exception or by the stream's failure flag, and both
    // become false here.
    try {
        directory.load(in);
        return !in.hasFailed();
    } catch (const std::exception&) {
        return false;
    }
}

// Returns -1 when the callback raises nothing, so a comparison with an expected code also fails if
// the operation was wrongly accepted.
int errorCode(const std::function<void()>& code)
{
    try {
        code();
    } catch (const Archive::archive_exception& error) {
        return error.code();
    }
    return -1;
}

TEST(ArchiveDirectory, TypeCodes)
{
    EXPECT_EQ(TriggerDirectory().getInstanceTag(), 170u);
    EXPECT_EQ(DaliSceneDirectory().getInstanceTag(), 201u);
}

TEST(ArchiveDirectory, AnEmptyDirectorySavesTwoTagsAndTwoEmptyMaps)
{
    // The first two groups are the tags 52 and 53 in 16 bits each. Each map follows as 0008 and a
    // 32-bit entry count, which makes 16 bytes for an empty directory.
    EXPECT_EQ(save(TriggerDirectory()).toHex(), "0034" "0035" "0008" "00000000" "0008" "00000000");
}

TEST(ArchiveDirectory, FractionalNumbersSortBetweenAndSurviveSaveAndLoad)
{
    TriggerDirectory directory;
    // The numbers are assigned out of order on purpose: iteration must go by number, giving 1,
    // 1.5, 2, and not by time of assignment.
    directory.assignNumber(2, 20);
    directory.assignNumber(1, 10);
    directory.assignNumber(1.5, 15);
    std::vector<Archive::ObjectId> order;
    for (const auto& [number, id] : directory.getNumbers())
        order.push_back(id);
    EXPECT_EQ(order, std::vector<Archive::ObjectId>({10, 15, 20}));

    const QByteArray bytes = save(directory);
    // The first map stores each number as an eight-byte double followed by the four-byte id; the
    // second stores the same pairs with the id first. Three entries make 42 bytes per map and 88
    // in all. For example, 1.5 and id 15 appear as 3ff8000000000000 0000000f.
    EXPECT_EQ(bytes.toHex(), QByteArray("0034" "0035" "0008" "00000003"
                                        "3ff0000000000000" "0000000a"
                                        "3ff8000000000000" "0000000f"
                                        "4000000000000000" "00000014"
                                        "0008" "00000003"
                                        "0000000a" "3ff0000000000000"
                                        "0000000f" "3ff8000000000000"
                                        "00000014" "4000000000000000"));
    TriggerDirectory back;
    ASSERT_TRUE(load(bytes, back));
    EXPECT_EQ(back.getNumbers(), directory.getNumbers());
    EXPECT_EQ(back.getIds(), directory.getIds());
    EXPECT_EQ(back.getId(1.5), 15u);
}

TEST(ArchiveDirectory, NumberOperationsRefuseTakenAndUnknownNumbers)
{
    TriggerDirectory directory;
    directory.assignNumber(1, 10);
    EXPECT_EQ(errorCode([&] { directory.assignNumber(1, 11); }), Archive::DirectoryNumberAlreadyUsed);
    // An object keeps one number.
    directory.assignNumber(3, 10);
    // Giving object 10 the number 3 released its old number 1, which now looks up as no object.
    EXPECT_EQ(directory.getId(1), Archive::INVALID_OBJECT);
    EXPECT_EQ(directory.getNumber(10), 3.0);
    directory.assignNumber(4, 11);
    // A move is refused for two reasons with different codes: the target 4 belongs to object 11,
    // or the source 7 is not in use. The code for a taken target also differs from the one
    // assignNumber raises.
    EXPECT_EQ(errorCode([&] { directory.moveNumber(3, 4); }), Archive::DirectoryNumberAlreadyUsed2);
    EXPECT_EQ(errorCode([&] { directory.moveNumber(7, 8); }), Archive::DirectoryNumberNotUsed);
    // The object keeps its id and only its number changes, so 3 is free afterwards and removing it
    // is refused.
    directory.moveNumber(3, 2.5);
    EXPECT_EQ(directory.getId(2.5), 10u);
    EXPECT_EQ(errorCode([&] { directory.removeNumber(3); }), Archive::DirectoryNumberNotUsed);
    directory.removeNumber(2.5);
    EXPECT_FALSE(directory.getNumber(10));
    // Only object 11 with number 4 is left. Both maps are counted because a removal has to take
    // the entry out of each.
    EXPECT_EQ(directory.getNumbers().size(), 1u);
    EXPECT_EQ(directory.getIds().size(), 1u);
}

TEST(ArchiveDirectory, ACloneIsIndependent)
{
    TriggerDirectory source;
    source.assignNumber(1, 10);
    auto clone = source.clone();
    // The clone comes back through a base type, so it is cast to reach the numbering methods. The
    // cast pointer owns nothing and is usable only while the clone variable lives.
    auto* copy = dynamic_cast<TriggerDirectory*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // A clone does not take over a place in an archive; it starts without an object id.
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    copy->assignNumber(2, 20);
    EXPECT_EQ(source.getNumbers().size(), 1u);
    EXPECT_EQ(copy->getNumbers().size(), 2u);
}

TEST(ArchiveDirectory, MapsThatDisagreeAreALoadError)
{
    // Holds the two tags and the 0008 of the first map. Each case therefore starts with the first
    // map's entry count and brings the second 0008 itself.
    const QByteArray head = QByteArray::fromHex("003400350008");
    struct Case
    {
        const char* what;
        QByteArray maps;
        bool loads;
    };
    // Each refused case breaks one rule. "repeated number" gives 1.0 to ids 10 and 11, although
    // its reverse map agrees; "repeated id" lists id 10 under 1.0 and 2.0; "other number" has 1.0
    // one way and 2.0 the other. "huge count" announces 2147483647 entries but carries the bytes
    // of one, so loading must stop at the end of the data.
    const Case cases[] = {
        {"consistent", QByteArray::fromHex("00000001" "3ff0000000000000" "0000000a"
                                           "0008" "00000001" "0000000a" "3ff0000000000000"), true},
        {"repeated number", QByteArray::fromHex("00000002" "3ff0000000000000" "0000000a" "3ff0000000000000" "0000000b"
                                                "0008" "00000002" "0000000a" "3ff0000000000000"
                                                "0000000b" "3ff0000000000000"), false},
        {"repeated id", QByteArray::fromHex("00000002" "3ff0000000000000" "0000000a" "4000000000000000" "0000000a"
                                            "0008" "00000001" "0000000a" "4000000000000000"), false},
        {"other number", QByteArray::fromHex("00000001" "3ff0000000000000" "0000000a"
                                             "0008" "00000001" "0000000a" "4000000000000000"), false},
        {"missing reverse", QByteArray::fromHex("00000001" "3ff0000000000000" "0000000a" "0008" "00000000"), false},
        {"huge count", QByteArray::fromHex("7fffffff" "3ff0000000000000" "0000000a"), false},
    };
    for (const Case& c : cases) {
        TriggerDirectory directory;
        EXPECT_EQ(load(head + c.maps, directory), c.loads) << c.what;
        if (!c.loads) {
            // A refused load must not leave the entries it had already read in the directory.
            EXPECT_TRUE(directory.getNumbers().empty()) << c.what;
        }
    }
    // A truncation sweep never crashes and never loads.
    const QByteArray whole = head + cases[0].maps;
    // The consistent case is 40 bytes long, so lengths 0 to 39 are tried; the full length is left
    // out because it does load.
    for (int size = 0; size < whole.size(); ++size) {
        TriggerDirectory directory;
        EXPECT_FALSE(load(whole.left(size), directory)) << size;
    }
}

} // namespace DirectoryTestFile
