// The scene painter and the placing rules it shares with the other plan
// painters, on a project activated by the real engine: the real mode
// machine, plan scene, space transforms and undo stack. The keyboard
// modifiers held "now" come through the painter's seam, since offscreen
// platforms report none; Control's presses and releases are real key
// events sent to a window.

#include "application/fixture_commands_project.h"
#include "application/scripted_drag.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "commands/operation_message_box.h"
#include "commands/operations/scene_operations.h"
#include "model/programming/scene.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/scene_painter.h"
#include "plan/scene_type_mime_data.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_scene_item.h"
#include "style/fixture_mime_types.h"
#include "style/fixture_model_key_mime_data.h"
#include "style/keyboard_modifiers.h"

#include <QAbstractButton>
#include <QGraphicsSceneDragDropEvent>
#include <QMessageBox>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

namespace ScenePainterTestFile {

// Drives the painter without a mouse: a test sets a scene type, flushes the state machine so that
// the mode is entered, calls place, trackMouse or drop with plan points, and reads the result from
// the archive. Two inputs for Control stay separate here: the held member answers what is down
// now, and key() delivers presses and releases.
class ScenePainting : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // asked for here before the engine is used.
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        // The plan's rectangle, as a layout of that size gives it.
        engine->planScene().setSceneRect(0, 0, 3000, 2000);
        // A space nested in the hall, so that one plan point can lie in both: the tests use 170,
        // 120 as a point in this inner space and 350, 250 as one in the hall alone.
        edit([&] { inner = TarnelOperations::createSpace(QPointF(50, 50), QPolygonF(QRectF(0, 0, 100, 100)), hall); });
    }
    ScenePainter& painter() { return engine->scenePainter(); }
    // Mode changes reach the state machine as posted events. Until this has run, painting() still
    // gives the mode from before the last setSceneType, place or drop.
    void flush() { flushStateMachineEvents(&engine->services().stateMachine()); }
    bool painting() { return engine->services().stateMachine().scenePainterState()->active(); }
    // The event goes to a window that has no tie to the painter, so the painter has to notice it
    // on its way there. The held member is not touched: a test that wants both a press and a held
    // key sets both.
    void key(QEvent::Type type, bool autoRepeat = false)
    {
        QKeyEvent event(type, Qt::Key_Control, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &event);
    }
    // The ids of the scenes in the order of the archive's walk, leaving out those without a known
    // type. Callers take back() as the scene made last, which rests on a new scene coming at the
    // end of that walk.
    std::vector<std::uint32_t> scenes() const
    {
        std::vector<std::uint32_t> found;
        auto it = Archive::ObjectIterator<Scene>::begin();
        while (it.next())
            if (it->hasKnownType())
                found.push_back(std::uint32_t(it.getObjectId()));
        return found;
    }
    // A scene placed by the painter in the hall, with Control held (a
    // single placement would open the scene in the editor); its id.
    std::uint32_t placeScene(const QPointF& at)
    {
        // Control has to be held before the type is set, because the painter settles at that
        // moment whether one placement ends the mode.
        held = Qt::ControlModifier;
        painter().setSceneType(Scene::Static);
        flush();
        const std::vector<std::uint32_t> before = scenes();
        painter().place(at, Qt::ShiftModifier);
        // With Control held the placement leaves the mode running, so it is ended by hand;
        // otherwise the next test step would begin while still painting.
        painter().setSceneType(ScenePainter::NoType);
        held = Qt::NoModifier;
        flush();
        const std::vector<std::uint32_t> after = scenes();
        EXPECT_EQ(after.size(), before.size() + 1);
        return after.empty() ? 0 : after.back();
    }
    // A scene that is gone gives a default location instead of a null access, so a wrong id shows
    // up as a failed comparison.
    SpaceLocation locationOf(std::uint32_t sceneId) const
    {
        const auto scene = Archive::findObject<Scene>(sceneId);
        return scene ? scene->getLocation() : SpaceLocation{};
    }

    Qt::KeyboardModifiers held = Qt::NoModifier;
    // Offscreen platforms report no modifiers: the test says which are held.
    KeyboardModifiers::Scope modifiers{[this] { return held; }};
    QWindow window;
    std::uint32_t inner = 0;
};

