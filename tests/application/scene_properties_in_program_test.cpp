// The scene properties in the running application: the real engine and
// main window, offscreen, with a project activated that holds a hall with a
// named static scene and a timeline scene whose last element ends before
// its length. A click on the static scene's row in the browser shows its
// name, fade time and position in the properties panel, with the placement
// and timing sections open; a timeline scene hides the timing, a selection
// mixing both kinds shows it; two scenes at different positions show an
// empty X field whose up arrow moves both by one step; a scene in no space
// shows an empty space field. A right click on the timeline scene's row
// opens the scene menu, whose "Crop to content" shortens the timeline in
// one undo step. On a virtual X display the panel is drawn with its fields.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "commands/create_scene_command.h"
#include "commands/operations/scene_operations.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "operations/space_operations.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "property_models/scene_property_model.h"
#include "style/vesko_progressive_disclosure_button.h"
#include "support/temp_dir.h"
#include "text_utils/text_utils.h"
#include "widgets/browser.h"
#include "widgets/properties_container_widget.h"
#include "widgets/scene/scene_properties_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPolygonF>
#include <QSpinBox>
#include <QToolBar>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace ScenePropertiesInProgramTestFile {

constexpr std::uint32_t NoId = 0xFFFFFFFFu;

class ScenePropertiesInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void SetUp() override
    {
        ActivatedProject::SetUp();
        if (HasFatalFailure())
            return;
        edit([&] { hall = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 4000, 3000)), NoId); });
        still = create(Scene::Static, QPointF(100, 200));
        timeline = create(Scene::Timeline, QPointF(300, 200));
        ASSERT_NE(still, NoId);
        ASSERT_NE(timeline, NoId);
        const std::uint32_t content = Archive::findObject<Scene>(timeline)->getContentId();
        edit([&](TimelineBuilder::Operations& operations) {
            VeskoOperations::setStaticSceneFadeTime(Archive::findObject<Scene>(still)->getContentId(), 200);
            Archive::editObject<Scene>(still)->setUserName(QStringLiteral("Evening"));
            auto played = Archive::editObject<Timeline>(content);
            const Pellin::Bitvector ids = played->getElementIdSet();
            for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
                played->removeElement(std::uint32_t(id), operations[content]);
            played->setLength(12000);
            TimelineEl element;
            element.setType(TimelineElScene);
            element.linkedRows.insert(FixOrGroupKey::make(5, 1));
            played->addElement(element, 1000, 9000, 0, 0, Timeline::NoId, -1, operations[content]);
        });
        engine->selectionManager().selectScenes(Pellin::Bitvector(500), SelectionManager::ClearAndSelect);
        engine->gui().browser()->tileAction(Browser::Scenes)->trigger();
    }

    std::uint32_t create(std::uint8_t type, QPointF at)
    {
        auto command = std::make_unique<CreateSceneCommand>(type, SpaceLocation{hall, at}, 0, engine->commandServices());
        CreateSceneCommand* kept = command.get();
        const bool pushed = engine->undoFramework().push(command);
        TimelineBuilder::waitUntilIdle(nullptr);
        return pushed ? kept->sceneId() : NoId;
    }
    QListView* sceneList() const { return engine->gui().browser()->view(Browser::Scenes); }
    QModelIndex rowOf(std::uint32_t sceneId) const
    {
        const QAbstractItemModel* model = sceneList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(ArchiveObjectModel::ObjectIdRole).toUInt() == sceneId)
                return index;
        }
        return {};
    }
    ScenePropertiesWidget& panel() const { return *engine->gui().sceneProperties(); }
    void clickRow(std::uint32_t sceneId, Qt::KeyboardModifiers modifiers = {})
    {
        const QModelIndex row = rowOf(sceneId);
        ASSERT_TRUE(row.isValid());
        QTest::mouseClick(sceneList()->viewport(), Qt::LeftButton, modifiers, sceneList()->visualRect(row).center());
    }
    QPointF positionOf(std::uint32_t sceneId) const
    {
        return Archive::findObject<Scene>(sceneId)->getLocation().position;
    }
    std::int32_t lengthOf(std::uint32_t sceneId) const
    {
        return Archive::findObject<Timeline>(Archive::findObject<Scene>(sceneId)->getContentId())->getLength();
    }

    std::uint32_t hall = 0;
    std::uint32_t still = NoId;
    std::uint32_t timeline = NoId;
};

