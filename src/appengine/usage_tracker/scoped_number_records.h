#pragma once

// The records of objects numbered within a scope: compositions and
// adjustments per output target, pixtures and pixture groups per pixture
// container, IO-module instances per IO module; and the IO modules' users.

#include "appengine/usage_tracker/user_number_index.h"
#include "appengine/usage_tracker/usage_record.h"
#include "appengine/usage_tracker/users_map.h"
#include "model/core/free_user_numbers.h"

#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace UsageRecords {

// A pool that the copies of its record share until one of them changes it:
// every edit copies its record, and a pixture container's pool alone is 64 KB.
// Only the editing thread's private copy is ever changed, and it takes its own
// pool first while a committed record still holds the shared one.
class SharedPool
{
public:
    explicit SharedPool(FreeUserNumbers pool) : m_pool(std::make_shared<FreeUserNumbers>(std::move(pool))) {}

    const FreeUserNumbers& get() const { return *m_pool; }
    FreeUserNumbers& edit()
    {
        if (m_pool.use_count() > 1)
            m_pool = std::make_shared<FreeUserNumbers>(*m_pool);
        return *m_pool;
    }

    bool operator==(const SharedPool& other) const { return *m_pool == *other.m_pool; }

private:
    std::shared_ptr<FreeUserNumbers> m_pool;
};

// One pool per scope id.
using ScopedNumberPools = std::map<std::uint32_t, SharedPool>;

constexpr std::uint32_t DefaultPoolCapacity = 100000;
constexpr std::uint32_t PixturePoolCapacity = 512001;
constexpr std::uint32_t IoMInstancePoolCapacity = 257;
constexpr std::uint32_t StationPoolCapacity = 201;

// The pool of a scope, made with the capacity when there is none.
FreeUserNumbers& scopedPool(ScopedNumberPools& pools, std::uint32_t scope, std::uint32_t capacity);
// Null when the scope has no pool.
const FreeUserNumbers* findScopedPool(const ScopedNumberPools& pools, std::uint32_t scope);

// The pseudo-array of pixtures; a pixture is named by its pixture key
// (`pixtureKey` of the model: index in the upper 24 bits, container below).
constexpr std::uint32_t PixtureArrayId = 98;

class CompositionUsage : public UsageRecord<CompositionUsage, 0>
{
public:
    bool operator==(const CompositionUsage&) const = default;

    // Per target id.
    ScopedNumberPools numberPools;
    std::map<std::uint32_t, IdSet> compositionsOfTarget;
};

class AdjustmentUsage : public UsageRecord<AdjustmentUsage, 26>
{
public:
    bool operator==(const AdjustmentUsage&) const = default;

    // Per target id.
    ScopedNumberPools numberPools;
    std::map<std::uint32_t, IdSet> adjustmentsByOwner;
};

class PixtureUsage : public UsageRecord<PixtureUsage, 5>
{
public:
    bool operator==(const PixtureUsage&) const = default;

    // Per pixture container: 512001 numbers when made at activation.
    ScopedNumberPools numberPools;
    // Per pixture container: (entry index, entry number).
    std::map<std::uint32_t, UserNumberIndex> entryNumberIndex;
};

class PixtureGroupUsage : public UsageRecord<PixtureGroupUsage, 28>
{
public:
    bool operator==(const PixtureGroupUsage&) const = default;

    // Per pixture container.
    ScopedNumberPools numberPools;
    // Container -> its pixture groups (array 44).
    std::map<std::uint32_t, IdSet> groupsByContainer;
    // Pixture key -> the pixture groups that hold the entry; no empty sets.
    std::map<std::uint32_t, IdSet> groupsByPixture;
};

class IoMInstanceUsage : public UsageRecord<IoMInstanceUsage, 12>
{
public:
    bool operator==(const IoMInstanceUsage&) const = default;

    // Per IO module, 257 numbers (1 to 256).
    ScopedNumberPools numberPools;
    UsersMap users;
};

class IoModuleUsage : public UsageRecord<IoModuleUsage, 13>
{
public:
    bool operator==(const IoModuleUsage&) const = default;

    UsersMap users;
    std::map<QUuid, std::uint32_t> moduleByUuid;
};

} // namespace UsageRecords
