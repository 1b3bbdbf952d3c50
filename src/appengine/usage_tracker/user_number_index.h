#pragma once

// A two-way index between objects and their user numbers: (object id, user
// number) pairs, unique by object and by number, ordered both ways. Used by the
// fixture, scene, station and controller records.

#include <cstdint>
#include <vector>

namespace UsageRecords {

class UserNumberIndex
{
public:
    struct Entry
    {
        std::uint32_t objectId;
        std::uint32_t number;
        bool operator==(const Entry&) const = default;
    };

    // Nothing changes when the object or the number is already present.
    void insert(std::uint32_t objectId, std::uint32_t number);
    // The number erased, -1 when the object had none.
    std::uint32_t erase(std::uint32_t objectId);
    // -1 when absent.
    std::uint32_t numberOf(std::uint32_t objectId) const;
    std::uint32_t objectOf(std::uint32_t number) const;
    // The object with the next higher (lower) number, wrapping at either end;
    // object -1 asks for the lowest (highest) numbered one; -1 when the index is
    // empty or the object is not in it.
    std::uint32_t next(std::uint32_t objectId) const;
    std::uint32_t previous(std::uint32_t objectId) const;

    std::size_t size() const { return m_byObject.size(); }
    bool empty() const { return m_byObject.empty(); }
    void clear()
    {
        m_byObject.clear();
        m_byNumber.clear();
    }

    bool operator==(const UserNumberIndex& other) const { return m_byObject == other.m_byObject; }

private:
    std::uint32_t step(std::uint32_t objectId, bool forward) const;

    // Two sorted copies of the pairs, one by object and one by number: a copy
    // of the index (every edit of its record makes one) is two allocations.
    std::vector<Entry> m_byObject;
    std::vector<Entry> m_byNumber;
};

} // namespace UsageRecords
