// The media import and deletion commands on a project activated by the real
// engine, pushed through its undo framework, with real media files made at
// test time (still pictures and a short MPEG-4 video): duplicates and files
// that are not media left out, the capacity texts, preset numbers after the
// highest, selection and announcement of the new clips, undo and redo under
// the same ids; the in-use refusals and question, the folder a clip was
// filed in, resource counts and preset numbers brought back, and the wait
// for a timeline builder that still holds a queued build.

#include "appengine/services/builder_wait.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/delete_media_clips_command.h"
#include "commands/import_media_clip_command.h"
#include "commands/object_created_event.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/media_clip.h"
#include "model/core/object_folder.h"
#include "model/programming/preset_template_state.h"
#include "operations/media_clip_operations.h"
#include "pellin_core/resource_manager.h"
#include "pellin_media/test_media.h"
#include "programming/timeline_builder.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace MediaClipCommandsTestFile {

// Imports and deletes media clips through the undo framework and compares what is left in the
// archive with what the user was told. The fixture writes real media into a temporary folder,
// builds commands whose messages go to a recorder, and pushes them. A push returns after the
// timeline builder is idle and posted events are delivered, so checks can follow at once. Those
// checks read clips, folders, preset numbers, resource counts, selection and the undo stack
// through static or small helper methods. Tests that call undo or redo on the stack directly have
// to wait for the builder themselves. The constant is the array id used for folder tags, selection
// and capacity.
constexpr std::uint32_t ClipArray = 7;

// The messages of the commands, with the answer a question gets.
class AnsweringMessages : public AppTest::RecordedMessages
{
public:
    // A question lands in the same list as the inherited messages, so tests count both through
    // shown. The return value is whatever the test put into answer beforehand.
    bool confirm(const Message& message, const QString& acceptText) override
    {
        shown.push_back(message);
        accepted.push_back(acceptText);
        return answer;
    }
    // False until a test sets it, so an unexpected question is answered with cancel.
    bool answer = false;
    QStringList accepted;
};

// Installed on the application object, where Qt lets a filter see the events of the main thread's
// objects before their receivers do. That way the tests need not know which object the
// announcement is sent to.
class CreatedEvents : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is compared first because the static_cast below checks nothing itself.
        if (event->type() == ObjectCreatedEvent::type()) {
            const auto* created = static_cast<ObjectCreatedEvent*>(event);
            events.push_back(created->objectIds());
        }
        // False lets the event go on to its receiver, so listening does not change what the
        // program does.
        return false;
    }
    std::vector<Pellin::Bitvector> events;
};

