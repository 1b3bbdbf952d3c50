// The scene tagging panel in the running application: the real engine and
// main window with a project that has an enabled tag set and scenes. The
// panel shows the project's tags as chips; a click on a chip with two scenes
// selected tags both in one step of the project's undo stack; and on a
// virtual X display the panel's picture is not blank.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "application/picture_run.h"
#include "application/virtual_display.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/tag_set_builder.h"
#include "model/programming/scene.h"
#include "models/network_model.h"
#include "models/tagging_display_data_cache.h"
#include "models/tagging_proxy_model.h"
#include "operations/tag_operations.h"
#include "support/temp_dir.h"
#include "widgets/browser.h"
#include "widgets/scene_tagging_panel.h"
#include "widgets/tagging_edit_view.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace SceneTaggingInProgramTestFile {

const char* const PictureVariable = "KIVORRA_TEST_TAGS_PICTURE";

class SceneTaggingInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        engine->services().preferences().actionFor(VeskoPreferences::ToolsVisible)->setChecked(true);
        QCoreApplication::processEvents();
    }

    // A saved project's content: an enabled set of three tags, three scenes.
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        std::shared_ptr<TagSet> set(TagSetBuilder::makeTagSet(TagSet::Custom));
        set->setUserName(QStringLiteral("Mood"));
        set->setEnabled(true);
        Archive::ObjectId setId = Archive::INVALID_OBJECT;
        Archive::addObject(TagSet::_getArrayId(), setId, Archive::PointerBase(set));
        for (auto& tag : TagSetBuilder::makeTags(TagSet::Custom, 3))
            TarnelOperations::addTagToTagSet(std::shared_ptr<Tag>(std::move(tag)), std::uint32_t(setId));
        tags = Archive::findCommittedObject<TagSet>(setId)->getTagIds();
        for (int i = 0; i < 3; ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(std::make_shared<Scene>()));
            scenes.push_back(std::uint32_t(id));
        }
        transaction.commit();
    }

    static bool tagged(std::uint32_t scene, std::uint32_t tag)
    {
        return Archive::findObject<Scene>(scene)->isTagged(tag);
    }
    // The chip of a tag in the panel's view.
    static QModelIndex chipOf(const QAbstractItemModel& model, std::uint32_t tag)
    {
        for (int set = 0; set < model.rowCount(); ++set) {
            const QModelIndex parent = model.index(set, 0);
            for (int row = 0; row < model.rowCount(parent); ++row)
                if (model.index(row, 0, parent).data(256).toUInt() == tag)
                    return model.index(row, 0, parent);
        }
        return {};
    }

    // The "Control" tab shown for the first time, by a click on it or from
    // the keyboard, after an edit of a scene's tags: its chips are built
    // then, showing that edit, and their first press tags the scene chosen.
    void showControlTabFirst(bool byKeys)
    {
        SceneTaggingPanel* panel = engine->gui().sceneTaggingPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        EXPECT_FALSE(panel->isBuilt());
        EXPECT_EQ(panel->findChild<TaggingEditView*>(), nullptr);
        // An edit while the tab is hidden: the second scene takes the first tag.
        Pellin::Bitvector second;
        Pellin::safeBitvectorSet(second, scenes[1], true);
        {
            Archive::EditContext edit(open->db());
            TarnelOperations::toggleTag(Scene::_getArrayId(), second, tags[0]);
            edit.commit();
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(tagged(scenes[1], tags[0]));
        EXPECT_FALSE(panel->isBuilt());

        QTabBar* bar = engine->gui().selectionContext()->tabWidget()->tabBar();
        if (byKeys) {
            // F6 to the tabs below the plan, Right to "Control".
            engine->gui().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&engine->gui()));
            for (int i = 0; i < 6 && QApplication::focusWidget() != bar; ++i) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : &engine->gui(), Qt::Key_F6);
            }
            ASSERT_EQ(QApplication::focusWidget(), bar);
            for (int i = 0; i < 4 && bar->currentIndex() != AppTest::ControlTab; ++i)
                QTest::keyClick(bar, Qt::Key_Right);
            QCoreApplication::processEvents();
            AppTest::makeRoomForContextTabs(engine->gui());
        } else {
            AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
        }
        EXPECT_EQ(bar->currentIndex(), int(AppTest::ControlTab));
        EXPECT_TRUE(panel->isBuilt());
        auto* view = panel->findChild<TaggingEditView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        // The second scene chosen: its chips show the edit made before they were built.
        engine->services().selectionManager().selectScenes(second, 5);
        QCoreApplication::processEvents();
        EXPECT_TRUE(view->isEnabled());
        EXPECT_EQ(panel->caption()->text(), QStringLiteral("Tags of the selected scenes:"));
        EXPECT_TRUE(panel->cache()->isObjectSelected(std::int32_t(scenes[1])));
        EXPECT_FALSE(panel->cache()->isObjectSelected(std::int32_t(scenes[0])));
        EXPECT_EQ(chipOf(*view->model(), tags[0]).data(TaggingProxyModel::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_EQ(chipOf(*view->model(), tags[2]).data(TaggingProxyModel::CheckStateRole).toInt(), Qt::Unchecked);
        // Its first press tags that scene.
        const QModelIndex chip = chipOf(*view->model(), tags[2]);
        ASSERT_TRUE(chip.isValid());
        view->scrollTo(chip);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(chip).center());
        EXPECT_TRUE(tagged(scenes[1], tags[2]));
        EXPECT_FALSE(tagged(scenes[0], tags[2]));
    }

    std::vector<std::uint32_t> tags;
    std::vector<std::uint32_t> scenes;
};

