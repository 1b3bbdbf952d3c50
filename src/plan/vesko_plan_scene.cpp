/*
 * Runs the plan canvas: it turns application modes into interaction states, passes visibility,
 * highlight and selection changes to the item stores, and answers which items or spaces lie at a
 * point. Entering or leaving a mode sets the interaction state; interactionStateChanged then stops
 * the tool that lost the pointer, settles the pending selection and adjusts view updates and
 * cursor. Selectable kinds are kept here and handed to the selection handler together with the
 * order editing flag. Point queries skip painter previews by comparing each hit with the stores.
 * Most services are optional and tested before use.
 */
#include "plan/vesko_plan_scene.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/services/modes/fixture_array_painter_state.h"
#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/modes/fixture_sampler_editor_state.h"
#include "appengine/services/modes/freeform_space_painter_state.h"
#include "appengine/services/modes/move_fixtures_state.h"
#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/modes/station_painter_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "commands/command_services.h"
#include "commands/offset_fixture_instance_position_command.h"
#include "editors/fixture_order_editor.h"
#include "editors/fixture_sampler_renderer.h"
#include "editors/scene_editor.h"
#include "model/core/space_location.h"
#include "model/programming/fixture_instance.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_core/id_change_set.h"
#include "pellin_widgets/layer_compositor.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/plan/fit_in_view_request_event.h"
#include "plan/array_creation_tool.h"
#include "plan/fixture_order_items.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/plan_feedback.h"
#include "plan/scene_painter.h"
#include "plan/space_painter.h"
#include "plan/station_painter.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// MovingSpaces is not among them, so entering it from Idle leaves the update mode of the views
// alone.
bool isMoveState(int state)
{
    return state == VeskoPlanScene::MovingFixtures || state == VeskoPlanScene::MovingScenes
        || state == VeskoPlanScene::MovingStations;
}

// How deep a space item sits in the space tree: nested spaces win over the
// spaces that hold them.
int depthOf(const QGraphicsItem* item)
{
    int depth = 0;
    // Counts every parent, so a top-level item has depth 0 and a space directly inside it depth 1.
    for (const QGraphicsItem* up = item->parentItem(); up; up = up->parentItem())
        ++depth;
    return depth;
}

} // namespace

// Members are initialised in the order of their declaration, so m_services must be declared before
// m_fixtures, and m_compositor before m_backgroundLayers, which read them here.
VeskoPlanScene::VeskoPlanScene(const Services& services, QObject* parent)
    : PlanScene(parent)
    , m_services(services)
    , m_fixtures(m_services.pictures.feedback, m_services.shared.itemUnderMouse, m_services.tools.sceneEditor,
                 m_services.shared.patch)
    , m_compositor(std::make_shared<LayerCompositor>())
    , m_backgroundLayers(m_compositor)
{
    // Spaces are not repainted on hover; their highlight follows the active space through
    // moveHighlight below.
    if (m_services.shared.itemUnderMouse)
        connect(m_services.shared.itemUnderMouse, &ItemUnderMouse::changed, this, [this] {
            m_fixtures.applyHighlightToAllItems();
            m_scenes.repaintAll();
            m_stations.repaintAll();
        });
    if (m_services.pictures.feedback)
        connect(m_services.pictures.feedback, &PlanFeedback::feedbackChanged, this,
                [this] { m_fixtures.updateFeedbackOfAllItems(); });
    if (m_services.shared.patch)
        connect(m_services.shared.patch, &PatchCache::patchChanged, this,
                [this] { m_fixtures.applyPatchToAllItems(); });
    if (m_services.tools.sceneEditor)
        connect(m_services.tools.sceneEditor, &SceneEditor::currentSceneChanged, this,
                [this] { sceneEditorChanged(); });

    // The map owns the masks while the stores get plain pointers, so a mask must not be replaced
    // without binding its array again.
    for (const std::uint32_t array : {4u, 45u, 48u, 50u, 51u}) {
        m_masks[array] = std::make_unique<PlanItemMask>();
        bindVisibilityMask(array);
    }
    if (m_services.shared.selection) {
        m_selectionHandler = std::make_unique<VeskoPlanSelectionHandler>(*m_services.shared.selection,
                                                                         m_services.tools.sceneEditor, itemProvider());
        connect(m_services.shared.selection, &VeskoSelectionManager::activeSpaceChanged, this,
                [this](std::uint32_t was, std::uint32_t now) { m_spaces.moveHighlight(int(was), int(now)); });
    }
    // Comes after the selection handler is made, because the handler has to learn of the order
    // editor too.
    if (m_services.tools.orderEditor) {
        m_orderItems = std::make_unique<FixtureOrderItems>(*this, itemProvider(), *m_services.tools.orderEditor);
        if (m_selectionHandler)
            m_selectionHandler->setOrderEditor(m_services.tools.orderEditor);
    }
    m_rubberBandEnabled = true;
    m_liveSelection = true;
    // Without an index Qt goes through the items for each lookup, but adding, moving and removing
    // them costs no index upkeep.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    setLayerCompositor(m_compositor);
}

