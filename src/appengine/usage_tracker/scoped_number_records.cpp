/*
 * Looks up a scope's number pool for changing or reading; only the changing path creates a pool or
 * unshares it.
 */
#include "appengine/usage_tracker/scoped_number_records.h"

namespace UsageRecords {

FreeUserNumbers& scopedPool(ScopedNumberPools& pools, std::uint32_t scope, std::uint32_t capacity)
{
    auto it = pools.find(scope);
    // The capacity applies only here; an existing pool keeps its own.
    if (it == pools.end())
        it = pools.emplace(scope, SharedPool(FreeUserNumbers(capacity))).first;
    return it->second.edit();
}

const FreeUserNumbers* findScopedPool(const ScopedNumberPools& pools, std::uint32_t scope)
{
    const auto it = pools.find(scope);
    return it == pools.end() ? nullptr : &it->second.get();
}

} // namespace UsageRecords
