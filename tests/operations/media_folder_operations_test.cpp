/*
 * Tests media clip and folder operations, above all that a deletion can be taken back exactly. A
 * deletion fills an undo record, and the matching restore must bring back the same saved bytes,
 * places in the folder and usage records. Clips name their file by a resource key and the resource
 * manager counts the clips per key, so the tests recount the clips after an operation and compare.
 * In a subtree, contents are deleted before folders and children before parents, and the restore
 * runs the other way round.
 */
#include "operations/capacity_guard.h"
#include "operations/folder_operations.h"
#include "operations/media_clip_operations.h"
#include "operations/media_clip_undo_data.h"
#include "operations/static_scene_undo_data.h"
#include "resource_project.h"

#include "media/tarnel_project_resource_manager.h"
#include "model/core/media_clip.h"
#include "model/core/object_folder.h"


namespace MediaFolderOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

// Builds the entry under which a folder lists a clip. An entry names its object by array as well
// as id, and 7 is the array of media clips.
Archive::ObjectTag clipEntry(std::uint32_t clipId)
{
    Archive::ObjectTag tag;
    tag.databaseId = 0;
    tag.arrayId = 7;
    tag.objectId = clipId;
    return tag;
}

class MediaAndFolders : public ResourceProjectTest
{
protected:
    void SetUp() override
    {
        ResourceProjectTest::SetUp();
        // The content is plain text. Creating a clip needs a file that can be read, not one that
        // decodes, so this is enough.
        clipFile = writeFile("clip.mp4", "not really a video");
        otherFile = writeFile("other.png", "not really a picture");
    }

    // Every clip-file count equals the number of clips in the project naming that file.
    static void expectCountsMatchRecount()
    {
        std::map<QUuid, int> recount;
        auto clips = Archive::ObjectIterator<MediaClip>::begin();
        while (clips.next()) {
            // A clip without a file has a null key and counts towards no resource.
            if (!clips->getResource().isNull())
                ++recount[clips->getResource()];
        }
        const ResourceManager& manager = TarnelProjectResourceManager::find()->resources();
        for (const auto& [key, count] : recount) {
            ASSERT_TRUE(manager.getResource(key));
            EXPECT_EQ(manager.getResource(key)->useCounts[2], count);
        }
        // A file that no clip names any more is absent from the recount, so the remembered key is
        // looked at separately. The manager may have dropped it or may still hold it, but then
        // with a count of zero.
        for (const QUuid& key : {fileKey}) {
            if (!key.isNull() && !recount.count(key) && manager.getResource(key))
                EXPECT_EQ(manager.getResource(key)->useCounts[2], 0);
        }
    }

    // Creates the clip in folder 0 and returns the id that the operation wrote into the record.
    // The default position of -1 appends, so clips are listed in the order they were created.
    std::uint32_t createClip(const QString& path, const QString& name, std::int32_t position = -1)
    {
        MediaClipUndoData record;
        record.folderId = 0;
        record.position = position;
        edit([&] { createMediaClip(path, name, resources(), record); });
        // Only the first clip made while the key is null sets it, so a test that resets the key
        // should create its clip of interest first.
        if (fileKey.isNull())
            fileKey = committed<MediaClip>(static_cast<Archive::ObjectId>(record.clipId))->getResource();
        return static_cast<std::uint32_t>(record.clipId);
    }

    QString clipFile;
    QString otherFile;
    // Static because the static recount helper reads it. It therefore keeps its value from one
    // test to the next, and tests that depend on it set it to null first.
    static inline QUuid fileKey;
};

TEST_F(MediaAndFolders, AnUnreadableFileMakesNoClip)
{
    const auto clips = [] {
        int count = 0;
        auto clip = Archive::ObjectIterator<MediaClip>::begin();
        while (clip.next())
            ++count;
        return count;
    };
    const int before = clips();
    const QString missing = clipFile + QStringLiteral(".missing");
    MediaClipUndoData record;
    record.folderId = 0;
    // Starts as true so that the false below can only come from the operation.
    bool created = true;
    edit([&] { created = createMediaClip(missing, QStringLiteral("Ghost"), resources(), record); });
    EXPECT_FALSE(created);
    // The record still holds -1, so a caller can tell that there is no clip to undo.
    EXPECT_EQ(record.clipId, -1);
    EXPECT_EQ(clips(), before);
    expectCountsMatchRecount();
}

