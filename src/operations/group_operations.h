#pragma once

// Groups (array 5): creating groups and the default groups of fixture models,
// deleting and restoring one group with everything that refers to it (the
// trigger actions' group references and the rebuild work of groups are in
// group_references.h).
// Group 0 "All Groups", 1 "All Fixtures" and 2 "All Pixel Matrices" are built
// in; a default group ("All " and the model's name) lies in group 1 and carries
// no user number. Everything runs in the caller's edit transaction.

#include "archive/object_base.h"
#include "model/core/fixture_model_key.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/group_references.h"
#include "operations/group_undo_data.h"

#include <QString>

#include <cstdint>
#include <map>

class Group;

namespace TarnelOperations {

struct GroupInfo
{
    std::int32_t parentId = 0;
    // 0: the next free number.
    std::int32_t userNumber = 0;
    QString name;
};

// Its id. Under group 1 the user number is 0 whatever was asked.
std::uint32_t createGroup(const GroupInfo& info);
// The new default group of the model, taken for editing.
Archive::ObjectPtr<Group> createDefaultGroup(const FixtureModelKey& modelKey);
Archive::ObjectPtr<Group> findOrCreateDefaultGroup(const FixtureModelKey& modelKey);

// Deletes the group: out of the parent and every other group that lists it,
// its timeline rows and elements, the trigger actions' references; returns
// the filled record.
GroupUndoData& deleteGroup(GroupUndoData& record, std::uint32_t groupId, std::uint32_t parentId,
                           TimelineBuilder::Operations& operations);
void restoreGroup(GroupUndoData& record, TimelineBuilder::Operations& operations);

} // namespace TarnelOperations
