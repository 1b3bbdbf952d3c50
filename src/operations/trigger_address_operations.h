#pragma once

// Triggers, trigger conditions and trigger actions (arrays 16, 17 and 18)
// name a remote device by its address (hardware type and device number), so
// a renumbered device would lose them: these point them at the new address
// and keep the usage tracker's address users in step. Inside the caller's
// edit transaction.

#include "model/core/rd_key.h"

#include <cstdint>
#include <vector>

namespace TarnelOperations {

// One object that names a device: its array and its id.
struct TriggerAddressUser
{
    bool operator==(const TriggerAddressUser&) const = default;
    std::uint32_t array = 0;
    std::uint32_t object = 0;
};

// Points every trigger, condition and action that names `from` at `to`;
// the objects it changed, in array and id order.
std::vector<TriggerAddressUser> readdressTriggerUsers(const RDKey& from, const RDKey& to);
// Points the listed objects that still name `from` at `to` (a replay: those
// that name another address are left as they are).
void readdressTriggerUsers(const std::vector<TriggerAddressUser>& users, const RDKey& from, const RDKey& to);

} // namespace TarnelOperations