TEST_F(ScenePainting, ControlHeldPlacesRepeatedlyAndAPlainClickPlacesTheLast)
{
    held = Qt::ControlModifier;
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    painter().setSceneType(Scene::Dynamic);
    flush();
    ASSERT_TRUE(painting());
    EXPECT_FALSE(painter().isSingleShot());
    const auto count = scenes().size();
    painter().place(QPointF(200, 150), Qt::ShiftModifier);
    painter().place(QPointF(250, 150), Qt::ShiftModifier);
    flush();
    EXPECT_EQ(scenes().size(), count + 2);
    // An absolute count, not a difference: it relies on the set-up's own edits leaving nothing on
    // this stack.
    EXPECT_EQ(stack->count(), 2) << "one undo step per placement";
    EXPECT_EQ(stack->undoText(), QStringLiteral("Create Scene"));
    EXPECT_TRUE(painting());
    EXPECT_EQ(painter().stateText().titleText(), QStringLiteral("Adding dynamic scenes"));
    // Addresses are compared, not words: the state hands out the painter's own text object, so a
    // later change of title shows through both.
    EXPECT_EQ(&engine->services().stateMachine().scenePainterState()->stateText(), &painter().stateText());
    // An auto-repeated press changes nothing; the release keeps the mode,
    // whose hint offers more Ctrl+clicks.
    key(QEvent::KeyPress, true);
    EXPECT_TRUE(painting());
    // Control still counts as held while its release is delivered; the held member is cleared just
    // after it. Two scenes have been placed by now, and that is what sets this release apart from
    // one without any click.
    key(QEvent::KeyRelease);
    held = Qt::NoModifier;
    flush();
    EXPECT_TRUE(painting());
    // A Ctrl+click whose press the painter never saw places and stays too.
    painter().place(QPointF(300, 150), Qt::ControlModifier | Qt::ShiftModifier);
    flush();
    EXPECT_EQ(scenes().size(), count + 3);
    EXPECT_TRUE(painting());
    // A plain click places the last and leaves.
    painter().place(QPointF(350, 150), Qt::ShiftModifier);
    flush();
    EXPECT_EQ(scenes().size(), count + 4);
    EXPECT_FALSE(painting());
    EXPECT_EQ(painter().sceneType(), ScenePainter::NoType);
    // The preview item outlives the mode: leaving takes it out of the plan's scene, and the
    // pointer to it stays usable.
    EXPECT_EQ(painter().preview()->scene(), nullptr);
}

// Here held stays at no modifier throughout, so the change to repeated placing can come from the
// key press alone. The release without a placement in between brings single placement back, and
// the one click that follows ends the mode.
TEST_F(ScenePainting, WithoutControlOnePlacementLeavesAndControlWithoutAClickKeepsSinglePlacement)
{
    painter().setSceneType(Scene::Static);
    flush();
    ASSERT_TRUE(painting());
    EXPECT_TRUE(painter().isSingleShot());
    key(QEvent::KeyPress, true);
    EXPECT_TRUE(painter().isSingleShot()) << "an auto-repeated press is no press";
    key(QEvent::KeyPress);
    EXPECT_FALSE(painter().isSingleShot());
    key(QEvent::KeyRelease);
    flush();
    EXPECT_TRUE(painting());
    EXPECT_TRUE(painter().isSingleShot());
    const auto count = scenes().size();
    painter().place(QPointF(200, 150), Qt::ShiftModifier);
    flush();
    EXPECT_EQ(scenes().size(), count + 1);
    EXPECT_FALSE(painting());
}

