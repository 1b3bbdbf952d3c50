#pragma once

// What a commit tells the transponders of an array: one signal per changed
// object, then one signal carrying the array's whole change set.

#include "archive/object_base.h"
#include "pellin_core/transponder_list.h"

#include <QMetaType>

#include <memory>
#include <set>

namespace Archive {

// One changed object of a commit: the object as the commit left it (null for
// a removal) and as it was before (null for an addition or a restoration).
struct ArrayObjectChange
{
    ObjectId objectId = INVALID_OBJECT;
    PointerBase after;
    PointerBase before;

    friend bool operator<(const ArrayObjectChange& a, const ArrayObjectChange& b) { return a.objectId < b.objectId; }
    friend bool operator<(const ArrayObjectChange& a, ObjectId id) { return a.objectId < id; }
    friend bool operator<(ObjectId id, const ArrayObjectChange& b) { return id < b.objectId; }
};

// One entry per changed object, in ascending object id.
using ArrayChangeSet = std::set<ArrayObjectChange, std::less<>>;

class ObjectChangeSignal : public Transponder::Signal
{
public:
    ObjectChangeSignal() = default;
    ObjectChangeSignal(DatabaseId databaseId, ArrayId arrayId, ObjectId objectId, PointerBase after,
                       PointerBase before)
        : m_databaseId(databaseId)
        , m_arrayId(arrayId)
        , m_objectId(objectId)
        , m_after(std::move(after))
        , m_before(std::move(before))
    {
    }

    DatabaseId getDatabaseId() const { return m_databaseId; }
    ArrayId getArrayId() const { return m_arrayId; }
    ObjectId getObjectId() const { return m_objectId; }
    const PointerBase& getAfter() const { return m_after; }
    const PointerBase& getBefore() const { return m_before; }

private:
    DatabaseId m_databaseId = NO_ID;
    ArrayId m_arrayId = NO_ID;
    ObjectId m_objectId = INVALID_OBJECT;
    PointerBase m_after;
    PointerBase m_before;
};

class ArrayChangeSignal : public Transponder::Signal
{
public:
    ArrayChangeSignal() = default;
    ArrayChangeSignal(DatabaseId databaseId, ArrayId arrayId, std::shared_ptr<const ArrayChangeSet> changes)
        : m_databaseId(databaseId)
        , m_arrayId(arrayId)
        , m_changes(std::move(changes))
    {
    }

    DatabaseId getDatabaseId() const { return m_databaseId; }
    ArrayId getArrayId() const { return m_arrayId; }
    // Shared between every copy of the signal; null in a default signal.
    const std::shared_ptr<const ArrayChangeSet>& getChanges() const { return m_changes; }

private:
    DatabaseId m_databaseId = NO_ID;
    ArrayId m_arrayId = NO_ID;
    std::shared_ptr<const ArrayChangeSet> m_changes;
};

// Folds a newer change set into an accumulated one, so that the accumulated
// set describes the change from its first before to the newer after. An object
// that came and went within the span disappears from the set.
void mergeArrayChanges(ArrayChangeSet& accumulated, const ArrayChangeSet& newer);

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ObjectChangeSignal)
Q_DECLARE_METATYPE(Archive::ArrayChangeSignal)
