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
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "application/english_catalogue.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "commands/create_scene_command.h"
#include "commands/operation_message_box.h"
#include "commands/operations/scene_operations.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/project_arrays.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "operations/scheduling_event_creation.h"
#include "operations/space_operations.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "property_models/scene_property_model.h"
#include "property_models/space_property_model.h"
#include "style/vesko_progressive_disclosure_button.h"
#include "support/temp_dir.h"
#include "text_utils/text_utils.h"
#include "widgets/browser.h"
#include "widgets/properties_container_widget.h"
#include "widgets/scene/scene_properties_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>

namespace ScenePropertiesInProgramTestFile {

// The value for no object. It is given as the parent of a space at the top and as the space of a
// loose scene, and create() returns it when the command is refused. Zero would not do, as it can
// be a real id.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// Sets up a hall with one static and one timeline scene, then leaves nothing selected and the
// browser on its scene list, so a test begins with a click on a row. Tests act through widgets and
// actions and compare the panel, the property model, the archive and the undo stack, which have to
// agree.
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
        // A scene keeps its playing data in a separate content object. The fade time, the
        // timeline's elements and its length are changed through the content's id, the name and
        // the place through the scene's own.
        const std::uint32_t content = Archive::findObject<Scene>(timeline)->getContentId();
        edit([&](TimelineBuilder::Operations& operations) {
            // The 200 stored here comes back as 2000 from the panel's time field, ten times the
            // number, so the two must not be compared directly.
            VeskoOperations::setStaticSceneFadeTime(Archive::findObject<Scene>(still)->getContentId(), 200);
            Archive::editObject<Scene>(still)->setUserName(QStringLiteral("Evening"));
            auto played = Archive::editObject<Timeline>(content);
            // The ids are copied before the loop, because each removal changes the set that
            // belongs to the timeline.
            const Pellin::Bitvector ids = played->getElementIdSet();
            for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
                played->removeElement(std::uint32_t(id), operations[content]);
            played->setLength(12000);
            TimelineEl element;
            element.setType(TimelineElScene);
            element.linkedRows.insert(FixOrGroupKey::make(5, 1));
            // The second number is the end, not a duration: cropping gives a length of 9000, where
            // 1000 plus 9000 would give 10000. With the length at 12000 there are 3000 left to
            // crop.
            played->addElement(element, 1000, 9000, 0, 0, Timeline::NoId, -1, operations[content]);
        });
        // An empty set with clear-and-select leaves nothing selected. Scenes are selected as they
        // are made, so without this the panel would already be showing when a test starts.
        engine->services().selectionManager().selectScenes(Pellin::Bitvector(500), SelectionManager::ClearAndSelect);
        // Brings up the scene list, since the rows have to be laid out before clickRow can aim at
        // them.
        engine->gui().browser()->tileAction(Browser::Scenes)->trigger();
    }

    std::uint32_t create(std::uint8_t type, QPointF at)
    {
        auto command = std::make_unique<CreateSceneCommand>(type, SpaceLocation{hall, at}, 0, engine->services().commandServices());
        // The id is known once the command has run, and push takes the command over. The plain
        // pointer is kept to read the id afterwards, and it is used just when push reports
        // success, as the command is then held by the undo stack.
        CreateSceneCommand* kept = command.get();
        const bool pushed = engine->services().undoFramework().push(command);
        // Timelines are built in the background; waiting here means a caller finds the work
        // finished when it gets the id.
        TimelineBuilder::waitUntilIdle(nullptr);
        return pushed ? kept->sceneId() : NoId;
    }
    // A one-hour event at 18:00 on the day that recalls the scene.
    std::uint32_t addEventRecalling(std::uint32_t sceneId, const QDate& day)
    {
        std::uint32_t id = NoId;
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            id = std::uint32_t(made->getObjectId());
            // The target is given as an array and an id within it, so both have to be set for the
            // event to recall the scene.
            made->setDataObjectArray(Scene::_getArrayId());
            made->setDataObjectId(sceneId);
            Scheduling::Extent extent;
            extent.setStartDate(day);
            extent.setStartTime(QTime(18, 0));
            extent.setDuration(3600);
            made->setFirstExtent(extent);
            // The link is recorded from both sides: the event names its scene, and the tracker
            // notes the event under that scene. What a deletion would take along is a question
            // asked from the scene's side.
            UsageTracker::addEventToScene(id, sceneId);
        });
        return id;
    }
    QListView* sceneList() const { return engine->gui().browser()->view(Browser::Scenes); }
    // The row of an object in a browser list, the scenes' by default.
    QModelIndex rowOf(std::uint32_t sceneId, const QListView* list = nullptr) const
    {
        const QAbstractItemModel* model = (list ? list : sceneList())->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Compares the object id behind the row, not its text, so unnamed scenes and scenes of
            // equal name are told apart.
            const QModelIndex index = model->index(row, 0);
            if (index.data(ArchiveObjectModel::ObjectIdRole).toUInt() == sceneId)
                return index;
        }
        // No row gives an invalid index, which callers check before asking for its rectangle.
        return {};
    }
    ScenePropertiesWidget& panel() const { return *engine->gui().sceneProperties(); }
    // The click goes to the viewport, since an item view takes its mouse events there and
    // visualRect is in the viewport's coordinates. A missing row ends this helper but not the test
    // that called it; the checks on the selection that follow catch that.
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
    // Meant for timeline scenes: the content is looked up as a timeline and used without a check,
    // so a static scene's id must not be passed.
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
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Scenes, still));
    EXPECT_EQ(engine->services().contextManager().context(), VeskoContext::Scenes);
    ASSERT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().nameEdit()->text(), QStringLiteral("Evening"));
    EXPECT_EQ(panel().fadeTimeEdit()->time(), 2000);
    EXPECT_EQ(panel().xBox()->value(), 100.0);
    // The hall was given no name, so the expected words are taken from the same function that
    // names spaces elsewhere, not written out here.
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
    const int depth = engine->services().undoFramework().baseStack()->count();
    panel().fadeTimeEdit()->setFocus();
    // The old text is selected so that typing replaces it. The 3.5 is read as seconds and becomes
    // 3500 milliseconds.
    panel().fadeTimeEdit()->selectAll();
    QTest::keyClicks(panel().fadeTimeEdit(), QStringLiteral("3.5"));
    QTest::keyClick(panel().fadeTimeEdit(), Qt::Key_Return);
    // Typing three characters and pressing Return adds one step in all, so the value is committed
    // as a whole and not with each key.
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), depth + 1);
    EXPECT_EQ(engine->scenePropertyModel().value(ScenePropertyModel::FadeTime).value<std::chrono::milliseconds>(),
              std::chrono::milliseconds(3500));
}

