/*
 * Unpatches the requested entries and deletes the fixtures this leaves orphaned. isValid works out
 * both sets from the patch cache, and edit and beforeEdit use what it stored, so it has to run
 * before them.
 */
#include "commands/unpatch_fixtures_command.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "commands/operations/fixture_creation_operations.h"
#include "commands/operations/patch_command_operations.h"
#include "model/core/project_arrays.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

UnpatchFixturesCommand::UnpatchFixturesCommand(const PatchRecordContainer& entries, const CommandServices& services,
                                               const PatchCache& patchCache, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("QObject", "Unpatch Fixtures"), services, parent)
    , m_cache(patchCache)
    , m_requested(entries)
{
}

bool UnpatchFixturesCommand::isValid() const
{
    // Started afresh on each call, so repeated checks do not add the same entries twice.
    m_entries.clear();
    for (const PatchRecordContainer::Entry& entry : m_requested) {
        if (m_cache.entries().contains(entry))
            m_entries.append(entry);
    }
    if (m_entries.empty())
        return false;
    // Computed from the entries still held, not from the requested ones.
    m_deleted = VeskoOperations::fixturesLeftOrphaned(m_entries, m_cache);
    return true;
}

void UnpatchFixturesCommand::edit(TimelineBuilder::Operations& operations)
{
    VeskoOperations::unpatchEntries(m_entries, operations);
    VeskoOperations::deleteFixtures(m_deleted, Pellin::Bitvector(), m_entries, m_cache, operations);
}

// Runs before later redos too, which do not pass through edit, so the fixtures are deselected each
// time they are about to go.
void UnpatchFixturesCommand::beforeEdit()
{
    if (!runningUndo() && m_deleted.any())
        services().selection().selectIds(ProjectArrays::Fixture, m_deleted, SelectionManager::Deselect);
}