TEST_F(MediaAndFolders, ClipCapacityTellsHowManyMoreFitOrThatTheLimitIsReached)
{
    const std::uint64_t capacity = freeCapacity(7);
    edit([&] {
        // Leaves exactly one free place. Comparing i + 1 with the capacity avoids the subtraction
        // capacity - 1, which would wrap around for an unsigned 0.
        for (std::uint64_t i = 0; i + 1 < capacity; ++i) {
            MediaClipUndoData record;
            addEmptyMediaClip(record);
        }
    });
    ASSERT_EQ(freeCapacity(7), 1u);
    EXPECT_TRUE(checkMediaClipCapacity(messages, 1));
    bool answer = true;
    std::vector<Message> boxes = shownBy([&] { answer = checkMediaClipCapacity(messages, 3); });
    EXPECT_FALSE(answer);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("There is insufficient capacity to add this media."));
    // The detail gives the number that still fits, 1, and not the 3 that were asked for.
    EXPECT_EQ(boxes[0].detail, QStringLiteral("You can only add 1 more piece(s) of media in this project."));

    // Takes the last free place, which turns the detail from a number into the limit text.
    edit([&] {
        MediaClipUndoData record;
        addEmptyMediaClip(record);
    });
    boxes = shownBy([&] { answer = checkMediaClipCapacity(messages, 1); });
    EXPECT_FALSE(answer);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].detail, QStringLiteral("The limit has been reached."));
}

TEST_F(MediaAndFolders, ClipNumbersOnlyCountUpAndAnEmptyNameStaysEmpty)
{
    fileKey = QUuid();
    const std::uint32_t first = createClip(clipFile, QStringLiteral("Intro"));
    const std::uint32_t second = createClip(clipFile, QString());
    const std::uint32_t secondNumber = committed<MediaClip>(second)->getUserNumber();
    EXPECT_EQ(secondNumber, committed<MediaClip>(first)->getUserNumber() + 1);
    EXPECT_TRUE(committed<MediaClip>(second)->getUserName().isEmpty());
    expectCountsMatchRecount();

    MediaClipUndoData deleted(second);
    edit([&] { deleteMediaClip(deleted, resources()); });
    expectCountsMatchRecount();
    const std::uint32_t third = createClip(clipFile, QStringLiteral("Outro"));
    // The deleted clip's number is not handed out again: if the first clip has n and the deleted
    // second had n + 1, the third gets n + 2.
    EXPECT_EQ(committed<MediaClip>(third)->getUserNumber(), secondNumber + 1);
    expectCountsMatchRecount();
}

TEST_F(MediaAndFolders, DeleteThenRestorePutsAClipBackAtItsPlaceWithItsReference)
{
    fileKey = QUuid();
    const std::uint32_t a = createClip(clipFile, QStringLiteral("A"));
    const std::uint32_t b = createClip(clipFile, QStringLiteral("B"));
    const std::uint32_t c = createClip(otherFile, QStringLiteral("C"));
    const auto before = savedObjects();
    const TrackerState trackerBefore = trackerState();
    const std::int32_t countBefore =
        TarnelProjectResourceManager::find()->resources().getResource(fileKey)->useCounts[2];
    // A and B name the same file and C another one, so this key is counted twice.
    EXPECT_EQ(countBefore, 2);

    MediaClipUndoData record(b);
    // Only the clip id was passed in; the record found the folder that lists the clip by itself.
    EXPECT_EQ(record.folderId, 0);
    edit([&] { deleteMediaClip(record, resources()); });
    EXPECT_FALSE(committed<MediaClip>(b));
    EXPECT_EQ(committed<ObjectFolder>(0)->indexOfObject(clipEntry(b)), -1);
    expectCountsMatchRecount();
    edit([&] { restoreMediaClip(record, resources()); });
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_EQ(trackerState().differences(trackerBefore), std::vector<std::string>());
    // B was the middle clip, so a restore that merely appended would give A, C, B and fail here.
    EXPECT_EQ(committed<ObjectFolder>(0)->getObjects(),
              (std::vector<Archive::ObjectTag>{clipEntry(a), clipEntry(b), clipEntry(c)}));
    expectCountsMatchRecount();
}

