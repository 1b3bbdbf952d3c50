// The plan's side of the painters' modes: while a painter's mode runs, the
// pointer's moves, clicks and the drags over the canvas go to that painter.

#include "appengine/services/vesko_selection_manager.h"
#include "pellin_widgets/plan/graphics_scene_leave_event.h"
#include "plan/fixture_painter.h"
#include "plan/scene_painter.h"
#include "plan/scene_type_mime_data.h"
#include "plan/space_painter.h"
#include "plan/station_model_key_mime_data.h"
#include "plan/station_painter.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_scene_item.h"
#include "plan/vesko_plan_station_item.h"
#include "style/fixture_mime_types.h"

#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QMimeData>
#include <QWidget>

#include <utility>

void VeskoPlanScene::mousePressed(QGraphicsSceneMouseEvent* event, int clickCount)
{
    PlanScene::mousePressed(event, clickCount);
    const int state = getInteractionState();
    // A click places: the press is the painter's, not a rubber band's.
    if (event->button() == Qt::LeftButton
        && (state == PlacingFixtures || state == PlacingScenes || state == PlacingStations))
        event->accept();
    else if (spacePainterPressed(event))
        event->accept();
    else if (event->button() == Qt::LeftButton && state == Idle && pressItemToDrag(event))
        event->accept();
}

bool VeskoPlanScene::pressItemToDrag(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* item = itemAt(event, FixtureKind | SceneKind | StationKind);
    if (!item)
        return false;
    if (item->type() == VeskoPlanStationItem::Type && m_context.stationPainter) {
        const int id = static_cast<VeskoPlanStationItem*>(item)->storeKey();
        if (id < 0)
            return false;
        m_pressedItem = id;
        m_pressedAt = event->scenePos();
        setInteractionState(StationPressed);
        return true;
    }
    if (item->type() == VeskoPlanSceneItem::Type && m_context.scenePainter) {
        m_pressedItem = static_cast<VeskoPlanSceneItem*>(item)->sceneId();
        m_pressedAt = event->scenePos();
        setInteractionState(ScenePressed);
        return true;
    }
    // Only selected fixtures drag: a press elsewhere selects as before.
    if (item->type() == VeskoPlanFixtureItem::Type && m_context.fixturePainter && m_context.selection) {
        const int id = static_cast<VeskoPlanFixtureItem*>(item)->storeKey();
        if (id < 0 || !m_context.selection->isSelected(4, std::uint32_t(id)))
            return false;
        m_pressedItem = id;
        m_pressedAt = item->scenePos();
        setInteractionState(FixturePressed);
        return true;
    }
    return false;
}

void VeskoPlanScene::startItemDrag(QGraphicsSceneMouseEvent* event)
{
    const int pressed = std::exchange(m_pressedItem, -1);
    if (getInteractionState() == ScenePressed) {
        setInteractionState(MovingScenes);
        m_context.scenePainter->startMoving(std::uint32_t(pressed), event->scenePos(), event->modifiers());
        return;
    }
    if (getInteractionState() == StationPressed) {
        setInteractionState(MovingStations);
        m_context.stationPainter->startMoving(std::uint32_t(pressed), event->scenePos(), event->modifiers());
        return;
    }
    // The drag runs until the drop; the pressed item's origin follows the
    // pointer meanwhile.
    setInteractionState(Idle);
    m_context.fixturePainter->dragSelectedInstances(m_pressedAt, event->widget());
}

void VeskoPlanScene::mouseMoved(QGraphicsSceneMouseEvent* event)
{
    PlanScene::mouseMoved(event);
    switch (getInteractionState()) {
    case ScenePressed:
    case StationPressed:
    case FixturePressed:
        if (QLineF(event->screenPos(), event->buttonDownScreenPos(Qt::LeftButton)).length()
            >= QApplication::startDragDistance())
            startItemDrag(event);
        break;
    case MovingScenes:
        if (m_context.scenePainter)
            m_context.scenePainter->trackMouse(event->scenePos(), event->modifiers());
        break;
    case PlacingFixtures:
        if (m_context.fixturePainter && event->buttons() == Qt::NoButton)
            m_context.fixturePainter->trackMouse(event->scenePos(), event->modifiers());
        break;
    case PlacingScenes:
        if (m_context.scenePainter)
            m_context.scenePainter->trackMouse(event->scenePos(), event->modifiers());
        break;
    case MovingStations:
    case PlacingStations:
        if (m_context.stationPainter)
            m_context.stationPainter->trackMouse(event->scenePos(), event->modifiers());
        break;
    case SpacePainterIdle:
    case SpacePainterPressed:
    case DrawingSpace:
        spacePainterMoved(event);
        break;
    default:
        break;
    }
}

