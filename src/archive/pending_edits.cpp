#include "archive/pending_edits.h"

#include <algorithm>

namespace Archive {

namespace {

// A transaction larger than this gives its storage back when it ends.
constexpr std::size_t KeptEntries = 8192;
constexpr unsigned FirstTableBits = 6;

const PointerBase& removedMarker()
{
    static const PointerBase marker = PointerBase::marker(1);
    return marker;
}

} // namespace

std::size_t PendingEdits::slotOf(std::uint64_t key) const
{
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - m_tableBits));
}

std::uint32_t PendingEdits::findEntry(std::uint64_t key) const
{
    if (m_table.empty())
        return NoEntry;
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
        const Slot& slot = m_table[i];
        if (slot.generation != m_generation)
            return NoEntry;
        if (slot.key == key)
            return slot.entry;
    }
}

void PendingEdits::growTable()
{
    m_tableBits = m_tableBits == 0 ? FirstTableBits : m_tableBits + 1;
    m_table.assign(std::size_t(1) << m_tableBits, Slot());
    m_generation = 1;
    const std::size_t mask = m_table.size() - 1;
    for (std::uint32_t n = 0; n < m_entries.size(); ++n) {
        const std::uint64_t key = packKey(m_entries[n].key.arrayId, m_entries[n].key.objectId);
        std::size_t i = slotOf(key);
        while (m_table[i].generation == m_generation)
            i = (i + 1) & mask;
        m_table[i] = Slot{key, n, m_generation};
    }
}

EditEntry* PendingEdits::find(ArrayId arrayId, ObjectId objectId)
{
    const std::uint32_t n = findEntry(packKey(arrayId, objectId));
    return n == NoEntry ? nullptr : &m_entries[n];
}

const EditEntry* PendingEdits::find(ArrayId arrayId, ObjectId objectId) const
{
    const std::uint32_t n = findEntry(packKey(arrayId, objectId));
    return n == NoEntry ? nullptr : &m_entries[n];
}

std::pair<EditEntry*, bool> PendingEdits::tryEmplace(const EditKey& key, EditRecord record)
{
    if (EditEntry* existing = find(key.arrayId, key.objectId))
        return {existing, false};
    return {&add(key, std::move(record)), true};
}

EditEntry& PendingEdits::insertOrAssign(const EditKey& key, EditRecord record)
{
    if (EditEntry* existing = find(key.arrayId, key.objectId)) {
        existing->record = std::move(record);
        return *existing;
    }
    return add(key, std::move(record));
}

EditEntry& PendingEdits::add(const EditKey& key, EditRecord record)
{
    if ((m_entries.size() + 1) * 2 > m_table.size())
        growTable();
    const auto n = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back(EditEntry{key, std::move(record)});
    const std::uint64_t packed = packKey(key.arrayId, key.objectId);
    const std::size_t mask = m_table.size() - 1;
    std::size_t i = slotOf(packed);
    while (m_table[i].generation == m_generation)
        i = (i + 1) & mask;
    m_table[i] = Slot{packed, n, m_generation};

    ArrayIndex& index = arrayIndex(key.arrayId);
    if (key.objectId == NO_ID) {
        index.dependency = n;
    } else {
        if (!index.entries.empty() && m_entries[index.entries.back()].key.objectId > key.objectId)
            index.ascending = false;
        index.entries.push_back(n);
        if (index.byId)
            index.byId->emplace(key.objectId, n);
    }
    m_orderedValid = false;
    return m_entries.back();
}

const PointerBase& PendingEdits::view(const EditEntry& entry)
{
    switch (entry.record.kind) {
    case Remove:
    case Recover:
        return removedMarker();
    default:
        return entry.record.object;
    }
}

PendingEdits::ArrayIndex& PendingEdits::arrayIndex(ArrayId arrayId)
{
    if (const ArrayIndex* found = findArrayIndex(arrayId))
        return const_cast<ArrayIndex&>(*found);
    auto it = std::lower_bound(m_arrays.begin(), m_arrays.end(), arrayId,
                               [](const ArrayIndex& index, ArrayId id) { return index.arrayId < id; });
    it = m_arrays.insert(it, ArrayIndex());
    it->arrayId = arrayId;
    m_lastArray = static_cast<std::size_t>(it - m_arrays.begin());
    return *it;
}