TEST_F(MediaAndFolders, SwappingInNoFileReleasesItAndSwappingBackRestoresIt)
{
    fileKey = QUuid();
    const std::uint32_t clipId = createClip(clipFile, QStringLiteral("A"));
    const auto before = savedObjects();
    // A null key with an empty path stands for no file. The swap hands the clip's former pair back
    // through these variables, so repeating the call with them reverses it.
    QUuid key;
    QString path;
    edit([&] { swapMediaClipFile(*Archive::editObject<MediaClip>(clipId), key, path, resources()); });
    EXPECT_EQ(key, fileKey);
    EXPECT_EQ(path, clipFile);
    EXPECT_TRUE(committed<MediaClip>(clipId)->getResource().isNull());
    expectCountsMatchRecount();
    edit([&] { swapMediaClipFile(*Archive::editObject<MediaClip>(clipId), key, path, resources()); });
    EXPECT_TRUE(key.isNull());
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    expectCountsMatchRecount();
}

// A refused swap must leave both sides alone: the caller's key and path as well as the clip and
// its count.
TEST_F(MediaAndFolders, AnUnreadableFileIsRefusedAndTheClipKeepsItsOwn)
{
    fileKey = QUuid();
    const std::uint32_t clipId = createClip(clipFile, QStringLiteral("A"));
    const auto before = savedObjects();
    QUuid key;
    QString path = clipFile + QStringLiteral(".missing");
    edit([&] { EXPECT_FALSE(swapMediaClipFile(*Archive::editObject<MediaClip>(clipId), key, path, resources())); });
    EXPECT_TRUE(key.isNull());
    EXPECT_EQ(path, clipFile + QStringLiteral(".missing"));
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    expectCountsMatchRecount();
}

TEST_F(MediaAndFolders, FolderNamesAreOneLineAndDeleteRestoreKeepsThePlaceAmongSiblings)
{
    FolderUndoData first;
    FolderUndoData second;
    FolderUndoData third;
    edit([&] {
        createNamedFolder(QStringLiteral("Lobby\nNorth\nWing"), first);
        createFolder(second);
        createFolder(third);
    });
    EXPECT_EQ(committed<ObjectFolder>(first.folderId)->getUserName(), QStringLiteral("Lobby North Wing"));
    EXPECT_EQ(committed<ObjectFolder>(second.folderId)->getUserName(), QStringLiteral("New Folder"));
    const auto before = savedObjects();
    // The deleted folder is the second of the three created here, so its old place among the
    // siblings differs from the end of the list.
    const auto siblings = committed<ObjectFolder>(0)->getFolders();

    FolderUndoData record;
    // The folder id is all the caller supplies; the same record is then passed to the restore,
    // which needs the folder's former place.
    record.folderId = second.folderId;
    edit([&] { deleteFolder(record); });
    EXPECT_FALSE(committed<ObjectFolder>(second.folderId));
    EXPECT_EQ(committed<ObjectFolder>(0)->indexOfFolder(static_cast<std::uint32_t>(second.folderId)), -1);
    edit([&] { restoreFolder(record); });
    EXPECT_EQ(committed<ObjectFolder>(0)->getFolders(), siblings);
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
}