void VeskoPlanScene::mouseReleased(QGraphicsSceneMouseEvent* event)
{
    PlanScene::mouseReleased(event);
    if (event->button() != Qt::LeftButton)
        return;
    switch (getInteractionState()) {
    case ScenePressed:
    case StationPressed:
    case FixturePressed:
        // A click without a drag.
        m_pressedItem = -1;
        setInteractionState(Idle);
        break;
    case MovingScenes:
        setInteractionState(Idle);
        if (m_context.scenePainter)
            m_context.scenePainter->drop(event->scenePos(), event->modifiers());
        break;
    case PlacingFixtures:
        if (m_context.fixturePainter) {
            m_context.fixturePainter->trackMouse(event->scenePos(), event->modifiers());
            m_context.fixturePainter->commit();
        }
        break;
    case PlacingScenes:
        if (m_context.scenePainter)
            m_context.scenePainter->place(event->scenePos(), event->modifiers());
        break;
    case MovingStations:
        setInteractionState(Idle);
        if (m_context.stationPainter)
            m_context.stationPainter->drop(event->scenePos(), event->modifiers());
        break;
    case PlacingStations:
        if (m_context.stationPainter)
            m_context.stationPainter->place(event->scenePos(), event->modifiers());
        break;
    case SpacePainterPressed:
    case DrawingSpace:
        spacePainterReleased(event);
        break;
    default:
        break;
    }
}

bool VeskoPlanScene::spacePainterPressed(QGraphicsSceneMouseEvent* event)
{
    const int state = getInteractionState();
    if (!m_context.spacePainter || event->button() != Qt::LeftButton)
        return false;
    if (state == SpacePainterIdle) {
        m_pressedAt = event->scenePos();
        setInteractionState(SpacePainterPressed);
        return true;
    }
    // The vertices of a freeform outline are placed on release.
    return state == DrawingSpace;
}

void VeskoPlanScene::spacePainterMoved(QGraphicsSceneMouseEvent* event)
{
    SpacePainter* painter = m_context.spacePainter;
    if (!painter)
        return;
    if (getInteractionState() == SpacePainterPressed) {
        if (QLineF(event->screenPos(), event->buttonDownScreenPos(Qt::LeftButton)).length()
            < QApplication::startDragDistance())
            return;
        painter->startRectangle(m_pressedAt, event->scenePos(), event->modifiers());
        setInteractionState(painter->isDrawing() ? DrawingSpace : SpacePainterIdle);
        return;
    }
    painter->trackMouse(event->scenePos(), event->modifiers(), viewScale(event));
}

void VeskoPlanScene::spacePainterReleased(QGraphicsSceneMouseEvent* event)
{
    SpacePainter* painter = m_context.spacePainter;
    if (!painter)
        return;
    if (getInteractionState() == SpacePainterPressed) {
        // A click: the first vertex of a freeform outline.
        painter->startFreeformSpace(m_pressedAt, event->modifiers(), viewScale(event));
        setInteractionState(painter->isDrawing() ? DrawingSpace : SpacePainterIdle);
        return;
    }
    painter->release(event->scenePos(), event->modifiers());
}

void VeskoPlanScene::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (getInteractionState() == DrawingSpace && m_context.spacePainter
        && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        m_context.spacePainter->undoLastVertex();
        event->accept();
        return;
    }
    PlanScene::keyPressEvent(event);
}

bool VeskoPlanScene::event(QEvent* event)
{
    if (event->type() == GraphicsSceneLeaveEvent::type() && getInteractionState() == DrawingSpace
        && m_context.spacePainter)
        m_context.spacePainter->hideRubberLine();
    return PlanScene::event(event);
}

bool VeskoPlanScene::acceptsDrag(const QGraphicsSceneDragDropEvent* event) const
{
    const QMimeData* data = event->mimeData();
    if (!data)
        return false;
    switch (getInteractionState()) {
    case PlacingScenes:
        return m_context.scenePainter && SceneTypeMimeData::fromDrop(data);
    case PlacingStations:
        return m_context.stationPainter && StationModelKeyMimeData::fromDrop(data);
    // Drags of fixtures start only in this program: a drop from elsewhere
    // that names the same formats is refused.
    case PlacingFixtures:
        return m_context.fixturePainter && FixtureMimeTypes::accepts(data, FixtureMimeTypes::FixtureType);
    case MovingFixtures:
        return m_context.fixturePainter
            && FixtureMimeTypes::accepts(data, FixtureMimeTypes::FixtureInstanceSelection);
    default:
        return false;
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
    if (getInteractionState() == PlacingScenes && m_context.scenePainter)
        m_context.scenePainter->setItemVisible(false);
    else if (getInteractionState() == PlacingStations && m_context.stationPainter)
        m_context.stationPainter->setItemVisible(false);
    else if (m_context.fixturePainter)
        m_context.fixturePainter->setPreviewVisible(false);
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
    const int state = getInteractionState();
    if (state == PlacingScenes || state == PlacingStations) {
        ItemPainter* painter = state == PlacingScenes ? static_cast<ItemPainter*>(m_context.scenePainter)
                                                      : static_cast<ItemPainter*>(m_context.stationPainter);
        if (drop)
            painter->place(event->scenePos(), event->modifiers());
        else
            painter->trackMouse(event->scenePos(), event->modifiers());
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    m_context.fixturePainter->trackMouse(event->scenePos(), event->modifiers());
    const int action = m_context.fixturePainter->dropAction();
    if (action == 0) {
        event->ignore();
        return;
    }
    if (drop)
        m_context.fixturePainter->commit();
    event->setDropAction(Qt::DropAction(action));
    event->accept();
}