// The temporary folder, the recorded messages and the recorded events are members, so each test
// starts with fresh ones. Commands get a pointer to answers, which is why the undo stack is
// emptied in TearDown while the members still exist.
class MediaClipCommands : public AppTest::ActivatedProject
{
protected:
    void SetUp() override
    {
        ActivatedProject::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the code below would go on with a project that was not activated.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        // An empty string means that the encoder is there. If it is not, the test fails with the
        // string in its message, and is not skipped.
        const QString missing = TestMedia::missingEncoder({"mpeg4"});
        ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
        ASSERT_TRUE(TestMedia::writePicture(path("red.png"), 32, 24, 0xFF0000));
        ASSERT_TRUE(TestMedia::writePicture(path("green.png"), 32, 24, 0x00FF00));
        ASSERT_TRUE(TestMedia::writePicture(path("blue.bmp"), 16, 16, 0x0000FF));
        TestMedia::VideoSpec spec;
        spec.frameCount = 10;
        ASSERT_TRUE(TestMedia::writeVideo(path("clip.mp4"), spec));
        // Comes after the files are made, so what the base SetUp sends does not reach the list.
        // Later announcements stay in it until a test clears it.
        QCoreApplication::instance()->installEventFilter(&created);
    }
    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&created);
        // Destroys the commands on the stack before the base class takes the project down, since
        // they were built with services from its engine.
        stack().clear();
        ActivatedProject::TearDown();
    }

    QString path(const char* name) const { return files.filePath(QString::fromLatin1(name)); }
    // Makes a new set of services per call and swaps in the recorder, so messages and questions of
    // the command end up in answers and no dialog waits for a user.
    CommandServices services()
    {
        CommandServices made = engine->services().commandServices();
        made.withMessages(&answers);
        return made;
    }
    QUndoStack& stack() { return *engine->services().undoFramework().baseStack(); }
    // The pointer is taken by reference because the framework takes the command over when it
    // accepts it. After a true result the caller must not use its unique_ptr; a refusal is
    // reported by false.
    template <class C>
    bool push(std::unique_ptr<C>& command)
    {
        const bool pushed = engine->services().undoFramework().push(command);
        // A command may queue timeline builds. Waiting here keeps them from running into the
        // checks, or into the next command of the test.
        TimelineBuilder::waitUntilIdle(nullptr);
        // Delivers what was posted during the push, so that created.events is complete when the
        // caller looks at it.
        QCoreApplication::sendPostedEvents();
        return pushed;
    }
    // The ids of the imported clips; empty when refused.
    Pellin::Bitvector import(const QStringList& paths)
    {
        auto command = std::make_unique<ImportMediaClipCommand>(paths, services());
        // The push takes the command out of the unique_ptr, so the raw pointer is kept to ask for
        // the ids afterwards. It is read after an accepted push, when the undo stack owns the
        // command, and not after a refusal.
        ImportMediaClipCommand* kept = command.get();
        if (!push(command))
            return Pellin::Bitvector();
        return kept->importedClips();
    }
    bool remove(std::initializer_list<std::uint32_t> ids)
    {
        auto command = std::make_unique<DeleteMediaClipsCommand>(bits(ids), services());
        return push(command);
    }
    static Pellin::Bitvector bits(std::initializer_list<std::uint32_t> ids)
    {
        // The set has a fixed size of 256, so the ids passed in have to lie below 256.
        Pellin::Bitvector set(256);
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }
    // The ids come out ascending, whatever order they were set in. The tests rely on clips getting
    // ascending ids in the order of the path list: for red.png and clip.mp4, ids[0] is the picture
    // and ids[1] the video.
    static std::vector<std::uint32_t> idsOf(const Pellin::Bitvector& set)
    {
        std::vector<std::uint32_t> ids;
        for (std::size_t id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
            ids.push_back(static_cast<std::uint32_t>(id));
        return ids;
    }
    static std::vector<std::uint32_t> clipIds()
    {
        std::vector<std::uint32_t> ids;
        // The iterator starts before the first clip, so next() has to be called before the first
        // getObjectId().
        auto clip = Archive::ObjectIterator<MediaClip>::begin();
        while (clip.next())
            ids.push_back(static_cast<std::uint32_t>(clip.getObjectId()));
        return ids;
    }
    // Keeps the folder's own order, which lets the tests check a clip's place and not just its
    // presence. Items of other arrays are skipped. A folder that does not exist gives an empty
    // list, the same as an empty folder.
    static std::vector<std::uint32_t> folderItems(std::uint32_t folderId)
    {
        std::vector<std::uint32_t> items;
        if (const auto folder = Archive::findObject<ObjectFolder>(folderId)) {
            for (const Archive::ObjectTag& tag : folder->getObjects()) {
                if (tag.arrayId == ClipArray)
                    items.push_back(tag.objectId);
            }
        }
        return items;
    }
    static QUuid resourceOf(std::uint32_t clipId)
    {
        const auto clip = Archive::findObject<MediaClip>(clipId);
        // A null id stands for a clip that does not exist.
        return clip ? clip->getResource() : QUuid();
    }
    // Tells two cases apart: 0 is a resource that is still registered but has no clip referring to
    // it, as after a deletion; -1 is a resource the manager does not know, as after an import was
    // undone. A missing manager gives -1 too.
    static std::int32_t clipReferences(const QUuid& key)
    {
        const auto* manager = TarnelProjectResourceManager::find();
        const ResourceManager::Resource* resource = manager ? manager->resources().getResource(key) : nullptr;
        return resource ? resource->useCounts[2] : -1;
    }
    static std::optional<std::uint16_t> presetNumber(const QUuid& key)
    {
        // The same object that the preset number test edits through getMod. Without it, or without
        // a number for the key, the result is empty.
        const Archive::ConstObjectPtr<PresetTemplateState> state(Archive::get(0, 18));
        return state ? state->getNumber(key) : std::nullopt;
    }
    // A timeline element now uses the clip, as the tracker records it.
    void useClip(std::uint32_t clipId)
    {
        // No timeline element is made. The tracker's mark alone is enough for the deletion command
        // to treat the clip as in use.
        edit([&] { UsageTracker::setMediaClipUser(clipId, 0, clipId, true); });
    }
    Pellin::Bitvector selectedClips() { return engine->services().selectionManager().selection(ClipArray); }

    QTemporaryDir files;
    AnsweringMessages answers;
    CreatedEvents created;
};