VeskoPlanScene::~VeskoPlanScene()
{
    // The stores' callbacks go before the graphics scene deletes its items:
    // the items are deleted here, while their stores still hear them.
    clear();
}

void VeskoPlanScene::connectStateMachine(VeskoStateMachine& machine)
{
    // The scene is the context object of these connections, so they end with it and no action runs
    // on a deleted scene.
    const auto onEnter = [this](QState* state, auto&& action) { connect(state, &QState::entered, this, action); };
    const auto onExit = [this](QState* state, auto&& action) { connect(state, &QState::exited, this, action); };
    const auto toState = [this](int value) { return [this, value] { setInteractionState(value); }; };
    onEnter(machine.selectState(), toState(Idle));
    onEnter(machine.singleFixturePainterState(), toState(PlacingFixtures));
    onExit(machine.singleFixturePainterState(), toState(Idle));
    // The array painter has no exit action here: its state lasts until another handler sets one,
    // such as the one for selectState. Both of its states use the same tool, so passing from
    // painting to ending does not deactivate it.
    onEnter(machine.fixtureArrayPainterState(), toState(ArrayPainting));
    onEnter(machine.endingArrayPainterState(), toState(ArrayPainterEnding));
    onEnter(machine.scenePainterState(), toState(PlacingScenes));
    onExit(machine.scenePainterState(), toState(Idle));
    onEnter(machine.spacePainterState(), toState(SpacePainterIdle));
    onExit(machine.spacePainterState(), toState(Idle));
    for (QState* drawing :
         std::initializer_list<QState*>{machine.rectangleSpacePainterState(), machine.freeformSpacePainterState()}) {
        onEnter(drawing, toState(DrawingSpace));
        // Falls back to SpacePainterIdle rather than Idle, so the space painter remains the
        // current tool and is not deactivated between two shapes.
        onExit(drawing, toState(SpacePainterIdle));
    }
    onEnter(machine.moveFixturesState(), toState(MovingFixtures));
    onExit(machine.moveFixturesState(), toState(Idle));
    onEnter(machine.stationPainterState(), toState(PlacingStations));
    onExit(machine.stationPainterState(), toState(Idle));
    // The order editor follows the mode itself (it is built before the
    // plan, so it has started when the overlay reads it).
    onEnter(machine.editFixtureOrderState(), [this] {
        // The flag is set before setSelectableKinds, which passes it on to the selection handler.
        // The other way round the handler would keep the old value; the same holds on exit.
        m_orderEditing = true;
        setSelectableKinds(SpaceKind | FixtureKind);
        if (m_orderItems)
            m_orderItems->setActive(true);
    });
    onExit(machine.editFixtureOrderState(), [this] {
        m_orderEditing = false;
        setSelectableKinds(AllKinds);
        if (m_orderItems)
            m_orderItems->setActive(false);
    });
    onEnter(machine.spaceEditActiveState(), [this] { setSpaceEditing(true); });
    onExit(machine.spaceEditActiveState(), [this] { setSpaceEditing(false); });
    onEnter(machine.projectSimulationActiveState(), [this] { setSimulationShown(true); });
    onExit(machine.projectSimulationActiveState(), [this] { setSimulationShown(false); });
    for (QState* sampler : std::initializer_list<QState*>{machine.editSceneFixtureSamplerState(),
                                                          machine.editSpaceFixtureSamplerState()}) {
        onEnter(sampler, [this] {
            setInteractionState(EditingSampler);
            // No kind is selectable while a sampler is edited, so presses on items cannot change
            // the selection. The foreground is repainted on entry and exit because the renderer's
            // own updates go to that layer.
            setSelectableKinds(0);
            invalidate(sceneRect(), QGraphicsScene::ForegroundLayer);
        });
        onExit(sampler, [this] {
            // Leaving the state deactivates the renderer, which drops its drag.
            unsetCursor();
            setInteractionState(Idle);
            setSelectableKinds(AllKinds);
            invalidate(sceneRect(), QGraphicsScene::ForegroundLayer);
        });
    }
}

