/*
 * Pins down the stored forms and edge rules of media clips, object folders and bar arithmetic,
 * with hand-built byte streams as the reference. Streams assembled with Bytes are loaded through
 * the TestBytes helpers and checked by getters, or an object is saved and compared byte for byte.
 * Text round trips and clones are checked by saving the result in binary again. The parent-chain
 * test needs a live database instead: initialised, made current, filled by a committed edit, then
 * queried and cleaned up. The music tests are pure calculations.
 */
#include "model/core/media_clip.h"
#include "model/core/object_folder.h"
#include "model/core/time_signature.h"
#include "model/core/bar_structure.h"

#include "archive/access.h"
#include "archive/binary_stream.h"
#include "legacy_load.h"
#include "model/legacy_streamed_data.h"
#include "stream_bytes.h"

#include <QBuffer>

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace MediaClipTestFile {

const QUuid clipResource("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}");

// The databaseId is fixed at 0, so tags built here differ only in array and object.
Archive::ObjectTag tag(std::uint32_t array, std::uint32_t object)
{
    Archive::ObjectTag t;
    t.databaseId = 0;
    t.arrayId = array;
    t.objectId = object;
    return t;
}


TEST(MediaClip, LoadsEveryStoredForm)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        QUuid resource;
        QString path;
        // True where loading must file the stored uint32 in the legacy data instead of setting a
        // resource and path.
        bool filesKey;
    };
    std::vector<Case> cases;
    const QString path = "/media/intro.mp4";
    // From version 300 a tag comes first and the number precedes the name; the loose form has no
    // tag and the name first. Mixing up the order would shift every later field.
    auto tagged = [] { return Bytes().tag(441).u32(4).str("Intro"); };
    auto loose = [] { return Bytes().str("Intro").u32(4); };
    {
        Bytes b = tagged();
        b.raw(clipResource.toRfc4122()).str(path);
        for (quint16 v : {791, 300})
            cases.push_back({v, b.data, clipResource, path, false});
    }
    {
        Bytes b = loose();
        b.raw(clipResource.toRfc4122()).str(path);
        // 299 and 300 are the two sides of the switch between loose and tagged layouts; most
        // blocks below likewise test both ends of a version range.
        cases.push_back({299, b.data, clipResource, path, false});
        cases.push_back({108, b.data, clipResource, path, false});
    }
    {
        // Up to 107: two doubles, two uint32 and a string follow.
        Bytes b = loose();
        b.raw(clipResource.toRfc4122()).str(path).f64(1).f64(2).u32(3).u32(4).str("old");
        cases.push_back({107, b.data, clipResource, path, false});
        cases.push_back({100, b.data, clipResource, path, false});
    }
    {
        // The same trailing numbers as at 100 to 107, but without the closing string.
        Bytes b = loose();
        b.raw(clipResource.toRfc4122()).str(path).f64(1).f64(2).u32(3).u32(4);
        cases.push_back({99, b.data, clipResource, path, false});
        cases.push_back({62, b.data, clipResource, path, false});
    }
    {
        Bytes b = loose();
        // Here a single uint32 stands where later versions hold the resource and path. The 7 must
        // end up in the legacy map under 3, the id passed to loadWithLegacy, giving {3, 7}.
        b.u32(7).f64(1).f64(2).u32(3).u32(4);
        cases.push_back({61, b.data, QUuid(), "", true});
        cases.push_back({15, b.data, QUuid(), "", true});
    }
    {
        Bytes b = loose();
        // This string is read past but not kept: the source path must stay empty.
        b.str("ignored").f64(1).f64(2).u32(3).u32(4);
        cases.push_back({14, b.data, QUuid(), "", false});
        cases.push_back({12, b.data, QUuid(), "", false});
    }
    {
        Bytes b = loose();
        // Version 11 ends after the two doubles, so reading the two uint32 of version 12 would run
        // past the data.
        b.str("ignored").f64(1).f64(2);
        cases.push_back({11, b.data, QUuid(), "", false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Fresh for each case, so a key filed by one version cannot leak into the check of the
        // next.
        auto legacy = std::make_shared<LegacyStreamedData>();
        MediaClip clip;
        TestBytes::loadWithLegacy(clip, c.bytes, c.version, 3, legacy);
        EXPECT_EQ(clip.getUserNumber(), 4u);
        EXPECT_EQ(clip.getUserName(), "Intro");
        EXPECT_EQ(clip.getResource(), c.resource);
        EXPECT_EQ(clip.getSourcePath(), c.path);
        if (c.filesKey)
            EXPECT_EQ(legacy->getMediaClipResourceKeys(), (std::map<std::uint32_t, std::uint32_t>{{3, 7}}));
        else
            EXPECT_TRUE(legacy->getMediaClipResourceKeys().empty());
    }

    // The key 0xFFFFFFFF files nothing.
    auto legacy = std::make_shared<LegacyStreamedData>();
    MediaClip clip;
    // Version 40 uses the 15 to 61 layout, so 0xFFFFFFFF sits where the 7 stood above.
    TestBytes::loadWithLegacy(clip, Bytes().str("").u32(0).u32(0xFFFFFFFF).f64(0).f64(0).u32(0).u32(0).data, 40, 3, legacy);
    EXPECT_TRUE(legacy->getMediaClipResourceKeys().empty());
}

TEST(MediaClip, SavesTheNewestFormInBothStreamForms)
{
    MediaClip clip;
    // A real id is set so that the clone check below can show it is dropped.
    clip.setObjectId(2);
    clip.setUserNumber(9);
    clip.setUserName("Sun\nset");
    clip.setResource(clipResource);
    clip.setSourcePath("/clips/sunset.mov");
    // The setter turns the line break into a space, so the stream below holds the cleaned name.
    EXPECT_EQ(clip.getUserName(), "Sun set");

    Bytes expected;
    expected.tag(441).u32(9).str("Sun set").raw(clipResource.toRfc4122()).str("/clips/sunset.mov");
    EXPECT_EQ(TestBytes::saveToBytes(clip).toHex(), expected.data.toHex());
    MediaClip text;
    TestBytes::textRoundTrip(clip, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), expected.data);
    const auto copy = clip.clone();
    // A clone copies the content but not the identity; it has no object id until it is given one.
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const MediaClip&>(*copy)), expected.data);
}

