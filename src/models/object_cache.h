#pragma once

// The rows of one archive array for a model that is not a flat list over it
// (the tag tree holds one cache of tag sets and one of tags): an ordered list
// of entries, each a display name and a committed object, with a row-of-id
// index. Rows enter only at the end, removals close the gaps, nothing sorts.
// Every change is announced through the signals of ObjectCacheSignals, the
// announcing ones while the old rows are still in place; an owner that wants
// silence blocks the signals. GUI thread only.

#include "archive/array_change.h"
#include "models/object_cache_entry.h"
#include "models/object_cache_signals.h"
#include "pellin_core/gui/model_utilities.h"
#include "pellin_core/id_set.h"

#include <boost/multi_index/global_fun.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Archive {

template <class T, class Entry = ObjectCacheEntry<T>>
class ObjectCache : public ObjectCacheSignals
{
public:
    using NameFunction = std::function<QString(ObjectId)>;
    using EntryFunction = std::function<Entry(const QString&, const ConstObjectPtr<T>&)>;
    // Whether a modification is announced, from the old and new object.
    using ChangePredicate = std::function<bool(const ConstObjectPtr<T>&, const ConstObjectPtr<T>&)>;

    using ObjectCacheSignals::ObjectCacheSignals;
    ~ObjectCache() override = default;

    int rowCount() const { return int(m_entries.size()); }
    const Entry& entryAt(int row) const { return *m_entries[std::size_t(row)]; }
    std::optional<int> rowOfObject(ObjectId objectId) const
    {
        const auto& byId = m_entries.template get<1>();
        const auto found = byId.find(objectId);
        if (found == byId.end())
            return std::nullopt;
        return int(m_entries.template project<0>(found) - m_entries.begin());
    }

    // An empty list changes nothing and says nothing. An entry whose object
    // already has a row is dropped before the range is announced, so the
    // range announced is the range added.
    void appendRows(std::vector<Entry> entries)
    {
        std::vector<Entry> fresh;
        fresh.reserve(entries.size());
        std::vector<ObjectId> seen;
        for (Entry& entry : entries) {
            const ObjectId id = entry.objectId();
            if (rowOfObject(id) || std::find(seen.begin(), seen.end(), id) != seen.end())
                continue;
            seen.push_back(id);
            fresh.push_back(std::move(entry));
        }
        if (fresh.empty())
            return;
        const int first = rowCount();
        const int last = first + int(fresh.size()) - 1;
        emit rowsAboutToBeInserted(first, last);
        for (Entry& entry : fresh)
            m_entries.push_back(std::make_unique<Entry>(std::move(entry)));
        emit rowsInserted(first, last);
    }

    // Rows first to last inclusive; a range that is empty or reaches past
    // the last row changes nothing and says nothing.
    void removeRowRange(int first, int last)
    {
        if (first < 0 || last < first || last >= rowCount())
            return;
        emit rowsAboutToBeRemoved(first, last);
        m_entries.erase(m_entries.begin() + first, m_entries.begin() + last + 1);
        emit rowsRemoved(first, last);
    }

    // The set rows, one announced run of consecutive rows at a time, lowest first.
    void removeRows(const Pellin::Bitvector& rows)
    {
        Pellin::removeModelRows(rows, [this](unsigned first, unsigned last) { removeRowRange(int(first), int(last)); });
    }

    // The row of the object's id takes the name and the object; an id
    // without a row changes nothing.
    void updateRow(const ConstObjectPtr<T>& object, const QString& name, bool announce)
    {
        if (!object)
            return;
        const std::optional<int> row = rowOfObject(object->getObjectId());
        if (!row)
            return;
        Entry& entry = *m_entries[std::size_t(*row)];
        entry.displayName = name;
        entry.object = object;
        if (announce)
            emit dataChanged(*row, *row);
    }

    // One typed change set: removed rows go in runs, modified rows take
    // their new name and object (announced when the predicate, if any,
    // says so), added objects are appended in one insertion.
    void applyArrayChange(const ArrayChange<T>& changes, const NameFunction& name, const EntryFunction& makeEntry,
                          const ChangePredicate& changed = {})
    {
        Pellin::Bitvector gone(m_entries.size());
        for (const auto& object : changes.removed)
            if (object)
                if (const std::optional<int> row = rowOfObject(object->getObjectId()))
                    gone.set(std::size_t(*row));
        removeRows(gone);
        for (const auto& [before, after] : changes.modified) {
            if (!after)
                continue;
            const bool announce = !changed || changed(before, after);
            updateRow(after, name(after->getObjectId()), announce);
        }
        std::vector<Entry> added;
        added.reserve(changes.added.size());
        for (const auto& object : changes.added)
            if (object)
                added.push_back(makeEntry(name(object->getObjectId()), object));
        appendRows(std::move(added));
    }

    // Every row goes; announced as a reset even when there was none.
    void clear()
    {
        emit cacheAboutToBeReset();
        m_entries.clear();
        emit cacheReset();
    }

private:
    static ObjectId idOf(const std::unique_ptr<Entry>& entry) { return entry->objectId(); }

    using Entries = boost::multi_index_container<
        std::unique_ptr<Entry>,
        boost::multi_index::indexed_by<
            boost::multi_index::random_access<>,
            boost::multi_index::ordered_unique<
                boost::multi_index::global_fun<const std::unique_ptr<Entry>&, ObjectId, &ObjectCache::idOf>>>>;
    Entries m_entries;
};

} // namespace Archive
