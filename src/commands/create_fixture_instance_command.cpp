/*
 * Places one fixture several times over as a single undoable step. isValid runs the checks and
 * also settles the effect-order number that edit applies, so it has to run first. The edit
 * collects the new ids in one bit set, and the selection steps before and after it work from that
 * set.
 */
#include "commands/create_fixture_instance_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "operations/capacity_guard.h"
#include "operations/fixture_creation.h"
#include "operations/logged_operation_messages.h"
#include "operations/space_operations.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "text_utils/object_sets.h"

#include <QObject>

namespace {

// A space id of this value in the settings means no space, and edit then skips the sampler and
// timeline work.
constexpr std::uint32_t NoSpaceForInstances = 0xFFFFFFFFu;

} // namespace

// The id set gets one bit for each slot of the instance array up front. The messages pointer is
// kept but not owned, so the object behind it must outlive the checks.
CreateFixtureInstanceCommand::CreateFixtureInstanceCommand(const CommandServices& services, std::uint32_t fixtureId,
                                                           const TarnelOperations::FixtureInstanceSettings& settings,
                                                           std::vector<QPoint> positions,
                                                           TarnelOperations::OperationMessages* messages,
                                                           QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("New Fixture Instance"), services, parent)
    , m_fixtureId(fixtureId)
    , m_settings(settings)
    , m_positions(std::move(positions))
    , m_messages(messages)
    , m_created(static_cast<std::size_t>(Archive::getArrayCapacity(FixtureInstance::_getArrayId())))
{
}

bool CreateFixtureInstanceCommand::isValid() const
{
    if (m_positions.empty() || !Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(m_fixtureId)))
        return false;
    TarnelOperations::LoggedOperationMessages logged;
    // Room is asked for the whole batch: five positions need five free slots, or the command is
    // refused.
    if (!TarnelOperations::checkFixtureInstanceCapacity(m_messages ? *m_messages : logged, m_positions.size()))
        return false;
    // This has to be asked before the edit, because the new instances would make the fixture count
    // as placed.
    m_order = UsageTracker::hasFixtureInstances(m_fixtureId) ? ObjectSets::NoOrder
                                                             : ObjectSets::nextFixtureOrderInSpace(m_settings.spaceId);
    return true;
}

void CreateFixtureInstanceCommand::edit(TimelineBuilder::Operations& operations)
{
    for (const QPoint& position : m_positions) {
        // Equal positions are not merged; each gives its own instance.
        const std::uint32_t id = TarnelOperations::createFixtureInstance(m_fixtureId, QPointF(position), m_settings);
        Pellin::safeBitvectorSet(m_created, id, true);
    }
    if (m_order != ObjectSets::NoOrder) {
        if (const auto fixture = Archive::editObject<Fixture>(static_cast<Archive::ObjectId>(m_fixtureId)))
            fixture->setFixtureOrder(m_order);
    }
    if (m_settings.spaceId != NoSpaceForInstances) {
        FixtureSamplers::refreshForSpace(m_settings.spaceId, operations);
        TarnelOperations::collectSpaceTimelineOperations(m_settings.spaceId, operations);
    }
}

void CreateFixtureInstanceCommand::replayed(TimelineBuilder::Operations&)
{
    // Drops the remembered defaults of all samplers, not just those of this space.
    FixtureSamplers::forgetAllDefaults();
}

void CreateFixtureInstanceCommand::beforeEdit()
{
    // Deselecting comes before the undo, while the instances still exist.
    if (runningUndo())
        services().selection().selectObjects(FixtureInstance::_getArrayId(), m_created, SelectionManager::Deselect);
}

void CreateFixtureInstanceCommand::afterEdit()
{
    // The state is read before the base class runs, so the choice below cannot depend on what that
    // call changes.
    const bool first = state() == New;
    UndoDataCommand::afterEdit();
    if (first)
        services().selection().selectObjects(FixtureInstance::_getArrayId(), m_created,
                                             SelectionManager::ClearAndSelect);
}
