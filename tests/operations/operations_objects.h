/*
 * Fills in model objects and keys without storing them. A test adds the shared objects to the
 * project itself, and only then has an id to put into a key or an action.
 */
#pragma once

// Small builders of model objects for the operations tests.

#include "model/core/group.h"
#include "model/core/trigger_action_data.h"
#include "model/core/trigger_action.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "operations/row_keys.h"

#include <initializer_list>
#include <memory>

namespace OperationsTest {

// The group takes its members in the order listed, and its user number stays 0 unless one is
// given.
inline std::shared_ptr<Group> makeGroup(std::initializer_list<FixOrGroupKey> members, std::uint32_t number = 0)
{
    auto group = std::make_shared<Group>();
    for (const FixOrGroupKey& key : members)
        group->insertKey(key);
    group->setUserNumber(number);
    return group;
}

// Groups and fixtures share one key type, so the kind is passed along with the id.
inline FixOrGroupKey groupKey(std::uint32_t id)
{
    return TarnelOperations::objectRowKey(FixOrGroupKey::Group, id);
}

inline FixOrGroupKey fixtureKey(std::uint32_t id)
{
    return TarnelOperations::objectRowKey(FixOrGroupKey::Fixture, id);
}

// The timeline gets one row but no cue list; a test that needs one stores it under the timeline's
// id.
inline std::shared_ptr<Timeline> makeTimeline(std::int32_t length = 20000)
{
    auto timeline = std::make_shared<Timeline>();
    timeline->setLength(length);
    timeline->appendRow();
    return timeline;
}

// The rows are linked by key, so an element can name groups and fixtures side by side.
inline TimelineEl makeElement(std::int32_t type, std::initializer_list<FixOrGroupKey> rows)
{
    TimelineEl element;
    element.setType(type);
    for (const FixOrGroupKey& row : rows)
        element.linkedRows.insert(row);
    return element;
}

// An intensity action (types 13 to 15) aimed at a group.
inline std::shared_ptr<TriggerAction> makeGroupAction(std::uint32_t groupId,
                                                      TriggerActionType type = ACTION_SET_INTENSITY)
{
    auto action = std::make_shared<TriggerAction>();
    action->editData().setType(type);
    auto* record = action->editData().as<TriggerActions::IntensityAction>();
    record->targetKind = 3;
    record->targetId = groupId;
    return action;
}

} // namespace OperationsTest
