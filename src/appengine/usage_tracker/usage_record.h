#pragma once

// What every usage record shares: a runtime-only archive object of array 37
// under a fixed record id, with no stored form (load and save are the base's
// and write nothing), a deep member-wise clone and member-wise equality; and
// the small containers the records are made of.
//
// Naming: the member names are the records' own (`users`, `userNumbers`,
// `numberIndex`, `numberPools`, ...); a member an operation needs beyond them
// keeps the name the operation knows it by (`presetFolders`, `moduleByUuid`).
// Every reference to another object is an id, never a pointer.

#include "archive/object_base.h"
#include "pellin_core/id_set.h"

#include <boost/container/flat_set.hpp>

#include <cstdint>
#include <map>
#include <memory>

namespace UsageRecords {

// The runtime array of the usage records.
constexpr Archive::ArrayId UsageArrayId = 37;
constexpr std::uint32_t NoId = 0xFFFFFFFFu;

// A sorted vector: records are copied whole by every edit that touches them,
// and a vector copies in one allocation where a tree makes one per id.
using IdSet = boost::container::flat_set<std::uint32_t>;

// Object ids of one array as a bit set sized to the array's capacity.
using IdBits = Pellin::Bitvector;

// (archive array, object id).
struct ObjectRef
{
    std::uint32_t arrayId = NoId;
    std::uint32_t objectId = NoId;
    auto operator<=>(const ObjectRef&) const = default;
};

// (database id, archive array, object id).
struct DatabaseObjectRef
{
    std::uint32_t databaseId = 0;
    std::uint32_t arrayId = NoId;
    std::uint32_t objectId = NoId;
    auto operator<=>(const DatabaseObjectRef&) const = default;
};

// The base of every record class: array 37, the record id, the clone.
// Copies start with the invalid object id (the archive object base's rule).
template <class Derived, Archive::ObjectId Id>
class UsageRecord : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId _getArrayId() { return UsageArrayId; }
    static constexpr Archive::ObjectId RecordId = Id;

    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    // The base holds nothing to compare; derived records default theirs.
    bool operator==(const UsageRecord&) const { return true; }
};

} // namespace UsageRecords
