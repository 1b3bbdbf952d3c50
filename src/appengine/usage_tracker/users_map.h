#pragma once

// The users map of the usage records: which objects of which array use an
// object. Key (used object id, user array), both compared unsigned, used id
// first; value the ordered set of user ids. No key keeps an empty set.

#include "appengine/usage_tracker/usage_record.h"

#include <cstdint>
#include <map>
#include <utility>

namespace UsageRecords {

using UsersKey = std::pair<std::uint32_t, std::uint32_t>;
using UsersMap = std::map<UsersKey, IdSet>;

namespace Users {

void addUser(UsersMap& map, std::uint32_t usedId, std::uint32_t userArray, std::uint32_t userId);
void addUsers(UsersMap& map, std::uint32_t usedId, std::uint32_t userArray, const IdSet& ids);
// Erases the key with its last user; an absent key or user changes nothing.
void removeUser(UsersMap& map, std::uint32_t usedId, std::uint32_t userArray, std::uint32_t userId);
// The users of the key, or one shared empty set.
const IdSet& getUsers(const UsersMap& map, std::uint32_t usedId, std::uint32_t userArray);
// Whether any user array uses the object.
bool isUsed(const UsersMap& map, std::uint32_t usedId);

} // namespace Users

} // namespace UsageRecords
