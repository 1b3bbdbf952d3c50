// The plan's keyboard and rubber band: arrow-key moves of the selection,
// Tab through the objects, Escape, Backspace and Delete, the copy modifier
// during scene and station moves, and the band's selection; the item under
// the pointer, double clicks, the items' context menus and the fixtures'
// tooltips, named as they are shown.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/offset_fixture_instance_position_command.h"
#include "commands/offset_scene_position_command.h"
#include "commands/offset_station_position_command.h"
#include "editors/scene_editor.h"
#include "model/programming/fixture_instance.h"
#include "pellin_core/length_strategy.h"
#include "pellin_core/length_unit.h"
#include "pellin_widgets/plan/graphics_scene_enter_event.h"
#include "pellin_widgets/plan/graphics_scene_leave_event.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_key_cursor.h"
#include "plan/plan_tool.h"
#include "plan/scene_painter.h"
#include "plan/station_painter.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_scene_item.h"
#include "plan/vesko_plan_space_item.h"
#include "plan/vesko_plan_station_item.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

void VeskoPlanScene::selectAll()
{
    if (getInteractionState() != Idle || !m_selectionHandler)
        return;
    m_selectionHandler->selectAll(sceneRect());
}

bool VeskoPlanScene::nudgeSelection(const QPointF& offset)
{
    if (!m_services.shared.selection || !m_services.shared.undoFramework)
        return false;
    // Only the "Select" mode moves objects; painters and editors keep the keys.
    if (m_services.hooks.selectActive && !m_services.hooks.selectActive())
        return false;
    const VeskoSelectionManager& selection = *m_services.shared.selection;
    // The first kind with a selection moves: instances, else scenes, else
    // stations; spaces never. Each press is one undo step.
    if (const Pellin::Bitvector& instances = selection.selection(VeskoSelectionManager::FixtureInstances); instances.any()) {
        auto nudge = std::make_unique<OffsetFixtureInstancePositionCommand>(
            CommandServices(*m_services.shared.selection), instances, offset);
        // Named where the user reads it: the Undo button's tip and the main
        // menu's Undo entry.
        nudge->setText(
            QCoreApplication::translate("VeskoPlanScene", "Move %n Fixture(s)", nullptr, int(instances.count())));
        m_services.shared.undoFramework->push(nudge);
        return true;
    }
    if (const Pellin::Bitvector& scenes = selection.selection(VeskoSelectionManager::Scenes); scenes.any()) {
        auto nudge = std::make_unique<OffsetScenePositionCommand>(scenes, offset);
        m_services.shared.undoFramework->push(nudge);
        return true;
    }
    if (const Pellin::Bitvector& stations = selection.selection(VeskoSelectionManager::Stations); stations.any()) {
        auto nudge = std::make_unique<OffsetStationPositionCommand>(stations, offset);
        m_services.shared.undoFramework->push(nudge);
        return true;
    }
    return false;
}

QPointF VeskoPlanScene::nudgeStep(Qt::KeyboardModifiers modifiers)
{
    if (getGridStyle() != NoGrid && !(modifiers & Qt::ShiftModifier))
        return QPointF(getGridSpacing()) * getGridScale();
    const Pellin::LengthUnit unit = m_services.shared.lengthStrategy ? m_services.shared.lengthStrategy->getUnit()
                                                                     : Pellin::LengthUnit::Centimeters;
    double step = 1;
    switch (unit) {
    case Pellin::LengthUnit::None:
    case Pellin::LengthUnit::Centimeters:
    case Pellin::LengthUnit::Meters:
        step = 10;
        break;
    case Pellin::LengthUnit::Feet:
    case Pellin::LengthUnit::Inches:
        step = Pellin::toMillimeters(1, Pellin::LengthUnit::Inches);
        break;
    default:
        step = 1;
        break;
    }
    return QPointF(step, step);
}

void VeskoPlanScene::rubberBandSelect(const QPointF& origin, const QPointF& current, Qt::KeyboardModifiers modifiers,
                                      SelectionPhase phase)
{
    if (m_selectionHandler)
        m_selectionHandler->rubberBandChanged(origin, current, int(modifiers), int(phase));
}