// The shown tip that holds a refusal's words, or null.
QWidget* shownTipLabel()
{
    // Qt's tooltip label is a private class with no header to include, so it is found by its class
    // name among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            return top;
    return nullptr;
}

// The fewest pixels between two rectangles that do not meet; 0 when they do.
int gapBetween(const QRect& a, const QRect& b)
{
    // At most one of the two differences is above zero; the 0 covers rectangles that overlap on
    // this axis. QRect's right() is the last pixel inside, so a rectangle ending at pixel 9 and
    // one starting at 10 are 1 apart.
    const int across = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const int down = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    // The larger of the two axes, not the diagonal: 5 across and 12 down give 12.
    return std::max(across, down);
}

// The other convention's decimal sign typed into the fade time, in a
// window of 1024 x 768 on the screen, is refused beside the field, the words whole inside the
// window, and their example is a time in seconds as the field keeps it.
TEST_F(ScenePropertiesInProgram, AFadeTimesRefusalStandsBesideItsFieldWholeInTheWindow)
{
    // 1024 x 768, or the whole screen where it is smaller (the offscreen
    // platform's own): the window on the screen, as a user has it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    engine->gui().move(screen.topLeft());
    engine->gui().resize(QSize(1024, 768).boundedTo(screen.size()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // resize() sets the size without the window's frame, so the frame's share is taken off to make
    // the whole fit. With a frame adding 30 in height, 768 becomes 798 outside, and resizing to
    // 738 brings it back to 768. This has to follow the exposure, as the frame isn't known before
    // the window is shown.
    engine->gui().resize(engine->gui().size() - (engine->gui().frameGeometry().size() - engine->gui().size()));
    QCoreApplication::processEvents();
    clickRow(still);
    NaturalTimeEditWidget* field = panel().fadeTimeEdit();
    ASSERT_TRUE(field->isVisible());
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // The comma is refused while typing, with no Return pressed, so the tip has to be there as
    // soon as events are processed.
    QTest::keyClicks(field, QStringLiteral("1,5"));
    QCoreApplication::processEvents();
    QWidget* tip = shownTipLabel();
    ASSERT_NE(tip, nullptr) << "no words at the field";
    const QString words = QToolTip::text();
    EXPECT_TRUE(words.contains(QStringLiteral("as in 1.5s"))) << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("1.5h"))) << words.toStdString();
    // The frame's geometry and the tip's are both in screen coordinates, the tip being a top-level
    // window of its own; the field's corner has to be mapped before it can be compared with them.
    const QRect window = engine->gui().frameGeometry();
    const QRect at = tip->geometry();
    EXPECT_TRUE(window.contains(at)) << "the words at " << at.x() << "," << at.y() << " " << at.width() << "x"
                                     << at.height() << " run out of the window "
                                     << window.width() << "x" << window.height();
    const QRect fieldArea(field->mapToGlobal(QPoint(0, 0)), field->size());
    // The distance is measured in heights of the field, so the limit grows with the font and style
    // instead of being a fixed number of pixels.
    EXPECT_LE(gapBetween(at, fieldArea), 2 * field->height())
        << "the words stand away from the field: at " << at.x() << "," << at.y() << " (" << at.width() << "x" << at.height() << "), the field at "
        << fieldArea.x() << "," << fieldArea.y() << " (" << fieldArea.width() << "x" << fieldArea.height() << ")";
    // The example typed is taken as the time it names.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("1.5s"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(engine->scenePropertyModel().value(ScenePropertyModel::FadeTime).value<std::chrono::milliseconds>(),
              std::chrono::milliseconds(1500));
}