void VeskoPlanScene::attachSamplerRenderer(FixtureSamplerRenderer* renderer)
{
    // Also needed when the same renderer is attached again: its signal would otherwise be
    // connected twice and each change would invalidate twice.
    if (m_samplerRenderer)
        disconnect(m_samplerRenderer, nullptr, this, nullptr);
    // A renderer replaced while its mode runs gives up its drag.
    if (m_samplerRenderer && m_samplerRenderer != renderer && getInteractionState() == EditingSampler)
        m_samplerRenderer->deactivate();
    m_samplerRenderer = renderer;
    if (!renderer)
        return;
    connect(renderer, &FixtureSamplerRenderer::invalidated, this, [this](const QRectF& rect) {
        // Outside the sampler mode its changes need no repaint, as entering the mode invalidates
        // the whole foreground anyway.
        if (getInteractionState() != EditingSampler)
            return;
        // A null rect repaints the whole foreground; the pens are cosmetic,
        // so the area grows by a margin.
        invalidate(rect.isNull() ? sceneRect() : rect.normalized().adjusted(-4, -4, 4, 4), QGraphicsScene::ForegroundLayer);
    });
}

// Null means either that the state has no tool or that the service was not supplied; callers must
// test for it.
PlanTool* VeskoPlanScene::toolOf(int state) const
{
    switch (state) {
    case EditingSampler:
        return m_samplerRenderer;
    case PlacingFixtures:
        return m_services.tools.fixturePainter;
    case ArrayPainting:
    case ArrayPainterEnding:
        return m_services.tools.arrayTool;
    case SpacePainterIdle:
    case SpacePainterPressed:
    case DrawingSpace:
        return m_services.tools.spacePainter;
    default:
        return nullptr;
    }
}

void VeskoPlanScene::bindSnapPreference(VeskoPreferences& preferences)
{
    // The stored value is applied first, since the action reports only later toggles.
    setSnapToGridSpacing(preferences.value(VeskoPreferences::SnapToGrid).toBool());
    if (QAction* action = preferences.actionFor(VeskoPreferences::SnapToGrid))
        connect(action, &QAction::toggled, this, [this](bool on) { setSnapToGridSpacing(on); });
}

void VeskoPlanScene::setSimulationShown(bool shown)
{
    m_fixtures.setFeedbackShownOnAllItems(shown);
}

void VeskoPlanScene::sceneEditorChanged()
{
    const SceneEditor* editor = m_services.tools.sceneEditor;
    // A scene id of -1 or a type of 255 counts as no editing, which makes all kinds selectable
    // again and takes the scene's fixtures off the display.
    const bool editing = editor && editor->currentSceneId() != -1 && editor->currentSceneType() != 255;
    if (!editing) {
        setSelectableKinds(AllKinds);
        m_fixtures.applySceneFixturesToAllItems(false);
        return;
    }
    const std::uint8_t type = editor->currentSceneType();
    // Scene types 0 and 1 allow spaces, fixtures and scenes (1 + 2 + 4 = 7) but no stations. With
    // other types nothing can be selected.
    setSelectableKinds(type == 0 || type == 1 ? (SpaceKind | FixtureKind | SceneKind) : 0);
    m_fixtures.applySceneFixturesToAllItems(true);
}

PlanItemMask* VeskoPlanScene::mask(std::uint32_t arrayId)
{
    const auto found = m_masks.find(arrayId);
    return found == m_masks.end() ? nullptr : found->second.get();
}

