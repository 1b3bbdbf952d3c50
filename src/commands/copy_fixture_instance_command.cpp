/*
 * Turns the chosen instances into a list of sources when constructed, checks room for all their
 * copies, then makes the copies in two passes: first one fixture per distinct source fixture, then
 * the instances that point at them. The ids made are recorded in two bit sets, and the instance
 * set drives the selection: cleared of the copies before an undo, set to them after the first run.
 */
#include "commands/copy_fixture_instance_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/fixture_creation_operations.h"
#include "commands/plan_coordinates.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "operations/capacity_guard.h"
#include "operations/default_group_edit.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_settings.h"
#include "operations/space_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "text_utils/object_sets.h"

#include <QObject>

#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr std::uint32_t CopyNoId = 0xFFFFFFFFu;

Pellin::Bitvector copyArrayBits(std::uint32_t arrayId)
{
    // One bit for each place in the array, so every id below its capacity has a bit.
    return Pellin::Bitvector(static_cast<std::size_t>(Archive::getArrayCapacity(arrayId)));
}

} // namespace

CopyFixtureInstanceCommand::CopyFixtureInstanceCommand(const CommandServices& services, PlanCoordinates& coordinates,
                                                       const Pellin::Bitvector& instances, std::uint32_t targetSpace,
                                                       const QPointF& offset, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Copy Fixtures"), services, parent)
    , m_targetSpace(targetSpace)
    , m_createdInstances(copyArrayBits(FixtureInstance::_getArrayId()))
    , m_createdFixtures(copyArrayBits(Fixture::_getArrayId()))
{
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit)) {
        // Ids without a committed instance are skipped; if none is left, the source list is empty
        // and isValid refuses.
        const auto instance = Archive::findCommittedObject<FixtureInstance>(static_cast<Archive::ObjectId>(bit));
        if (!instance)
            continue;
        Source source;
        source.instanceId = static_cast<std::uint32_t>(bit);
        source.fixtureId = static_cast<std::uint32_t>(instance->getFixtureId());
        // Fixed here once and for all. The coordinates object is not kept, so it only has to live
        // through the constructor.
        source.position =
            coordinates.planToSpace(coordinates.spaceToPlan(instance->getLocation()) + offset, targetSpace).position;
        m_sources.push_back(source);
    }
    m_sources.shrink_to_fit();
}

bool CopyFixtureInstanceCommand::isValid() const
{
    if (m_sources.empty())
        return false;
    // The no-id value stands for the plan itself, so there is no space to look up.
    if (m_targetSpace != CopyNoId
        && !Archive::findCommittedObject<Space>(static_cast<Archive::ObjectId>(m_targetSpace)))
        return false;
    TarnelOperations::OperationMessages& messages = services().messages();
    if (!TarnelOperations::checkFixtureInstanceCapacity(messages, m_sources.size()))
        return false;
    // Instances are counted one by one but fixtures once each. Instances of fixtures 7, 7 and 9
    // need three instance places, two fixtures, two numbers, and the elements of 7 only once.
    std::set<std::uint32_t> fixtures;
    std::uint64_t elements = 0;
    std::set<std::uint32_t> modelsWithoutGroup;
    for (const Source& source : m_sources) {
        if (!fixtures.insert(source.fixtureId).second)
            continue;
        const auto fixture = Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(source.fixtureId));
        if (!fixture)
            return false;
        elements += fixture->getElementIds().size();
        const std::uint32_t key = TarnelOperations::fixtureModelKeyOf(*fixture).getWord();
        // Collected as a set of model keys, because two copied fixtures of one model need just one
        // new default group between them.
        if (UsageTracker::getDefaultGroupOfFixtureModel(key) == CopyNoId)
            modelsWithoutGroup.insert(key);
    }
    if (!TarnelOperations::checkFixtureCapacity(messages, fixtures.size())
        || !TarnelOperations::checkFixtureElementCapacity(messages, elements))
        return false;
    if (!modelsWithoutGroup.empty() && !TarnelOperations::checkGroupCapacity(messages, modelsWithoutGroup.size(), true))
        return false;
    // Every copy needs a number: a pool running out part-way would leave
    // copied instances without their fixture.
    return VeskoOperations::checkFixtureNumbers(messages, fixtures.size());
}

