/*
 * Gives unplaced fixtures one instance each in a single space. The validity check also fixes the
 * first effect-order number, so it has to run before the edit. The edit creates the instances,
 * collects their ids in m_created and then refreshes the space's samplers and timeline. The hooks
 * around each run use the collected ids to keep the selection in step with what exists.
 */
#include "commands/place_fixtures_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_settings.h"
#include "operations/logged_operation_messages.h"
#include "operations/space_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "text_utils/object_sets.h"

#include <QObject>

// The set of created instances is sized to the instance array here and filled by the edit.
PlaceFixturesCommand::PlaceFixturesCommand(const CommandServices& services, std::uint32_t spaceId,
                                           std::vector<Placement> placements,
                                           TarnelOperations::OperationMessages* messages, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Place Fixtures"), services, parent)
    , m_spaceId(spaceId)
    , m_placements(std::move(placements))
    , m_messages(messages)
    , m_created(static_cast<std::size_t>(Archive::getArrayCapacity(FixtureInstance::_getArrayId())))
{
}

bool PlaceFixturesCommand::isValid() const
{
    if (m_placements.empty() || !Archive::findCommittedObject<Space>(static_cast<Archive::ObjectId>(m_spaceId)))
        return false;
    Pellin::Bitvector seen(static_cast<std::size_t>(Archive::getArrayCapacity(Fixture::_getArrayId())));
    for (const Placement& placement : m_placements) {
        // The range test comes first because the bit lookup needs an id inside the set. The bits
        // catch a fixture listed twice, which the instance test cannot see since nothing has been
        // created yet.
        if (placement.fixtureId >= seen.size() || seen.test(placement.fixtureId)
            || !Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(placement.fixtureId))
            || UsageTracker::hasFixtureInstances(placement.fixtureId))
            return false;
        seen.set(placement.fixtureId);
    }
    TarnelOperations::LoggedOperationMessages logged;
    if (!TarnelOperations::checkFixtureInstanceCapacity(m_messages ? *m_messages : logged, m_placements.size()))
        return false;
    // Taken once here; the edit counts on from it.
    m_firstOrder = ObjectSets::nextFixtureOrderInSpace(m_spaceId);
    return true;
}

void PlaceFixturesCommand::edit(TimelineBuilder::Operations& operations)
{
    // Fixtures of one model share their settings: the model is read once.
    std::uint32_t lastModel = 0xFFFFFFFFu;
    TarnelOperations::FixtureInstanceSettings settings;
    std::uint32_t order = m_firstOrder;
    for (const Placement& placement : m_placements) {
        const auto fixture = Archive::findObject<Fixture>(static_cast<Archive::ObjectId>(placement.fixtureId));
        if (!fixture)
            continue;
        // Only a change of model from the previous placement reloads the settings, so models A, A,
        // B are read twice and A, B, A three times.
        if (fixture->getModelId() != lastModel) {
            lastModel = std::uint32_t(fixture->getModelId());
            // Started afresh so that a model that cannot be found does not inherit the size and
            // shape of the one before it.
            settings = TarnelOperations::FixtureInstanceSettings();
            if (const auto model = Archive::findObject<FixtureModel>(static_cast<Archive::ObjectId>(lastModel)))
                TarnelOperations::applyModelInstanceDefaults(settings, *model);
            // Set after the model's defaults so that these values win over them.
            settings.spaceId = m_spaceId;
            settings.angle = 0;
        }
        const std::uint32_t id =
            TarnelOperations::createFixtureInstance(placement.fixtureId, QPointF(placement.position), settings);
        Pellin::safeBitvectorSet(m_created, id, true);
        // Without an order number the fixture is still placed, but its order is left alone. The
        // counter then stays at this value for the remaining placements as well.
        if (order == ObjectSets::NoOrder)
            continue;
        // The number is used up only when the fixture is really edited: starting at 5, three
        // placed fixtures get 5, 6 and 7.
        if (const auto edited = Archive::editObject<Fixture>(static_cast<Archive::ObjectId>(placement.fixtureId)))
            edited->setFixtureOrder(order++);
    }
    // Done once after the loop, when all new instances are in the space.
    FixtureSamplers::refreshForSpace(m_spaceId, operations);
    TarnelOperations::collectSpaceTimelineOperations(m_spaceId, operations);
}

void PlaceFixturesCommand::replayed(TimelineBuilder::Operations&)
{
    // A replay does not rebuild this one space as the edit does; it drops the defaults of all
    // samplers instead.
    FixtureSamplers::forgetAllDefaults();
}

void PlaceFixturesCommand::beforeEdit()
{
    // An undo takes the instances away, so they leave the selection while they still exist.
    if (runningUndo())
        services().selection().selectObjects(FixtureInstance::_getArrayId(), m_created, SelectionManager::Deselect);
}

void PlaceFixturesCommand::afterEdit()
{
    // The base call may change the state, so the first run is recognised before it.
    const bool first = state() == New;
    UndoDataCommand::afterEdit();
    if (first)
        services().selection().selectObjects(FixtureInstance::_getArrayId(), m_created,
                                             SelectionManager::ClearAndSelect);
}
