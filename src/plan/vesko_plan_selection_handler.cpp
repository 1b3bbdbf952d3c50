/*
 * Turns presses, Tab steps and rubber bands on the plan into calls on the shared selection, and
 * carries changes of that selection back to the plan's items. A press either acts at once or
 * leaves a Pending record that mouseRelease() applies, so cancelPendingSelection() between the two
 * drops the deferred part. The type of the edited scene and the order-editing flag decide which
 * kind of object a press stands for. The way back, handleSelectionChange(), only marks or repaints
 * items and makes no selection call itself.
 */
#include "plan/vesko_plan_selection_handler.h"

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "editors/fixture_order_editor.h"
#include "editors/scene_editor.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"
#include "operations/space_operations.h"
#include "pellin_core/id_change_set.h"
#include "plan/plan_fixture_renderer.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_item_provider.h"
#include "plan/vesko_plan_scene_item.h"
#include "plan/vesko_plan_space_item.h"
#include "plan/vesko_plan_station_item.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Shares its range with the scene types that editedSceneType() returns, so no real type may use
// this value.
constexpr std::uint8_t NoScene = 255;

// The ids come in the iterator's order. neighbour() runs a binary search over them and so needs
// them ascending.
template <class T>
std::vector<std::uint32_t> idsOf()
{
    std::vector<std::uint32_t> ids;
    auto objects = Archive::ObjectIterator<T>::begin(0);
    while (objects.next())
        ids.push_back(std::uint32_t(objects.getObjectId()));
    return ids;
}

// The following (direction +1) or preceding (-1) id, wrapping around; from
// no current id the first or last. None when fewer than two exist.
std::optional<std::uint32_t> neighbour(const std::vector<std::uint32_t>& ids, std::optional<std::uint32_t> current,
                                       int direction, bool wrap)
{
    if (ids.size() < 2)
        return std::nullopt;
    if (!current)
        return direction > 0 ? ids.front() : ids.back();
    // An id that is no longer in the list still gets a place: with ids 2, 5, 9 and current 6,
    // lower_bound points at 9, index 2.
    const auto at = std::lower_bound(ids.begin(), ids.end(), *current);
    const std::ptrdiff_t index = at - ids.begin();
    const std::ptrdiff_t count = std::ptrdiff_t(ids.size());
    const bool found = at != ids.end() && *at == *current;
    // For an absent id, index is already the following one, so only a found id moves on by one.
    // With 2, 5, 9: from 5 forward is 9 and back is 2; from the absent 6 forward is 9 and back is
    // 5.
    std::ptrdiff_t next = direction > 0 ? (found ? index + 1 : index) : index - 1;
    if (!wrap && (next < 0 || next >= count))
        return std::nullopt;
    // In C++ the remainder of a negative number is not positive, hence the added count: with three
    // ids, -1 becomes 2 (the last) and 3 becomes 0 (the first).
    next = ((next % count) + count) % count;
    return ids[std::size_t(next)];
}

} // namespace

// The selection and the item provider are held as plain references and must outlive the handler.
// The rubber band works on the same three objects.
VeskoPlanSelectionHandler::VeskoPlanSelectionHandler(VeskoSelectionManager& selection, SceneEditor* sceneEditor,
                                                     const VeskoPlanItemProvider& items)
    : m_selection(selection)
    , m_sceneEditor(sceneEditor)
    , m_items(items)
    , m_band(std::make_unique<RubberBandSelector>(selection, sceneEditor, items))
{
}

VeskoPlanSelectionHandler::~VeskoPlanSelectionHandler() = default;

std::uint8_t VeskoPlanSelectionHandler::editedSceneType() const
{
    // The weak pointer turns null when the editor is destroyed, so a vanished editor and one with
    // no current scene give the same answer.
    if (!m_sceneEditor || m_sceneEditor->currentSceneId() == -1)
        return NoScene;
    return m_sceneEditor->currentSceneType();
}

