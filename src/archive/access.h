#pragma once

// The public way into the object databases. Every function takes the database
// id last; 0 means the current database. A database id that is not open
// raises code 3, an array the database does not define code 8.
//
// Two views: the committed view (the state after the last commit, the same for
// every thread) and the context view (the calling thread's own pending edits
// over the committed view). The thread delivering change notifications always
// gets the committed view.

#include "archive/database.h"
#include "archive/edit_records.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <functional>

namespace Archive {

// ---- databases ----

// With NO_ID the lowest free id from 1 up is used; code 2 when the requested
// id is open. The first database becomes current.
DatabaseId initialiseDatabase(const DatabaseInitialiser& settings, const ArrayInitialiser* arrays,
                              DatabaseId requestedId = NO_ID);
void cleanupDatabase(DatabaseId databaseId);
Database& getDb(DatabaseId databaseId);
DatabaseId getCurrentDatabase();
// NO_ID clears the current database.
void setCurrentDatabase(DatabaseId databaseId);
bool isDatabaseOpen(DatabaseId databaseId);
bool isDatabaseModified(DatabaseId databaseId = 0);
QUuid getDatabaseUniqueId(DatabaseId databaseId = 0);
QUuid getDatabaseSequencePoint(DatabaseId databaseId = 0);
void mutateDatabaseUniqueId(const QUuid& uniqueId, DatabaseId databaseId = 0);
// Empties every array.
void closeDatabase(DatabaseId databaseId = 0);

// ---- arrays ----

// Walks one array in ascending object id, in the committed or the context view.
class ArrayIterator
{
public:
    enum View { Committed = 0, Context = 1 };

    ArrayIterator() = default;
    ArrayIterator(Array* array, View view) : m_array(array), m_view(view) {}

    // Moves to the next object; false, with no current object, at the end.
    // Advancing again after the end starts over.
    bool next();

    const PointerBase& get() const { return m_current; }
    template <class T>
    ConstObjectPtr<T> getAs() const
    {
        return ConstObjectPtr<T>(m_current);
    }
    // INVALID_OBJECT before the first and after the last object.
    ObjectId getObjectId() const;
    // The editable copy of the current object (an iterator for edits).
    PointerBase getMod() const;

    Array* getArray() const { return m_array; }
    View getView() const { return m_view; }

private:
    Array* m_array = nullptr;
    View m_view = Committed;
    PointerBase m_current;
};

ArrayIterator getIterator(ArrayId arrayId, DatabaseId databaseId = 0);
ArrayIterator getIteratorFromContext(ArrayId arrayId, DatabaseId databaseId = 0);
// Code 15 on the delivering thread.
ArrayIterator getModIterator(ArrayId arrayId, DatabaseId databaseId = 0);
// Null when the database or the array is absent.
Array* getArray(ArrayId arrayId, DatabaseId databaseId = 0);
// These four answer an empty name or 0 when the database or array is absent.
QString getArrayName(ArrayId arrayId, DatabaseId databaseId = 0);
ObjectId getArrayCapacity(ArrayId arrayId, DatabaseId databaseId = 0);
std::uint32_t getArraySize(ArrayId arrayId, DatabaseId databaseId = 0);
std::uint32_t getArrayObjectCount(ArrayId arrayId, DatabaseId databaseId = 0);

// ---- objects ----

// The committed object; null for an empty slot or an id beyond the table.
PointerBase get(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId = 0);
PointerBase get(const ObjectTag& tag);
PointerBase getFromContext(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId = 0);
PointerBase getFromContext(const ObjectTag& tag);
// The calling thread's writable copy; the same copy for the whole transaction.
PointerBase getMod(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId = 0);
PointerBase getMod(const ObjectTag& tag);
// getMod for an edit of one class, in one lookup: null, with nothing taken
// into the transaction and no transaction needed, when the object as the
// calling thread sees it is absent or not accepted; else as getMod.
PointerBase getModIf(ArrayId arrayId, ObjectId objectId, ClassFilter accepts, DatabaseId databaseId = 0);
// objectId in: INVALID_OBJECT to allocate, else the id wanted; out: the id taken.
void addObject(ArrayId arrayId, ObjectId& objectId, const PointerBase& object, DatabaseId databaseId = 0);
void removeObject(ArrayId arrayId, const PointerBase& object, DatabaseId databaseId = 0);
// Brings an object back under the id it carries; expectedSequence NO_ID accepts any.
void restoreObject(ArrayId arrayId, const PointerBase& object, std::uint32_t expectedSequence,
                   DatabaseId databaseId = 0);
void replaceObject(ArrayId arrayId, ObjectId objectId, std::uint32_t expectedSequence, const PointerBase& object,
                   DatabaseId databaseId = 0);
// The commit fails unless the array is unchanged until then.
void setDependency(ArrayId arrayId, DatabaseId databaseId = 0);

// ---- array read operations (each under one database lock) ----

PointerBase find(const Array& array, ObjectId objectId);
PointerBase findNext(const Array& array, ObjectId objectId);
PointerBase findBack(const Array& array, ObjectId objectId);
PointerBase findEdit(const Array& array, ObjectId objectId);
PointerBase findNextEdit(const Array& array, ObjectId objectId);
PointerBase findBackEdit(const Array& array, ObjectId objectId);
PointerBase iteratorGetMod(const Array& array, ObjectId objectId);

// ---- transactions ----

// A scoped edit transaction of the calling thread on one database. Destroyed
// without a commit, it cancels its changes.
class EditContext
{
public:
    explicit EditContext(DatabaseId databaseId = 0);
    ~EditContext();
    EditContext(const EditContext&) = delete;
    EditContext& operator=(const EditContext&) = delete;

    // Commits all changes or none (code 1 when another commit got there first).
    void commit();
    void cancel();
    bool isCommitted() const { return m_committed; }
    DatabaseId getDatabaseId() const { return m_databaseId; }

    // True when the calling thread has an open transaction and is not delivering.
    static bool contextExists(DatabaseId databaseId = 0);
    // True when the calling thread is delivering the database's changes.
    static bool commitInProgress(DatabaseId databaseId = 0);

private:
    DatabaseId m_databaseId;
    bool m_committed = false;
    bool m_finished = false;
};

// Runs work in a transaction and commits it. Archive errors are absorbed:
// onFailure runs and the result is false. Any other exception cancels the
// transaction and passes on.
bool doEdit(const std::function<void()>& work, const std::function<void()>& onFailure = {},
            const std::function<void()>& onSuccess = {}, DatabaseId databaseId = 0);

// Inside an open transaction, before its commit: the committed state of every
// object the transaction touches.
EditUndoData getEditUndoData(DatabaseId databaseId = 0);
// Inside an open transaction: brings the objects of the snapshot back.
void undoEdit(const EditUndoData& undoData, DatabaseId databaseId = 0);
void startRecordingEdits(DatabaseId databaseId = 0);
// Code 33 when the thread has no recording.
EditUndoData stopRecordingEdits(DatabaseId databaseId = 0);

} // namespace Archive