TEST_F(ScenePainting, ThePreviewHidesOutsideThePlanAndTakesTheSpaceColour)
{
    edit([&] { Archive::editObject<Space>(hall)->setColour(0xFF00FF00u); });
    painter().setSceneType(Scene::Timeline);
    flush();
    EXPECT_EQ(painter().stateText().titleText(), QStringLiteral("Adding timeline scenes"));
    const VeskoPlanSceneItem* preview = painter().preview();
    ASSERT_EQ(preview->scene(), &engine->planScene());
    // With the 3000 x 2000 rectangle of the set-up, the bottom right corner plus 500 is 3500,
    // 2500, outside on both axes; -300, -300 lies beyond the opposite corner.
    const QRectF plan = engine->planScene().sceneRect();
    ASSERT_FALSE(plan.isEmpty());
    const struct
    {
        QPointF at;
        bool visible;
        int space;
    } cases[] = {
        {{350, 250}, true, int(hall)},
        {plan.bottomRight() + QPointF(500, 500), false, -1},
        {{170, 120}, true, int(inner)},
        {{-300, -300}, false, -1},
    };
    // Points inside and outside take turns, so each step has to undo the visibility and the space
    // left by the one before. The position is compared for the hidden cases too: the preview goes
    // on following the pointer while it isn't shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x());
        painter().trackMouse(c.at, Qt::ShiftModifier);
        EXPECT_EQ(preview->isVisible(), c.visible);
        EXPECT_EQ(painter().currentSpace(), c.space);
        EXPECT_EQ(preview->pos(), c.at);
    }
}

TEST_F(ScenePainting, TheSameTypeTwicePostsOneActivationAndTheTitleNamesTheType)
{
    // Both spies have to exist before the first call, or they would miss its signals. The two
    // calls come before a single flush, so a second posted activation would show as a second
    // entry.
    QSignalSpy changed(&painter(), &ScenePainter::sceneTypeChanged);
    QSignalSpy entered(engine->services().stateMachine().scenePainterState(), &QState::entered);
    painter().setSceneType(Scene::Static);
    painter().setSceneType(Scene::Static);
    flush();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(entered.count(), 1);
    const struct
    {
        std::uint8_t type;
        const char* title;
    } titles[] = {{Scene::Static, "Adding static scenes"},
                  {Scene::Dynamic, "Adding dynamic scenes"},
                  {Scene::Timeline, "Adding timeline scenes"}};
    // There is no flush in this loop: the title follows the type at once, without waiting for the
    // state machine. The tip below is read with the last type of the list still set, and names no
    // type.
    for (const auto& t : titles) {
        painter().setSceneType(t.type);
        EXPECT_EQ(painter().stateText().titleText(), QLatin1String(t.title));
    }
    EXPECT_EQ(painter().stateText().tipText(),
              QStringLiteral("Click on the canvas to create a scene. Ctrl+click to create multiple scenes. Or move "
                             "the cursor with the arrow keys and press Return to create one there. Press Escape to "
                             "cancel."));
    painter().setSceneType(ScenePainter::NoType);
    flush();
    EXPECT_FALSE(painting());
}