void VeskoPlanScene::helpEvent(QGraphicsSceneHelpEvent* event)
{
    // A few pixels around the pointer, as the view shows the plan: the item
    // the tip comes from is among them.
    QRectF around(event->scenePos() - QPointF(2, 2), QSizeF(4, 4));
    QWidget* viewport = event->widget();
    if (const auto* view = viewport ? qobject_cast<const QGraphicsView*>(viewport->parentWidget()) : nullptr) {
        const QPoint at = viewport->mapFromGlobal(event->screenPos());
        around = view->mapToScene(QRect(at - QPoint(2, 2), QSize(5, 5))).boundingRect();
    }
    for (QGraphicsItem* item : items(around, Qt::IntersectsItemShape))
        if (item->type() == VeskoPlanFixtureItem::Type)
            static_cast<VeskoPlanFixtureItem*>(item)->refreshToolTip();
    PlanScene::helpEvent(event);
}

bool VeskoPlanScene::event(QEvent* event)
{
    if (event->type() == GraphicsSceneLeaveEvent::type())
        clearHover();
    // The active tool hears the pointer come and go (the array stops
    // following it when it leaves the view, the space painter hides its
    // rubber line).
    if (PlanTool* tool = activeTool(); tool && event->type() == GraphicsSceneEnterEvent::type())
        tool->enter();
    if (PlanTool* tool = activeTool(); tool && event->type() == GraphicsSceneLeaveEvent::type())
        tool->leave();
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        showKeyCursor();
    // Reached by Tab or a pane key in Select, the plan is worked by keys:
    // the strip names them before the first is pressed.
    if (event->type() == QEvent::FocusIn && selectRuns()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            emit selectWorkedByKeys(true);
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // While a freeform space is drawn, Backspace and Delete are the
        // plan's (the last corner), not "Remove from canvas". With instances
        // selected they are the plan's too: other kinds selected alongside
        // enable their own Delete actions on the window, and Qt would refuse
        // the key as ambiguous, doing nothing at all.
        // A held key's repeats are the plan's too, to be dropped there: once
        // the first press removed the fixtures, a repeat would otherwise
        // reach the next selected kind's Delete on the window.
        const auto* shortcut = static_cast<QKeyEvent*>(event);
        const int key = shortcut->key();
        if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && (ownsDeleteKey() || shortcut->isAutoRepeat())) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        // Shift+Tab comes as Backtab from a keyboard, as Tab with Shift from others.
        const bool backwards = key == Qt::Key_Backtab || (press->modifiers() & Qt::ShiftModifier);
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !tabWalk(backwards, press->modifiers())) {
            // The window's Tab order takes the key on to the next pane.
            event->ignore();
            return true;
        }
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            event->accept();
            return true;
        }
    }
    return PlanScene::event(event);
}

void VeskoPlanScene::showKeyCursor()
{
    // A click brings its own point; the keys see theirs at once.
    switch (getInteractionState()) {
    case PlacingScenes:
        if (m_services.tools.scenePainter)
            m_services.tools.scenePainter->showAtKeyCursor();
        return;
    case PlacingStations:
        if (m_services.tools.stationPainter)
            m_services.tools.stationPainter->showAtKeyCursor();
        return;
    default:
        if (PlanTool* tool = activeTool())
            tool->showKeyCursor();
        return;
    }
}

std::optional<QPointF> VeskoPlanScene::keyCursorStart() const
{
    // The project's own space holds everything: selected, it says nothing of
    // where the user works. An item that draws nothing (a fixture of a type
    // with no plan shape) still stands at its point: a union of rectangles
    // drops a rectangle without area, and the cursor started elsewhere.
    std::optional<QRectF> selected;
    for (const QGraphicsItem* item : selectedItems()) {
        if (!item->isVisible()
            || (item->type() == VeskoPlanSpaceItem::Type && static_cast<const VeskoPlanSpaceItem*>(item)->spaceId() <= 0))
            continue;
        const QRectF bounds = item->sceneBoundingRect().normalized();
        if (!selected)
            selected = bounds;
        else
            selected = QRectF(QPointF(std::min(selected->left(), bounds.left()), std::min(selected->top(), bounds.top())),
                              QPointF(std::max(selected->right(), bounds.right()),
                                      std::max(selected->bottom(), bounds.bottom())));
    }
    if (selected && (sceneRect().intersects(*selected) || sceneRect().contains(selected->center())))
        return selected->center();
    return m_keyCursorStood;
}

