#pragma once

// A two-way index between objects and their user numbers: (object id, user
// number) pairs, unique by object and by number, ordered both ways. Used by the
// fixture, scene, station and controller records.

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>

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

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    bool operator==(const UserNumberIndex& other) const { return m_entries == other.m_entries; }

private:
    struct ByObject;
    struct ByNumber;
    using Entries = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<
                   boost::multi_index::ordered_unique<boost::multi_index::tag<ByObject>,
                                                      boost::multi_index::member<Entry, std::uint32_t, &Entry::objectId>>,
                   boost::multi_index::ordered_unique<boost::multi_index::tag<ByNumber>,
                                                      boost::multi_index::member<Entry, std::uint32_t, &Entry::number>>>>;

    std::uint32_t step(std::uint32_t objectId, bool forward) const;

    Entries m_entries;
};

} // namespace UsageRecords
