/*
 * Swaps one group of patch entries for another as a single undo step. The validity check also
 * prepares the edit: it works out which fixtures end up without a use and keeps them in m_deleted,
 * so it must run before the first redo. The edit then unpatches, deletes and patches in that
 * order, and the hooks around it keep the selection and the caller informed.
 */
#include "commands/patch_fixtures_command.h"

#include "appengine/usage_tracker/patch_usage_calculator.h"
#include "commands/operations/fixture_creation_operations.h"
#include "commands/operations/patch_command_operations.h"
#include "model/core/project_arrays.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

PatchFixturesCommand::PatchFixturesCommand(const PatchRecordContainer& newEntries,
                                           const PatchRecordContainer& replacedEntries,
                                           const CommandServices& services, const PatchCache& patchCache,
                                           TarnelOperations::OperationMessages& messages, PatchedCallback onPatched,
                                           QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("QObject", "Patch Fixtures"), services, parent)
    , m_new(newEntries)
    , m_replaced(replacedEntries)
    , m_cache(patchCache)
    , m_messages(messages)
    , m_onPatched(std::move(onPatched))
{
}

bool PatchFixturesCommand::isValid() const
{
    if (m_new.empty() || !VeskoOperations::patchUniversesExist(m_messages, m_new)
        || !VeskoOperations::patchEntriesFit(m_new))
        return false;
    m_deleted = VeskoOperations::fixturesLeftOrphaned(m_replaced, m_cache);
    // A fixture that appears among the new entries stays: moving a fixture's only entry leaves it
    // orphaned by the first step, and this takes it out again.
    m_deleted -= VeskoOperations::fixturesOfEntries(m_new);
    const auto addNew = [this](PatchUsageCalculator& calculator) { calculator.addPatchRecords(m_new); };
    for (const std::uint32_t controller : VeskoOperations::controllersOfEntries(m_new)) {
        // The replaced entries go in along with the new ones, so the check judges the patch as it
        // will be after the change.
        if (!VeskoOperations::checkPatchCapacity(m_messages, controller, m_replaced, addNew, m_cache))
            return false;
    }
    return true;
}

void PatchFixturesCommand::edit(TimelineBuilder::Operations& operations)
{
    VeskoOperations::unpatchEntries(m_replaced, operations);
    VeskoOperations::deleteFixtures(m_deleted, Pellin::Bitvector(), m_replaced, m_cache, operations);
    VeskoOperations::patchEntries(m_new, operations);
}

void PatchFixturesCommand::beforeEdit()
{
    // Deselected while the fixtures still exist. An undo brings them back, so it has nothing to
    // deselect.
    if (!runningUndo() && m_deleted.any())
        services().selection().selectIds(ProjectArrays::Fixture, m_deleted, SelectionManager::Deselect);
}

void PatchFixturesCommand::afterEdit()
{
    // Read before the base call, which may move the state on from New.
    const bool first = state() == New;
    UndoDataCommand::afterEdit();
    if (first && m_onPatched)
        m_onPatched(m_new);
}