TEST_F(SceneTaggingInProgram, AClickTagsTheSelectedScenesInOneUndoStep)
{
    SceneTaggingPanel* panel = engine->gui().sceneTaggingPanel();
    ASSERT_NE(panel, nullptr);
    TaggingEditView* view = panel->view();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // The tags of scenes are on the "Control" tab's page.
    AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
    ASSERT_TRUE(view->isVisible());
    const QModelIndex chip = chipOf(*view->model(), tags[1]);
    ASSERT_TRUE(chip.isValid());
    EXPECT_EQ(chip.data(TaggingProxyModel::CheckStateRole).toInt(), Qt::Unchecked);

    Pellin::Bitvector selected;
    Pellin::safeBitvectorSet(selected, scenes[0], true);
    Pellin::safeBitvectorSet(selected, scenes[2], true);
    engine->services().selectionManager().selectScenes(selected, 5);
    EXPECT_TRUE(panel->cache()->isObjectSelected(std::int32_t(scenes[0])));
    EXPECT_FALSE(panel->cache()->isObjectSelected(std::int32_t(scenes[1])));

    QUndoStack& stack = *engine->services().undoFramework().baseStack();
    const int before = stack.count();
    view->scrollTo(chip);
    const QRect rect = view->visualRect(chip);
    ASSERT_TRUE(view->viewport()->rect().contains(rect.center()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(stack.count(), before + 1);
    EXPECT_TRUE(tagged(scenes[0], tags[1]));
    EXPECT_TRUE(tagged(scenes[2], tags[1]));
    EXPECT_FALSE(tagged(scenes[1], tags[1]));
    // The panel follows the edit: the chip is now checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(chipOf(*view->model(), tags[1]).data(TaggingProxyModel::CheckStateRole).toInt(), Qt::Checked);

    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_FALSE(tagged(scenes[0], tags[1]));
    EXPECT_FALSE(tagged(scenes[2], tags[1]));
    QCoreApplication::processEvents();
    EXPECT_EQ(chipOf(*view->model(), tags[1]).data(TaggingProxyModel::CheckStateRole).toInt(), Qt::Unchecked);
}

// Beside the tag simulation's chips of the same tags, the panel says what its
// chips act on; with no scene selected it asks for one and a press on a chip
// changes nothing.
TEST_F(SceneTaggingInProgram, WithoutASelectedSceneThePanelAsksForOneAndItsChipsTagNothing)
{
    SceneTaggingPanel* panel = engine->gui().sceneTaggingPanel();
    ASSERT_NE(panel, nullptr);
    TaggingEditView* view = panel->view();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
    ASSERT_TRUE(panel->caption()->isVisible());
    EXPECT_EQ(panel->caption()->text(), QStringLiteral("Select one or more scenes to tag them here."));
    EXPECT_FALSE(view->isEnabled());

    QUndoStack& stack = *engine->services().undoFramework().baseStack();
    const int before = stack.count();
    const QModelIndex chip = chipOf(*view->model(), tags[0]);
    ASSERT_TRUE(chip.isValid());
    view->scrollTo(chip);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(chip).center());
    EXPECT_EQ(stack.count(), before);
    for (std::uint32_t scene : scenes)
        EXPECT_FALSE(tagged(scene, tags[0]));

    Pellin::Bitvector selected;
    Pellin::safeBitvectorSet(selected, scenes[0], true);
    Pellin::safeBitvectorSet(selected, scenes[1], true);
    engine->services().selectionManager().selectScenes(selected, 5);
    EXPECT_EQ(panel->caption()->text(), QStringLiteral("Tags of the selected scenes:"));
    EXPECT_TRUE(view->isEnabled());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(chip).center());
    EXPECT_EQ(stack.count(), before + 1);
    EXPECT_TRUE(tagged(scenes[0], tags[0]));
    EXPECT_TRUE(tagged(scenes[1], tags[0]));

    engine->services().selectionManager().clearSelection(Scene::_getArrayId());
    EXPECT_EQ(panel->caption()->text(), QStringLiteral("Select one or more scenes to tag them here."));
    EXPECT_FALSE(view->isEnabled());
}

