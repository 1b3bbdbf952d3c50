#pragma once

// The receiving ends of change delivery: an object transponder watches one
// object of an array, an array transponder a whole array. Each passes what it
// receives on as a Qt signal (queued to receivers in other threads) and then to
// its optional callback, on the committing thread, while that thread holds the
// database's delivery lock: receivers may read the database but not edit it.
//
// A transponder must not be constructed or destroyed for the same array from
// inside a delivery to that array on the delivering thread.

#include "archive/change_signals.h"

#include <QObject>

#include <functional>

class DirectoryBase;

namespace Archive {

class ObjectTransponder : public QObject, public Transponder
{
    Q_OBJECT

public:
    // Database id 0 is the database current now; the transponder keeps it.
    // Codes 3 and 8 when the database or array does not exist.
    ObjectTransponder(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId = 0);
    ~ObjectTransponder() override;

    void test(const Transponder::Signal& signal) override;

    DatabaseId getDatabaseId() const { return m_databaseId; }
    ArrayId getArrayId() const { return m_arrayId; }
    ObjectId getObjectId() const { return m_objectId; }

    // Called after objectChanged for every change of the watched object.
    std::function<void(const ObjectChangeSignal&)> callback;

signals:
    void objectChanged(const Archive::ObjectChangeSignal& signal);

private:
    DatabaseId m_databaseId;
    ArrayId m_arrayId;
    ObjectId m_objectId;
};

class ArrayTransponder : public QObject, public Transponder
{
    Q_OBJECT

public:
    ArrayTransponder(ArrayId arrayId, DatabaseId databaseId = 0);
    ~ArrayTransponder() override;

    void test(const Transponder::Signal& signal) override;

    DatabaseId getDatabaseId() const { return m_databaseId; }
    ArrayId getArrayId() const { return m_arrayId; }

    // Called after arrayChanged for every commit that changed the array.
    std::function<void(const ArrayChangeSignal&)> callback;

signals:
    void arrayChanged(const Archive::ArrayChangeSignal& signal);

private:
    DatabaseId m_databaseId;
    ArrayId m_arrayId;
};

} // namespace Archive

// Watches a directory object and reports the objects whose numbers changed.
class DirectoryTransponderBase : public Archive::ObjectTransponder
{
    Q_OBJECT

public:
    DirectoryTransponderBase(Archive::ArrayId arrayId, Archive::ObjectId objectId, Archive::DatabaseId databaseId = 0);

    // Emits objectChanged(array, object, new number, old number) for every
    // object whose number differs between the two directories, in ascending
    // object id; +infinity stands for no number.
    void checkChanges(Archive::ArrayId arrayId, const DirectoryBase& oldDirectory, const DirectoryBase& newDirectory);

signals:
    void objectChanged(Archive::ArrayId arrId, Archive::ObjectId objId, double newNum, double oldNum);
};