TEST_F(MediaClipCommands, FilesAlreadyInTheProjectAreSkippedAndTheNewOnesImportedAndSelected)
{
    const Pellin::Bitvector first = import({path("red.png")});
    ASSERT_EQ(first.count(), 1u);
    // Drops the announcement of the first import, so that the count of 1 below belongs to the
    // second.
    created.events.clear();

    // The same content under another name is the same media.
    ASSERT_TRUE(QFile::copy(path("red.png"), path("red copy.png")));
    // Three paths, of which the copy of red.png is already known by its content: two clips are
    // added and the project then holds three. Skipping a duplicate shows no message.
    const Pellin::Bitvector second = import({path("red copy.png"), path("clip.mp4"), path("green.png")});
    ASSERT_EQ(second.count(), 2u);
    EXPECT_EQ(clipIds().size(), 3u);
    EXPECT_TRUE(answers.shown.empty());
    for (const std::uint32_t id : idsOf(second))
        EXPECT_NE(resourceOf(id), resourceOf(static_cast<std::uint32_t>(first.find_first())));
    EXPECT_EQ(idsOf(selectedClips()), idsOf(second));
    // One event carries the ids of both new clips; they are not announced one by one.
    ASSERT_EQ(created.events.size(), 1u);
    EXPECT_EQ(idsOf(created.events[0]), idsOf(second));

    // Nothing new left: refused without a message, nothing pushed.
    const int steps = stack().count();
    EXPECT_TRUE(import({path("green.png"), path("clip.mp4")}).none());
    EXPECT_EQ(stack().count(), steps);
    EXPECT_TRUE(answers.shown.empty());

    // A file twice in one list is imported once.
    EXPECT_EQ(import({path("blue.bmp"), path("blue.bmp")}).count(), 1u);
}