// Presses that act at once and deferred ones both end here, so a new selectable array needs a case
// in this switch; an unknown array id is ignored.
void VeskoPlanSelectionHandler::select(std::uint32_t arrayId, std::uint32_t id, int flags)
{
    switch (arrayId) {
    case VeskoSelectionManager::Fixtures:
        m_selection.selectFixture(id, flags);
        break;
    case VeskoSelectionManager::FixtureElements:
        m_selection.selectFixtureElement(id, flags);
        break;
    case VeskoSelectionManager::FixtureInstances:
        m_selection.selectFixtureInstance(id, flags);
        break;
    case VeskoSelectionManager::Scenes:
        m_selection.selectScene(id, flags);
        break;
    case VeskoSelectionManager::Stations:
        m_selection.selectStation(id, flags);
        break;
    case VeskoSelectionManager::Spaces: {
        // The scene type is read when the selection is applied, which for a deferred press is the
        // release. A static or dynamic scene turns the space into its fixtures; any other scene
        // type makes the call do nothing.
        const std::uint8_t type = editedSceneType();
        if (type == NoScene)
            m_selection.selectSpace(id, flags);
        else if (type == Scene::Static || type == Scene::Dynamic)
            m_selection.selectFixturesInSpace(id, flags);
        break;
    }
    default:
        break;
    }
}

// An unselected object is selected on the press itself, so a drag that follows already includes
// it. The id is signed because callers pass -1 for "nothing hit".
void VeskoPlanSelectionHandler::pressObject(std::uint32_t arrayId, int id, bool ctrl)
{
    if (id < 0)
        return;
    if (m_selection.isSelected(arrayId, std::uint32_t(id))) {
        // Kept until the release, so that a drag moves the whole selection.
        m_pending = Pending{arrayId, std::uint32_t(id), ctrl ? int(SelectionManager::Deselect)
                                                             : int(SelectionManager::ClearAndSelect)};
        return;
    }
    // The clear covers only the array of the pressed object, and Ctrl skips it to add to what is
    // selected. Any new way out of this block must still reach unlock().
    m_selection.lock();
    if (!ctrl)
        m_selection.clearSelection(arrayId);
    select(arrayId, std::uint32_t(id), SelectionManager::Select);
    m_selection.unlock();
}

// Unlike pressObject(), this never selects on the press; selecting a space waits for the release
// in every mode.
void VeskoPlanSelectionHandler::pressSpace(std::uint32_t spaceId, bool ctrl)
{
    const std::uint8_t type = editedSceneType();
    const int select = ctrl ? int(SelectionManager::Select) : int(SelectionManager::ClearAndSelect);
    if (type == Scene::Static || type == Scene::Dynamic) {
        // Only spaces the edited scene applies to: its own and those inside it.
        const auto scene = Archive::findObject<Scene>(Archive::ObjectId(m_sceneEditor->currentSceneId()));
        // Leaving here keeps the selection as it is: mousePress() has already emptied m_pending,
        // so the release has nothing to apply.
        if (!scene || !TarnelOperations::isSpaceWithin(scene->getLocation().spaceId, spaceId, false))
            return;
        const int deselect = ctrl ? int(SelectionManager::Deselect) : int(SelectionManager::Clear | SelectionManager::Deselect);
        // The click works as a toggle: one selected instance in the space is enough to make it a
        // deselection. The record names the space, and select() turns it into the fixtures inside.
        m_pending = Pending{VeskoSelectionManager::Spaces, spaceId,
                            m_selection.isAnySpaceInstanceSelected(spaceId) ? deselect : select};
        return;
    }
    // While the order is edited, a space counts as empty ground: a plain press drops the fixture
    // selection and nothing is deferred.
    if (m_orderEditing) {
        if (!ctrl)
            m_selection.clearSelection(VeskoSelectionManager::Fixtures);
        return;
    }
    // Checked only on this path; the two branches above act on a pressed space without consulting
    // the mask.
    if (!(m_selectableKinds & VeskoPlanItemProvider::SpaceKind))
        return;
    // Ctrl deselects at once. The deferred branch runs only without Ctrl, so there the flag is
    // ClearAndSelect.
    if (m_selection.isSelected(VeskoSelectionManager::Spaces, spaceId)) {
        if (ctrl)
            m_selection.selectSpace(spaceId, SelectionManager::Deselect);
        else
            m_pending = Pending{VeskoSelectionManager::Spaces, spaceId, select};
        return;
    }
    m_pending = Pending{VeskoSelectionManager::Spaces, spaceId, select};
}

