#include "commands/create_and_patch_fixtures_command.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/patch_usage_calculator.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/operations/fixture_creation_operations.h"
#include "commands/operations/patch_command_operations.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "operations/capacity_guard.h"
#include "operations/default_group_edit.h"
#include "operations/fixture_creation.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

namespace {

constexpr std::size_t PatchedNewFixtureBits = 2000;

} // namespace

CreateAndPatchFixturesCommand::CreateAndPatchFixturesCommand(
    const FixtureModelKey& modelKey, std::uint64_t count, std::uint32_t universeId, std::uint32_t startAddress,
    const PatchRecordContainer& displaced, const CommandServices& services, const PatchCache& patchCache,
    TarnelOperations::OperationMessages& messages, CreatedCallback onCreated, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("QObject", "Patch Fixtures"), services, parent)
    , m_count(count)
    , m_universeId(universeId)
    , m_startAddress(startAddress)
    , m_displaced(displaced)
    , m_cache(patchCache)
    , m_messages(messages)
    , m_onCreated(std::move(onCreated))
    , m_deleted(PatchedNewFixtureBits)
    , m_created(PatchedNewFixtureBits)
{
    m_hasModel = VeskoOperations::prepareFixtureCreation(modelKey, m_settings);
}

std::uint32_t CreateAndPatchFixturesCommand::footprint() const
{
    const auto model = Archive::findObject<FixtureModel>(m_settings.modelId);
    std::uint32_t channels = 0;
    if (model) {
        for (const auto& [patchPoint, width] : model->getPatchMap())
            channels += width;
    }
    return channels;
}

bool CreateAndPatchFixturesCommand::isValid() const
{
    if (!m_hasModel)
        return false;
    const auto model = Archive::findObject<FixtureModel>(m_settings.modelId);
    if (!VeskoOperations::patchUniverseExists(m_messages, m_universeId))
        return false;
    const auto universe = Archive::findObject<Universe>(m_universeId);
    const std::uint64_t capacity = Archive::getArrayCapacity(Fixture::_getArrayId());
    if (!model || !universe || m_count == 0 || m_count > capacity)
        return false;
    // Addresses count from 1. The painted range lies inside the universe, but
    // the count times the footprint is not compared with its size; the
    // addresses must still fit the entries' 16 bits rather than wrap round.
    const std::uint64_t channels = universe->getChannelCapacity();
    const std::uint64_t width = footprint();
    if (width == 0 || m_startAddress == 0 || m_startAddress > channels
        || m_startAddress - 1 + m_count * width > 0x10000)
        return false;

    m_deleted = VeskoOperations::fixturesLeftOrphaned(m_displaced, m_cache);
    const std::uint64_t freed = m_deleted.count();
    // The slots of the fixtures this edit deletes are free only once it is
    // committed: the new fixtures need slots of their own, or the edit would
    // fail half way with an archive error instead of this message.
    if (!TarnelOperations::checkFixtureCapacity(m_messages, m_count)
        || !TarnelOperations::checkFixtureElementCapacity(m_messages, m_count * model->getElements().size()))
        return false;
    if (UsageTracker::getDefaultGroupOfFixtureModel(model->getSpec().key.getWord()) == 0xFFFFFFFFu
        && !TarnelOperations::checkGroupCapacity(m_messages, 1, true))
        return false;
    if (!VeskoOperations::checkFixtureNumbers(m_messages, m_count, freed))
        return false;
    const bool counted = VeskoOperations::patchCountsOnUniverse(m_universeId);
    const auto addFixtures = [&](PatchUsageCalculator& calculator) {
        if (counted)
            calculator.addFixtureModelCopies(*model, std::uint32_t(m_count));
    };
    return VeskoOperations::checkPatchCapacity(m_messages, universe->getControllerId(), m_displaced, addFixtures,
                                               m_cache);
}

void CreateAndPatchFixturesCommand::edit(TimelineBuilder::Operations& operations)
{
    m_created.reset();
    m_new.clear();
    VeskoOperations::unpatchEntries(m_displaced, operations);
    VeskoOperations::deleteFixtures(m_deleted, Pellin::Bitvector(), m_displaced, m_cache, operations);

    const auto model = Archive::findObject<FixtureModel>(m_settings.modelId);
    if (!model)
        return;
    const FixtureModel::PatchMap patchMap = model->getPatchMap();
    TarnelOperations::FixtureSettings settings = m_settings;
    settings.userName = model->getSpec().displayName();
    // Entries hold addresses counted from 0.
    std::uint32_t address = m_startAddress - 1;
    std::uint32_t number = 0;
    {
        TarnelOperations::DefaultGroupEdit group(settings.modelKey, operations);
        for (std::uint64_t made = 0; made < m_count; ++made) {
            number = UsageTracker::findFreeUserNumber(Fixture::_getArrayId(), number, true);
            // Checked before the edit; a full pool here would be a fault, and
            // the edit then stops rather than reuse a number.
            if (number == 0)
                break;
            settings.userNumber = number;
            const std::uint32_t fixtureId = TarnelOperations::createFixture(settings);
            if (fixtureId >= m_created.size())
                break;
            m_created.set(fixtureId);
            group.addFixture(fixtureId);
            for (const auto& [patchPoint, width] : patchMap) {
                PatchHelpers::addFixtureChannels(m_new, std::int32_t(fixtureId), patchPoint,
                                                 std::int32_t(m_universeId), std::uint16_t(address));
                address += width;
            }
        }
    }
    VeskoOperations::patchEntries(m_new, operations);
}

void CreateAndPatchFixturesCommand::beforeEdit()
{
    if (runningUndo())
        services().selection().selectObjects(Fixture::_getArrayId(), m_created, SelectionManager::Deselect);
    else if (m_deleted.any())
        services().selection().selectObjects(Fixture::_getArrayId(), m_deleted, SelectionManager::Deselect);
}

void CreateAndPatchFixturesCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    if (state() != New)
        return;
    services().selection().selectObjects(Fixture::_getArrayId(), m_created, SelectionManager::ClearAndSelect);
    announceCreated(Fixture::_getArrayId(), m_created);
    if (m_onCreated)
        m_onCreated(m_new);
}