void CopyFixtureInstanceCommand::edit(TimelineBuilder::Operations& operations)
{
    // Maps each source fixture to its copy, with no-id until the copy exists. The map iterates by
    // ascending source id, so the effect order follows the ids and not the order of the instances:
    // for sources 9, 4, 9 and a next order of 12, the copy of 4 gets 12 and the copy of 9 gets 13.
    std::map<std::uint32_t, std::uint32_t> copies;
    for (const Source& source : m_sources)
        copies.emplace(source.fixtureId, CopyNoId);
    std::uint32_t order = ObjectSets::nextFixtureOrderInSpace(m_targetSpace);
    const auto lastOrder = static_cast<std::uint32_t>(Archive::getArrayCapacity(Fixture::_getArrayId()));
    for (auto& [sourceId, copyId] : copies) {
        const std::int32_t made = TarnelOperations::duplicateFixture(sourceId, operations);
        // Checked before the edit; should the pool still run out, the
        // fixtures already copied stay and nothing further is made.
        if (made < 0)
            break;
        copyId = static_cast<std::uint32_t>(made);
        Pellin::safeBitvectorSet(m_createdFixtures, copyId, true);
        if (const auto fixture = Archive::editObject<Fixture>(static_cast<Archive::ObjectId>(copyId)))
            fixture->setFixtureOrder(order);
        // Once the counter reaches the fixture array's capacity it stays there, and further copies
        // share that order.
        order = std::min(order + 1, lastOrder);
    }
    for (const Source& source : m_sources) {
        const std::uint32_t copyId = copies[source.fixtureId];
        const auto instance =
            Archive::findCommittedObject<FixtureInstance>(static_cast<Archive::ObjectId>(source.instanceId));
        // No instance is made for a fixture that was not copied.
        if (copyId == CopyNoId || !instance)
            continue;
        TarnelOperations::FixtureInstanceSettings settings(*instance);
        // The settings are taken from the source and still name its space. The position is already
        // in the target space's coordinates, so the space must be replaced to match.
        settings.spaceId = m_targetSpace;
        const std::uint32_t id = TarnelOperations::createFixtureInstance(copyId, source.position, settings);
        Pellin::safeBitvectorSet(m_createdInstances, id, true);
    }
    // Comes after both passes, so the sampler and timeline work sees the finished copies. Copies
    // on the plan itself have no space to refresh.
    if (m_targetSpace != CopyNoId) {
        FixtureSamplers::refreshForSpace(m_targetSpace, operations);
        TarnelOperations::collectSpaceTimelineOperations(m_targetSpace, operations);
    }
}

void CopyFixtureInstanceCommand::replayed(TimelineBuilder::Operations&)
{
    // Covers the defaults of all samplers, where edit refreshes only those for the target space.
    FixtureSamplers::forgetAllDefaults();
}

void CopyFixtureInstanceCommand::beforeEdit()
{
    // Done before the undo, while the copied instances still exist.
    if (runningUndo())
        services().selection().selectObjects(FixtureInstance::_getArrayId(), m_createdInstances,
                                             SelectionManager::Deselect);
}

void CopyFixtureInstanceCommand::afterEdit()
{
    // Read before the base class call, so the test rests on the state at entry whatever that call
    // does to it.
    const bool first = state() == New;
    UndoDataCommand::afterEdit();
    if (first)
        services().selection().selectObjects(FixtureInstance::_getArrayId(), m_createdInstances,
                                             SelectionManager::ClearAndSelect);
}