bool VeskoPlanSelectionHandler::clearSelection()
{
    if (m_selectableKinds == 0)
        return false;
    const std::uint32_t kinds[] = {VeskoSelectionManager::Fixtures, VeskoSelectionManager::Scenes,
                                   VeskoSelectionManager::Stations};
    // Has to be read before the clearing below, after which the answer would be lost. Spaces are
    // not in the list, so a selection of spaces alone gives false.
    const bool any = std::any_of(std::begin(kinds), std::end(kinds),
                                 [this](std::uint32_t kind) { return m_selection.selection(kind).any(); });
    m_selection.lock();
    for (const std::uint32_t kind : kinds)
        m_selection.clearSelection(kind);
    m_selection.unlock();
    return any;
}

QGraphicsItem* VeskoPlanSelectionHandler::mousePress(QGraphicsSceneMouseEvent* event)
{
    // A record left by a press whose release never arrived must not be applied by the release of
    // this one.
    m_pending.reset();
    // Edit handles are masked out, so the lookup asks for the plan objects and not for the handles
    // on them.
    m_pressedItem = m_items.itemAt(event, m_selectableKinds & ~VeskoPlanItemProvider::EditHandleKind);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (!m_pressedItem) {
        if (!ctrl)
            clearSelection();
        return nullptr;
    }
    const std::uint8_t type = editedSceneType();
    // False for other scene types as well as for no scene, so those presses take the ordinary
    // paths below.
    const bool sceneEdited = type == Scene::Static || type == Scene::Dynamic;
    switch (m_pressedItem->type()) {
    case VeskoPlanSpaceItem::Type:
        pressSpace(std::uint32_t(static_cast<VeskoPlanSpaceItem*>(m_pressedItem)->spaceId()), ctrl);
        break;
    case VeskoPlanSceneItem::Type:
        // While a static or dynamic scene is edited, other scenes cannot be picked, yet the item
        // is still returned as the pressed one.
        if (!sceneEdited)
            pressObject(VeskoSelectionManager::Scenes, static_cast<VeskoPlanSceneItem*>(m_pressedItem)->storeKey(), ctrl);
        break;
    case VeskoPlanFixtureItem::Type: {
        auto* fixture = static_cast<VeskoPlanFixtureItem*>(m_pressedItem);
        if (sceneEdited && (event->modifiers() & Qt::AltModifier)) {
            const PlanFixtureRenderer* renderer = fixture->renderer();
            // Without a renderer the element is -1, which pressObject() ignores, so an Alt press
            // that hits no element changes nothing.
            const int element = renderer ? renderer->elementAt(event->scenePos(), fixture->sceneTransform()) : -1;
            pressObject(VeskoSelectionManager::FixtureElements, element, ctrl);
        } else if (sceneEdited || m_orderEditing) {
            // Editing a scene or the order concerns the fixture as a whole; otherwise only the
            // pressed instance is meant.
            pressObject(VeskoSelectionManager::Fixtures, fixture->fixtureId(), ctrl);
        } else {
            pressObject(VeskoSelectionManager::FixtureInstances, fixture->fixtureInstanceId(), ctrl);
        }
        break;
    }
    case VeskoPlanStationItem::Type:
        pressObject(VeskoSelectionManager::Stations, static_cast<VeskoPlanStationItem*>(m_pressedItem)->storeKey(), ctrl);
        break;
    default:
        break;
    }
    return m_pressedItem;
}

void VeskoPlanSelectionHandler::mouseRelease()
{
    // The record is taken out before select() runs, so it is applied once even if the selection
    // change leads back into this handler.
    if (const std::optional<Pending> pending = std::exchange(m_pending, std::nullopt))
        select(pending->arrayId, pending->id, pending->flags);
    m_pressedItem = nullptr;
}

// Stricter than the bare flag that presses test: Tab goes to the order editor only when one is set
// and active.
bool VeskoPlanSelectionHandler::orderEditing() const
{
    return m_orderEditing && m_orderEditor && m_orderEditor->isActive();
}