bool VeskoPlanScene::tabWalk(bool backwards, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Tab leaves the plan at once, as from any control that uses Tab
    // itself.
    if (modifiers & Qt::ControlModifier)
        return false;
    // The fixture-order editor keeps the key: it walks its order groups
    // round. In every other mode Tab leaves the plan and the mode goes on
    // (the tips say Escape ends it): its fields, the Commit button and the
    // other panes are a Tab away.
    if (m_selectionHandler && m_selectionHandler->orderEditing()) {
        backwards ? m_selectionHandler->selectPrevious() : m_selectionHandler->selectNext();
        return true;
    }
    // Otherwise Tab leaves the plan for the next pane whatever is selected,
    // as from any other control: a walk through every fixture first would
    // hold the focus for as many presses as the project has fixtures. The
    // arrow keys work the selection on the plan.
    return false;
}

bool VeskoPlanScene::ownsDeleteKey() const
{
    if (getInteractionState() == DrawingSpace)
        return true;
    return m_services.shared.selection
           && m_services.shared.selection->selection(VeskoSelectionManager::FixtureInstances).any()
           && m_services.shared.removeFromCanvas && m_services.shared.removeFromCanvas->isEnabled();
}

bool VeskoPlanScene::deleteKeyAction()
{
    // While a space is drawn the keys are the space painter's, which has
    // them before this.
    if (getInteractionState() == DrawingSpace || !ownsDeleteKey())
        return false;
    m_services.shared.removeFromCanvas->trigger();
    return true;
}

void VeskoPlanScene::keyPressEvent(QKeyEvent* event)
{
    showCopyModifier(event->modifiers());
    // A held Return places or sets one point, as one click does.
    if (event->isAutoRepeat() && PlanKeyCursor::isCommitKey(*event)) {
        event->accept();
        return;
    }
    if (PlanTool* tool = activeTool();
        startArrayByKeys(event) || (tool && tool->key(event)) || placingPainterKey(event)) {
        if (m_services.hooks.workedByKeys)
            m_services.hooks.workedByKeys(true);
        event->accept();
        return;
    }
    const int key = event->key();
    // A held Delete removes once: its repeats, after the space painter took
    // its corners back one by one, change nothing more.
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && event->isAutoRepeat()) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape && (cancelInteraction() || clearSelectionByKey())) {
        event->accept();
        return;
    }
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && deleteKeyAction()) {
        event->accept();
        return;
    }
    // In Select, Return does to the selection what a double click does.
    if (selectRuns() && !focusItem() && PlanKeyCursor::isCommitKey(*event)) {
        openSelectionByKey();
        event->accept();
        return;
    }
    PlanScene::keyPressEvent(event);
}

bool VeskoPlanScene::startArrayByKeys(QKeyEvent* event)
{
    if (getInteractionState() != PlacingFixtures || !PlanKeyCursor::isArrayKey(*event))
        return false;
    FixturePainter* painter = m_services.tools.fixturePainter;
    if (!painter || event->isAutoRepeat())
        return painter != nullptr;
    // As a drag from the preview: the array starts where the keys' cursor
    // (or the pointer that moved it last) has the preview.
    painter->showAtKeyCursor();
    const QGraphicsView* view = PlanKeyCursor::firstView(this);
    beginFixtureArrayPainting(view && view->transform().m11() > 0 ? view->transform().m11() : 1.0);
    return true;
}

bool VeskoPlanScene::placingPainterKey(QKeyEvent* event)
{
    switch (getInteractionState()) {
    case PlacingScenes: return m_services.tools.scenePainter && m_services.tools.scenePainter->key(event);
    case PlacingStations: return m_services.tools.stationPainter && m_services.tools.stationPainter->key(event);
    default: return false;
    }
}

void VeskoPlanScene::keyReleaseEvent(QKeyEvent* event)
{
    showCopyModifier(event->modifiers());
    PlanScene::keyReleaseEvent(event);
}

bool VeskoPlanScene::contextMenuRequested(QGraphicsSceneContextMenuEvent*)
{
    // The right press that left a painter was the whole answer to that click.
    if (std::exchange(m_rightPressLeftPainter, false))
        return true;
    return getInteractionState() != Idle;
}

