#include "commands/create_fixture_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/fixture_creation_operations.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "operations/fixture_creation.h"
#include "operations/row_keys.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "text_utils/object_sets.h"

#include <QCoreApplication>

namespace {

constexpr std::uint8_t NewFixtureSpaceRowKind = 22;
constexpr std::size_t NewFixtureBits = 2000;

} // namespace

CreateFixtureCommand::CreateFixtureCommand(const FixtureModelKey& modelKey, std::uint32_t spaceId,
                                           std::vector<QPoint> positions, const CommandServices& services,
                                           TarnelOperations::OperationMessages& messages, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("QObject", "New Fixture"), services, parent)
    , m_spaceId(spaceId)
    , m_positions(std::move(positions))
    , m_messages(messages)
    , m_created(NewFixtureBits)
{
    m_hasModel = VeskoOperations::prepareFixtureCreation(modelKey, m_settings);
    m_settings.orderIndex = std::int32_t(ObjectSets::nextFixtureOrderInSpace(spaceId));
    m_instance.spaceId = spaceId;
    if (const auto model = Archive::findObject<FixtureModel>(m_settings.modelId))
        TarnelOperations::applyModelInstanceDefaults(m_instance, *model);
}

bool CreateFixtureCommand::isValid() const
{
    if (!m_hasModel || m_positions.empty() || !Archive::findObject<Space>(m_spaceId))
        return false;
    const auto model = Archive::findObject<FixtureModel>(m_settings.modelId);
    if (!model)
        return false;
    return VeskoOperations::canCreateFixtures(m_messages, m_positions.size(), *model)
           && VeskoOperations::checkFixtureNumbers(m_messages, m_positions.size());
}

void CreateFixtureCommand::edit(TimelineBuilder::Operations& operations)
{
    TarnelOperations::FixtureSettings settings = m_settings;
    settings.userNumber = UsageTracker::findFreeUserNumber(Fixture::_getArrayId(), 0, true);
    if (const auto model = Archive::findObject<FixtureModel>(settings.modelId))
        settings.userName = model->getSpec().displayName();
    const TarnelOperations::CreatedFixtures created =
        TarnelOperations::createFixtures(m_positions, settings, m_instance, {}, operations);
    m_created = TarnelOperations::fixtureMask(created);
    FixtureSamplers::refreshForSpace(m_spaceId, operations);
    TarnelOperations::addRowKeyOperations(TarnelOperations::objectRowKey(NewFixtureSpaceRowKind, m_spaceId),
                                          operations);
}

void CreateFixtureCommand::beforeEdit()
{
    if (runningUndo())
        services().selection().selectObjects(Fixture::_getArrayId(), m_created, SelectionManager::Deselect);
}

void CreateFixtureCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    if (state() != New)
        return;
    services().selection().selectObjects(Fixture::_getArrayId(), m_created, SelectionManager::ClearAndSelect);
    announceCreated(Fixture::_getArrayId(), m_created);
}
