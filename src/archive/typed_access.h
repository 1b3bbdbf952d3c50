#pragma once

// Typed access to the objects of one class: iterators over the array that
// holds the class, lookups by id, and a pointer that asks for the writable
// copy only when first used. The array comes from T::_getArrayId(). An object
// of another class in the array is never an error: lookups answer null and
// iterators pass over it. Archive errors (an absent database or array, an
// edit outside a transaction) pass through unchanged.

#include "archive/access.h"
#include "archive/object_base.h"

namespace Archive {

template <class T>
concept ArrayClass = requires { T::_getArrayId(); };

// Walks the objects of class T in ascending object id.
template <ArrayClass T>
class ObjectIterator
{
public:
    // The committed view, or with `current` the calling thread's pending
    // edits merged in; positioned before the first object.
    static ObjectIterator begin(DatabaseId databaseId = 0, bool current = false)
    {
        return ObjectIterator(current ? getIteratorFromContext(T::_getArrayId(), databaseId)
                                      : getIterator(T::_getArrayId(), databaseId),
                              false);
    }
    // For edits: the current view, with current() handing out writable copies.
    static ObjectIterator beginEdit(DatabaseId databaseId = 0)
    {
        return ObjectIterator(getModIterator(T::_getArrayId(), databaseId), true);
    }

    // Moves to the next object of class T; false at the end, and after it.
    bool next()
    {
        if (m_ended)
            return false;
        while (m_iterator.next()) {
            m_object = ConstObjectPtr<T>(m_iterator.get());
            if (m_object)
                return true;
        }
        m_object = ConstObjectPtr<T>();
        m_ended = true;
        return false;
    }

    // The object it stands on, read-only; null before the first and at the end.
    const ConstObjectPtr<T>& get() const { return m_object; }
    const T* operator->() const { return m_object.get(); }
    ObjectId getObjectId() const { return m_object ? m_object->getObjectId() : INVALID_OBJECT; }

    // An edit iterator's writable copy of the object it stands on, recorded in
    // the calling thread's transaction; null when it stands on none.
    ObjectPtr<T> current() const
    {
        if (!m_edit || !m_object)
            return ObjectPtr<T>();
        return ObjectPtr<T>(m_iterator.getMod());
    }

private:
    ObjectIterator(ArrayIterator iterator, bool edit) : m_iterator(iterator), m_edit(edit) {}

    ArrayIterator m_iterator;
    ConstObjectPtr<T> m_object;
    bool m_edit = false;
    bool m_ended = false;
};

// The writable copy of the object, recorded in the calling thread's open
// transaction; null when absent or of another class.
template <ArrayClass T>
ObjectPtr<T> editObject(ObjectId objectId, DatabaseId databaseId = 0)
{
    constexpr ClassFilter isT = [](const ObjectBase& object) { return objectAs<T>(&object) != nullptr; };
    return ObjectPtr<T>(getModIf(T::_getArrayId(), objectId, isT, databaseId));
}

// The object as the calling thread sees it: its pending copy inside its open
// transaction, else the committed one.
template <ArrayClass T>
ConstObjectPtr<T> findCommittedObject(ObjectId objectId, DatabaseId databaseId = 0)
{
    return ConstObjectPtr<T>(getFromContext(T::_getArrayId(), objectId, databaseId));
}

// The committed object.
template <ArrayClass T>
ConstObjectPtr<T> findObject(ObjectId objectId, DatabaseId databaseId = 0)
{
    return ConstObjectPtr<T>(get(T::_getArrayId(), objectId, databaseId));
}

} // namespace Archive

// The array of class T, for code that is handed the array as a function of
// an object pointer; the pointer is ignored (callers pass null).
template <Archive::ArrayClass T>
unsigned getArrayIdForType(const T*)
{
    return T::_getArrayId();
}

// A writable object asked for on first use only: code that may or may not
// change an object keeps it untouched (and out of the transaction) unless it
// does. The cache is the caller's, so several holders can share one copy.
template <Archive::ArrayClass T>
class LazyEdit
{
public:
    LazyEdit(Archive::ObjectPtr<T>& cache, Archive::ObjectId objectId, Archive::DatabaseId databaseId = 0)
        : m_cache(cache)
        , m_objectId(objectId)
        , m_databaseId(databaseId)
    {
    }

    Archive::ObjectPtr<T> get()
    {
        if (!m_cache)
            m_cache = Archive::editObject<T>(m_objectId, m_databaseId);
        return m_cache;
    }

private:
    Archive::ObjectPtr<T>& m_cache;
    Archive::ObjectId m_objectId;
    Archive::DatabaseId m_databaseId;
};