bool VeskoPlanScene::doubleClickItem(QGraphicsSceneMouseEvent* event)
{
    return openItem(itemAt(event, AllKinds));
}

bool VeskoPlanScene::selectRuns() const
{
    return getInteractionState() == Idle && (!m_services.hooks.selectActive || m_services.hooks.selectActive());
}

bool VeskoPlanScene::clearSelectionByKey()
{
    return selectRuns() && m_selectionHandler && m_selectionHandler->clearSelection();
}

QString VeskoPlanScene::selectKeysText()
{
    return QCoreApplication::translate("VeskoPlanScene",
                                       "Arrows move the selection, Return opens it, Escape clears it, %1 adds to "
                                       "the plan, Tab goes to the next pane.")
        .arg(QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText));
}

void VeskoPlanScene::openSelectionByKey()
{
    std::vector<QGraphicsItem*> chosen;
    bool fixturesOnly = true;
    for (QGraphicsItem* item : selectedItems()) {
        // The project's own space is selected with everything in it.
        if (!item->isVisible()
            || (item->type() == VeskoPlanSpaceItem::Type && static_cast<VeskoPlanSpaceItem*>(item)->spaceId() <= 0))
            continue;
        chosen.push_back(item);
        fixturesOnly = fixturesOnly && item->type() == VeskoPlanFixtureItem::Type;
    }
    if ((chosen.size() == 1 || (!chosen.empty() && fixturesOnly)) && openItem(chosen.front()))
        return;
    // Return did nothing and said nothing: the keys that work here are named.
    emit told(QCoreApplication::translate("VeskoPlanScene",
                                          "Return opens a selected scene or station and fits a selected space to "
                                          "the view; %1 adds to the plan.")
                  .arg(QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText)));
}

bool VeskoPlanScene::openItem(QGraphicsItem* item)
{
    switch (item ? item->type() : 0) {
    case VeskoPlanSpaceItem::Type:
        fitInView(item);
        return true;
    case VeskoPlanSceneItem::Type: {
        const int id = static_cast<VeskoPlanSceneItem*>(item)->sceneId();
        if (m_services.tools.sceneEditor && id >= 0)
            m_services.tools.sceneEditor->activate(std::uint32_t(id));
        return true;
    }
    case VeskoPlanFixtureItem::Type: {
        // The space the instance stands in fills the view, when it has an item.
        const int id = static_cast<VeskoPlanFixtureItem*>(item)->fixtureInstanceId();
        if (id < 0)
            return true;
        if (const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(id)))
            fitInView(int(instance->getLocation().spaceId));
        return true;
    }
    case VeskoPlanStationItem::Type:
        if (m_services.hooks.openStation && static_cast<VeskoPlanStationItem*>(item)->storeKey() >= 0)
            m_services.hooks.openStation(static_cast<VeskoPlanStationItem*>(item)->storeKey());
        return true;
    default:
        return false;
    }
}

void VeskoPlanScene::updateHover(QGraphicsSceneMouseEvent* event)
{
    ItemUnderMouse* hovered = m_services.shared.itemUnderMouse;
    if (!hovered)
        return;
    QGraphicsItem* item = itemAt(event, SpaceKind | FixtureKind | SceneKind | StationKind);
    switch (item ? item->type() : 0) {
    case VeskoPlanSpaceItem::Type:
        hovered->setSpace(static_cast<VeskoPlanSpaceItem*>(item)->spaceId());
        break;
    case VeskoPlanSceneItem::Type:
        hovered->setScene(static_cast<VeskoPlanSceneItem*>(item)->sceneId());
        break;
    case VeskoPlanFixtureItem::Type:
        // The fixture, not the instance: the lists show fixtures.
        hovered->setFixture(static_cast<VeskoPlanFixtureItem*>(item)->fixtureId());
        break;
    case VeskoPlanStationItem::Type:
        hovered->setStation(static_cast<VeskoPlanStationItem*>(item)->storeKey());
        break;
    default:
        hovered->clear();
        break;
    }
}

void VeskoPlanScene::clearHover()
{
    if (m_services.shared.itemUnderMouse)
        m_services.shared.itemUnderMouse->clear();
}