TEST(ObjectFolder, ListsKeepEachEntryOnce)
{
    ObjectFolder folder;
    EXPECT_EQ(folder.insertObject(tag(7, 1), 0), 0);
    EXPECT_EQ(folder.insertObject(tag(7, 2), 99), 1); // beyond the end: appended
    EXPECT_EQ(folder.insertObject(tag(7, 2), 0), 1);  // already listed: its index, no change
    // Same object id but another array: both parts are compared, so this is a new entry.
    EXPECT_EQ(folder.insertObject(tag(8, 2), 99), 2);
    EXPECT_EQ(folder.indexOfObject(tag(8, 2)), 2);
    EXPECT_EQ(folder.indexOfObject(tag(9, 2)), -1);
    // Removal returns the index the entry had, and -1 once it is gone.
    EXPECT_EQ(folder.removeObject(tag(7, 1)), 0);
    EXPECT_EQ(folder.removeObject(tag(7, 1)), -1);
    EXPECT_EQ(folder.getObjects(), (std::vector<Archive::ObjectTag>{tag(7, 2), tag(8, 2)}));

    EXPECT_EQ(folder.insertFolder(4, -1), 0);
    EXPECT_EQ(folder.insertFolder(5, 0), 0);
    // Folder 5 went in front and pushed 4 to index 1. Inserting 4 again at 0 reports 1 and does
    // not move it.
    EXPECT_EQ(folder.insertFolder(4, 0), 1);
    EXPECT_EQ(folder.getFolders(), (std::vector<std::uint32_t>{5, 4}));
    EXPECT_EQ(folder.removeFolder(5), 0);
    EXPECT_EQ(folder.indexOfFolder(4), 0);

    folder.setUserName("A\nB");
    EXPECT_EQ(folder.getUserName(), "A B");
    folder.clear();
    EXPECT_TRUE(folder.getObjects().empty());
    EXPECT_TRUE(folder.getFolders().empty());
}

