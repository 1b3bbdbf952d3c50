/*
 * Deletes spaces with their sub-spaces and everything inside them. The constructor works out all
 * the sets up front, while the usage tracker still knows the contents: what goes, which fixtures
 * are only cleaned, which stations and enclosing spaces stay, and where the active space moves to.
 * The check asks the user, a redo then clears the selection through the host, and the edit removes
 * contents before the spaces themselves. Nothing is collected again later, so the command relies
 * on the project state it was made in.
 */
#include "commands/delete_spaces_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/deletion_question.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/fixture_creation_operations.h"
#include "commands/operations/scene_operations.h"
#include "commands/space_command_host.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/group.h"
#include "model/core/project_arrays.h"
#include "model/core/space.h"
#include "model/core/space_ancestor_iterator.h"
#include "operations/fixture_cleaner.h"
#include "operations/fixture_remover.h"
#include "operations/fixture_sampler_operations.h"
#include "operations/group_membership.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "operations/pixel_matrix_removal.h"
#include "operations/removed_timeline_element.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr std::uint32_t DeletedProjectSpace = 0;

// Visits the ids in ascending order; the visitor should leave the set it is led through unchanged.
template <class Visit>
void forEachDeletedId(const Pellin::Bitvector& ids, Visit&& visit)
{
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
        visit(static_cast<std::uint32_t>(id));
}

// Sets of different sizes joined: the result is as large as the larger.
void uniteSets(Pellin::Bitvector& into, Pellin::Bitvector add)
{
    // Tracker results may be shorter or longer than the target. Joining 100 bits into 40 makes the
    // target 100, so no id is cut off.
    const std::size_t size = std::max(into.size(), add.size());
    into.resize(size);
    add.resize(size);
    into |= add;
}

// One bit for each id the array can hold, all clear.
Pellin::Bitvector arraySet(std::uint32_t arrayId)
{
    return Pellin::Bitvector(static_cast<std::size_t>(Archive::getArrayCapacity(arrayId)));
}

bool isInSet(const Pellin::Bitvector& set, std::uint32_t id)
{
    return Pellin::safeBitvectorTest(set, id);
}

} // namespace