TEST_F(ScenePropertiesInProgram, ATimelineSceneHidesTheTimingAndAMixedSelectionShowsIt)
{
    clickRow(timeline);
    ASSERT_TRUE(panel().isVisible());
    EXPECT_FALSE(panel().timingSection()->isVisible());
    EXPECT_TRUE(panel().xBox()->isVisible());

    // The browser row is clicked; the second scene joins the selection.
    engine->services().selectionManager().selectScene(still, SelectionManager::Select);
    // The first scene is checked as well, because the second was added with plain select, which
    // has to keep what was selected before.
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Scenes, timeline));
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Scenes, still));
    // With two kinds selected the model gives an invalid value for the kind, and the timing
    // section has to treat that as a reason to show, not to hide.
    EXPECT_FALSE(engine->scenePropertyModel().value(ScenePropertyModel::Kind).isValid());
    EXPECT_TRUE(panel().timingSection()->isVisible());
}

TEST_F(ScenePropertiesInProgram, TheUpArrowOfAnEmptiedPositionMovesEverySceneByOneStep)
{
    clickRow(still);
    engine->services().selectionManager().selectScene(timeline, SelectionManager::Select);
    ASSERT_EQ(engine->scenePropertyModel().scenes().count(), 2u);
    PellinDoubleSpinBox* x = panel().xBox()->spinBox();
    // The two scenes lie at 100 and 300, so there is no common value to show.
    EXPECT_TRUE(x->isCleared());
    EXPECT_TRUE(x->cleanText().isEmpty()) << "only the unit is shown";

    const int depth = engine->services().undoFramework().baseStack()->count();
    x->setFocus();
    QTest::keyClick(x, Qt::Key_Up);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), depth + 1);
    // The step's size is measured on the first scene instead of being written here. If it moves
    // from 100 by some amount, the other has to go from 300 by the same amount, which keeps the
    // 200 between them.
    const double moved = positionOf(still).x() - 100;
    EXPECT_GT(moved, 0.0) << "moved by a step, not set to the minimum";
    EXPECT_DOUBLE_EQ(positionOf(timeline).x(), 300 + moved);
    EXPECT_DOUBLE_EQ(positionOf(still).y(), 200.0);
    EXPECT_TRUE(x->isCleared()) << "the positions still differ";
}

