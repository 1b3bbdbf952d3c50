// The media commands in the running application: the real engine and main
// window, offscreen, with a project activated and the browser's Media tile
// shown. Three real media files (a picture, a copy of it under another name
// and a short video) go through the import command onto the application's
// undo stack; the tile lists two clips. Deleting the clip a timeline uses is
// refused through the application's message box, read by its presenter;
// deleting the other, chosen in the tile, through the clip's Delete action
// asks nothing. The tool bar's Undo and Redo take the
// steps back and bring them again with the same ids.

#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "commands/delete_media_clips_command.h"
#include "commands/import_media_clip_command.h"
#include "commands/operation_message_box.h"
#include "media/media_meta_data_provider.h"
#include "pellin_media/test_media.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "property_models/media_clip_property_model.h"
#include "widgets/browser.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFile>
#include <QItemSelectionModel>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace MediaInProgramTestFile {

class MediaInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        engine->gui().browser()->tileAction(Browser::Media)->trigger();
        ASSERT_TRUE(files.isValid());
        ASSERT_TRUE(TestMedia::writePicture(files.filePath("red.png"), 32, 24, 0xFF0000));
        ASSERT_TRUE(QFile::copy(files.filePath("red.png"), files.filePath("red again.png")));
        TestMedia::VideoSpec spec;
        spec.frameCount = 10;
        ASSERT_TRUE(TestMedia::writeVideo(files.filePath("clip.mp4"), spec));
    }

    QAbstractItemModel& clipRows() const { return *engine->gui().browser()->view(Browser::Media)->model(); }
    std::vector<std::uint32_t> rowIds() const
    {
        QCoreApplication::processEvents();
        std::vector<std::uint32_t> ids;
        for (int row = 0; row < clipRows().rowCount(); ++row)
            ids.push_back(clipRows().index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    template <class C>
    bool push(std::unique_ptr<C> command)
    {
        const bool pushed = engine->services().undoFramework().push(command);
        TimelineBuilder::waitUntilIdle(nullptr);
        QCoreApplication::processEvents();
        return pushed;
    }
    void click(QAction* action)
    {
        QToolButton* button = workspaceButton(action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << action->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        TimelineBuilder::waitUntilIdle(nullptr);
    }
    static Pellin::Bitvector clipBits(std::uint32_t id)
    {
        Pellin::Bitvector set(256);
        set.set(id);
        return set;
    }

    QTemporaryDir files;
};

TEST_F(MediaInProgram, ImportAndDeletionFollowTheMediaTileTheMessageBoxAndTheToolBarsUndo)
{
    UndoFramework& undo = engine->services().undoFramework();
    EXPECT_EQ(engine->gui().browser()->currentTile(), Browser::Media);
    EXPECT_TRUE(rowIds().empty());

    ASSERT_TRUE(push(std::make_unique<ImportMediaClipCommand>(
        QStringList{files.filePath("red.png"), files.filePath("clip.mp4"), files.filePath("red again.png")},
        engine->services().commandServices())));
    EXPECT_EQ(undo.undoAction()->text(), QStringLiteral("Undo Import Media"));
    const std::vector<std::uint32_t> clips = rowIds();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clipRows().rowCount(), 2);

    // The picture is in use: refused through the application's box, which
    // its presenter reads instead of running.
    edit([&] { UsageTracker::setMediaClipUser(clips[0], 0, 0, true); });
    auto* boxes = dynamic_cast<OperationMessageBox*>(&engine->operationMessages());
    ASSERT_NE(boxes, nullptr);
    std::vector<std::pair<QString, QString>> shown;
    boxes->setPresenter([&shown](QMessageBox& box) { shown.emplace_back(box.windowTitle(), box.text()); });
    const int steps = undo.baseStack()->count();
    EXPECT_FALSE(push(std::make_unique<DeleteMediaClipsCommand>(clipBits(clips[0]), engine->services().commandServices())));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, QStringLiteral("Delete Media"));
    EXPECT_EQ(shown[0].second, QStringLiteral("red.png is in use and cannot be deleted."));
    EXPECT_EQ(undo.baseStack()->count(), steps);

    // The video is not: chosen in the tile, the clip's Delete action takes
    // it without a question.
    QListView* list = engine->gui().browser()->view(Browser::Media);
    for (int row = 0; row < clipRows().rowCount(); ++row) {
        const QModelIndex index = clipRows().index(row, 0);
        if (index.data(ArchiveObjectModel::ObjectIdRole).toUInt() == clips[1])
            list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(engine->services().selectionManager().selection(7).count(), 1u);
    QAction* remove = engine->mediaClipPropertyModel().action(MediaClipPropertyModel::DeleteAction);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("Delete"));
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    TimelineBuilder::waitUntilIdle(nullptr);
    boxes->setPresenter({});
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(rowIds(), std::vector<std::uint32_t>{clips[0]});
    EXPECT_EQ(undo.undoAction()->text(), QStringLiteral("Undo Delete Media"));

    click(undo.undoAction());
    EXPECT_EQ(rowIds(), clips);
    click(undo.undoAction());
    EXPECT_TRUE(rowIds().empty());
    click(undo.redoAction());
    EXPECT_EQ(rowIds(), clips);
    click(undo.redoAction());
    EXPECT_EQ(rowIds(), std::vector<std::uint32_t>{clips[0]});
}

// The properties panel may ask for a clip's metadata before its file has
// been worked out (the cache never makes the window wait): once known, the
// metadata is shown without the clip being chosen again.
TEST_F(MediaInProgram, AClipChosenBeforeItsFileIsWorkedOutShowsItsMetadataOnceKnown)
{
    ASSERT_TRUE(push(
        std::make_unique<ImportMediaClipCommand>(QStringList{files.filePath("clip.mp4")}, engine->services().commandServices())));
    const std::vector<std::uint32_t> clips = rowIds();
    ASSERT_EQ(clips.size(), 1u);
    QListView* list = engine->gui().browser()->view(Browser::Media);
    list->selectionModel()->select(clipRows().index(0, 0), QItemSelectionModel::ClearAndSelect);
    MediaClipPropertyModel& properties = engine->mediaClipPropertyModel();
    engine->mediaMetaDataProvider().waitForJobs();
    QCoreApplication::processEvents();
    ASSERT_EQ(engine->services().selectionManager().selection(7).count(), 1u);
    const std::optional<MediaMetaData> known = engine->mediaMetaDataProvider().getMetaData(clips[0], false);
    ASSERT_TRUE(known.has_value());
    ASSERT_GT(known->frameRate, 0.0);
    EXPECT_DOUBLE_EQ(properties.value(MediaClipPropertyModel::FrameRate).toDouble(), known->frameRate);
    EXPECT_GT(properties.value(MediaClipPropertyModel::Duration).value<std::chrono::milliseconds>().count(), 0);
}

} // namespace MediaInProgramTestFile