DeleteSpacesCommand::DeleteSpacesCommand(const Pellin::Bitvector& spaces, const CommandServices& services,
                                         SpaceCommandHost& host, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Delete Spaces"), services, parent)
    , m_host(host)
    , m_spaces(arraySet(ProjectArrays::Space))
{
    // Only spaces that exist count; the project space is never deleted.
    forEachDeletedId(spaces, [&](std::uint32_t id) {
        if (id != DeletedProjectSpace && Archive::findCommittedObject<Space>(id))
            Pellin::safeBitvectorSet(m_spaces, id, true);
    });
    // With no space left the other sets stay empty, and isValid refuses the command before they
    // are used.
    if (m_spaces.none())
        return;
    // The sub-spaces must be in the set before the contents are collected, or their fixtures,
    // scenes and stations would be left out.
    uniteSets(m_spaces, UsageTracker::getSubSpacesOfSpaces(m_spaces));
    collectContents();
    findSurvivingSpaces();
}

// Fills the sets of things to delete from the complete space set. Fixtures come from the
// instances, so the instances have to be gathered first.
void DeleteSpacesCommand::collectContents()
{
    m_instances = arraySet(ProjectArrays::FixtureInstance);
    m_scenes = arraySet(ProjectArrays::Scene);
    m_stations = arraySet(ProjectArrays::Station);
    forEachDeletedId(m_spaces, [&](std::uint32_t spaceId) {
        uniteSets(m_instances, UsageTracker::getSpaceFixtureBits(spaceId));
        uniteSets(m_scenes, UsageTracker::getSpaceSceneBits(spaceId));
        uniteSets(m_stations, UsageTracker::getSpaceStationBits(spaceId));
    });
    m_groups = FixtureSamplers::spaceGroupsOfSpaces(m_spaces);
    m_fixturesToClean = arraySet(ProjectArrays::Fixture);
    // Splits the fixtures behind the instances by their patch. One set is deleted outright; the
    // fixtures of the other stay and only lose their places in scenes and space groups.
    VeskoOperations::splitFixturesByPatch(m_instances, m_host.patchCache(), m_fixturesToClean, m_fixturesToDelete);
    m_survivingStations = arraySet(ProjectArrays::Station);
    // Starts with every possible station id and takes the deleted ones out, so ids without a
    // station are included too. The deleted set is copied and brought to the same size for the
    // subtraction.
    m_survivingStations.set();
    m_survivingStations -= [&] {
        Pellin::Bitvector deleted = m_stations;
        deleted.resize(m_survivingStations.size());
        return deleted;
    }();
}

// Finds the space to make active when the current one goes, and the spaces around the deleted ones
// that need a refresh.
void DeleteSpacesCommand::findSurvivingSpaces()
{
    m_fallbackSpace = TarnelOperations::commonSpace(m_spaces);
    // Climbs from the common space to the first one that stays. If 7 lies in 5 and 5 in 2,
    // deleting 5 and 7 ends the climb at 2.
    for (SpaceAncestorIterator it(m_fallbackSpace); it; ++it) {
        m_fallbackSpace = it.spaceId();
        if (!isInSet(m_spaces, m_fallbackSpace))
            break;
    }
    // The climb can run out of ancestors while still on a deleted space; the project space is then
    // the fallback, as it is never in the set.
    if (isInSet(m_spaces, m_fallbackSpace))
        m_fallbackSpace = DeletedProjectSpace;
    m_enclosingSpaces = arraySet(ProjectArrays::Space);
    forEachDeletedId(m_spaces, [&](std::uint32_t spaceId) {
        SpaceAncestorIterator it(spaceId);
        // Skips the space itself and marks its ancestors up to the first deleted one. With 7 in 5
        // and 5 in 2, space 7 stops at once because 5 goes too, while 5 marks 2 and what lies
        // above it.
        for (++it; it && !isInSet(m_spaces, it.spaceId()); ++it)
            Pellin::safeBitvectorSet(m_enclosingSpaces, it.spaceId(), true);
    });
}

bool DeleteSpacesCommand::isValid() const
{
    if (m_spaces.none())
        return false;
    // The scenes go with their spaces, and what recalls or names them with them.
    const QString what = m_spaces.count() == 1 ? TextUtils::spaceName(std::uint32_t(m_spaces.find_first()))
                                               : QCoreApplication::translate("DeletionQuestion", "%n space(s)", nullptr,
                                                                             int(m_spaces.count()));
    TarnelOperations::DeletedInteractionUses uses;
    uses.scenes = m_scenes;
    // The spaces themselves can be named by interactions as well as their scenes, so both are
    // handed over for the question.
    uses.providerArray = ProjectArrays::Space;
    uses.providers = m_spaces;
    if (!Commands::confirmDeletion(services().messages(), text(), what, Commands::eventsRecallingScenes(m_scenes),
                                   TarnelOperations::interactionsChangedBy(uses)))
        return false;
    // Reached only after a yes: a refused deletion leaves a running edit of these spaces alone.
    m_host.endEditOfSpaces(m_spaces);
    return true;
}

void DeleteSpacesCommand::beforeEdit()
{
    if (runningUndo())
        return;
    m_host.lockSelection();
    m_host.select(ProjectArrays::Space, m_spaces, SelectionManager::Deselect);
    m_host.select(ProjectArrays::Fixture, m_fixturesToDelete, SelectionManager::Deselect);
    m_host.select(ProjectArrays::FixtureInstance, m_instances, SelectionManager::Deselect);
    m_host.select(ProjectArrays::Group, m_groups, SelectionManager::Deselect);
    m_host.select(ProjectArrays::Scene, m_scenes, SelectionManager::Deselect);
    m_host.select(ProjectArrays::Station, m_stations, SelectionManager::Deselect);
    // Done before the unlock and before the edit, so the active space is never one that has been
    // deleted. An active space outside the set is kept.
    if (isInSet(m_spaces, m_host.activeSpace()))
        m_host.setActiveSpace(m_fallbackSpace);
    m_host.unlockSelection();
}

void DeleteSpacesCommand::edit(TimelineBuilder::Operations& operations)
{
    // Contents go first and the spaces last, so each step still finds the space its objects belong
    // to. The refresh follows at the end, when the enclosing spaces no longer count what was
    // deleted.
    deleteFixtures(operations);
    deleteSpaceGroups(operations);
    VeskoOperations::deleteScenes(m_scenes, operations);
    TarnelProjectResourceManager* resources = TarnelProjectResourceManager::ensure();
    TarnelOperations::deleteStations(m_stations, resources->resources());
    TarnelOperations::removeSpacesFromTouchStations(m_spaces, m_survivingStations);
    TarnelOperations::deleteSpaces(m_spaces, operations);
    FixtureSamplers::refreshSpacesAndTheirGroups(m_enclosingSpaces, operations);
}

void DeleteSpacesCommand::deleteFixtures(TimelineBuilder::Operations& operations)
{
    // The undo data restores everything the removal and the clean-up took,
    // so neither keeps its own record beyond this run.
    TarnelOperations::FixtureRemover remover;
    // The instance set holds all instances in the deleted spaces, also those of fixtures that are
    // only cleaned, so these lose their placement here as well.
    remover.remove(m_fixturesToDelete, m_instances, {}, operations);
    TarnelOperations::FixtureCleaner cleaner;
    cleaner.removeFromScenes(m_fixturesToClean, operations);
    cleaner.removeFromSpaceGroups(m_fixturesToClean, operations);
}

void DeleteSpacesCommand::deleteSpaceGroups(TimelineBuilder::Operations& operations)
{
    std::set<std::uint32_t> groupIds;
    Pellin::Bitvector matrices = arraySet(ProjectArrays::PixelMatrix);
    forEachDeletedId(m_groups, [&](std::uint32_t groupId) {
        const auto group = Archive::findCommittedObject<Group>(groupId);
        // Checked again at the time of the edit: a group that is gone or is no space group adds
        // neither a removal nor a matrix.
        if (!group || !group->isSpaceGroup())
            return;
        groupIds.insert(groupId);
        if (group->getPixelMatrixId() >= 0)
            Pellin::safeBitvectorSet(matrices, static_cast<std::uint32_t>(group->getPixelMatrixId()), true);
    });
    // Without groups there are no matrices or samplers either, so the remaining steps can be left
    // out.
    if (groupIds.empty())
        return;
    std::vector<TarnelOperations::GroupRemoval> records;
    TarnelOperations::prepareGroupRemovals(groupIds, records);
    TarnelOperations::RemovedTimelineElements timelines;
    TarnelOperations::removeGroups(records, timelines, operations);
    TarnelOperations::removeGroupsFromTouchStations(m_groups, m_survivingStations);
    // The ids were read above while the groups still existed; after removeGroups they could no
    // longer be asked for. The same set then names the samplers, whose remembered defaults are
    // dropped one by one.
    TarnelOperations::deletePixelMatrices(matrices);
    TarnelOperations::deleteFixtureSamplers(matrices, [](std::uint32_t id) { FixtureSamplers::forgetDefault(id); });
}