// The first kind with a selection, in the order fixtures, scenes, stations, decides alone; later
// kinds are not tried even if it has no neighbour to offer. False means that nothing was stepped.
bool VeskoPlanSelectionHandler::step(int direction)
{
    if (orderEditing()) {
        direction > 0 ? m_orderEditor->selectNext() : m_orderEditor->selectPrevious();
        return true;
    }
    for (const std::uint32_t arrayId : {VeskoSelectionManager::Fixtures, VeskoSelectionManager::Scenes,
                                        VeskoSelectionManager::Stations}) {
        const Pellin::Bitvector& selected = m_selection.selection(arrayId);
        if (!selected.any())
            continue;
        // With several selected, Tab starts from the first.
        const std::optional<std::uint32_t> current =
            selected.count() == 1 ? std::optional<std::uint32_t>(std::uint32_t(selected.find_first())) : std::nullopt;
        std::vector<std::uint32_t> ids;
        if (arrayId == VeskoSelectionManager::Fixtures)
            ids = idsOf<Fixture>();
        else if (arrayId == VeskoSelectionManager::Scenes)
            ids = idsOf<Scene>();
        else
            ids = idsOf<Station>();
        // Without a current id, Tab gives the first and Backtab the last id of the whole list:
        // with 1, 4, 8 present and 4 and 8 selected, 1 or 8.
        const std::optional<std::uint32_t> next = neighbour(ids, current, direction, true);
        if (!next)
            return false;
        select(arrayId, *next, SelectionManager::ClearAndSelect);
        return true;
    }
    return false;
}

void VeskoPlanSelectionHandler::mirror(const IdChangeSet& changes, bool selected)
{
    const auto setOn = [selected](QGraphicsItem* item) {
        // Qt refuses to select an item that is hidden, disabled or lacks ItemIsSelectable, so an
        // item kind added here needs that flag.
        if (item)
            item->setSelected(selected);
    };
    changes.forArray(VeskoSelectionManager::Spaces, [&](const Pellin::Bitvector& ids) {
        for (auto* item : m_items.spaceItems(ids))
            setOn(item);
    });
    changes.forArray(VeskoSelectionManager::FixtureElements, [&](const Pellin::Bitvector& ids) {
        // The element cells of every instance of the elements' fixtures repaint.
        // An element's fixture id comes from the project file: one beyond the
        // fixture array's capacity (a damaged element names none) has no item
        // to repaint, and grown to it the set would take up to 512 MB at every
        // change of the selection.
        UsageTracker::IdBits fixtures(2000);
        // Several elements of one fixture set the same bit, so its instances are looked up once.
        // Elements that can't be found are skipped.
        for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
            if (const auto element = Archive::findObject<FixtureElement>(Archive::ObjectId(id)))
                Pellin::safeBitvectorSet(fixtures, std::uint32_t(element->getFixtureId()), false);
        UsageTracker::IdBits instances(4000);
        UsageTracker::addInstancesOfFixtures(fixtures, instances);
        for (auto* item : m_items.fixtureItems(instances))
            item->update();
    });
    // Fixture items follow the instance ids; a change reported for the Fixtures array alone marks
    // no item here.
    changes.forArray(VeskoSelectionManager::FixtureInstances, [&](const Pellin::Bitvector& ids) {
        for (auto* item : m_items.fixtureItems(ids))
            setOn(item);
    });
    changes.forArray(VeskoSelectionManager::Scenes, [&](const Pellin::Bitvector& ids) {
        for (auto* item : m_items.sceneItems(ids))
            setOn(item);
    });
    changes.forArray(VeskoSelectionManager::Stations, [&](const Pellin::Bitvector& ids) {
        for (auto* item : m_items.stationItems(ids))
            setOn(item);
    });
}

void VeskoPlanSelectionHandler::handleSelectionChange(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // Deselection goes first, so an id present in both sets ends up selected.
    mirror(deselected, false);
    mirror(selected, true);
}

void VeskoPlanSelectionHandler::objectRemoved(std::uint32_t arrayId, std::uint32_t objectId)
{
    m_band->objectRemoved(arrayId, objectId);
}

void VeskoPlanSelectionHandler::selectAll(const QRectF& plan)
{
    if (m_selectableKinds == 0 || plan.isEmpty())
        return;
    // Otherwise a release still to come would apply its click on top of the full selection.
    m_pending.reset();
    // Plays a drag from corner to corner without modifiers, so the band's own rules choose the
    // kind; reset() then ends the band.
    m_band->rubberBandChanged(plan.topLeft(), plan.bottomRight(), Qt::NoModifier, RubberBandSelector::Moved);
    m_band->rubberBandChanged(plan.topLeft(), plan.bottomRight(), Qt::NoModifier, RubberBandSelector::Released);
    m_band->reset();
}

void VeskoPlanSelectionHandler::rubberBandChanged(const QPointF& start, const QPointF& end, int modifiers, int phase)
{
    m_band->rubberBandChanged(start, end, modifiers, phase);
}