void VeskoPlanScene::bindVisibilityMask(std::uint32_t arrayId)
{
    PlanItemMask* bound = mask(arrayId);
    // Four arrays filter the items of a store directly. Array 51 has no store here, so a change of
    // its mask reloads the background elements.
    switch (arrayId) {
    case 4:
        m_fixtures.setMask(bound);
        break;
    case 45:
        m_spaces.setMask(bound);
        break;
    case 48:
        m_scenes.setMask(bound);
        break;
    case 50:
        m_stations.setMask(bound);
        break;
    case 51:
        // Binding twice must not reload twice. Qt can recognise a repeated connection only for a
        // member function, so a lambda would not do here.
        if (bound)
            connect(bound, &PlanItemMask::maskChanged, this, &VeskoPlanScene::reloadBackgroundElements, Qt::UniqueConnection);
        break;
    default:
        break;
    }
}

void VeskoPlanScene::setSelectableKinds(int kinds)
{
    m_selectableKinds = kinds;
    if (m_selectionHandler) {
        m_selectionHandler->setSelectableKinds(kinds);
        m_selectionHandler->setOrderEditing(m_orderEditing);
    }
}

void VeskoPlanScene::selectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (m_selectionHandler)
        m_selectionHandler->handleSelectionChange(deselected, selected);
    // The element cells of fixtures show element selection.
    for (const auto& entry : m_fixtures.entries())
        if (entry.second)
            entry.second->update();
}

void VeskoPlanScene::sceneStateChanged(std::uint32_t sceneId, std::uint8_t state)
{
    m_scenes.setSceneState(sceneId, state);
}

void VeskoPlanScene::interactionStateChanged(int oldState, int newState)
{
    PlanScene::interactionStateChanged(oldState, newState);
    // The tool of the state left gives up its drag; the new state's tool has
    // the pointer from now on.
    PlanTool* before = toolOf(oldState);
    // Tools are compared, not states: going from SpacePainterIdle to DrawingSpace keeps the tool
    // and its drag, going to Idle ends them.
    if (before && before != toolOf(newState))
        before->deactivate();
    if (m_selectionHandler) {
        // A band or a tool that takes the drag leaves the press's click unapplied.
        if (newState == RubberBandDragging || newState == PlacingFixtures || newState == MovingFixtures
            || newState == PlacingStations || newState == MovingSpaces || newState == MovingScenes
            || newState == MovingStations)
            m_selectionHandler->cancelPendingSelection();
        // Runs for whichever state follows, so a cancelled band is closed as well as a finished
        // one.
        if (oldState == RubberBandDragging)
            m_selectionHandler->endRubberBand();
    }
    updateViewportUpdateMode(oldState, newState);
    updateCursor();
}

void VeskoPlanScene::updateCursor()
{
    const int state = getInteractionState();
    // Any other state clears the cursor, including one set elsewhere on the scene's views through
    // setCursor; a new state that needs its own cursor has to be added here.
    if (state == MovingScenes || state == MovingStations)
        setCursor(QCursor(m_moveCursor));
    else
        unsetCursor();
}

void VeskoPlanScene::updateViewportUpdateMode(int oldState, int newState)
{
    // Only crossing the border of the move group matters. Leaving it sets the minimal mode,
    // whatever mode a view had before the move.
    const bool was = isMoveState(oldState);
    const bool now = isMoveState(newState);
    if (was == now)
        return;
    // A move repaints most of the view anyway: one full update is cheaper
    // than many small regions.
    for (QGraphicsView* view : views())
        view->setViewportUpdateMode(now ? QGraphicsView::FullViewportUpdate : QGraphicsView::MinimalViewportUpdate);
}

// Ends at most one thing per call, space editing first, and tells whether there was anything to
// cancel. States not listed are left untouched, so their own tools or modes must handle the
// request.
bool VeskoPlanScene::cancelInteraction()
{
    if (cancelSpaceEditing())
        return true;
    const int state = getInteractionState();
    switch (state) {
    case ScenePressed:
    case MovingScenes:
        // Ending the drag gives the badge back its full opacity, so it must happen before the
        // pointer is dropped.
        if (m_movingScene)
            m_movingScene->setDragging(false);
        m_movingScene = nullptr;
        // The painter's preview and its mode go with the move.
        if (state == MovingScenes && m_services.tools.scenePainter)
            m_services.tools.scenePainter->cancelMove();
        break;
    case StationPressed:
    case MovingStations:
        if (m_movingStation)
            m_movingStation->setDragging(false);
        m_movingStation = nullptr;
        if (state == MovingStations && m_services.tools.stationPainter)
            m_services.tools.stationPainter->cancelMove();
        break;
    case FixturePressed:
    case SpacePressed:
        m_pressedItem = -1;
        break;
    default:
        return false;
    }
    // The press is forgotten before the state changes, so interactionStateChanged already runs
    // without a pressed or moving item.
    m_pressedItem = -1;
    setInteractionState(Idle);
    return true;
}

