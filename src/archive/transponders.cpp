/*
 * Connects commit notifications to Qt. Each transponder's constructor attaches it to a list held
 * by the database's array, the list calls test() with each signal, and test() filters by type (and
 * object id) before emitting and running the callback. The destructors detach again. checkChanges
 * works apart from that path: it compares two directories handed to it and emits one signal per
 * object whose number differs.
 */
#include "archive/transponders.h"

#include "archive/access.h"
#include "archive/directory.h"

#include <limits>
#include <map>

namespace Archive {

namespace {

void registerObjectSignalType()
{
    // The static makes the registration run once, on the first construction. The name keeps its
    // namespace, as in the signal's declaration, because queued connections can look argument
    // types up by name.
    static const int id = qRegisterMetaType<Archive::ObjectChangeSignal>("Archive::ObjectChangeSignal");
    (void)id;
}

void registerArraySignalType()
{
    static const int id = qRegisterMetaType<Archive::ArrayChangeSignal>("Archive::ArrayChangeSignal");
    (void)id;
}

} // namespace

ObjectTransponder::ObjectTransponder(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId)
    : m_arrayId(arrayId)
    , m_objectId(objectId)
{
    registerObjectSignalType();
    Database& database = getDb(databaseId);
    // Stores the id the database reports, not the argument, so 0 becomes the actual id.
    m_databaseId = database.getDatabaseId();
    // Attaching comes last: once in the list, test() can be called, and it reads m_objectId.
    database.getArray(arrayId).getObjectTransponders().attach(this);
}

ObjectTransponder::~ObjectTransponder()
{
    // Detach before any member goes, so no delivery reaches a half-destroyed object.
    TransponderList::detach(this);
}

void ObjectTransponder::test(const Transponder::Signal& signal)
{
    // A signal of another type yields null from the cast and is ignored, as is a change of another
    // object in the same array.
    const auto* change = dynamic_cast<const ObjectChangeSignal*>(&signal);
    if (!change || change->getObjectId() != m_objectId)
        return;
    emit objectChanged(*change);
    if (callback)
        callback(*change);
}

ArrayTransponder::ArrayTransponder(ArrayId arrayId, DatabaseId databaseId)
    : m_arrayId(arrayId)
{
    registerArraySignalType();
    Database& database = getDb(databaseId);
    m_databaseId = database.getDatabaseId();
    database.getArray(arrayId).getArrayTransponders().attach(this);
}

ArrayTransponder::~ArrayTransponder()
{
    // Done in the body, while callback and the QObject base still exist for a delivery to use.
    TransponderList::detach(this);
}

void ArrayTransponder::test(const Transponder::Signal& signal)
{
    const auto* change = dynamic_cast<const ArrayChangeSignal*>(&signal);
    if (!change)
        return;
    emit arrayChanged(*change);
    if (callback)
        callback(*change);
}

} // namespace Archive

DirectoryTransponderBase::DirectoryTransponderBase(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                                   Archive::DatabaseId databaseId)
    : Archive::ObjectTransponder(arrayId, objectId, databaseId)
{
}

void DirectoryTransponderBase::checkChanges(Archive::ArrayId arrayId, const DirectoryBase& oldDirectory,
                                            const DirectoryBase& newDirectory)
{
    constexpr double none = std::numeric_limits<double>::infinity();
    struct Numbers
    {
        double newNumber = none;
        double oldNumber = none;
    };
    // Keyed by object id, since an object's old and new number may turn up at different steps of
    // the walk.
    std::map<Archive::ObjectId, Numbers> changed;

    const auto& oldNumbers = oldDirectory.getNumbers();
    const auto& newNumbers = newDirectory.getNumbers();
    auto oldIt = oldNumbers.begin();
    auto newIt = newNumbers.begin();
    // Merge walk over both number-to-object sequences, relying on ascending numbers. Old {1:10,
    // 2:20} and new {1:20, 3:10}: number 1 changed hands, so 20 gets new 1 and 10 gets old 1; then
    // 2 gives 20 its old number, and the leftover 3 gives 10 its new one. Emitted: (10, 3, 1),
    // then (20, 1, 2).
    while (oldIt != oldNumbers.end() && newIt != newNumbers.end()) {
        if (newIt->first == oldIt->first) {
            if (newIt->second != oldIt->second) {
                changed[newIt->second].newNumber = newIt->first;
                changed[oldIt->second].oldNumber = oldIt->first;
            }
            ++newIt;
            ++oldIt;
        } else if (newIt->first < oldIt->first) {
            changed[newIt->second].newNumber = newIt->first;
            ++newIt;
        } else {
            changed[oldIt->second].oldNumber = oldIt->first;
            ++oldIt;
        }
    }
    for (; newIt != newNumbers.end(); ++newIt)
        changed[newIt->second].newNumber = newIt->first;
    for (; oldIt != oldNumbers.end(); ++oldIt)
        changed[oldIt->second].oldNumber = oldIt->first;

    // Emitting waits until both sides are fully read; earlier, a moved object could still look
    // added or removed.
    for (const auto& [objectId, numbers] : changed)
        emit objectChanged(arrayId, objectId, numbers.newNumber, numbers.oldNumber);
}
