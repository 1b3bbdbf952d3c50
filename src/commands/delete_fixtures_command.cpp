/*
 * Removes a set of fixtures with the instances that place them, in two stages. The validity check
 * reads the usage tracker while the fixtures still exist and keeps its findings in mutable
 * members. The edit works from those members and collects nothing itself, so isValid must have run
 * before it. A replay does not pass through the edit and only drops the remembered sampler
 * defaults.
 */
#include "commands/delete_fixtures_command.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_record_container.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/patch_command_operations.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "operations/space_operations.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QObject>

DeleteFixturesCommand::DeleteFixturesCommand(const CommandServices& services, const Pellin::Bitvector& fixtures,
                                             QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Delete Fixtures"), services, parent)
    , m_fixtures(fixtures)
{
}

bool DeleteFixturesCommand::isValid() const
{
    if (m_fixtures.none())
        return false;
    // Starts from a fresh set with a bit for each possible instance id, so a second check does not
    // add to the result of the first.
    m_instances =
        Pellin::Bitvector(static_cast<std::size_t>(Archive::getArrayCapacity(FixtureInstance::_getArrayId())));
    UsageTracker::addInstancesOfFixtures(m_fixtures, m_instances);
    m_spaces = Pellin::Bitvector(static_cast<std::size_t>(Archive::getArrayCapacity(Space::_getArrayId())));
    for (auto bit = m_fixtures.find_first(); bit != Pellin::Bitvector::npos; bit = m_fixtures.find_next(bit))
        Pellin::safeBitvectorSet(m_spaces, UsageTracker::getSpaceOfFixture(static_cast<std::uint32_t>(bit)), false);
    // A check made once the command is done leaves the current selection alone. Before that, both
    // deselections sit between one lock and its matching unlock.
    if (state() != Done) {
        SelectionManager& selection = services().selection();
        selection.lock();
        selection.selectObjects(Fixture::_getArrayId(), m_fixtures, SelectionManager::Deselect);
        selection.selectObjects(FixtureInstance::_getArrayId(), m_instances, SelectionManager::Deselect);
        selection.unlock();
    }
    return true;
}

void DeleteFixturesCommand::edit(TimelineBuilder::Operations& operations)
{
    // Every patch record of the fixtures goes with them, so no universe is
    // left naming an element that no longer exists; what goes comes back
    // through the undo data.
    VeskoOperations::deleteFixtures(m_fixtures, m_instances, PatchRecordContainer(), services().patchCache(),
                                    operations);
    // Nothing below reads the instances; another call of edit would need isValid to collect them
    // again.
    m_instances.clear();
    TarnelOperations::collectSpaceTimelineOperations(m_spaces, operations);
    FixtureSamplers::refreshForSpaces(m_spaces, operations);
}

void DeleteFixturesCommand::replayed(TimelineBuilder::Operations&)
{
    // A replay has no list of changed samplers at hand, so all defaults go instead of single ids.
    FixtureSamplers::forgetAllDefaults();
}
