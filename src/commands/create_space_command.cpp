/*
 * Creates a space inside a parent space and hands over the parent's contents that fall within its
 * outline. isValid turns down bad input and leaves the child spaces to adopt in m_adopted, which
 * edit relies on, so it has to run first or no child space is taken over. edit creates the space,
 * stores its id in m_spaceId and then moves child spaces, fixture instances and stations,
 * subtracting m_position from each position. The hooks around the edit use the same id to keep the
 * selection and the active space in step.
 */
#include "commands/create_space_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/scene_operations.h"
#include "commands/space_command_host.h"
#include "io/space_depth.h"
#include "model/core/project_arrays.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "model/stations/station.h"
#include "operations/capacity_guard.h"
#include "operations/fixture_cleaner.h"
#include "operations/operation_messages.h"
#include "operations/space_colour_cycle.h"
#include "operations/space_geometry.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "text_utils/object_sets.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// Calls visit with the index of each set bit, in ascending order; an empty set makes no call. The
// ids may be of any object kind: spaces, fixture instances and stations all pass through here.
template <class Visit>
void forEachIdOfNewSpace(const Pellin::Bitvector& ids, Visit&& visit)
{
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
        visit(static_cast<std::uint32_t>(id));
}

} // namespace

CreateSpaceCommand::CreateSpaceCommand(std::uint32_t parentId, const QPointF& position, const QPolygonF& outline,
                                       const CommandServices& services, SpaceCommandHost& host, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Create Space"), services, parent)
    , m_parentId(parentId)
    , m_position(position)
    , m_outline(outline)
    , m_host(host)
{
}

// Writes m_adopted only when every check has passed, so a refusal leaves the earlier set in place.
// The member is mutable because this method is const.
bool CreateSpaceCommand::isValid() const
{
    if (!Archive::findObject<Space>(static_cast<Archive::ObjectId>(m_parentId)))
        return false;
    // The position is wrapped in a polygon of one point so that the point check made for outlines
    // can test it too.
    if (!TarnelOperations::isAcceptableSpaceOutline(m_outline)
        || !TarnelOperations::hasUsableOutlinePoints(QPolygonF(QList<QPointF>{m_position})))
        return false;
    // A space comes with its own pixel matrix, so there must be room for one more of each.
    if (!TarnelOperations::checkSpaceCapacity(m_host.messages(), 1)
        || !TarnelOperations::checkPixelMatrixCapacity(m_host.messages(), 1))
        return false;
    // The new space lies one level below its parent: a parent at level 9 gives a space at level 10
    // and passes, a parent at level 10 is refused.
    if (LxEngine::getSpaceDepth(m_parentId) >= MaxSpaceDepth) {
        showDepthMessage();
        return false;
    }
    // The outline is relative to the position, so it is shifted into the parent's coordinates, in
    // which the child spaces are placed.
    const Pellin::Bitvector adopted =
        TarnelOperations::spacesInsideOutline(m_parentId, m_outline.translated(m_position));
    if (!subtreeFits(adopted)) {
        showDepthMessage();
        return false;
    }
    m_adopted = adopted;
    return true;
}

// The new space slips in between the parent and the adopted spaces, so these and all their
// sub-spaces sink by one level. Each must therefore be above the limit now: one at level 9 ends at
// level 10 and fits, one at level 10 would end at 11.
bool CreateSpaceCommand::subtreeFits(const Pellin::Bitvector& adopted) const
{
    Pellin::Bitvector moved = UsageTracker::getSubSpacesOfSpaces(adopted);
    // Both sets are brought to the larger of the two sizes before they are merged. Growing moved
    // first means that resizing children can never cut off an adopted id.
    moved.resize(std::max(moved.size(), adopted.size()));
    Pellin::Bitvector children = adopted;
    children.resize(moved.size());
    moved |= children;
    bool fits = true;
    forEachIdOfNewSpace(moved, [&](std::uint32_t id) { fits = fits && LxEngine::getSpaceDepth(id) < MaxSpaceDepth; });
    return fits;
}

void CreateSpaceCommand::showDepthMessage() const
{
    TarnelOperations::OperationMessages::Message message;
    message.text = QCoreApplication::translate("CreateSpaceCommand", "A space cannot be created here.");
    message.detail = QCoreApplication::translate("CreateSpaceCommand",
                                                 "The maximum allowed depth of the space hierarchy is %1.")
                         .arg(MaxSpaceDepth);
    m_host.messages().show(message);
}

// The space has to exist before anything moves, because every relocation record names m_spaceId as
// the new parent.
void CreateSpaceCommand::edit(TimelineBuilder::Operations& operations)
{
    m_spaceId = TarnelOperations::createSpace(m_position, m_outline, m_parentId);
    Archive::editObject<Space>(static_cast<Archive::ObjectId>(m_spaceId))
        ->setColour(TarnelOperations::nextSpaceColour(m_host.spaceColourCursor(), m_parentId));
    const QPolygonF placed = m_outline.translated(m_position);
    adoptSpaces();
    adoptFixtureInstances(placed, operations);
    adoptStations(placed);
    // The fade time is passed on in hundredths of a second: 2500 ms becomes 250.
    VeskoOperations::createSpaceScene(m_spaceId, m_host.defaultFadeTimeMs() / 10);
}

// Only the direct children get a record; their sub-spaces follow because they hang below them.
// Subtracting the new space's position keeps a child where it is on the plan: a child at (120, 80)
// in a new space at (100, 50) gets (20, 30).
void CreateSpaceCommand::adoptSpaces()
{
    std::vector<TarnelOperations::SpaceRelocation> records;
    forEachIdOfNewSpace(m_adopted, [&](std::uint32_t childId) {
        if (const auto child = Archive::findCommittedObject<Space>(childId))
            records.push_back({childId, SpaceLocation{m_spaceId, child->getLocation().position - m_position}});
    });
    TarnelOperations::relocateSpaces(records);
}

// Works in three steps: collect the parent's instances inside the outline, narrow them to fixtures
// that lie inside completely, then relocate those. placed is the outline in the parent's
// coordinates, the same ones the instance positions use.
void CreateSpaceCommand::adoptFixtureInstances(const QPolygonF& placed, TimelineBuilder::Operations& operations)
{
    const Pellin::Bitvector candidates = UsageTracker::getSpaceFixtureBits(m_parentId);
    Pellin::Bitvector inside(candidates.size());
    forEachIdOfNewSpace(candidates, [&](std::uint32_t instanceId) {
        const auto instance = Archive::findCommittedObject<FixtureInstance>(instanceId);
        // An instance counts by its position point alone, whatever its size on the plan. With the
        // odd-even rule, a point is inside when a ray from it crosses the outline an odd number of
        // times.
        if (instance && placed.containsPoint(instance->getLocation().position, Qt::OddEvenFill))
            inside.set(instanceId);
    });
    // A fixture moves only with all its instances.
    Pellin::Bitvector fixtures;
    ObjectSets::fixturesFullyInInstanceSet(inside, fixtures);
    // With instances 4 and 7 of one fixture and only 4 inside, the fixture is not in the set, so 4
    // stays with the parent too. The set has the length of inside because the two are intersected
    // below.
    Pellin::Bitvector taken(inside.size());
    UsageTracker::addInstancesOfFixtures(fixtures, taken);
    taken &= inside;
    std::vector<TarnelOperations::FixtureInstanceRelocation> records;
    forEachIdOfNewSpace(taken, [&](std::uint32_t instanceId) {
        const auto instance = Archive::findCommittedObject<FixtureInstance>(instanceId);
        // The lookup is used without a null test because taken is a subset of inside, which holds
        // only ids whose instance was found above.
        records.push_back({instanceId, SpaceLocation{m_spaceId, instance->getLocation().position - m_position}});
    });
    if (!records.empty()) {
        TarnelOperations::relocateFixtureInstances(records);
        TarnelOperations::FixtureCleaner cleaner;
        cleaner.removeFromSpaceGroups(fixtures, operations);
        // Kept for tellGroupsLeft, which runs after the edit.
        m_groupsLeft = cleaner.changedSpaceGroupCount();
    }
    // Adopted child spaces change what the new space's sampler sees even when
    // no instance of the parent moved.
    if (!records.empty() || m_adopted.any()) {
        // Both spaces are refreshed, since one lost contents and the other gained them.
        FixtureSamplers::refreshSpaceAndItsGroups(m_parentId, operations);
        FixtureSamplers::refreshSpaceAndItsGroups(m_spaceId, operations);
        TarnelOperations::collectSpaceTimelineOperations(m_parentId, operations);
        TarnelOperations::collectSpaceTimelineOperations(m_spaceId, operations);
    }
}

// A station moves on its own, judged by its position point, with the same shift of coordinates as
// the spaces and fixture instances.
void CreateSpaceCommand::adoptStations(const QPolygonF& placed)
{
    std::vector<TarnelOperations::StationRelocation> records;
    forEachIdOfNewSpace(UsageTracker::getSpaceStationBits(m_parentId), [&](std::uint32_t stationId) {
        const auto station = Archive::findCommittedObject<Station>(stationId);
        if (!station || !placed.containsPoint(station->getSpaceLocation().position, Qt::OddEvenFill))
            return;
        records.push_back({stationId, SpaceLocation{m_spaceId, station->getSpaceLocation().position - m_position}});
    });
    if (!records.empty())
        TarnelOperations::relocateStations(records);
}

// Acts on undo only, while the space still exists: the parent takes over as active space and the
// space leaves the selection, so neither refers to an object that is about to go.
void CreateSpaceCommand::beforeEdit()
{
    if (!runningUndo())
        return;
    m_host.lockSelection();
    if (m_host.activeSpace() == m_spaceId)
        m_host.setActiveSpace(m_parentId);
    // The set needs one bit more than the id, so id 41 takes 42 bits. The sum is made in 64 bits
    // so that the largest id cannot wrap it to 0.
    m_host.select(ProjectArrays::Space, Pellin::makeBitvector(std::uint64_t(m_spaceId) + 1, m_spaceId),
                  SelectionManager::Deselect);
    m_host.unlockSelection();
    // The cached layout of the space's pixel matrix goes with the space.
    if (const auto space = Archive::findCommittedObject<Space>(m_spaceId))
        FixtureSamplers::forgetDefault(space->getFixtureSampler());
}

void CreateSpaceCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    // Selecting the space, announcing it and telling about the groups belong to the first run; a
    // redo stops here.
    if (state() != New)
        return;
    m_host.select(ProjectArrays::Space, Pellin::makeBitvector(std::uint64_t(m_spaceId) + 1, m_spaceId),
                  SelectionManager::ClearAndSelect);
    announceCreated(ProjectArrays::Space, m_spaceId);
    tellGroupsLeft();
}

// A group's fixtures belong to its space: the ones now in the new space are
// no longer in the groups they had, which the user must not find out later.
void CreateSpaceCommand::tellGroupsLeft() const
{
    // The count also stays 0 when no fixture moved, because only adoptFixtureInstances writes it.
    if (m_groupsLeft == 0)
        return;
    TarnelOperations::OperationMessages::Message message;
    message.text = QCoreApplication::translate(
        "CreateSpaceCommand", "The fixtures that moved into the new space have left the groups of the space they were in.");
    message.detail = QCoreApplication::translate("CreateSpaceCommand", "Undo puts them back in those groups.");
    m_host.messages().show(message);
}
