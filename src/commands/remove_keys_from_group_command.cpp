#include "commands/remove_keys_from_group_command.h"

#include "archive/typed_access.h"
#include "commands/group_contents_work.h"
#include "model/core/group.h"
#include "programming/timeline_builder.h"

#include <QCoreApplication>

#include <algorithm>

RemoveKeysFromGroupCommand::RemoveKeysFromGroupCommand(const CommandServices& services, std::uint32_t groupId,
                                                       const std::vector<FixOrGroupKey>& keys, QUndoCommand* parent)
    : VeskoUndoCommand(QCoreApplication::translate("RemoveKeysFromGroupCommand", "Edit Group Contents"), services,
                       parent)
    , m_groupId(groupId)
{
    const auto group = Archive::findCommittedObject<Group>(groupId);
    if (!group || !(group->isUserGroup() || group->isSpaceGroup()))
        return;
    for (const FixOrGroupKey& key : keys) {
        // A key named twice is taken out once: the group holds it once.
        const bool listed = std::any_of(m_entries.begin(), m_entries.end(),
                                        [&](const auto& entry) { return entry.first == key; });
        if (!listed && group->contains(key))
            m_entries.emplace_back(key, -1);
    }
    m_entries.shrink_to_fit();
}

RemoveKeysFromGroupCommand::RemoveKeysFromGroupCommand(const CommandServices& services, std::uint32_t groupId,
                                                       const std::set<FixOrGroupKey>& keys, QUndoCommand* parent)
    : RemoveKeysFromGroupCommand(services, groupId, std::vector<FixOrGroupKey>(keys.begin(), keys.end()), parent)
{
}

void RemoveKeysFromGroupCommand::doRedo()
{
    const auto group = Archive::editObject<Group>(m_groupId);
    if (group) {
        for (auto& [key, position] : m_entries) {
            position = group->removeKey(key);
            if (position >= 0)
                GroupContentsWork::removeGroupUse(m_groupId, key);
        }
    }
    GroupContentsWork::collect(m_groupId, m_operations);
}

void RemoveKeysFromGroupCommand::doUndo()
{
    const auto group = Archive::editObject<Group>(m_groupId);
    if (group) {
        for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
            // A key the redo did not find was not there to put back.
            if (entry->second < 0)
                continue;
            group->insertKey(entry->first, entry->second);
            GroupContentsWork::addGroupUse(m_groupId, entry->first);
        }
    }
    GroupContentsWork::collect(m_groupId, m_operations);
}

// Queued once, then forgotten (see the insert command).
void RemoveKeysFromGroupCommand::afterEdit()
{
    TimelineBuilder::queueOperations(m_operations);
    m_operations.clear();
}