TEST_F(MediaAndFolders, FoldersOrderBeforeTheFoldersInsideThem)
{
    FolderUndoData top;
    FolderUndoData child;
    FolderUndoData grandchild;
    edit([&] {
        createFolder(top);
        // The parent id has to be set before createFolder runs, and it is known only once the
        // parent has been created.
        child.parentId = static_cast<std::uint32_t>(top.folderId);
        createFolder(child);
        grandchild.parentId = static_cast<std::uint32_t>(child.folderId);
        createFolder(grandchild);
    });
    const auto t = static_cast<std::uint32_t>(top.folderId);
    const auto c = static_cast<std::uint32_t>(child.folderId);
    const auto g = static_cast<std::uint32_t>(grandchild.folderId);
    // Each insertion order must end as t, c, g. With g, c, t, for example, the list grows from g
    // to c, g and then to t, c, g.
    for (const std::vector<std::uint32_t>& order : {std::vector<std::uint32_t>{t, g, c}, {g, c, t}, {c, t, g}}) {
        std::vector<std::uint32_t> list;
        for (const std::uint32_t id : order)
            insertFolderAncestorsFirst(list, id);
        EXPECT_EQ(list, (std::vector<std::uint32_t>{t, c, g}));
    }
}

TEST_F(MediaAndFolders, ASubtreeDeletedChildFirstAndRestoredLeavesNoDanglingFolder)
{
    FolderUndoData top;
    FolderUndoData child;
    edit([&] {
        createFolder(top);
        child.parentId = static_cast<std::uint32_t>(top.folderId);
        createFolder(child);
    });
    fileKey = QUuid();
    MediaClipUndoData clipRecord;
    clipRecord.folderId = child.folderId;
    edit([&] { createMediaClip(clipFile, QStringLiteral("In child"), resources(), clipRecord); });
    const auto before = savedObjects();
    const TrackerState trackerBefore = trackerState();

    std::vector<std::uint32_t> order;
    insertFolderAncestorsFirst(order, static_cast<std::uint32_t>(top.folderId));
    insertFolderAncestorsFirst(order, static_cast<std::uint32_t>(child.folderId));
    // The caller deletes contents first, then folders child-first.
    MediaClipUndoData clipUndo(static_cast<std::uint32_t>(clipRecord.clipId));
    // One record for each folder, at the same index as in order, so that the restore can walk them
    // in the opposite direction.
    std::vector<FolderUndoData> records(order.size());
    edit([&] {
        std::unique_ptr<UndoData> generic = makeUndoData(clipEntry(static_cast<std::uint32_t>(clipRecord.clipId)));
        // Only the type of the generic record is checked; the deletion itself uses clipUndo.
        EXPECT_TRUE(dynamic_cast<MediaClipUndoData*>(generic.get()));
        deleteMediaClip(clipUndo, resources());
        // Ancestors come first in order, so walking it backwards deletes the child before its
        // parent. The test i-- > 0 visits index 0 and stops before the unsigned index is used
        // below it.
        for (std::size_t i = order.size(); i-- > 0;) {
            records[i].folderId = static_cast<std::int32_t>(order[i]);
            deleteFolder(records[i]);
        }
    });
    auto folders = Archive::ObjectIterator<ObjectFolder>::begin();
    while (folders.next()) {
        for (const std::uint32_t childId : folders->getFolders())
            EXPECT_TRUE(committed<ObjectFolder>(childId)) << childId;
    }
    edit([&] {
        // Walking forwards restores each parent before its child. The clip comes last because the
        // folder that lists it has to exist again.
        for (FolderUndoData& record : records)
            restoreFolder(record);
        restoreMediaClip(clipUndo, resources());
    });
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_EQ(trackerState().differences(trackerBefore), std::vector<std::string>());
    expectCountsMatchRecount();
}

// The array id selects the record type: 6 gives a static scene record and 7 a clip record, as the
// subtree test checks, while 14 gives a null pointer.
TEST_F(MediaAndFolders, UndoRecordsExistOnlyForClipsAndStaticScenes)
{
    Archive::ObjectTag scene;
    scene.databaseId = 0;
    scene.arrayId = 6;
    scene.objectId = 3;
    EXPECT_TRUE(dynamic_cast<StaticSceneUndoData*>(makeUndoData(scene).get()));
    scene.arrayId = 14;
    EXPECT_FALSE(makeUndoData(scene));
}

} // namespace MediaFolderOperationsTestFile
