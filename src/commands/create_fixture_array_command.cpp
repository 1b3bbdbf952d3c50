#include "commands/create_fixture_array_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/fixture_samplers.h"
#include "commands/operations/fixture_creation_operations.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "operations/default_group_edit.h"
#include "operations/fixture_creation.h"
#include "operations/row_keys.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "text_utils/object_sets.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr std::uint8_t ArraySpaceRowKind = 22;
constexpr std::size_t ArrayFixtureBits = 2000;

} // namespace

CreateFixtureArrayCommand::CreateFixtureArrayCommand(const CommandServices& services, const Parameters& parameters,
                                                     std::vector<Position> positions, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("QObject", "Create Fixture Array"), services, parent)
    , m_parameters(parameters)
    , m_positions(std::move(positions))
    , m_created(ArrayFixtureBits)
{
    m_hasModel = VeskoOperations::prepareFixtureCreation(parameters.modelKey, m_settings);
    m_instance.spaceId = parameters.spaceId;
    if (parameters.spaceId != NoSpace)
        m_settings.orderIndex = std::int32_t(ObjectSets::nextFixtureOrderInSpace(parameters.spaceId));
    if (const auto model = Archive::findObject<FixtureModel>(m_settings.modelId)) {
        m_settings.userName = model->getSpec().displayName();
        TarnelOperations::applyModelInstanceDefaults(m_instance, *model);
    }
    // The array's element size and shape replace the model's.
    if (parameters.fixtureWidth >= 0)
        m_instance.width = std::uint32_t(parameters.fixtureWidth);
    if (parameters.fixtureHeight >= 0)
        m_instance.height = std::uint32_t(parameters.fixtureHeight);
    if (parameters.fixtureShape >= 0)
        m_instance.shape = std::uint32_t(parameters.fixtureShape);
}

bool CreateFixtureArrayCommand::isValid() const
{
    if (m_parameters.spaceId == NoSpace || !Archive::findObject<Space>(m_parameters.spaceId))
        return false;
    if (!m_hasModel || m_positions.empty())
        return false;
    const auto model = Archive::findObject<FixtureModel>(m_settings.modelId);
    if (!model)
        return false;
    // The array's own count, or the positions when the tool gave more.
    const std::uint64_t count = std::max<std::uint64_t>(
        std::uint64_t(std::max<std::int64_t>(m_parameters.fixtureCount, 0)), m_positions.size());
    TarnelOperations::OperationMessages& messages = services().messages();
    return VeskoOperations::canCreateFixtures(messages, count, *model)
           && VeskoOperations::checkFixtureNumbers(messages, count);
}

void CreateFixtureArrayCommand::edit(TimelineBuilder::Operations& operations)
{
    TarnelOperations::FixtureSettings settings = m_settings;
    const std::uint32_t orderLimit = Archive::getArrayCapacity(Fixture::_getArrayId());
    std::uint32_t number = 0;
    m_createdOrder.reserve(m_positions.size());
    {
        TarnelOperations::DefaultGroupEdit group(settings.modelKey, operations);
        for (const Position& position : m_positions) {
            number = UsageTracker::findFreeUserNumber(Fixture::_getArrayId(), number, true);
            // The validity check counted the numbers; a full pool stops here.
            if (number == 0)
                break;
            settings.userNumber = number;
            const std::uint32_t fixtureId = TarnelOperations::createFixture(settings);
            if (fixtureId == 0xFFFFFFFFu)
                break;
            TarnelOperations::FixtureInstanceSettings instance = m_instance;
            instance.angle = position.angle;
            TarnelOperations::createFixtureInstance(fixtureId, QPointF(position.x, position.y) + m_parameters.offset,
                                                    instance);
            group.addFixture(fixtureId);
            Pellin::safeBitvectorSet(m_created, fixtureId, true);
            m_createdOrder.push_back(fixtureId);
            const std::uint32_t next = static_cast<std::uint32_t>(settings.orderIndex) + 1u;
            settings.orderIndex = static_cast<std::int32_t>(std::min(next, orderLimit));
        }
        m_defaultGroup = group.groupId();
    }
    FixtureSamplers::refreshForSpace(m_parameters.spaceId, operations);
    TarnelOperations::addRowKeyOperations(TarnelOperations::objectRowKey(ArraySpaceRowKind, m_parameters.spaceId),
                                          operations);
}

void CreateFixtureArrayCommand::replayed(TimelineBuilder::Operations&)
{
    // The samplers' default rectangles were fitted to the fixtures before.
    FixtureSamplers::forgetAllDefaults();
}

void CreateFixtureArrayCommand::beforeEdit()
{
    if (runningUndo())
        services().selection().selectObjects(Fixture::_getArrayId(), m_created, SelectionManager::Deselect);
}

void CreateFixtureArrayCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    if (state() != New)
        return;
    services().selection().selectObjects(Fixture::_getArrayId(), m_created, SelectionManager::ClearAndSelect);
    announceCreated(Fixture::_getArrayId(), m_created);
}
