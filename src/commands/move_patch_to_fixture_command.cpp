/*
 * Validation and editing share state: isValid() works out the source's patch entries, the entries
 * the target is to get and the source's RDM UIDs, and edit() works from those stored results
 * without computing them again. isValid() must therefore have returned true before edit() runs.
 * The edit replaces the patch entries, deletes the source with its instances and hands the UIDs to
 * the target, while beforeEdit() takes the source out of the selection.
 */
#include "commands/move_patch_to_fixture_command.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_usage_calculator.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/operations/fixture_creation_operations.h"
#include "commands/operations/patch_command_operations.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

namespace {

// Ids from 0 to 1999 fit a set of this size; isValid() refuses larger ones before any set is built
// from them.
constexpr std::size_t MoveFixtureBits = 2000;
constexpr std::size_t MoveInstanceBits = 4000;

} // namespace

MovePatchToFixtureCommand::MovePatchToFixtureCommand(std::uint32_t sourceFixtureId, std::uint32_t targetFixtureId,
                                                     const CommandServices& services, const PatchCache& patchCache,
                                                     TarnelOperations::OperationMessages& messages,
                                                     QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("QObject", "Patch Fixture"), services, parent)
    , m_source(sourceFixtureId)
    , m_target(targetFixtureId)
    , m_cache(patchCache)
    , m_messages(messages)
{
}

bool MovePatchToFixtureCommand::isValid() const
{
    if (m_source == m_target || m_source >= MoveFixtureBits || m_target >= MoveFixtureBits)
        return false;
    const auto source = Archive::findObject<Fixture>(m_source);
    if (!source || !Archive::findObject<Fixture>(m_target))
        return false;
    m_sourceEntries = PatchRecordContainer::copyOfFixture(m_cache.entries(), std::int32_t(m_source));
    if (m_sourceEntries.empty())
        return false;
    VeskoOperations::patchRecordsForFixture(m_targetEntries, m_sourceEntries, m_target);
    if (m_targetEntries.empty() || !VeskoOperations::patchUniversesExist(m_messages, m_targetEntries)
        || !VeskoOperations::patchEntriesFit(m_targetEntries))
        return false;
    // Copied while the source still exists, because edit() hands them over only after deleting it.
    m_rdmUids = source->getRdmUids();
    // Everything the source had goes, the target's existing patch stays.
    const PatchRecordContainer replaced = m_sourceEntries;
    // The check sees the source's entries as replaced and the target's as added, so a move within
    // one controller is not charged for both patches at once.
    const auto addTarget = [this](PatchUsageCalculator& calculator) { calculator.addPatchRecords(m_targetEntries); };
    for (const std::uint32_t controller : VeskoOperations::controllersOfEntries(m_targetEntries)) {
        if (!VeskoOperations::checkPatchCapacity(m_messages, controller, replaced, addTarget, m_cache))
            return false;
    }
    return true;
}

void MovePatchToFixtureCommand::edit(TimelineBuilder::Operations& operations)
{
    // The old entries go first because the new ones begin at the same patch points, which must be
    // free by then.
    VeskoOperations::unpatchEntries(m_sourceEntries, operations);
    VeskoOperations::patchEntries(m_targetEntries, operations);
    // The source goes first: its removal drops its UIDs from the tracker,
    // which then records them for the target.
    Pellin::Bitvector source = Pellin::makeBitvector(MoveFixtureBits, m_source);
    Pellin::Bitvector instances(MoveInstanceBits);
    UsageTracker::addInstancesOfFixture(m_source, instances);
    VeskoOperations::deleteFixtures(source, instances, m_sourceEntries, m_cache, operations);
    if (m_rdmUids.empty())
        return;
    if (const auto target = Archive::editObject<Fixture>(m_target)) {
        for (const std::uint64_t uid : m_rdmUids) {
            if (target->hasRdmUid(uid))
                continue;
            target->addRdmUid(uid);
            UsageTracker::setFixtureRdmUid(uid, m_target);
        }
    }
}

void MovePatchToFixtureCommand::beforeEdit()
{
    // The selection must not keep naming a fixture that the edit is about to delete. An undo
    // brings the source back, so it has nothing to deselect.
    if (!runningUndo())
        services().selection().selectIds(ProjectArrays::Fixture, Pellin::makeBitvector(MoveFixtureBits, m_source),
                                         SelectionManager::Deselect);
}