TEST_F(ScenePropertiesInProgram, ASceneInNoSpaceShowsAnEmptySpaceField)
{
    // Made by hand because create() puts its scenes in the hall.
    auto command = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{NoId, QPointF(50, 50)}, 0,
                                                        engine->services().commandServices());
    CreateSceneCommand* kept = command.get();
    ASSERT_TRUE(engine->services().undoFramework().push(command));
    TimelineBuilder::waitUntilIdle(nullptr);
    const std::uint32_t loose = kept->sceneId();
    // The field is filled by a scene in the hall first. Its being empty afterwards then shows that
    // it was cleared for the loose scene, not that it had never been set.
    clickRow(still);
    ASSERT_FALSE(panel().spaceEdit()->text().isEmpty());
    engine->services().selectionManager().selectScene(loose, SelectionManager::ClearAndSelect);
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Scenes, loose));
    EXPECT_TRUE(panel().spaceEdit()->text().isEmpty());
}

TEST_F(ScenePropertiesInProgram, TheToolBarOffersEditAtTheLeftAndDeleteAtTheRight)
{
    clickRow(still);
    const auto* page = engine->gui().findChild<PropertiesContainerWidget*>(QStringLiteral("scenePropertiesPage"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    // The page was built as the scenes made in the set-up were selected,
    // after the project had opened: it shows the clicked scene.
    ASSERT_NE(engine->gui().findChild<ScenePropertiesWidget*>(), nullptr);
    EXPECT_EQ(engine->gui().findChild<ScenePropertiesWidget*>()->nameEdit()->text(), QStringLiteral("Evening"));
    const QList<QAction*> actions = page->toolBar()->actions();
    // Three at least, so that the first and the last are different actions with something between
    // them.
    ASSERT_GE(actions.size(), 3);
    // The pointers are compared: the tool bar has to hold the model's own action, so that its
    // enabled and visible state is shared with the menus.
    EXPECT_EQ(actions.front(), engine->scenePropertyModel().action(ScenePropertyModel::EditAction));
    EXPECT_EQ(actions.back(), engine->scenePropertyModel().action(ScenePropertyModel::DeleteAction));
}

TEST_F(ScenePropertiesInProgram, CropToContentFromTheScenesContextMenuIsOneUndoStep)
{
    const QModelIndex row = rowOf(timeline);
    ASSERT_TRUE(row.isValid());
    // The signal is emitted directly in place of a right click, with a point in the viewport's
    // coordinates. The timeline scene isn't selected before this, so its selection below is the
    // work of the request.
    emit sceneList()->customContextMenuRequested(sceneList()->visualRect(row).center());
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Scenes, timeline));
    auto* menu = engine->gui().findChild<QMenu*>(QStringLiteral("sceneContextMenu"));
    ASSERT_NE(menu, nullptr);
    // The menu is open and control is back in the test, so it was shown without waiting for a
    // choice; that is what allows the click on its entry below.
    ASSERT_TRUE(menu->isVisible());
    QAction* crop = engine->scenePropertyModel().action(ScenePropertyModel::CropAction);
    ASSERT_TRUE(menu->actions().contains(crop));
    EXPECT_TRUE(crop->isVisible());
    const int depth = engine->services().undoFramework().baseStack()->count();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(crop).center());
    TimelineBuilder::waitUntilIdle(nullptr);
    // From 12000 to 9000, the end of the last element. With nothing left to crop the action hides,
    // and the undo, which restores the length, brings it back.
    EXPECT_EQ(lengthOf(timeline), 9000);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), depth + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set Timeline Length"));
    EXPECT_FALSE(crop->isVisible());

    engine->services().undoFramework().undoAction()->trigger();
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(lengthOf(timeline), 12000);
    EXPECT_TRUE(crop->isVisible());
}