const PendingEdits::ArrayIndex* PendingEdits::findArrayIndex(ArrayId arrayId) const
{
    if (m_lastArray < m_arrays.size() && m_arrays[m_lastArray].arrayId == arrayId)
        return &m_arrays[m_lastArray];
    // A transaction touches a few arrays: a plain walk finds one soonest.
    for (std::size_t i = 0; i < m_arrays.size(); ++i) {
        if (m_arrays[i].arrayId == arrayId) {
            m_lastArray = i;
            return &m_arrays[i];
        }
    }
    return nullptr;
}

const std::map<ObjectId, std::uint32_t>& PendingEdits::byId(const ArrayIndex& index) const
{
    if (!index.byId) {
        index.byId = std::make_unique<std::map<ObjectId, std::uint32_t>>();
        for (std::uint32_t n : index.entries)
            index.byId->emplace(m_entries[n].key.objectId, n);
    }
    return *index.byId;
}

bool PendingEdits::hasObjects(ArrayId arrayId) const
{
    const ArrayIndex* index = findArrayIndex(arrayId);
    return index && !index->entries.empty();
}

const EditEntry* PendingEdits::firstFrom(ArrayId arrayId, std::uint64_t id) const
{
    const ArrayIndex* index = findArrayIndex(arrayId);
    if (!index || index->entries.empty() || id > INVALID_OBJECT)
        return nullptr;
    const auto objectId = static_cast<ObjectId>(id);
    if (index->ascending) {
        auto it = std::lower_bound(index->entries.begin(), index->entries.end(), objectId,
                                   [&](std::uint32_t n, ObjectId wanted) { return m_entries[n].key.objectId < wanted; });
        return it == index->entries.end() ? nullptr : &m_entries[*it];
    }
    const auto& ids = byId(*index);
    auto it = ids.lower_bound(objectId);
    return it == ids.end() ? nullptr : &m_entries[it->second];
}

const EditEntry* PendingEdits::lastBelow(ArrayId arrayId, std::uint64_t end) const
{
    const ArrayIndex* index = findArrayIndex(arrayId);
    if (!index || index->entries.empty() || end == 0)
        return nullptr;
    if (index->ascending) {
        auto it = std::lower_bound(index->entries.begin(), index->entries.end(), end,
                                   [&](std::uint32_t n, std::uint64_t wanted) { return m_entries[n].key.objectId < wanted; });
        return it == index->entries.begin() ? nullptr : &m_entries[*std::prev(it)];
    }
    const auto& ids = byId(*index);
    auto it = end > INVALID_OBJECT ? ids.end() : ids.lower_bound(static_cast<ObjectId>(end));
    return it == ids.begin() ? nullptr : &m_entries[std::prev(it)->second];
}

const std::vector<EditEntry*>& PendingEdits::ordered()
{
    if (m_orderedValid)
        return m_ordered;
    m_ordered.clear();
    m_ordered.reserve(m_entries.size());
    for (const ArrayIndex& index : m_arrays) {
        if (index.ascending) {
            for (std::uint32_t n : index.entries)
                m_ordered.push_back(&m_entries[n]);
        } else {
            for (const auto& [objectId, n] : byId(index))
                m_ordered.push_back(&m_entries[n]);
        }
        // The record of the whole array has the highest object id, NO_ID.
        if (index.dependency != NoEntry)
            m_ordered.push_back(&m_entries[index.dependency]);
    }
    m_orderedValid = true;
    return m_ordered;
}

void PendingEdits::clear()
{
    const bool large = m_entries.capacity() > KeptEntries;
    m_ordered.clear();
    m_orderedValid = false;
    m_viewHidden = false;
    m_lastArray = 0;
    if (large) {
        m_entries = std::vector<EditEntry>();
        m_table = std::vector<Slot>();
        m_tableBits = 0;
        m_arrays.clear();
        m_ordered.shrink_to_fit();
    } else {
        m_entries.clear();
        if (++m_generation == 0) {
            std::fill(m_table.begin(), m_table.end(), Slot());
            m_generation = 1;
        }
        for (ArrayIndex& index : m_arrays) {
            index.entries.clear();
            index.ascending = true;
            index.byId.reset();
            index.dependency = NoEntry;
        }
    }
}

} // namespace Archive