TEST_F(ScenePropertiesInProgram, ClickingASceneShowsItsValuesInThePropertiesPanel)
{
    EXPECT_FALSE(panel().isVisible()) << "no scene selected";
    clickRow(still);
    ASSERT_TRUE(engine->selectionManager().isSelected(VeskoSelectionManager::Scenes, still));
    EXPECT_EQ(engine->contextManager().context(), VeskoContext::Scenes);
    ASSERT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().nameEdit()->text(), QStringLiteral("Evening"));
    EXPECT_EQ(panel().fadeTimeEdit()->time(), 2000);
    EXPECT_EQ(panel().xBox()->value(), 100.0);
    EXPECT_EQ(panel().spaceEdit()->text(), TextUtils::spaceName(hall));
    EXPECT_FALSE(panel().spaceEdit()->isEnabled());
    // The sections open disclosed; "Properties" hides them.
    EXPECT_TRUE(panel().disclosure()->isChecked());
    EXPECT_TRUE(panel().timingSection()->isVisible());
    EXPECT_TRUE(panel().xBox()->isVisible());
    QTest::mouseClick(panel().disclosure(), Qt::LeftButton);
    EXPECT_FALSE(panel().xBox()->isVisible());
    EXPECT_FALSE(panel().fadeTimeEdit()->isVisible());
    QTest::mouseClick(panel().disclosure(), Qt::LeftButton);
    EXPECT_TRUE(panel().fadeTimeEdit()->isVisible());

    // An edit in the panel is one step of the project.
    const int depth = engine->undoFramework().baseStack()->count();
    panel().fadeTimeEdit()->setFocus();
    panel().fadeTimeEdit()->selectAll();
    QTest::keyClicks(panel().fadeTimeEdit(), QStringLiteral("3.5"));
    QTest::keyClick(panel().fadeTimeEdit(), Qt::Key_Return);
    EXPECT_EQ(engine->undoFramework().baseStack()->count(), depth + 1);
    EXPECT_EQ(engine->scenePropertyModel().value(ScenePropertyModel::FadeTime).value<std::chrono::milliseconds>(),
              std::chrono::milliseconds(3500));
}

TEST_F(ScenePropertiesInProgram, ATimelineSceneHidesTheTimingAndAMixedSelectionShowsIt)
{
    clickRow(timeline);
    ASSERT_TRUE(panel().isVisible());
    EXPECT_FALSE(panel().timingSection()->isVisible());
    EXPECT_TRUE(panel().xBox()->isVisible());

    // The browser row is clicked; the second scene joins the selection.
    engine->selectionManager().selectScene(still, SelectionManager::Select);
    ASSERT_TRUE(engine->selectionManager().isSelected(VeskoSelectionManager::Scenes, timeline));
    ASSERT_TRUE(engine->selectionManager().isSelected(VeskoSelectionManager::Scenes, still));
    EXPECT_FALSE(engine->scenePropertyModel().value(ScenePropertyModel::Kind).isValid());
    EXPECT_TRUE(panel().timingSection()->isVisible());
}

TEST_F(ScenePropertiesInProgram, TheUpArrowOfAnEmptiedPositionMovesEverySceneByOneStep)
{
    clickRow(still);
    engine->selectionManager().selectScene(timeline, SelectionManager::Select);
    ASSERT_EQ(engine->scenePropertyModel().scenes().count(), 2u);
    PellinDoubleSpinBox* x = panel().xBox()->spinBox();
    EXPECT_TRUE(x->isCleared());
    EXPECT_TRUE(x->cleanText().isEmpty()) << "only the unit is shown";

    const int depth = engine->undoFramework().baseStack()->count();
    x->setFocus();
    QTest::keyClick(x, Qt::Key_Up);
    EXPECT_EQ(engine->undoFramework().baseStack()->count(), depth + 1);
    const double moved = positionOf(still).x() - 100;
    EXPECT_GT(moved, 0.0) << "moved by a step, not set to the minimum";
    EXPECT_DOUBLE_EQ(positionOf(timeline).x(), 300 + moved);
    EXPECT_DOUBLE_EQ(positionOf(still).y(), 200.0);
    EXPECT_TRUE(x->isCleared()) << "the positions still differ";
}