TEST_F(MediaClipCommands, FilesThatAreNotMediaEmptyOrMissingAreListedAndNotImported)
{
    QFile text(path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all\n");
    text.close();
    QFile empty(path("empty.png"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile truncated(path("broken.mp4"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // Has the name of a video but 64 equal bytes as content, so the name alone must not be enough
    // to pass.
    truncated.write(QByteArray(64, '\x01'));
    truncated.close();

    const QStringList bad{path("notes.txt"), path("empty.png"), path("missing.png"), path("broken.mp4")};
    // One good file among four bad ones: the good one is imported and the bad ones are reported
    // together in one message.
    const Pellin::Bitvector imported = import(QStringList(bad) << path("green.png"));
    EXPECT_EQ(imported.count(), 1u);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("4 file(s) could not be imported: they are not media files, are "
                                                    "empty or cannot be read."));
    QStringList listed;
    for (const QString& file : bad)
        listed << QDir::toNativeSeparators(file);
    // The detail names the files one per line, in the order they were passed and with the
    // platform's separators.
    EXPECT_EQ(answers.shown[0].detail, listed.join(QLatin1Char('\n')));

    answers.shown.clear();
    // With bad files alone the command is refused, yet the message still appears. The clip count
    // stays at the 1 from the import before.
    EXPECT_TRUE(import(bad).none());
    EXPECT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(clipIds().size(), 1u);
}

TEST_F(MediaClipCommands, TooLittleRoomShowsTheFreeCountOrThatTheLimitIsReached)
{
    const std::uint64_t capacity = Archive::getArrayCapacity(ClipArray);
    edit([&] {
        // Leaves exactly two free places. With a capacity of 10 and no clips, made runs from 0 to
        // 7 and eight empty clips are added. Adding 2 on the left, not subtracting it on the
        // right, keeps the unsigned comparison from wrapping at a tiny capacity.
        for (std::uint64_t made = clipIds().size(); made + 2 < capacity; ++made) {
            TarnelOperations::MediaClipUndoData record;
            record.folderId = 0;
            TarnelOperations::addEmptyMediaClip(record);
        }
    });
    const std::size_t before = clipIds().size();
    // Three new files for two places: the whole list is refused, and the two that would fit are
    // not imported either.
    EXPECT_TRUE(import({path("red.png"), path("green.png"), path("clip.mp4")}).none());
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("There is insufficient capacity to add this media."));
    EXPECT_EQ(answers.shown[0].detail, QStringLiteral("You can only add 2 more piece(s) of media in this project."));
    EXPECT_EQ(clipIds().size(), before);

    // Filling the last two places is still allowed; one more file then gets the other detail text,
    // because the free count is 0.
    EXPECT_EQ(import({path("red.png"), path("green.png")}).count(), 2u);
    answers.shown.clear();
    EXPECT_TRUE(import({path("clip.mp4")}).none());
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].detail, QStringLiteral("The limit has been reached."));
}

TEST_F(MediaClipCommands, PresetNumbersContinueAfterTheHighestAndUndoRedoKeepIdsFolderAndReferences)
{
    edit([&] {
        // An ASSERT in this lambda leaves the lambda and not the test; the expectations on 142 and
        // 143 below would then fail as well.
        const Archive::ObjectPtr<PresetTemplateState> state(Archive::getMod(0, 18));
        ASSERT_TRUE(state);
        // Above the numbers the project gave its built-in templates.
        state->numberTemplate(QUuid::createUuid(), 141);
    });
    const std::vector<std::uint32_t> ids = idsOf(import({path("red.png"), path("clip.mp4")}));
    ASSERT_EQ(ids.size(), 2u);
    const QUuid red = resourceOf(ids[0]);
    const QUuid video = resourceOf(ids[1]);
    EXPECT_EQ(presetNumber(red), std::optional<std::uint16_t>(142));
    EXPECT_EQ(presetNumber(video), std::optional<std::uint16_t>(143));
    EXPECT_EQ(folderItems(0), ids);
    EXPECT_EQ(clipReferences(red), 1);

    // Goes to the stack directly and not through push(), so the wait for the builder has to follow
    // here.
    stack().undo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_TRUE(clipIds().empty());
    EXPECT_TRUE(folderItems(0).empty());
    EXPECT_FALSE(presetNumber(red));
    // The registry is as it was before the import: the file is unknown again.
    EXPECT_EQ(clipReferences(red), -1);
    EXPECT_TRUE(selectedClips().none());

    stack().redo();
    TimelineBuilder::waitUntilIdle(nullptr);
    // The redo must bring back the same ids, since later commands on the stack may refer to the
    // clips by them.
    EXPECT_EQ(clipIds(), ids);
    EXPECT_EQ(folderItems(0), ids);
    EXPECT_EQ(resourceOf(ids[0]), red);
    EXPECT_EQ(presetNumber(video), std::optional<std::uint16_t>(143));
    EXPECT_EQ(clipReferences(red), 1);
}

TEST_F(MediaClipCommands, OneClipInUseIsRefusedWithItsName)
{
    const std::vector<std::uint32_t> ids = idsOf(import({path("red.png")}));
    ASSERT_EQ(ids.size(), 1u);
    useClip(ids[0]);
    // Counted after the import, so an equal count later shows that the refused deletion left no
    // undo step.
    const int steps = stack().count();
    EXPECT_FALSE(remove({ids[0]}));
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].title, QStringLiteral("Delete Media"));
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("red.png is in use and cannot be deleted."));
    EXPECT_EQ(clipIds(), ids);
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(MediaClipCommands, SomeInUseAsksAndDeletesOnlyTheUnusedOnAcceptAndNothingOnCancel)
{
    const std::vector<std::uint32_t> ids = idsOf(import({path("red.png"), path("green.png"), path("clip.mp4")}));
    ASSERT_EQ(ids.size(), 3u);
    useClip(ids[0]);
    useClip(ids[1]);

    struct Case
    {
        bool accept;
        std::vector<std::uint32_t> left;
    };
    // Cancel has to come first: accepting deletes ids[2], and without that unused clip the second
    // round would no longer be a mixed selection.
    for (const Case& test : {Case{false, ids}, Case{true, {ids[0], ids[1]}}}) {
        answers.shown.clear();
        answers.answer = test.accept;
        EXPECT_EQ(remove({ids[0], ids[1], ids[2]}), test.accept);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].text, QStringLiteral("Some of the selected media is in use and cannot be deleted.\n"
                                                        "Do you want to delete the unused media?"));
        EXPECT_EQ(answers.accepted.back(), QStringLiteral("Delete unused media"));
        EXPECT_EQ(clipIds(), test.left);
    }

    answers.shown.clear();
    // The answer is still true from the last round, so this refusal comes from both clips being in
    // use and not from a cancelled question.
    EXPECT_FALSE(remove({ids[0], ids[1]}));
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text, QStringLiteral("All of the selected media is in use and cannot be deleted."));
}

