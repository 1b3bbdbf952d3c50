#pragma once

// The calling thread's pending side of one edit transaction on one database:
// its records in the order they were made, found by array and object id
// through a flat hash table, and per array the ids it holds an object record
// for, walked in ascending id by the context view's searches and the commit.
// An edit of thousands of objects costs an entry each in one vector, not map
// nodes, and a thread keeps the storage for its next transaction. A record
// stays until the transaction ends; what the context view shows for an id
// follows from its record (see view()).

#include "archive/edit_records.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Archive {

class PendingEdits
{
public:
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

    EditEntry* find(ArrayId arrayId, ObjectId objectId);
    const EditEntry* find(ArrayId arrayId, ObjectId objectId) const;
    // Adds the record unless the key has one; the key's entry, and whether it is new.
    std::pair<EditEntry*, bool> tryEmplace(const EditKey& key, EditRecord record);
    EditEntry& insertOrAssign(const EditKey& key, EditRecord record);

    // What the context view shows for an entry: its object, or marker 1 for
    // an object removed in the transaction.
    static const PointerBase& view(const EditEntry& entry);

    // The array's entries of objects in ascending id: the first at or above
    // `id`, the last below `end`; null when there is none.
    const EditEntry* firstFrom(ArrayId arrayId, std::uint64_t id) const;
    const EditEntry* lastBelow(ArrayId arrayId, std::uint64_t end) const;
    // Whether the array has entries of objects.
    bool hasObjects(ArrayId arrayId) const;

    // Every record in ascending key, as the commit checks and applies them
    // and as a cancel gives ids back; valid until the next addition.
    const std::vector<EditEntry*>& ordered();
    // Every record in the order made.
    const std::vector<EditEntry>& entries() const { return m_entries; }

    // While a commit applies the records, the context view is the committed one.
    void hideView() { m_viewHidden = true; }
    bool isViewHidden() const { return m_viewHidden; }

    // Empties the list for the next transaction, keeping its storage unless it grew large.
    void clear();

private:
    static constexpr std::uint32_t NoEntry = 0xFFFFFFFFu;

    struct Slot
    {
        std::uint64_t key = 0;
        std::uint32_t entry = NoEntry;
        // Occupied when equal to the table's generation: clearing the table
        // is one increment, whatever its size.
        std::uint32_t generation = 0;
    };

    // One array's object entries.
    struct ArrayIndex
    {
        ArrayId arrayId = NO_ID;
        // Entry numbers in the order made.
        std::vector<std::uint32_t> entries;
        bool ascending = true;
        // By id, made once the array's entries came out of order and a
        // search needed them in order, then kept up to date.
        mutable std::unique_ptr<std::map<ObjectId, std::uint32_t>> byId;
        std::uint32_t dependency = NoEntry;
    };

    static std::uint64_t packKey(ArrayId arrayId, ObjectId objectId)
    {
        return (std::uint64_t(arrayId) << 32) | objectId;
    }
    std::size_t slotOf(std::uint64_t key) const;
    std::uint32_t findEntry(std::uint64_t key) const;
    void growTable();
    ArrayIndex& arrayIndex(ArrayId arrayId);
    const ArrayIndex* findArrayIndex(ArrayId arrayId) const;
    const std::map<ObjectId, std::uint32_t>& byId(const ArrayIndex& index) const;
    EditEntry& add(const EditKey& key, EditRecord record);

    std::vector<EditEntry> m_entries;
    std::vector<Slot> m_table;
    std::uint32_t m_generation = 1;
    unsigned m_tableBits = 0;
    // Every array indexed so far, by ascending array id; those without
    // entries in this transaction are kept for their storage.
    std::vector<ArrayIndex> m_arrays;
    mutable std::size_t m_lastArray = 0;
    std::vector<EditEntry*> m_ordered;
    bool m_orderedValid = false;
    bool m_viewHidden = false;
};

} // namespace Archive