TEST(ObjectFolder, StreamForm)
{
    ObjectFolder folder;
    folder.setUserName("Clips");
    folder.insertObject(tag(7, 1), 0);
    folder.insertObject(tag(7, 3), 1);
    folder.setParent(2);
    folder.insertFolder(6, 0);

    Bytes expected;
    // Layout: name, tagged object count, the object tags, parent, then tagged folder count and
    // folder ids.
    expected.str("Clips").tag(31).u32(2);
    expected.tag(55).u32(7).u32(1).u32(0).tag(55).u32(7).u32(3).u32(0);
    expected.u32(2).tag(31).u32(1).u32(6);
    EXPECT_EQ(TestBytes::saveToBytes(folder).toHex(), expected.data.toHex());

    ObjectFolder loaded;
    // Loading must replace what the folder held; a leftover 99 would break the list comparison.
    loaded.insertFolder(99, 0);
    TestBytes::loadFrom(loaded, expected.data, 100);
    EXPECT_EQ(loaded.getObjects(), folder.getObjects());
    EXPECT_EQ(loaded.getFolders(), folder.getFolders());
    EXPECT_EQ(loaded.getParent(), 2u);

    ObjectFolder text;
    TestBytes::textRoundTrip(folder, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), expected.data);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const ObjectFolder&>(*folder.clone())), expected.data);

    // Counts beyond what the stream holds are refused before anything is reserved.
    ObjectFolder bad;
    EXPECT_THROW(TestBytes::loadFrom(bad, Bytes().str("x").tag(31).u32(0x10000000).data, 791), std::runtime_error);
    // The object list is empty here, so the folder count is what must be refused. At 4 bytes an
    // id, 0x40000000 entries make 2^32 bytes, which wraps to 0 in 32-bit arithmetic.
    EXPECT_THROW(
        TestBytes::loadFrom(bad, Bytes().str("x").tag(31).u32(0).u32(0xFFFFFFFF).tag(31).u32(0x40000000).data, 791),
        std::runtime_error);
}

TEST(ObjectFolder, IsInsideWalksTheParentChainOfTheCurrentDatabase)
{
    static const Archive::ArrayInitialiser arrays[] = {
        {ObjectFolder::_getArrayId(), Archive::StorageBinary, "folder", 100},
        {Archive::NO_ID, 0, "", 0},
    };
    const Archive::DatabaseId db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
    // isInside takes no database argument, so the right one must be current before the calls.
    Archive::setCurrentDatabase(db);
    auto add = [](Archive::ObjectId id, std::uint32_t parent) {
        auto folder = std::make_shared<ObjectFolder>();
        folder->setParent(parent);
        Archive::ObjectId wanted = id;
        Archive::addObject(ObjectFolder::_getArrayId(), wanted, Archive::PointerBase(folder));
    };
    {
        Archive::EditContext edit;
        add(1, ObjectFolder::TopLevel);
        add(2, 1);
        add(3, 2);
        // A damaged file: 10 and 11 are each other's parent.
        add(10, 11);
        add(11, 10);
        // The folders are committed before isInside looks them up.
        edit.commit();
    }
    // The outer folder comes before the inner one: from 3 the walk goes to 2, then 1, and matches.
    EXPECT_TRUE(ObjectFolder::isInside(ObjectFolder::_getArrayId(), 1, 3));
    EXPECT_TRUE(ObjectFolder::isInside(ObjectFolder::_getArrayId(), 2, 3));
    EXPECT_FALSE(ObjectFolder::isInside(ObjectFolder::_getArrayId(), 3, 1));
    EXPECT_FALSE(ObjectFolder::isInside(ObjectFolder::_getArrayId(), 5, 3));
    EXPECT_FALSE(ObjectFolder::isInside(ObjectFolder::_getArrayId(), 1, 50)); // no such folder
    EXPECT_FALSE(ObjectFolder::isInside(ObjectFolder::_getArrayId(), 1, 10)); // the loop ends the walk
    // The match is found at the first step, before the loop matters.
    EXPECT_TRUE(ObjectFolder::isInside(ObjectFolder::_getArrayId(), 11, 10));
    EXPECT_FALSE(ObjectFolder::isInside(42, 1, 3)); // no such array
    // EXPECT checks do not stop the test on failure, so this cleanup is still reached.
    Archive::cleanupDatabase(db);
}