// One scene goes through all the cases in turn, each starting from where the last one left it. A
// drop within the hall's area moves it, a drop over another space does nothing, and Alt leaves the
// original in place and makes a copy.
TEST_F(ScenePainting, AMoveStaysInItsSpaceAndAltCopies)
{
    const std::uint32_t moved = placeScene(QPointF(350, 250));
    ASSERT_EQ(locationOf(moved).spaceId, hall);
    const struct
    {
        const char* name;
        QPointF to;
        Qt::KeyboardModifiers atRelease;
        Qt::KeyboardModifiers heldNow;
        bool movedThere;
        int copies;
    } cases[] = {
        {"within the hall", {400, 300}, Qt::ShiftModifier, Qt::NoModifier, true, 0},
        {"into a sub-space", {170, 120}, Qt::ShiftModifier, Qt::NoModifier, true, 0},
        {"into another space", {700, 150}, Qt::ShiftModifier, Qt::NoModifier, false, 0},
        {"Alt at the release", {360, 260}, Qt::ShiftModifier | Qt::AltModifier, Qt::NoModifier, false, 1},
        // Window managers may keep Alt from the drag's events.
        {"Alt pressed during the drag", {380, 260}, Qt::ShiftModifier, Qt::AltModifier, false, 1},
        {"Alt over another space", {700, 150}, Qt::ShiftModifier | Qt::AltModifier, Qt::NoModifier, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, since the first two move the scene: the drop at 700, 150 has to
        // leave it where the drop at 170, 120 put it, not where it was first placed.
        const SpaceLocation before = locationOf(moved);
        const auto count = scenes().size();
        // Each drag begins at 350, 250 even when the scene lies elsewhere by then. In the second
        // case it stands at 400, 300 and still has to land exactly on 170, 120: the drop point
        // counts, with no offset from the grab.
        painter().startMoving(moved, QPointF(350, 250), Qt::ShiftModifier);
        flush();
        EXPECT_TRUE(engine->services().stateMachine().state(QStringLiteral("MoveScenes"))->active());
        EXPECT_EQ(painter().preview()->scene(), &engine->planScene());
        // Set after the move has started and cleared right after the drop, so an Alt that is
        // missing from the drop's own modifiers can be learned from the seam alone.
        held = c.heldNow;
        painter().drop(c.to, c.atRelease);
        held = Qt::NoModifier;
        flush();
        EXPECT_FALSE(engine->services().stateMachine().state(QStringLiteral("MoveScenes"))->active());
        EXPECT_EQ(painter().movingScene(), -1);
        EXPECT_EQ(painter().preview()->scene(), nullptr);
        EXPECT_EQ(scenes().size(), count + std::size_t(c.copies));
        const SpaceLocation after = locationOf(moved);
        EXPECT_EQ(after.spaceId, hall) << "a scene keeps its space";
        // The plan point is converted into the hall's coordinates whatever space lies under it.
        // For 170, 120, which is in the inner space, the scene still belongs to the hall and gets
        // a position measured there.
        const SpaceLocation wanted = engine->geometryCache().toSpaceLocation(c.to, hall);
        if (c.movedThere)
            EXPECT_EQ(after.position, wanted.position);
        else
            EXPECT_EQ(after.position, before.position);
        if (c.copies) {
            const SpaceLocation copy = locationOf(scenes().back());
            EXPECT_EQ(copy.spaceId, hall);
            EXPECT_EQ(copy.position, wanted.position);
        }
    }
}

TEST_F(ScenePainting, ASceneGoneBeforeOrDuringItsMoveOnlyEndsTheMove)
{
    const std::uint32_t scene = placeScene(QPointF(200, 150));
    // Gone during the drag: the drop neither moves nor copies, and ends.
    painter().startMoving(scene, QPointF(200, 150), Qt::ShiftModifier);
    flush();
    edit([&](TimelineBuilder::Operations& operations) { VeskoOperations::deleteScene(scene, operations); });
    // Counted after the deletion, so the count shows just what the drop does. Alt is given with
    // the drop because a copy of a scene that is gone would be the visible mistake.
    const auto count = scenes().size();
    painter().drop(QPointF(220, 160), Qt::ShiftModifier | Qt::AltModifier);
    flush();
    EXPECT_EQ(scenes().size(), count);
    EXPECT_EQ(painter().movingScene(), -1);
    EXPECT_FALSE(engine->services().stateMachine().state(QStringLiteral("MoveScenes"))->active());
    // Gone before: starting only finishes.
    painter().startMoving(scene, QPointF(200, 150), Qt::ShiftModifier);
    flush();
    EXPECT_EQ(painter().movingScene(), -1);
    EXPECT_EQ(painter().preview()->scene(), nullptr);
    // The move ends in the select mode, not merely outside the move mode, even though there was
    // never a scene to move.
    EXPECT_TRUE(engine->services().stateMachine().state(QStringLiteral("Select"))->active());
}

TEST_F(ScenePainting, AQuickPressOnATypeButtonKeepsTheModeAndALongDragEndsIt)
{
    QObject source;
    for (const bool longDrag : {false, true}) {
        SCOPED_TRACE(longDrag);
        // Starts as no type, so a drag that never reaches the script fails the comparison with the
        // dynamic type below.
        std::uint8_t dragged = ScenePainter::NoType;
        // Stands in for the running drag: it looks at the drag while startDrag is still waiting
        // for it, and its return value tells whether this was a long drag. The mode survives a
        // false and ends on a true.
        const AppTest::ScriptedDrag scripted([&](QDrag& running, Qt::DropActions actions) {
            EXPECT_EQ(actions, Qt::CopyAction);
            EXPECT_EQ(running.source(), &source);
            const QMimeData* data = running.mimeData();
            const auto* typed = SceneTypeMimeData::fromDrop(data);
            dragged = typed ? typed->sceneType() : ScenePainter::NoType;
            // The data lists no formats at all, so the type can be had through fromDrop but not by
            // asking for a format name.
            EXPECT_TRUE(data->formats().isEmpty()) << "nothing leaves the program";
            EXPECT_FALSE(data->hasFormat(SceneTypeMimeData::Format.toUpper()));
            flush();
            EXPECT_TRUE(painting()) << "the mode runs while the drag does";
            return longDrag;
        });
        painter().startDrag(Scene::Dynamic, &source);
        flush();
        EXPECT_EQ(dragged, Scene::Dynamic);
        EXPECT_EQ(painting(), !longDrag);
        // After the quick press the mode is still running; ending it lets the second pass begin
        // from the same state as the first.
        painter().setSceneType(ScenePainter::NoType);
        flush();
    }
    // A foreign drop with our format name is no scene type.
    QMimeData foreign;
    foreign.setData(SceneTypeMimeData::Format, QByteArray(1, '\0'));
    EXPECT_EQ(SceneTypeMimeData::fromDrop(&foreign), nullptr);
}

// The plan hands drags over the canvas to the painter of the running mode:
// only drags made in this program are taken, a foreign drop naming our
// formats is refused without reading it.
TEST_F(ScenePainting, ThePlanTakesOnlyItsOwnDragsAndDropsPlaceThem)
{
    VeskoPlanScene& plan = engine->planScene();
    QWidget source;
    // Each event starts out refused and with the ignore action, so an acceptance found afterwards
    // was given by the plan during the delivery, not left over from here.
    const auto send = [&](QEvent::Type type, const QMimeData* data, QWidget* from, const QPointF& at) {
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(data);
        event.setSource(from);
        event.setScenePos(at);
        event.setModifiers(Qt::ShiftModifier);
        event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
        event.setProposedAction(Qt::CopyAction);
        event.setDropAction(Qt::IgnoreAction);
        event.setAccepted(false);
        QCoreApplication::sendEvent(&plan, &event);
        return std::pair{event.isAccepted(), event.dropAction()};
    };
    painter().setSceneType(Scene::Static);
    flush();
    ASSERT_EQ(plan.getInteractionState(), VeskoPlanScene::PlacingScenes);
    QMimeData foreign;
    foreign.setData(SceneTypeMimeData::Format, QByteArray(1, '\1'));
    EXPECT_FALSE(send(QEvent::GraphicsSceneDragEnter, &foreign, &source, QPointF(350, 250)).first);
    // The drop is sent although the enter was refused: the plan has to refuse it on its own
    // account, and the unchanged count shows that no scene came of it.
    const auto count = scenes().size();
    EXPECT_FALSE(send(QEvent::GraphicsSceneDrop, &foreign, &source, QPointF(350, 250)).first);
    EXPECT_EQ(scenes().size(), count);
    SceneTypeMimeData ours(Scene::Static);
    EXPECT_TRUE(send(QEvent::GraphicsSceneDragEnter, &ours, &source, QPointF(350, 250)).first);
    EXPECT_TRUE(send(QEvent::GraphicsSceneDragMove, &ours, &source, QPointF(360, 250)).first);
    EXPECT_TRUE(painter().preview()->isVisible());
    send(QEvent::GraphicsSceneDragLeave, &ours, &source, QPointF(360, 250));
    EXPECT_FALSE(painter().preview()->isVisible());
    // This drop follows a leave with no new enter in between. It is still accepted and places its
    // scene, so it does not depend on the preview being visible.
    EXPECT_TRUE(send(QEvent::GraphicsSceneDrop, &ours, &source, QPointF(360, 250)).first);
    flush();
    EXPECT_EQ(scenes().size(), count + 1);
    EXPECT_EQ(locationOf(scenes().back()).spaceId, hall);

    // Fixture drags: only the program's own drag data.
    const FixtureModelKey key(33, 1, 1);
    engine->fixturePainter().startPlacingModel(key);
    flush();
    // The interaction state has to be the fixtures' one before the events are sent, as it decides
    // which painter the plan asks.
    ASSERT_EQ(plan.getInteractionState(), VeskoPlanScene::PlacingFixtures);
    QMimeData fixtureType;
    fixtureType.setData(FixtureMimeTypes::FixtureType, QByteArray());
    EXPECT_FALSE(send(QEvent::GraphicsSceneDragEnter, &fixtureType, &source, QPointF(350, 250)).first);
    EXPECT_FALSE(send(QEvent::GraphicsSceneDrop, &fixtureType, &source, QPointF(350, 250)).first);
    FixtureModelKeyMimeData library(key);
    EXPECT_TRUE(send(QEvent::GraphicsSceneDragEnter, &library, &source, QPointF(350, 250)).first);
    engine->fixturePainter().endPolicy();
    flush();
}

} // namespace ScenePainterTestFile

