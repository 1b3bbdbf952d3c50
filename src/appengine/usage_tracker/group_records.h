#pragma once

// Groups, static scenes and playback groups: a user-number pool and a users
// map each; groups also know the default group of every fixture-model key.

#include "appengine/usage_tracker/usage_record.h"
#include "appengine/usage_tracker/users_map.h"
#include "model/core/free_user_numbers.h"

#include <cstdint>
#include <map>

namespace UsageRecords {

class GroupUsage : public UsageRecord<GroupUsage, 9>
{
public:
    bool operator==(const GroupUsage&) const = default;

    // The automatic group of a fixture-model key and the class of the key's
    // model when it was entered (9: DALI).
    struct DefaultGroup
    {
        std::uint32_t groupId = NoId;
        std::int32_t modelClass = 0;
        bool operator==(const DefaultGroup&) const = default;
    };

    FreeUserNumbers userNumbers{100000};
    // Fixture-model key word -> default group.
    std::map<std::uint32_t, DefaultGroup> defaultGroups;
    // The entries of `defaultGroups` whose class is not 9, and those whose class is 9.
    std::uint64_t defaultGroupCount = 0;
    std::uint64_t defaultGroupCount9 = 0;
    UsersMap users;
};

class StaticSceneUsage : public UsageRecord<StaticSceneUsage, 20>
{
public:
    bool operator==(const StaticSceneUsage&) const = default;

    FreeUserNumbers userNumbers{100000};
    UsersMap users;
};

class PlaybackGroupUsage : public UsageRecord<PlaybackGroupUsage, 35>
{
public:
    bool operator==(const PlaybackGroupUsage&) const = default;

    FreeUserNumbers userNumbers{100000};
    UsersMap users;
};

} // namespace UsageRecords