// Until the "Control" tab first shows, the project's opening builds none of
// the chips.
TEST_F(SceneTaggingInProgram, TheChipsAreBuiltAsTheControlTabIsFirstClickedWithTheEditsMadeBefore)
{
    showControlTabFirst(false);
}

TEST_F(SceneTaggingInProgram, TheChipsAreBuiltAsTheControlTabIsFirstChosenFromTheKeyboard)
{
    showControlTabFirst(true);
}

// Started by the picture test below on a virtual display: the window with
// two scenes selected, grabbed into the file named, with the tags view's
// place beside it ("x y width height").
TEST_F(SceneTaggingInProgram, GrabbedFromTheScreen)
{
    const QString file = qEnvironmentVariable(PictureVariable);
    if (file.isEmpty())
        GTEST_SKIP() << "run by SceneTaggingPicture.TheTagsViewShowsChipsOnAVirtualDisplay";
    SceneTaggingPanel* panel = engine->gui().sceneTaggingPanel();
    ASSERT_NE(panel->view(), nullptr);
    // Inside the virtual screen, with room for the context panel.
    engine->gui().resize(1200, 760);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
    // The context area: the vertical splitter's second pane, which holds the panel.
    for (QSplitter* splitter : engine->gui().findChildren<QSplitter*>())
        if (splitter->orientation() == Qt::Vertical && splitter->count() > 1
            && splitter->widget(1)->isAncestorOf(panel))
            splitter->setSizes({500, 200});
    Pellin::Bitvector selected;
    Pellin::safeBitvectorSet(selected, scenes[0], true);
    engine->services().selectionManager().selectScenes(selected, 5);
    QTest::qWait(1500);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(engine->gui().winId()).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(file));
    TagsView* view = panel->view();
    const QRect area(view->mapTo(&engine->gui(), QPoint(0, 0)), view->size());
    QFile place(file + QStringLiteral(".rect"));
    ASSERT_TRUE(place.open(QIODevice::WriteOnly));
    place.write(
        QStringLiteral("%1 %2 %3 %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
}

TEST(SceneTaggingPicture, TheTagsViewShowsChipsOnAVirtualDisplay)
{
    if (!qEnvironmentVariable(PictureVariable).isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString file = pictures.file(QStringLiteral("tags.png"));
    QProcess run;
    QProcessEnvironment environment = TestSupport::childTestEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(PictureVariable), file);
    // The X client libraries leave allocations behind at exit; the offscreen
    // runs look for leaks.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=SceneTaggingInProgram.GrabbedFromTheScreen")});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QByteArray output = run.readAll();
    ASSERT_EQ(run.exitCode(), 0) << output.toStdString();
    ASSERT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    if (const QByteArray keep = qgetenv("KIVORRA_KEEP_TAGS_PICTURE"); !keep.isEmpty())
        QFile::copy(file, QString::fromLocal8Bit(keep));

    const QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    QFile place(file + QStringLiteral(".rect"));
    ASSERT_TRUE(place.open(QIODevice::ReadOnly));
    const QList<QByteArray> numbers = place.readAll().split(' ');
    ASSERT_EQ(numbers.size(), 4);
    const QRect area(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    ASSERT_TRUE(picture.rect().contains(area)) << picture.width() << "x" << picture.height() << " " << area.x() << ","
                                               << area.y() << " " << area.width() << "x" << area.height();
    ASSERT_GT(area.width(), 40);
    ASSERT_GT(area.height(), 40);
    // Not blank: headings, chips and their texts draw in several colours, and
    // a good share of the area differs from the background.
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y) & 0xFFFFFF];
    int background = 0;
    for (const auto& [colour, count] : counts)
        background = std::max(background, count);
    const int total = area.width() * area.height();
    EXPECT_GT(counts.size(), 8u);
    EXPECT_GT(total - background, total / 100);
}

} // namespace SceneTaggingInProgramTestFile