QPointF VeskoPlanScene::snappedPosition(const QPointF& p, Qt::KeyboardModifiers modifiers) const
{
    // Shift turns snapping off for this point.
    if (modifiers & Qt::ShiftModifier)
        return p;
    // snapToGrid reports the distance to the grid point, not the point itself, so it is added to
    // p.
    QPointF offset;
    snapToGrid(p, offset);
    return p + offset;
}

QPointF VeskoPlanScene::snapCell() const
{
    // As `snapToGrid` snaps without a step of its own.
    const double scale = getGridScale();
    // With a grid scale of 10 and a spacing of 5 by 5 the cell is 50 by 50; with spacing off it is
    // 10 by 10. A null point says there is no usable cell, as when a side is zero.
    const QPointF cell = getSnapToGridSpacing() ? QPointF(scale * getGridSpacing().x(), scale * getGridSpacing().y())
                                                : QPointF(scale, scale);
    return cell.x() > 0 && cell.y() > 0 ? cell : QPointF();
}

// Picks the space with the highest sort order among those the geometry cache reports for the
// points, or -1 when there is none.
int VeskoPlanScene::spaceAt(const std::vector<QPointF>& points) const
{
    if (!m_services.shared.geometry)
        return -1;
    const Pellin::Bitvector spaces =
        m_services.shared.geometry->getContainingSpaceIds(points, GeometryCache::ContainerMode::Any);
    int best = -1;
    int bestOrder = 0;
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id)) {
        const int order =
            m_services.shared.spaceMetaData ? m_services.shared.spaceMetaData->sortOrder(std::uint32_t(id)) : 0;
        // Ids come in ascending order and only a higher order replaces the best, so spaces 3 and 7
        // with equal order give 3. Without meta data all orders are 0 and the lowest id wins. The
        // test for -1 lets a first space with a negative order in.
        if (best == -1 || order > bestOrder) {
            best = int(id);
            bestOrder = order;
        }
    }
    return best;
}

void VeskoPlanScene::fitInView(int spaceId)
{
    if (VeskoPlanSpaceItem* item = m_spaces.item(spaceId))
        fitInView(static_cast<QGraphicsItem*>(item));
}

void VeskoPlanScene::fitInView(QGraphicsItem* item)
{
    // Views show scene coordinates, so the bounds are mapped out of the item's own system, which
    // for a space includes its transform and those of its parents.
    const QRectF rect = item->mapRectToScene(item->boundingRect());
    for (QGraphicsView* view : views()) {
        FitInViewRequestEvent request(rect);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack; posting it would need one on the heap.
        QCoreApplication::sendEvent(view, &request);
    }
}

QPointF VeskoPlanScene::planPosition(const SpaceLocation& location) const
{
    // Stored positions are relative to their space. Without a geometry cache they are taken as
    // plan coordinates unchanged.
    return m_services.shared.geometry ? m_services.shared.geometry->transform(location.spaceId).map(location.position)
                                      : location.position;
}

bool VeskoPlanScene::simulationActive() const
{
    // An unset hook reads as no running simulation.
    return m_services.hooks.simulationActive && m_services.hooks.simulationActive();
}

void VeskoPlanScene::openContextMenu(int arrayId, int id, const QPoint& screenPos)
{
    if (m_services.hooks.openContextMenu)
        m_services.hooks.openContextMenu(arrayId, id, screenPos);
}

template <class Item>
static std::vector<Item*> withoutGaps(std::vector<Item*> items)
{
    // Stores return null for ids without an item. Dropping these keeps the promise of the query
    // interface, but results can no longer be matched to ids by position.
    std::erase(items, nullptr);
    return items;
}

std::vector<VeskoPlanFixtureItem*> VeskoPlanScene::fixtureItems(const Pellin::Bitvector& ids) const
{
    return withoutGaps(m_fixtures.items(ids));
}

