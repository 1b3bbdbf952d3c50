/*
 * Edits and queries a map of users owned by the caller, where removeUser() must drop an emptied
 * key because isUsed() looks at keys alone and would still count it.
 */
#include "appengine/usage_tracker/users_map.h"

namespace UsageRecords::Users {

void addUser(UsersMap& map, std::uint32_t usedId, std::uint32_t userArray, std::uint32_t userId)
{
    map[{usedId, userArray}].insert(userId);
}

void addUsers(UsersMap& map, std::uint32_t usedId, std::uint32_t userArray, const IdSet& ids)
{
    map[{usedId, userArray}].insert(ids.begin(), ids.end());
}

void removeUser(UsersMap& map, std::uint32_t usedId, std::uint32_t userArray, std::uint32_t userId)
{
    const auto it = map.find({usedId, userArray});
    if (it == map.end())
        return;
    it->second.erase(userId);
    if (it->second.empty())
        map.erase(it);
}

// The reference points into the map and lasts until that key is erased; the empty set is static so
// that it outlives the call.
const IdSet& getUsers(const UsersMap& map, std::uint32_t usedId, std::uint32_t userArray)
{
    static const IdSet empty;
    const auto it = map.find({usedId, userArray});
    return it == map.end() ? empty : it->second;
}

// With keys (5, 34) and (7, 4), a search for 6 lands on (7, 4), whose used id differs, so 6 is
// unused.
bool isUsed(const UsersMap& map, std::uint32_t usedId)
{
    // The keys of one used id are adjacent: the first at or after (id, 0) tells.
    const auto it = map.lower_bound({usedId, 0u});
    return it != map.end() && it->first.first == usedId;
}

} // namespace UsageRecords::Users