TEST_F(MediaClipCommands, UnusedClipsGoWithoutQuestionAndUndoRestoresFolderPlaceReferencesAndNumbers)
{
    const std::vector<std::uint32_t> ids = idsOf(import({path("red.png"), path("green.png"), path("clip.mp4")}));
    ASSERT_EQ(ids.size(), 3u);
    // The green clip is filed second in the second folder.
    edit([&] {
        const auto media = Archive::editObject<ObjectFolder>(0);
        const auto other = Archive::editObject<ObjectFolder>(1);
        ASSERT_TRUE(media && other);
        Archive::ObjectTag tag;
        tag.databaseId = 0;
        tag.arrayId = ClipArray;
        tag.objectId = ids[1];
        // One tag is reused, with objectId changed before each call. Both clips leave folder 0,
        // then ids[0] and ids[1] are inserted into folder 1 in that order, where -1 puts the clip
        // at the end. Folder 0 keeps ids[2].
        media->removeObject(tag);
        tag.objectId = ids[0];
        media->removeObject(tag);
        other->insertObject(tag, -1);
        tag.objectId = ids[1];
        other->insertObject(tag, -1);
        // The tracker holds the folder of a clip separately from the folder's own list, so both
        // have to be changed together.
        UsageTracker::setObjectFolder(ids[0], 1);
        UsageTracker::setObjectFolder(ids[1], 1);
    });
    const QUuid green = resourceOf(ids[1]);
    const std::optional<std::uint16_t> number = presetNumber(green);
    ASSERT_TRUE(number);
    // Selects the two clips about to be deleted, so that the empty selection afterwards shows the
    // deletion took them out.
    engine->services().selectionManager().selectIds(ClipArray, bits({ids[1], ids[2]}), SelectionManager::ClearAndSelect);

    EXPECT_TRUE(remove({ids[1], ids[2]}));
    EXPECT_TRUE(answers.shown.empty());
    EXPECT_EQ(clipIds(), std::vector<std::uint32_t>{ids[0]});
    EXPECT_EQ(folderItems(1), std::vector<std::uint32_t>{ids[0]});
    EXPECT_TRUE(folderItems(0).empty());
    // Expects 0 and not -1: deleting the clip gives up its reference, but the resource stays
    // registered and undo can refer to it again.
    EXPECT_EQ(clipReferences(green), 0);
    EXPECT_FALSE(presetNumber(green));
    EXPECT_TRUE(selectedClips().none());

    stack().undo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(clipIds(), ids);
    EXPECT_EQ(folderItems(1), (std::vector<std::uint32_t>{ids[0], ids[1]}));
    EXPECT_EQ(folderItems(0), std::vector<std::uint32_t>{ids[2]});
    EXPECT_EQ(clipReferences(green), 1);
    // The old number itself has to return, not the next free one.
    EXPECT_EQ(presetNumber(green), number);
    EXPECT_EQ(UsageTracker::getObjectFolder(ids[1]), 1u);

    stack().redo();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(clipIds(), std::vector<std::uint32_t>{ids[0]});
    EXPECT_EQ(folderItems(1), std::vector<std::uint32_t>{ids[0]});
}