std::vector<VeskoPlanSceneItem*> VeskoPlanScene::sceneItems(const Pellin::Bitvector& ids) const
{
    return withoutGaps(m_scenes.items(ids));
}

std::vector<VeskoPlanSpaceItem*> VeskoPlanScene::spaceItems(const Pellin::Bitvector& ids) const
{
    return withoutGaps(m_spaces.items(ids));
}

std::vector<VeskoPlanStationItem*> VeskoPlanScene::stationItems(const Pellin::Bitvector& ids) const
{
    return withoutGaps(m_stations.items(ids));
}

// The kind must come from the item's own type, because the casts below are unchecked.
bool VeskoPlanScene::isStored(const QGraphicsItem* item, int kind) const
{
    // Preview items of the painters are in no store.
    switch (kind) {
    case FixtureKind: {
        auto* fixture = static_cast<const VeskoPlanFixtureItem*>(item);
        // Compares the pointer, not just the key, so a preview is refused even if its key is that
        // of a stored fixture.
        return m_fixtures.item(fixture->storeKey()) == fixture;
    }
    case SceneKind: {
        auto* scene = static_cast<const VeskoPlanSceneItem*>(item);
        return m_scenes.item(scene->storeKey()) == scene;
    }
    case StationKind: {
        auto* station = static_cast<const VeskoPlanStationItem*>(item);
        return m_stations.item(station->storeKey()) == station;
    }
    case SpaceKind:
    case EditHandleKind:
        return true;
    default:
        // Kind 0 ends here, which keeps graphics items that are no plan items out of every pick.
        return false;
    }
}

// Expects the candidates topmost first. The first fixture, scene, station or handle that fits ends
// the search, even if a space lies above it; a space is returned only when nothing else fits.
QGraphicsItem* VeskoPlanScene::pick(const QList<QGraphicsItem*>& candidates, int kinds) const
{
    QGraphicsItem* space = nullptr;
    int spaceDepth = -1;
    for (QGraphicsItem* item : candidates) {
        const int kind = kindOf(item->type());
        if (!isStored(item, kind) || !(kind & kinds))
            continue;
        if (kind == SpaceKind) {
            const int depth = depthOf(item);
            // At equal depth the space found first, the upper one, stays.
            if (!space || depth > spaceDepth) {
                space = item;
                spaceDepth = depth;
            }
            continue;
        }
        return item;
    }
    return space;
}

QGraphicsItem* VeskoPlanScene::itemAt(const QPointF& scenePoint, int kinds) const
{
    // No view is known here, so the identity transform is used and there is no reach in screen
    // pixels around the point, unlike for mouse events.
    return pick(items(scenePoint, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform()), kinds);
}

QGraphicsItem* VeskoPlanScene::itemAt(QGraphicsSceneMouseEvent* event, int kinds) const
{
    const QTransform device = viewTransform(event);
    QGraphicsItem* found = pick(items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder, device), kinds);
    // A direct hit on anything but a space is final. Over a space or empty ground a small item
    // close by comes first, and the space is the fallback.
    if (found && kindOf(found->type()) != SpaceKind)
        return found;
    QGraphicsItem* near = nearestItemInReach(event->scenePos(), device, kinds);
    return near ? near : found;
}

