#pragma once

// What an array knows of the database that holds it: the database's id and
// settings, the locks its readers take, and where the array reports the ids and objects it
// hands out and takes back. The database implements it, so an array needs
// no database class to call back up to its owner.

#include "archive/archive_error.h"

#include <cstdint>

class QByteArray;

namespace Archive {

class DatabaseLock;
class PendingEdits;
struct DatabaseInitialiser;

class ArrayOwner
{
public:
    virtual DatabaseId getDatabaseId() const = 0;
    // The settings the files of the array are written with.
    virtual const DatabaseInitialiser& getSettings() const = 0;
    // What the files of the database carry in their stream headers.
    virtual const QByteArray& getHeaderData() const = 0;

    virtual DatabaseLock& getEditLock() = 0;
    virtual DatabaseLock& getReadLock() = 0;
    // Whether this thread is delivering a commit, and so sees the committed view.
    virtual bool commitInProgress() const = 0;
    // The calling thread's pending edits its context view shows; null for none.
    virtual const PendingEdits* findPendingView() const = 0;

    virtual void notifyAllocateId(ArrayId arrayId, ObjectId objectId) = 0;
    virtual void notifyRecoverId(ArrayId arrayId, ObjectId objectId) = 0;
    virtual void notifyObjectChanged(ArrayId arrayId, ObjectId objectId) = 0;
    virtual void notifyObjectInserted(ArrayId arrayId, ObjectId objectId) = 0;
    virtual void notifyObjectRemoved(ArrayId arrayId, ObjectId objectId, std::uint32_t oldSequence) = 0;

protected:
    ~ArrayOwner() = default;
};

} // namespace Archive