TEST_F(MediaClipCommands, DeletionWaitsForTheBuilderWithTheWaitCursorAndRefusesPushesMeanwhile)
{
    const std::vector<std::uint32_t> ids = idsOf(import({path("red.png"), path("green.png")}));
    ASSERT_EQ(ids.size(), 2u);
    // One build waits in the held queue until the builder is resumed.
    TimelineBuilder::suspend(true, nullptr);
    TimelineOperations build{2u << 28};
    TimelineBuilder::queueTimelineOperations(0, build);
    ASSERT_GT(TimelineBuilder::pendingCount(), 0);

    bool clipPresentWhileWaiting = false;
    bool pushRefusedWhileWaiting = false;
    bool waitCursorWhileWaiting = false;
    bool waiting = false;
    // Runs from the event loop that the deletion turns while it waits, so it sees the state in the
    // middle of the push. If the push did not wait, the flags would still be false when they are
    // checked.
    QTimer::singleShot(20, [&] {
        waiting = engine->builderWait().isWaiting();
        clipPresentWhileWaiting = bool(Archive::findObject<MediaClip>(ids[0]));
        const QCursor* cursor = QGuiApplication::overrideCursor();
        waitCursorWhileWaiting = cursor && cursor->shape() == Qt::WaitCursor;
        auto other = std::make_unique<ImportMediaClipCommand>(QStringList{path("clip.mp4")}, services());
        // Two things are checked: the push is refused, and the command stays with the caller,
        // since other is still set.
        pushRefusedWhileWaiting = !engine->services().undoFramework().push(other) && other;
        // Empties the held queue. Nothing else in the test does so, and the waiting deletion
        // depends on it to go on.
        TimelineBuilder::purgeFrameArrayFiles();
    });
    // Pushed straight to the framework, because the fixture's push() waits for the builder itself
    // and would hide whether the command did.
    auto command = std::make_unique<DeleteMediaClipsCommand>(bits({ids[0]}), services());
    EXPECT_TRUE(engine->services().undoFramework().push(command));
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(clipPresentWhileWaiting);
    EXPECT_TRUE(waitCursorWhileWaiting);
    EXPECT_TRUE(pushRefusedWhileWaiting);
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);
    EXPECT_FALSE(Archive::findObject<MediaClip>(ids[0]));
    // The wait must leave nothing behind: not the waiting state, not the hold on pushes, not the
    // cursor.
    EXPECT_FALSE(engine->builderWait().isWaiting());
    EXPECT_FALSE(engine->services().undoFramework().pushesHeld());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Undo restores without waiting; the redo waits again.
    stack().undo();
    // Suspended after the undo, so that the held build stands in the way of the redo alone.
    TimelineBuilder::suspend(true, nullptr);
    TimelineOperations again{2u << 28};
    TimelineBuilder::queueTimelineOperations(0, again);
    bool waitedOnRedo = false;
    QTimer::singleShot(20, [&] {
        // The clip must still be there during the wait: the redo may delete it only once the
        // builder has let go.
        waitedOnRedo = engine->builderWait().isWaiting() && Archive::findObject<MediaClip>(ids[0]);
        TimelineBuilder::purgeFrameArrayFiles();
    });
    stack().redo();
    EXPECT_TRUE(waitedOnRedo);
    EXPECT_FALSE(Archive::findObject<MediaClip>(ids[0]));
}

} // namespace MediaClipCommandsTestFile