QGraphicsItem* VeskoPlanScene::nearestItemInReach(const QPointF& scenePoint, const QTransform& device, int kinds) const
{
    // Zoomed out, a fixture is drawn a few pixels across and a press meant
    // for it lands beside it, on its space, and starts a rubber band; a
    // fixture, scene or station within a few pixels of the pointer takes the
    // press instead, the one whose outline is nearest.
    const int reachable = kinds & (FixtureKind | SceneKind | StationKind);
    // Screen pixels per plan unit, right for a rotated view as well. The negated comparison below
    // also turns away a scale that is not a number.
    const double scale = std::hypot(device.m11(), device.m12());
    if (reachable == 0 || !(scale > 0))
        return nullptr;
    // Four screen pixels in plan units: at 0.1 pixels per unit, without display scaling, the reach
    // is 40 units, so it grows as the view zooms out.
    const double reach = Pellin::dpiScaled(4) / scale;
    const QRectF around(scenePoint - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    QGraphicsItem* nearest = nullptr;
    double nearestDistance = 0;
    for (QGraphicsItem* item : items(around, Qt::IntersectsItemShape, Qt::DescendingOrder, device)) {
        const int kind = kindOf(item->type());
        if (!(kind & reachable) || !isStored(item, kind))
            continue;
        const QRectF bounds = item->sceneBoundingRect();
        // Zero while the point lies between the two edges, else the gap to the nearer one. With
        // edges at 10 and 20, an x of 4 gives 6 and an x of 15 gives 0; gaps of 6 and 8 make a
        // distance of 10.
        const double dx = std::max({bounds.left() - scenePoint.x(), 0.0, scenePoint.x() - bounds.right()});
        const double dy = std::max({bounds.top() - scenePoint.y(), 0.0, scenePoint.y() - bounds.bottom()});
        const double distance = std::hypot(dx, dy);
        // Items come topmost first, so of two at the same distance the upper one wins.
        if (!nearest || distance < nearestDistance) {
            nearest = item;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::vector<AbstractVeskoPlanItem*> VeskoPlanScene::itemsInSpaces(const Pellin::Bitvector& spaces) const
{
    // The spaces and every space their items hold, through the item tree.
    Pellin::Bitvector wide(std::max<std::size_t>(spaces.size(), 32));
    for (const auto& [id, item] : m_spaces.entries()) {
        if (!item)
            continue;
        // Starts at the space itself and climbs until a requested one is met. If space 5 holds 6
        // and 6 holds 7, asking for 5 gives 5, 6 and 7. Parents that are no spaces are passed
        // over.
        for (const QGraphicsItem* up = item; up; up = up->parentItem()) {
            if (up->type() != VeskoPlanSpaceItem::Type)
                continue;
            const int upId = static_cast<const VeskoPlanSpaceItem*>(up)->spaceId();
            if (upId >= 0 && Pellin::safeBitvectorTest(spaces, std::uint32_t(upId))) {
                Pellin::safeBitvectorSet(wide, std::uint32_t(id), true);
                break;
            }
        }
    }
    // Requested spaces count even without an item in the store, so objects that name such a space
    // are still found.
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id))
        Pellin::safeBitvectorSet(wide, std::uint32_t(id), true);
    std::vector<AbstractVeskoPlanItem*> result;
    const auto collect = [&](const auto& store) {
        for (const auto& entry : store.entries()) {
            AbstractVeskoPlanItem* item = entry.second;
            // Items outside every space have a negative id and are skipped before the conversion
            // to unsigned would turn it into a huge index.
            if (item && item->spaceId() >= 0 && Pellin::safeBitvectorTest(wide, std::uint32_t(item->spaceId())))
                result.push_back(item);
        }
    };
    // The result lists fixtures first, then scenes, then stations.
    collect(m_fixtures);
    collect(m_scenes);
    collect(m_stations);
    return result;
}

void VeskoPlanScene::visitItemsInRect(const QPointF& a, const QPointF& b, const std::function<void(QGraphicsItem*)>& visit) const
{
    // The corners may come in any order, as from a band dragged up and to the left.
    const QRectF rect = QRectF(a, b).normalized();
    // Visits from the bottom up and by bounding rectangle only. Nothing is filtered, so the
    // visitor also gets previews and handles and must check types itself.
    for (QGraphicsItem* item : items(rect, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder, QTransform()))
        visit(item);
}

// Searches the items on the plan by their nesting, whereas spaceAt asks the geometry cache and
// goes by sort order, so the two can differ where spaces overlap.
int VeskoPlanScene::innermostSpaceAt(const QPointF& point) const
{
    int best = -1;
    int bestDepth = -1;
    for (const auto& [id, item] : m_spaces.entries()) {
        // A space without an item, outside a scene or with an empty path cannot hold the point.
        if (!item || !item->scene() || item->path().isEmpty())
            continue;
        // The test runs in the item's own coordinates, so the point is mapped back through the
        // transforms of the space and its parents first.
        if (!item->contains(item->mapFromScene(point)))
            continue;
        const int depth = depthOf(item);
        // Starting from -1 lets a top-level space at depth 0 win; at equal depth the first entry
        // stays.
        if (depth > bestDepth) {
            best = id;
            bestDepth = depth;
        }
    }
    return best;
}