TEST(Music, BarStructures)
{
    struct Case
    {
        std::uint8_t numerator, denominator;
        std::uint8_t beats, flag, eighths;
    };
    // Signatures outside the usual ones still get usable values: 0/0, 2/4 and 5/3 give those of
    // 4/4, 5/5 and 7/7 those of 6/8, and 7/9 those of 12/8. In 6/8 a beat spans three eighths,
    // hence 2 beats for 6 eighths; 7/8 has no even beat and reports 0 beats with flag 0.
    const Case cases[] = {
        {3, 4, 3, 1, 6},  {4, 4, 4, 1, 8}, {0, 0, 4, 1, 8},  {2, 4, 4, 1, 8},   {5, 3, 4, 1, 8},
        {5, 4, 5, 1, 10}, {6, 8, 2, 1, 6}, {5, 5, 2, 1, 6},  {7, 7, 2, 1, 6},   {7, 8, 0, 0, 7},
        {12, 8, 4, 1, 12}, {7, 9, 4, 1, 12},
    };
    for (const Case& c : cases) {
        // The casts make the numbers print as digits, since a uint8_t would print as a character.
        SCOPED_TRACE(testing::Message() << int(c.numerator) << "/" << int(c.denominator));
        const Music::BarStructure bar(Music::TimeSignature{c.numerator, c.denominator});
        EXPECT_EQ(bar.beatsPerBar, c.beats);
        EXPECT_EQ(bar.beatFlag, c.flag);
        EXPECT_EQ(bar.eighthsPerBar, c.eighths);
    }
}

TEST(Music, TimesAsBarsAndBeats)
{
    const Music::TimeSignature fourFour{4, 4};
    // 2000 ms at 120 bpm are 4 beats, exactly one 4/4 bar. A time point counts bars and beats from
    // 1, so it reads bar 2, beat 1; a duration counts from 0 and reads 1 bar, 0 beats.
    EXPECT_EQ(Music::millisecsToTimePointText(2000, 120, fourFour), "2 | 1.00");
    EXPECT_EQ(Music::millisecsToDurationText(2000, 120, fourFour), "1 | 0.00");
    EXPECT_EQ(Music::millisecsToTimePointText(0, 120, fourFour), "1 | 1.00");
    // 2750 ms at 120 bpm: 11 eighths, bar 2 and three eighths in: beat 4 x 3 / 8 + 1.
    EXPECT_EQ(Music::millisecsToTimePointText(2750, 120, fourFour), "2 | 2.50");
    // A numerator of 0 keys the 4/4 row and counts beats: 8 eighths are 4 beats.
    EXPECT_EQ(Music::millisecsToText(2000, 120, Music::TimeSignature{0, 4}, 1), "5.00");
    // The last argument is the number counting starts from: 4 beats read 4.00 from 0 and 5.00 from
    // 1.
    EXPECT_EQ(Music::millisecsToText(2000, 120, Music::TimeSignature{0, 4}, 0), "4.00");
    // A tempo of 0 stays at the start instead of dividing by zero.
    EXPECT_EQ(Music::millisecsToTimePointText(5000, 0, fourFour), "1 | 1.00");
    EXPECT_EQ(Music::millisecsToText(5000, 0, Music::TimeSignature{0, 4}, 1), "1.00");
}

} // namespace MediaClipTestFile
