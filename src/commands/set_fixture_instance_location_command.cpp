#include "commands/set_fixture_instance_location_command.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/scene_operations.h"
#include "commands/plan_coordinates.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "operations/fixture_cleaner.h"
#include "operations/space_operations.h"
#include "operations/static_scene_operations.h"

#include <QObject>

#include <map>
#include <utility>

namespace {

template <class Visit>
void forEachInstance(const Pellin::Bitvector& instances, Visit visit)
{
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        if (const auto instance = Archive::findCommittedObject<FixtureInstance>(static_cast<Archive::ObjectId>(id)))
            visit(id, *instance);
    }
}

Pellin::Bitvector spaceBits()
{
    return Pellin::Bitvector(static_cast<std::size_t>(Archive::getArrayCapacity(Space::_getArrayId())));
}

} // namespace

SetFixtureInstanceLocationCommand::SetFixtureInstanceLocationCommand(const CommandServices& services,
                                                                     const Pellin::Bitvector& instances,
                                                                     const QPointF& offset, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Move Fixture"), services, parent)
{
    if (offset.x() == 0 && offset.y() == 0)
        return;
    forEachInstance(instances, [&](std::uint32_t id, const FixtureInstance& instance) {
        Record record;
        record.instanceId = id;
        record.location.spaceId = instance.getLocation().spaceId;
        record.location.position = instance.getLocation().position + offset;
        m_records.push_back(record);
    });
}

SetFixtureInstanceLocationCommand::SetFixtureInstanceLocationCommand(const CommandServices& services,
                                                                     PlanCoordinates& coordinates,
                                                                     const Pellin::Bitvector& instances,
                                                                     std::uint32_t targetSpace, const QPointF& offset,
                                                                     QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Move Fixture"), services, parent)
{
    const bool still = offset.x() == 0 && offset.y() == 0;
    forEachInstance(instances, [&](std::uint32_t id, const FixtureInstance& instance) {
        const SpaceLocation& from = instance.getLocation();
        if (still && from.spaceId == targetSpace)
            return;
        Record record;
        record.instanceId = id;
        record.location = coordinates.planToSpace(coordinates.spaceToPlan(from) + offset, targetSpace);
        record.spaceChanged = from.spaceId != targetSpace;
        m_records.push_back(record);
    });
    m_records.shrink_to_fit();
}

void SetFixtureInstanceLocationCommand::edit(TimelineBuilder::Operations& operations)
{
    m_spaces = spaceBits();
    Pellin::Bitvector movedFixtures(static_cast<std::size_t>(Archive::getArrayCapacity(Fixture::_getArrayId())));
    // Fixture to its (old, new) space; the first instance of a fixture decides.
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> changes;
    std::vector<TarnelOperations::FixtureInstanceRelocation> relocations;
    for (const Record& record : m_records) {
        const auto instance =
            Archive::findCommittedObject<FixtureInstance>(static_cast<Archive::ObjectId>(record.instanceId));
        if (!instance)
            continue;
        const std::uint32_t from = instance->getLocation().spaceId;
        Pellin::safeBitvectorSet(m_spaces, from, false);
        if (record.spaceChanged) {
            const auto fixtureId = static_cast<std::uint32_t>(instance->getFixtureId());
            changes.try_emplace(fixtureId, from, record.location.spaceId);
            Pellin::safeBitvectorSet(m_spaces, record.location.spaceId, false);
            Pellin::safeBitvectorSet(movedFixtures, fixtureId, false);
        }
        relocations.push_back({record.instanceId, record.location});
    }
    TarnelOperations::relocateFixtureInstances(relocations);

    for (const auto& [fixtureId, spaces] : changes) {
        Pellin::Bitvector left = VeskoOperations::getSpaceAndAncestorStaticScenes(spaces.first);
        const Pellin::Bitvector kept = VeskoOperations::getSpaceAndAncestorStaticScenes(spaces.second);
        if (left.size() == kept.size())
            left -= kept;
        VeskoOperations::removeFixtureFromStaticScenes(fixtureId, left);
        TarnelOperations::addStaticScenesOperations(left, operations);
    }
    if (!changes.empty()) {
        // The record of what it took is not kept: undo swaps archive states.
        TarnelOperations::FixtureCleaner cleaner;
        cleaner.removeFromSpaceGroups(movedFixtures, operations);
        TarnelOperations::collectSpaceTimelineOperations(m_spaces, operations);
    }
    FixtureSamplers::refreshForSpaces(m_spaces, operations);
}

void SetFixtureInstanceLocationCommand::replayed(TimelineBuilder::Operations&)
{
    FixtureSamplers::forgetAllDefaults();
}
