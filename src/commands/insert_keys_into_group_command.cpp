/*
 * Adds keys to a group's members and takes them out again on undo. isValid shortens the key list
 * once to what the group accepts; doRedo and doUndo then walk that same list, so undo removes the
 * keys that redo put in. Both gather follow-up work in m_operations, which afterEdit queues and
 * empties.
 */
#include "commands/insert_keys_into_group_command.h"

#include "archive/typed_access.h"
#include "commands/group_contents_work.h"
#include "model/programming/database_group_context.h"
#include "model/core/group.h"
#include "programming/timeline_builder.h"

#include <QCoreApplication>

#include <algorithm>

InsertKeysIntoGroupCommand::InsertKeysIntoGroupCommand(const CommandServices& services, std::uint32_t groupId,
                                                       std::vector<FixOrGroupKey> keys, std::int32_t position,
                                                       QUndoCommand* parent)
    : VeskoUndoCommand(QCoreApplication::translate("InsertKeysIntoGroupCommand", "Edit Group Contents"), services,
                       parent)
    , m_groupId(groupId)
    , m_keys(std::move(keys))
    , m_position(position)
{
}

bool InsertKeysIntoGroupCommand::isValid() const
{
    // The first answer is kept. Once redo has run, the keys are members, so filtering again would
    // drop them and leave undo nothing to remove.
    if (m_filtered)
        return m_valid;
    m_filtered = true;
    const auto group = Archive::findCommittedObject<Group>(m_groupId);
    if (!group || !(group->isUserGroup() || group->isSpaceGroup()))
        return m_valid = false;
    // A key named twice goes in once.
    const DatabaseGroupContext context;
    std::vector<FixOrGroupKey> kept;
    for (const FixOrGroupKey& key : m_keys) {
        // The group does not change while the keys are filtered, so canInsertKey cannot notice a
        // repeat within the list; the search in kept does.
        if (group->canInsertKey(key, context) && std::find(kept.begin(), kept.end(), key) == kept.end())
            kept.push_back(key);
    }
    m_keys = std::move(kept);
    return m_valid = !m_keys.empty();
}

void InsertKeysIntoGroupCommand::doRedo()
{
    const auto group = Archive::editObject<Group>(m_groupId);
    if (group) {
        int position = m_position;
        for (const FixOrGroupKey& key : m_keys) {
            group->insertKey(key, position);
            // Moving on keeps the given order: three keys at position 2 land at 2, 3 and 4. A
            // position of -1 stays as it is, so each key is appended.
            if (position >= 0)
                ++position;
            GroupContentsWork::addGroupUse(m_groupId, key);
        }
    }
    GroupContentsWork::collect(m_groupId, m_operations);
}

void InsertKeysIntoGroupCommand::doUndo()
{
    const auto group = Archive::editObject<Group>(m_groupId);
    if (group) {
        for (const FixOrGroupKey& key : m_keys) {
            // Removal goes by key and not by position, so m_position plays no part in the undo.
            group->removeKey(key);
            GroupContentsWork::removeGroupUse(m_groupId, key);
        }
    }
    GroupContentsWork::collect(m_groupId, m_operations);
}

// Each run finds its own work: queued once, then forgotten, so a later run
// does not queue the earlier runs' rebuilds again.
void InsertKeysIntoGroupCommand::afterEdit()
{
    TimelineBuilder::queueOperations(m_operations);
    m_operations.clear();
}