TEST_F(ScenePropertiesInProgram, ASceneInNoSpaceShowsAnEmptySpaceField)
{
    auto command = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{NoId, QPointF(50, 50)}, 0,
                                                        engine->commandServices());
    CreateSceneCommand* kept = command.get();
    ASSERT_TRUE(engine->undoFramework().push(command));
    TimelineBuilder::waitUntilIdle(nullptr);
    const std::uint32_t loose = kept->sceneId();
    clickRow(still);
    ASSERT_FALSE(panel().spaceEdit()->text().isEmpty());
    engine->selectionManager().selectScene(loose, SelectionManager::ClearAndSelect);
    ASSERT_TRUE(engine->selectionManager().isSelected(VeskoSelectionManager::Scenes, loose));
    EXPECT_TRUE(panel().spaceEdit()->text().isEmpty());
}

TEST_F(ScenePropertiesInProgram, TheToolBarOffersEditAtTheLeftAndDeleteAtTheRight)
{
    clickRow(still);
    const auto* page = engine->gui().findChild<PropertiesContainerWidget*>(QStringLiteral("scenePropertiesPage"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    const QList<QAction*> actions = page->toolBar()->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions.front(), engine->scenePropertyModel().action(ScenePropertyModel::EditAction));
    EXPECT_EQ(actions.back(), engine->scenePropertyModel().action(ScenePropertyModel::DeleteAction));
}

TEST_F(ScenePropertiesInProgram, CropToContentFromTheScenesContextMenuIsOneUndoStep)
{
    const QModelIndex row = rowOf(timeline);
    ASSERT_TRUE(row.isValid());
    emit sceneList()->customContextMenuRequested(sceneList()->visualRect(row).center());
    ASSERT_TRUE(engine->selectionManager().isSelected(VeskoSelectionManager::Scenes, timeline));
    auto* menu = engine->gui().findChild<QMenu*>(QStringLiteral("sceneContextMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QAction* crop = engine->scenePropertyModel().action(ScenePropertyModel::CropAction);
    ASSERT_TRUE(menu->actions().contains(crop));
    EXPECT_TRUE(crop->isVisible());
    const int depth = engine->undoFramework().baseStack()->count();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(crop).center());
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(lengthOf(timeline), 9000);
    EXPECT_EQ(engine->undoFramework().baseStack()->count(), depth + 1);
    EXPECT_EQ(engine->undoFramework().undoAction()->text(), QStringLiteral("Undo Set Timeline Length"));
    EXPECT_FALSE(crop->isVisible());

    engine->undoFramework().undoAction()->trigger();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(lengthOf(timeline), 12000);
    EXPECT_TRUE(crop->isVisible());
}

TEST_F(ScenePropertiesInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_SCENE_PANEL_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ScenePanelPicture.TheScenePropertiesAreDrawnWithTheirFields";
    engine->selectionManager().selectScene(still, SelectionManager::ClearAndSelect);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QTest::qWait(800);
    const QImage picture = engine->gui().grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    const QRect area(panel().mapTo(&engine->gui(), QPoint(0, 0)), panel().size());
    places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
}

TEST(ScenePanelPicture, TheScenePropertiesAreDrawnWithTheirFields)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_SCENE_PANEL_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("scene-panel-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_SCENE_PANEL_PICTURE"), prefix,
                                            QStringLiteral("ScenePropertiesInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QRect panel = places[0].intersected(picture.rect());
    // Labels, fields with their texts and the action buttons: a panel of
    // some height in many colours, not an empty area.
    EXPECT_GT(panel.height(), 120);
    EXPECT_GT(panel.width(), 80);
    EXPECT_GT(TestSupport::colourCount(picture, panel), 3);
}

} // namespace ScenePropertiesInProgramTestFile
