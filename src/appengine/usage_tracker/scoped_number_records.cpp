#include "appengine/usage_tracker/scoped_number_records.h"

namespace UsageRecords {

FreeUserNumbers& scopedPool(ScopedNumberPools& pools, std::uint32_t scope, std::uint32_t capacity)
{
    auto it = pools.find(scope);
    if (it == pools.end())
        it = pools.emplace(scope, FreeUserNumbers(capacity)).first;
    return it->second;
}

const FreeUserNumbers* findScopedPool(const ScopedNumberPools& pools, std::uint32_t scope)
{
    const auto it = pools.find(scope);
    return it == pools.end() ? nullptr : &it->second;
}

} // namespace UsageRecords
