// The plan's side of the painters' modes: while a painter's mode runs, the
// pointer's moves, clicks and the drags over the canvas go to that painter.

#include "appengine/services/vesko_selection_manager.h"
#include "editors/scene_editor.h"
#include "pellin_widgets/plan/graphics_scene_leave_event.h"
#include "plan/array_creation_tool.h"
#include "plan/fixture_painter.h"
#include "plan/plan_tool.h"
#include "plan/scene_painter.h"
#include "plan/scene_type_mime_data.h"
#include "plan/space_painter.h"
#include "plan/station_painter.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_scene_item.h"
#include "plan/vesko_plan_space_item.h"
#include "plan/vesko_plan_station_item.h"
#include "style/fixture_mime_types.h"

#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QMimeData>
#include <QPainter>
#include <QWidget>

#include <utility>

void VeskoPlanScene::mousePressed(QGraphicsSceneMouseEvent* event, int clickCount)
{
    PlanScene::mousePressed(event, clickCount);
    m_rightPressLeftPainter = false;
    if (m_services.hooks.workedByKeys)
        m_services.hooks.workedByKeys(false);
    emit selectWorkedByKeys(false);
    PlanTool* tool = activeTool();
    if (tool && tool->press(event)) {
        followSpacePainter();
        event->accept();
        return;
    }
    const int state = getInteractionState();
    if (event->button() == Qt::RightButton && state >= FirstToolState) {
        // A right press leaves a painter before anything else sees it.
        m_rightPressLeftPainter = true;
        if (m_services.hooks.exitPainter)
            m_services.hooks.exitPainter();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (clickCount == 2 && state == Idle && sceneRect().contains(event->scenePos()) && doubleClickItem(event)) {
        event->accept();
        return;
    }
    // In a tool's state the press is the tool's, never a rubber band's.
    if ((state == Idle || state == OnInsertableEdge) && pressHandle(event))
        event->accept();
    else if (state >= FirstToolState)
        event->accept();
    else if (state == Idle && idlePress(event))
        event->accept();
}

bool VeskoPlanScene::idlePress(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* item = m_selectionHandler ? m_selectionHandler->mousePress(event) : nullptr;
    if (!item || !m_services.shared.selection)
        return false;
    const VeskoSelectionManager& selection = *m_services.shared.selection;
    switch (item->type()) {
    case VeskoPlanSpaceItem::Type: {
        // A press on an unselected space only selects it (at the release).
        // The project space is the plan itself: it never moves, so a drag
        // on it is always a rubber band.
        const int id = static_cast<VeskoPlanSpaceItem*>(item)->spaceId();
        if (id <= 0 || !selection.isSelected(VeskoSelectionManager::Spaces, std::uint32_t(id)))
            return false;
        setInteractionState(SpacePressed);
        return true;
    }
    case VeskoPlanSceneItem::Type: {
        const int id = static_cast<VeskoPlanSceneItem*>(item)->sceneId();
        // Several selected scenes do not drag; the arrow keys move them all.
        if (!m_services.tools.scenePainter || id < 0
            || !selection.isSelected(VeskoSelectionManager::Scenes, std::uint32_t(id))
            || selection.selectedCount(VeskoSelectionManager::Scenes) != 1)
            return true;
        m_movingScene = static_cast<VeskoPlanSceneItem*>(item);
        m_pressedItem = id;
        m_pressedAt = event->scenePos();
        setInteractionState(ScenePressed);
        return true;
    }
    case VeskoPlanFixtureItem::Type: {
        const int id = static_cast<VeskoPlanFixtureItem*>(item)->storeKey();
        const bool sceneEdited = m_services.tools.sceneEditor && m_services.tools.sceneEditor->currentSceneId() != -1
                                 && m_services.tools.sceneEditor->currentSceneType() != 255;
        if (sceneEdited || m_orderEditing || !m_services.tools.fixturePainter || id < 0
            || !selection.isSelected(VeskoSelectionManager::FixtureInstances, std::uint32_t(id)))
            return true;
        m_pressedItem = id;
        m_pressedAt = item->scenePos();
        setInteractionState(FixturePressed);
        return true;
    }
    case VeskoPlanStationItem::Type: {
        const int id = static_cast<VeskoPlanStationItem*>(item)->storeKey();
        // Stations stay put while a scene is edited; several selected
        // stations do not drag, as for scenes.
        const bool sceneEdited = m_services.tools.sceneEditor && m_services.tools.sceneEditor->currentSceneId() != -1
                                 && m_services.tools.sceneEditor->currentSceneType() != 255;
        if (!m_services.tools.stationPainter || id < 0 || sceneEdited
            || !selection.isSelected(VeskoSelectionManager::Stations, std::uint32_t(id))
            || selection.selectedCount(VeskoSelectionManager::Stations) != 1)
            return true;
        m_movingStation = static_cast<VeskoPlanStationItem*>(item);
        m_pressedItem = id;
        m_pressedAt = event->scenePos();
        setInteractionState(StationPressed);
        return true;
    }
    default:
        return false;
    }
}

void VeskoPlanScene::startItemDrag(QGraphicsSceneMouseEvent* event)
{
    const int pressed = std::exchange(m_pressedItem, -1);
    if (getInteractionState() == ScenePressed) {
        setInteractionState(MovingScenes);
        m_services.tools.scenePainter->startMoving(std::uint32_t(pressed), event->scenePos(), event->modifiers());
        showCopyModifier(event->modifiers());
        return;
    }
    if (getInteractionState() == StationPressed) {
        setInteractionState(MovingStations);
        m_services.tools.stationPainter->startMoving(std::uint32_t(pressed), event->scenePos(), event->modifiers());
        showCopyModifier(event->modifiers());
        return;
    }
    // The drag of the whole selection: the press's deferred click no longer
    // applies. It runs until the drop; the pressed item's origin follows the
    // pointer meanwhile.
    if (m_selectionHandler)
        m_selectionHandler->cancelPendingSelection();
    // The pointer is on the plan as the drag starts, so the platform's first
    // drag event reaches the plan before the mode's queued start has reached
    // the state machine: the plan is in the move from the start, or it would
    // refuse that first event and see nothing more of the drag. The machine's
    // own entry and exit of the mode, run after, change nothing then.
    setInteractionState(Idle);
    setInteractionState(MovingFixtures);
    m_services.tools.fixturePainter->dragSelectedInstances(m_pressedAt, event->widget());
    setInteractionState(Idle);
}

void VeskoPlanScene::showCopyModifier(Qt::KeyboardModifiers modifiers)
{
    const int state = getInteractionState();
    const bool copy = modifiers & Qt::AltModifier;
    if ((state == ScenePressed || state == MovingScenes) && m_movingScene)
        m_movingScene->setDragging(!copy);
    if ((state == StationPressed || state == MovingStations) && m_movingStation)
        m_movingStation->setDragging(!copy);
    if (state == MovingScenes || state == MovingStations) {
        m_moveCursor = copy ? Qt::DragCopyCursor : Qt::DragMoveCursor;
        updateCursor();
    }
}

bool VeskoPlanScene::pointerResting(const QGraphicsSceneMouseEvent& event)
{
    // The view replays the pointer's last move when it scrolls (the keys
    // scrolled it to keep their cursor in sight): a move without a button at
    // the screen point of the last one is no move of the pointer, and a
    // pointer resting over the plan takes the keys' cursor from no tool.
    const bool resting = event.buttons() == Qt::NoButton && m_lastPointerAt == event.screenPos();
    m_lastPointerAt = event.screenPos();
    if (!resting)
        return false;
    const int state = getInteractionState();
    return activeTool() || state == PlacingScenes || state == PlacingStations;
}

void VeskoPlanScene::mouseMoved(QGraphicsSceneMouseEvent* event)
{
    PlanScene::mouseMoved(event);
    if (pointerResting(*event)) {
        event->accept();
        return;
    }
    PlanTool* tool = activeTool();
    if (tool && tool->move(event)) {
        followSpacePainter();
        if (const std::optional<QCursor> cursor = tool->toolCursor())
            setCursor(*cursor);
        event->accept();
        return;
    }
    switch (getInteractionState()) {
    case ScenePressed:
    case StationPressed:
    case FixturePressed:
        if (QLineF(event->screenPos(), event->buttonDownScreenPos(Qt::LeftButton)).length()
            >= QApplication::startDragDistance())
            startItemDrag(event);
        break;
    case MovingScenes:
        if (m_services.tools.scenePainter)
            m_services.tools.scenePainter->trackMouse(event->scenePos(), event->modifiers());
        break;
    case PlacingFixtures:
        // The painter has the moves without a button; a left drag far enough
        // hands the press over to the array tool.
        if ((event->buttons() & Qt::LeftButton)
            && QLineF(event->screenPos(), event->buttonDownScreenPos(Qt::LeftButton)).length()
                   >= QApplication::startDragDistance())
            beginFixtureArrayPainting(event);
        break;
    case PlacingScenes:
        if (m_services.tools.scenePainter)
            m_services.tools.scenePainter->trackMouse(event->scenePos(), event->modifiers());
        break;
    case MovingStations:
    case PlacingStations:
        if (m_services.tools.stationPainter)
            m_services.tools.stationPainter->trackMouse(event->scenePos(), event->modifiers());
        break;
    default:
        // Idle, on a new-corner edge or during a fixture drag, the panels
        // hear what the pointer is over.
        if (getInteractionState() == Idle || getInteractionState() == MovingFixtures
            || getInteractionState() == OnInsertableEdge)
            updateHover(event);
        spaceEditingMoved(event);
        break;
    }
}

void VeskoPlanScene::mouseReleased(QGraphicsSceneMouseEvent* event)
{
    PlanScene::mouseReleased(event);
    PlanTool* tool = activeTool();
    if (tool && tool->release(event)) {
        followSpacePainter();
        if (const std::optional<QCursor> cursor = tool->toolCursor())
            setCursor(*cursor);
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A click on a selected object selects it alone (Ctrl: deselects it) now.
    if (m_selectionHandler)
        m_selectionHandler->mouseRelease();
    if (spaceEditingReleased(event))
        return;
    switch (getInteractionState()) {
    case ScenePressed:
    case FixturePressed:
    case SpacePressed:
    case StationPressed:
        // A click without a drag.
        m_pressedItem = -1;
        if (m_movingScene)
            m_movingScene->setDragging(false);
        m_movingScene = nullptr;
        if (m_movingStation)
            m_movingStation->setDragging(false);
        m_movingStation = nullptr;
        setInteractionState(Idle);
        break;
    case MovingScenes:
        if (m_movingScene)
            m_movingScene->setDragging(false);
        m_movingScene = nullptr;
        setInteractionState(Idle);
        // The copy modifier as it is held now decides copy or move.
        if (m_services.tools.scenePainter)
            m_services.tools.scenePainter->drop(event->scenePos(), event->modifiers());
        break;
    case PlacingScenes:
        if (m_services.tools.scenePainter)
            m_services.tools.scenePainter->place(event->scenePos(), event->modifiers());
        break;
    case MovingStations:
        if (m_movingStation)
            m_movingStation->setDragging(false);
        m_movingStation = nullptr;
        setInteractionState(Idle);
        // The copy modifier as it is held now decides copy or move.
        if (m_services.tools.stationPainter)
            m_services.tools.stationPainter->drop(event->scenePos(), event->modifiers());
        break;
    case PlacingStations:
        if (m_services.tools.stationPainter)
            m_services.tools.stationPainter->place(event->scenePos(), event->modifiers());
        break;
    default:
        break;
    }
}

bool VeskoPlanScene::beginFixtureArrayPainting(QGraphicsSceneMouseEvent* event)
{
    return beginFixtureArrayPainting(viewScale(event));
}

bool VeskoPlanScene::beginFixtureArrayPainting(double viewScale)
{
    if (!m_services.tools.arrayTool || !m_services.tools.fixturePainter || !m_services.tools.fixturePainter->position())
        return false;
    const QPointF at = *m_services.tools.fixturePainter->position();
    const int space = spaceAt({at});
    if (space < 0)
        return false;
    // The rest of this press and its release belong to the array.
    setInteractionState(ArrayPainting);
    m_services.tools.arrayTool->setViewScale(viewScale);
    m_services.tools.arrayTool->begin(space);
    return true;
}

void VeskoPlanScene::drawForeground(QPainter* painter, const QRectF& exposed)
{
    PlanScene::drawForeground(painter, exposed);
    if (PlanTool* tool = activeTool())
        tool->paintOver(painter, exposed);
}

void VeskoPlanScene::followSpacePainter()
{
    // The plan's state follows the space painter's press: the keys, the
    // shortcuts and the menus read it. Entering and leaving a shape's state
    // is the mode's, except where a press turns into one.
    const SpacePainter* painter = m_services.tools.spacePainter;
    if (!painter || activeTool() != painter)
        return;
    const SpacePainter::Phase phase = painter->phase();
    if (phase == SpacePainter::Phase::Pressed)
        setInteractionState(SpacePainterPressed);
    else if (getInteractionState() == SpacePainterPressed)
        setInteractionState(phase == SpacePainter::Phase::Drawing ? DrawingSpace : SpacePainterIdle);
}

bool VeskoPlanScene::acceptsDrag(const QGraphicsSceneDragDropEvent* event) const
{
    const QMimeData* data = event->mimeData();
    // Qt names a source only for drags started in this process: a drag from
    // another program is refused whatever formats and classes it offers.
    if (!data || !event->source())
        return false;
    switch (getInteractionState()) {
    case PlacingScenes:
        return m_services.tools.scenePainter && SceneTypeMimeData::fromDrop(data);
    // Drags of fixtures start only in this program: a drop from elsewhere
    // that names the same formats is refused.
    // The browser's selected fixtures come too: the painter places those
    // that are not yet on the plan.
    case PlacingFixtures:
        return m_services.tools.fixturePainter
               && (FixtureMimeTypes::accepts(data, FixtureMimeTypes::FixtureType)
                   || FixtureMimeTypes::accepts(data, FixtureMimeTypes::FixtureSelection));
    case MovingFixtures:
        return m_services.tools.fixturePainter
               && FixtureMimeTypes::accepts(data, FixtureMimeTypes::FixtureInstanceSelection);
    default:
        // The painter runs the drag's policy from its start, but the mode it
        // posted is taken up only later: a quick drag reaches the plan
        // before that, and is the painter's all the same.
        return m_services.tools.fixturePainter && m_services.tools.fixturePainter->hasPlacementPolicy()
               && (FixtureMimeTypes::accepts(data, FixtureMimeTypes::FixtureType)
                   || FixtureMimeTypes::accepts(data, FixtureMimeTypes::FixtureSelection)
                   || FixtureMimeTypes::accepts(data, FixtureMimeTypes::FixtureInstanceSelection));
    }
}

void VeskoPlanScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    event->setAccepted(acceptsDrag(event));
}

void VeskoPlanScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    followDrag(event, false);
}

void VeskoPlanScene::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (getInteractionState() == PlacingScenes && m_services.tools.scenePainter)
        m_services.tools.scenePainter->setItemVisible(false);
    else if (m_services.tools.fixturePainter)
        m_services.tools.fixturePainter->setPreviewVisible(false);
    event->accept();
}

void VeskoPlanScene::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    followDrag(event, true);
}

void VeskoPlanScene::followDrag(QGraphicsSceneDragDropEvent* event, bool drop)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    if (getInteractionState() == PlacingScenes) {
        if (drop)
            m_services.tools.scenePainter->place(event->scenePos(), event->modifiers());
        else
            m_services.tools.scenePainter->trackMouse(event->scenePos(), event->modifiers());
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    m_services.tools.fixturePainter->trackMouse(event->scenePos(), event->modifiers());
    const int action = m_services.tools.fixturePainter->dropAction();
    if (action == 0) {
        if (drop)
            m_services.tools.fixturePainter->refuseDrop();
        event->ignore();
        return;
    }
    if (drop)
        m_services.tools.fixturePainter->commit();
    event->setDropAction(Qt::DropAction(action));
    event->accept();
}