namespace ScenePainterTestFile {

// A click just outside every space: the painter says so and offers the
// nearest space; accepted, the scene goes just inside that space's edge,
// declined, nothing is created. Before, the scene was made with no space
// and no fixtures, without a word.
TEST_F(ScenePainting, AScenePlacedOutsideEverySpaceOffersTheNearestSpace)
{
    // The presenter can be set on the concrete message box but not through the interface the
    // engine returns, hence the cast and the check.
    auto* boxes = dynamic_cast<OperationMessageBox*>(&engine->operationMessages());
    ASSERT_NE(boxes, nullptr);
    QStringList texts;
    bool accept = false;
    // Answers the box in place of a user. The comparison with accept picks the button: when true,
    // the one that begins with "Place in "; when false, the first that does not. It returns after
    // one click, and the words of the clicked button are kept with those of the box.
    boxes->setPresenter([&](QMessageBox& box) {
        texts << box.windowTitle() << box.text() << box.informativeText();
        for (QAbstractButton* button : box.buttons())
            if (button->text().startsWith(QStringLiteral("Place in ")) == accept) {
                texts << button->text();
                button->click();
                return;
            }
    });
    // The project space is 2,000 square from the origin; this lies 500 to its right.
    const QPointF outside(2500, 500);
    // The point is inside the 3000 x 2000 plan but right of the 2,000 square, so it is refused for
    // having no space, not for lying off the plan.
    ASSERT_EQ(engine->planScene().spaceAt({outside}), -1);
    // Control keeps the mode running, so the second click can be made without choosing the type
    // again.
    held = Qt::ControlModifier;
    painter().setSceneType(Scene::Static);
    flush();
    const std::size_t before = scenes().size();
    painter().place(outside, Qt::ShiftModifier);
    flush();
    EXPECT_EQ(scenes().size(), before) << "declined: nothing made";
    EXPECT_TRUE(texts.contains(QStringLiteral("The scene is outside every space"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Place the scene in Project Space, the nearest space, at its edge?")))
        << texts.join('|').toStdString();

    // Without this, words collected from the declined question could satisfy the check after the
    // accepted one.
    texts.clear();
    accept = true;
    painter().place(outside, Qt::ShiftModifier);
    painter().setSceneType(ScenePainter::NoType);
    held = Qt::NoModifier;
    flush();
    // The presenter refers to locals of this test, so it has to be taken back before they go out
    // of scope.
    boxes->setPresenter({});
    ASSERT_EQ(scenes().size(), before + 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Place in Project Space"))) << texts.join('|').toStdString();
    const SpaceLocation location = locationOf(scenes().back());
    EXPECT_EQ(location.spaceId, 0u);
    // The location is taken back to the plan and looked up there. The nearest point of the square
    // to 2500, 500 is on its right edge at 2000, 500; the scene has to lie a little inside that,
    // so x is above 1900 and y stays at 500.
    EXPECT_EQ(engine->planScene().spaceAt({engine->geometryCache().mapToPlan(location)}), 0)
        << "just inside the edge";
    EXPECT_NEAR(location.position.y(), 500, 1);
    EXPECT_GT(location.position.x(), 1900);
}

} // namespace ScenePainterTestFile