TEST_F(ScenePropertiesInProgram, GrabbedFromTheScreen)
{
    // The variable holds the prefix for the files to write and is set by the picture test below.
    // In an ordinary run it is empty and this test is skipped.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_SCENE_PANEL_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ScenePanelPicture.TheScenePropertiesAreDrawnWithTheirFields";
    engine->services().selectionManager().selectScene(still, SelectionManager::ClearAndSelect);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    QTest::qWait(800);
    const QImage picture = engine->gui().grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    // The panel's place is given in the window's coordinates, as the picture is a grab of the
    // whole window. It is written as one line of x, y, width and height, which the picture test
    // reads back.
    const QRect area(panel().mapTo(&engine->gui(), QPoint(0, 0)), panel().size());
    places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
}

TEST(ScenePanelPicture, TheScenePropertiesAreDrawnWithTheirFields)
{
    // The picture run starts this same program with the variable set; skipping then keeps it from
    // starting another run inside itself.
    if (!qEnvironmentVariable("KIVORRA_TEST_SCENE_PANEL_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    // The directory has to live until the picture and the places have been read, so it belongs to
    // this test and not to the run that writes into it.
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("scene-panel-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_SCENE_PANEL_PICTURE"), prefix,
                                            QStringLiteral("ScenePropertiesInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    // Clipped to the picture, so that the size checks and the count of colours cover just what was
    // drawn.
    const QRect panel = places[0].intersected(picture.rect());
    // Labels, fields with their texts and the action buttons: a panel of
    // some height in many colours, not an empty area.
    EXPECT_GT(panel.height(), 120);
    EXPECT_GT(panel.width(), 80);
    EXPECT_GT(TestSupport::colourCount(picture, panel), 3);
}

// Deleting a scene that three events recall and a toggle binding switches
// to asks first, in words that say what goes with it: Cancel keeps all of
// it; Delete takes the events and the binding's half, one undo step that
// brings all of it back.
TEST_F(ScenePropertiesInProgram, DeletingASceneThatEventsAndAToggleUseSaysWhatGoesWithIt)
{
    // The sentences compared below contain counted words, such as 3 events and 1 interaction, so
    // the English catalogue has to be loaded while the boxes are shown.
    const AppTest::EnglishCatalogue catalogue;
    ASSERT_TRUE(catalogue.isLoaded());
    std::vector<std::uint32_t> events;
    for (int day = 0; day < 3; ++day)
        events.push_back(addEventRecalling(still, QDate(2026, 6, 1 + day)));
    Archive::ObjectId toggle = Archive::INVALID_OBJECT;
    edit([&] {
        auto pair = std::make_shared<ScenePairTransformDefinition>();
        // The scene to be deleted is the on half of the pair; the other half names the timeline
        // scene, so the binding still has a use after the deletion.
        pair->setOffScene(timeline);
        pair->setOnScene(still);
        auto binding = std::make_shared<InteractionBinding>();
        binding->setSource(InteractionPropertyKey(InteractionProperties::DigitalInput, 19, 0, 0));
        binding->setSink(InteractionPropertyKey(InteractionProperties::ActiveScene, 45, 1));
        binding->setTransform(pair);
        // The id goes in as invalid and is filled in by the call; the lambda below finds the
        // binding by it.
        Archive::addObject(InteractionBinding::_getArrayId(), toggle, Archive::PointerBase(binding));
    });
    const auto onScene = [&] {
        // Looked up anew at each call, because deletion and undo change the stored binding. The
        // lookup isn't checked for null: the binding itself stays through the deletion, and just
        // its on scene changes.
        const auto binding = Archive::findObject<InteractionBinding>(toggle);
        return static_cast<const ScenePairTransformDefinition&>(*binding->getTransform()).getOnScene();
    };
    const auto eventsLeft = [&] {
        std::size_t left = 0;
        for (const std::uint32_t id : events)
            left += Archive::findObject<Vesko::SchedulingEvent>(id) ? 1 : 0;
        return left;
    };

    auto* boxes = dynamic_cast<OperationMessageBox*>(&engine->operationMessages());
    ASSERT_NE(boxes, nullptr);
    struct Shown
    {
        QString title;
        QString text;
        QStringList buttons;
    };
    std::vector<Shown> shown;
    QString answer;
    // The box is read and answered with a click on one of its buttons.
    boxes->setPresenter([&](QMessageBox& box) {
        Shown seen{box.windowTitle(), box.text(), {}};
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : box.buttons()) {
            // Button texts may carry an ampersand that marks the shortcut letter; without it
            // "&Delete" compares equal to "Delete".
            const QString words = button->text().remove(QLatin1Char('&'));
            seen.buttons << words;
            if (words == answer)
                chosen = button;
        }
        // What the box said is stored before the click, which may close it. The click also comes
        // after the loop, so all the buttons have been listed.
        shown.push_back(seen);
        if (chosen)
            chosen->click();
    });
    // A guard, not an owner: its deleter just resets the presenter. It runs on each way out,
    // including the early return of a failed assertion, and being declared after the answer and
    // the list of boxes it runs before those are destroyed.
    const std::unique_ptr<OperationMessageBox, void (*)(OperationMessageBox*)> restored(
        boxes, [](OperationMessageBox* b) { b->setPresenter({}); });

    QUndoStack& project = *engine->services().undoFramework().baseStack();
    const int steps = project.count();
    clickRow(still);
    const auto* page = engine->gui().findChild<PropertiesContainerWidget*>(QStringLiteral("scenePropertiesPage"));
    ASSERT_NE(page, nullptr);
    // The button that the tool bar made for the action is clicked, so the test covers the way from
    // the button to the question and not just the action.
    QWidget* remove =
        page->toolBar()->widgetForAction(engine->scenePropertyModel().action(ScenePropertyModel::DeleteAction));
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isVisible());

    answer = QStringLiteral("Cancel");
    QTest::mouseClick(remove, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Exactly one box, asserted before its words are read, since the entries below are taken by
    // index.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Delete Scene"));
    EXPECT_EQ(shown[0].text, QStringLiteral("Deleting Evening also removes 3 events and changes 1 interaction."));
    EXPECT_TRUE(shown[0].buttons.contains(QStringLiteral("Delete")));
    EXPECT_TRUE(Archive::findObject<Scene>(still));
    EXPECT_EQ(eventsLeft(), 3u);
    EXPECT_EQ(onScene(), still);
    EXPECT_EQ(project.count(), steps);

    answer = QStringLiteral("Delete");
    QTest::mouseClick(remove, Qt::LeftButton);
    QCoreApplication::processEvents();
    TimelineBuilder::waitUntilIdle(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(Archive::findObject<Scene>(still));
    EXPECT_EQ(eventsLeft(), 0u);
    EXPECT_NE(onScene(), still);
    // The scene, its three events and the change to the binding share a single step, so one undo
    // has to restore them all.
    ASSERT_EQ(project.count(), steps + 1);
    project.undo();
    EXPECT_TRUE(Archive::findObject<Scene>(still));
    EXPECT_EQ(eventsLeft(), 3u);
    EXPECT_EQ(onScene(), still);

    // A scene nothing else uses goes without a question.
    const std::uint32_t plain = create(Scene::Static, QPointF(500, 200));
    ASSERT_NE(plain, NoId);
    clickRow(plain);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCoreApplication::processEvents();
    TimelineBuilder::waitUntilIdle(nullptr);
    // Still the two boxes from before: the plain scene was deleted without a third one.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(Archive::findObject<Scene>(plain));
}

// Deleting a room takes its scenes, and with them the events that recall
// them: the Delete button of the room's properties asks first, and Cancel
// keeps it all.
TEST_F(ScenePropertiesInProgram, DeletingASpaceWhoseScenesEventsRecallSaysWhatGoesWithIt)
{
    // The room itself is recalled by no event. The sentence has to be gathered through its scenes,
    // one event for each of the two, and through the binding, which names the room and no scene.
    const AppTest::EnglishCatalogue catalogue;
    ASSERT_TRUE(catalogue.isLoaded());
    std::uint32_t room = NoId;
    edit([&] {
        room = TarnelOperations::createSpace(QPointF(1000, 1000), QPolygonF(QRectF(1000, 1000, 800, 600)), hall);
    });
    std::vector<std::uint32_t> inRoom;
    // The scenes are made here because create() would put them in the hall, where deleting the
    // room would leave them alone.
    for (const QPointF at : {QPointF(1100, 1100), QPointF(1300, 1100)}) {
        auto command =
            std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{room, at}, 0, engine->services().commandServices());
        CreateSceneCommand* kept = command.get();
        ASSERT_TRUE(engine->services().undoFramework().push(command));
        inRoom.push_back(kept->sceneId());
    }
    TimelineBuilder::waitUntilIdle(nullptr);
    for (const std::uint32_t scene : inRoom)
        addEventRecalling(scene, QDate(2026, 6, 1));
    // A binding that sets the room's active scene.
    edit([&] {
        auto binding = std::make_shared<InteractionBinding>();
        binding->setSource(InteractionPropertyKey(InteractionProperties::DigitalInput, 19, 0, 0));
        // The sink names the room as the object whose active scene is set. This is the 1
        // interaction in the expected sentence.
        binding->setSink(InteractionPropertyKey(InteractionProperties::ActiveScene, ProjectArrays::Space, room));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(InteractionBinding::_getArrayId(), id, Archive::PointerBase(binding));
    });
    auto* boxes = dynamic_cast<OperationMessageBox*>(&engine->operationMessages());
    ASSERT_NE(boxes, nullptr);
    QStringList shown;
    boxes->setPresenter([&](QMessageBox& box) {
        shown << box.text();
        // Cancel is found by its standard role, so the answer does not depend on its words. The
        // text is recorded first, as the click may close the box.
        if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
            cancel->click();
    });
    const std::unique_ptr<OperationMessageBox, void (*)(OperationMessageBox*)> restored(
        boxes, [](OperationMessageBox* b) { b->setPresenter({}); });

    // Read after the two scenes were pushed, so an unchanged count at the end means that
    // cancelling added nothing.
    const int steps = engine->services().undoFramework().baseStack()->count();
    // The new scenes are selected as they are made; clearing them leaves the room as the selection
    // that the click below makes.
    engine->services().selectionManager().selectScenes(Pellin::Bitvector(500), SelectionManager::ClearAndSelect);
    engine->gui().browser()->tileAction(Browser::Spaces)->trigger();
    QCoreApplication::processEvents();
    QListView* spaces = engine->gui().browser()->view(Browser::Spaces);
    ASSERT_NE(spaces, nullptr);
    const QModelIndex row = rowOf(room, spaces);
    ASSERT_TRUE(row.isValid());
    QTest::mouseClick(spaces->viewport(), Qt::LeftButton, {}, spaces->visualRect(row).center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(engine->services().selectionManager().isSelected(VeskoSelectionManager::Spaces, room));
    // The properties panel's Delete button.
    QAction* remove = engine->spacePropertyModel().action(SpacePropertyModel::DeleteAction);
    ASSERT_NE(remove, nullptr);
    QToolButton* button = nullptr;
    // The action may be shown by more than one button, so the visible one is looked for: it is the
    // one a user could press.
    for (auto* candidate : engine->gui().findChildren<QToolButton*>())
        if (candidate->defaultAction() == remove && candidate->isVisible())
            button = candidate;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Deleting " + TextUtils::spaceName(room) + " also removes 2 events and changes 1 interaction.");
    EXPECT_TRUE(Archive::findObject<Space>(room));
    // The room being there is not enough: its scenes are deleted along with it, so one of them is
    // checked too.
    EXPECT_TRUE(Archive::findObject<Scene>(inRoom[0]));
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps);
}

} // namespace ScenePropertiesInProgramTestFile
