/*
 * Turns database ids into open databases and forwards reads, edits and undo to them. One
 * process-wide map holds the databases beside an atomic current id, for which id 0 stands. Lookups
 * come in two styles: getDb throws when a database is not open, while findDb gives null and serves
 * the queries that answer with empty values. Array searches read either the committed view under
 * the read lock or the edit view under the edit lock, and iterators repeat such searches. A
 * transaction runs from constructing an EditContext through changes to commit or cancel; doEdit
 * wraps that sequence.
 */
#include "archive/access.h"

#include "pellin_core/diagnostics.h"

#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>

namespace Archive {

namespace {

// The open databases. Initialising and cleaning up take the lock exclusively,
// lookups share it; a database itself is guarded by its own locks.
struct DatabaseMap
{
    std::shared_mutex mutex;
    std::map<DatabaseId, std::unique_ptr<Database>> databases;
    std::atomic<DatabaseId> current{NO_ID};
};

DatabaseMap& dbMap()
{
    // Created on first use, so it is ready even for callers that run during static initialisation.
    static DatabaseMap map;
    return map;
}

// Gives NO_ID when 0 is passed and no database is current; the lookup that follows then finds
// nothing.
DatabaseId resolve(DatabaseId databaseId)
{
    return databaseId == 0 ? dbMap().current.load(std::memory_order_acquire) : databaseId;
}

// The shared lock covers the map lookup only. The pointer is used after it is released, so callers
// must not clean the database up while others still work with it.
Database* findDb(DatabaseId databaseId)
{
    DatabaseMap& map = dbMap();
    const DatabaseId id = resolve(databaseId);
    std::shared_lock lock(map.mutex);
    auto it = map.databases.find(id);
    return it == map.databases.end() ? nullptr : it->second.get();
}

} // namespace

DatabaseId initialiseDatabase(const DatabaseInitialiser& settings, const ArrayInitialiser* arrays,
                              DatabaseId requestedId)
{
    DatabaseMap& map = dbMap();
    std::unique_lock lock(map.mutex);
    DatabaseId id = requestedId;
    // Both NO_ID and 0 ask for a free id, because neither can name a database. The lowest free one
    // from 1 is taken: with 1 and 3 open, the new database gets 2.
    if (id == NO_ID || id == 0) {
        id = 1;
        while (map.databases.count(id))
            ++id;
    } else if (map.databases.count(id)) {
        throw archive_exception(DatabaseAlreadyPresent, NO_ID, NO_ID, id);
    }
    auto database = std::make_unique<Database>();
    // Runs with the map locked exclusively, so it must not look up databases through this code. If
    // it throws, the map and the current id are unchanged.
    database->initialise(settings, arrays, id);
    map.databases.emplace(id, std::move(database));
    DatabaseId none = NO_ID;
    // The new database becomes current only if none is. Opening 1 and then 2 leaves 1 current.
    map.current.compare_exchange_strong(none, id, std::memory_order_acq_rel);
    return id;
}

void cleanupDatabase(DatabaseId databaseId)
{
    DatabaseMap& map = dbMap();
    const DatabaseId id = resolve(databaseId);
    std::unique_ptr<Database> database;
    {
        std::unique_lock lock(map.mutex);
        auto it = map.databases.find(id);
        if (it == map.databases.end())
            throw archive_exception(DatabaseNotPresent, NO_ID, NO_ID, id);
        database = std::move(it->second);
        map.databases.erase(it);
        // Clears the current id only if it was this database. No other open database is chosen in
        // its place, so id 0 resolves to nothing until one is set or initialised.
        DatabaseId expected = id;
        map.current.compare_exchange_strong(expected, NO_ID, std::memory_order_acq_rel);
    }
    // Done after the map lock is released, so a long cleanup does not block lookups of other
    // databases. By now this one can no longer be found by its id.
    database->cleanup();
}

Database& getDb(DatabaseId databaseId)
{
    Database* database = findDb(databaseId);
    if (!database)
        throw archive_exception(DatabaseNotPresent, NO_ID, NO_ID, resolve(databaseId));
    return *database;
}

DatabaseId getCurrentDatabase()
{
    return dbMap().current.load(std::memory_order_acquire);
}

void setCurrentDatabase(DatabaseId databaseId)
{
    if (databaseId == NO_ID) {
        dbMap().current.store(NO_ID, std::memory_order_release);
        return;
    }
    // Going through getDb makes an id that is not open throw before the current id is touched, and
    // turns 0 into the real id.
    const DatabaseId id = getDb(databaseId).getDatabaseId();
    dbMap().current.store(id, std::memory_order_release);
}

bool isDatabaseOpen(DatabaseId databaseId)
{
    return findDb(databaseId) != nullptr;
}

bool isDatabaseModified(DatabaseId databaseId)
{
    return getDb(databaseId).isModified();
}

QUuid getDatabaseUniqueId(DatabaseId databaseId)
{
    return getDb(databaseId).getUniqueId();
}

QUuid getDatabaseSequencePoint(DatabaseId databaseId)
{
    return getDb(databaseId).getSequencePoint();
}

void mutateDatabaseUniqueId(const QUuid& uniqueId, DatabaseId databaseId)
{
    getDb(databaseId).mutateUuid(uniqueId);
}

void closeDatabase(DatabaseId databaseId)
{
    getDb(databaseId).close();
}

// ---- arrays ----

bool ArrayIterator::next()
{
    if (!m_array) {
        m_current = PointerBase();
        return false;
    }
    // The iterator remembers an object, not a position, and each step is a new search after that
    // id. No lock is held between steps. Before the first step, and again after the end, the id is
    // INVALID_OBJECT, so calling next() after it returned false searches afresh.
    const ObjectId after = getObjectId();
    m_current = m_view == Context ? findNextEdit(*m_array, after) : findNext(*m_array, after);
    return m_current.holdsObject();
}

ObjectId ArrayIterator::getObjectId() const
{
    return m_current.holdsObject() ? m_current.object()->getObjectId() : INVALID_OBJECT;
}

// Fetches the modifiable version by id and leaves the iterator's own pointer as it is, so a
// context must be open as for any other getMod.
PointerBase ArrayIterator::getMod() const
{
    if (!m_array || !m_current.holdsObject())
        return PointerBase();
    return iteratorGetMod(*m_array, getObjectId());
}

namespace {

ArrayIterator makeIterator(ArrayId arrayId, DatabaseId databaseId, ArrayIterator::View view)
{
    Database& database = getDb(databaseId);
    // The lock is held only while the array is looked up; the iterator's searches take their own
    // locks.
    std::lock_guard lock(database.getReadLock());
    return ArrayIterator(&database.getArray(arrayId), view);
}

} // namespace

ArrayIterator getIterator(ArrayId arrayId, DatabaseId databaseId)
{
    return makeIterator(arrayId, databaseId, ArrayIterator::Committed);
}

ArrayIterator getIteratorFromContext(ArrayId arrayId, DatabaseId databaseId)
{
    return makeIterator(arrayId, databaseId, ArrayIterator::Context);
}

ArrayIterator getModIterator(ArrayId arrayId, DatabaseId databaseId)
{
    Database& database = getDb(databaseId);
    // While a commit is delivering, edit searches fall back to the committed view, so iterating
    // for modification is refused at the start.
    if (database.commitInProgress())
        throw archive_exception(EditTransactionCallingTransponders, NO_ID, arrayId, database.getDatabaseId());
    return makeIterator(arrayId, databaseId, ArrayIterator::Context);
}

// Never throws for a database that is not open: it gives null, which the name and capacity queries
// below turn into an empty string and 0.
Array* getArray(ArrayId arrayId, DatabaseId databaseId)
{
    Database* database = findDb(databaseId);
    return database ? database->findArray(arrayId) : nullptr;
}

QString getArrayName(ArrayId arrayId, DatabaseId databaseId)
{
    const Array* array = getArray(arrayId, databaseId);
    return array ? array->getName() : QString();
}

ObjectId getArrayCapacity(ArrayId arrayId, DatabaseId databaseId)
{
    const Array* array = getArray(arrayId, databaseId);
    return array ? array->getCapacity() : 0;
}

std::uint32_t getArraySize(ArrayId arrayId, DatabaseId databaseId)
{
    // Looks the database up itself instead of calling getArray, because it also needs the read
    // lock for the count.
    Database* database = findDb(databaseId);
    const Array* array = database ? database->findArray(arrayId) : nullptr;
    if (!array)
        return 0;
    std::lock_guard lock(database->getReadLock());
    return array->getSlotCount();
}

std::uint32_t getArrayObjectCount(ArrayId arrayId, DatabaseId databaseId)
{
    Database* database = findDb(databaseId);
    const Array* array = database ? database->findArray(arrayId) : nullptr;
    if (!array)
        return 0;
    std::lock_guard lock(database->getReadLock());
    return array->getObjectCount();
}

// ---- objects ----

PointerBase get(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId)
{
    return getDb(databaseId).get(arrayId, objectId);
}

PointerBase get(const ObjectTag& tag)
{
    return get(tag.arrayId, tag.objectId, tag.databaseId);
}

PointerBase getFromContext(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId)
{
    return getDb(databaseId).getFromContext(arrayId, objectId);
}

PointerBase getFromContext(const ObjectTag& tag)
{
    return getFromContext(tag.arrayId, tag.objectId, tag.databaseId);
}

PointerBase getMod(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId)
{
    return getDb(databaseId).getMod(arrayId, objectId);
}

// Like getMod, but hands the filter to the database along with the ids.
PointerBase getModIf(ArrayId arrayId, ObjectId objectId, ClassFilter accepts, DatabaseId databaseId)
{
    return getDb(databaseId).getMod(arrayId, objectId, accepts);
}

PointerBase getMod(const ObjectTag& tag)
{
    return getMod(tag.arrayId, tag.objectId, tag.databaseId);
}

void addObject(ArrayId arrayId, ObjectId& objectId, const PointerBase& object, DatabaseId databaseId)
{
    getDb(databaseId).addObject(arrayId, objectId, object);
}

void removeObject(ArrayId arrayId, const PointerBase& object, DatabaseId databaseId)
{
    getDb(databaseId).removeObject(arrayId, object);
}

void restoreObject(ArrayId arrayId, const PointerBase& object, std::uint32_t expectedSequence, DatabaseId databaseId)
{
    getDb(databaseId).restoreObject(arrayId, object, expectedSequence);
}

void replaceObject(ArrayId arrayId, ObjectId objectId, std::uint32_t expectedSequence, const PointerBase& object,
                   DatabaseId databaseId)
{
    getDb(databaseId).replaceObject(arrayId, objectId, expectedSequence, object);
}

void setDependency(ArrayId arrayId, DatabaseId databaseId)
{
    getDb(databaseId).setDependency(arrayId);
}

// ---- array read operations ----

namespace {

// Runs a search under one of the array's database locks. Standalone arrays
// (without a database) need no lock.
template <class Search>
PointerBase underLock(const Array& array, DatabaseLock& (ArrayOwner::*which)(), Search&& search)
{
    // The caller chooses the lock by member pointer, so one helper serves both committed and edit
    // searches. The result is returned by value while the lock is still held.
    ArrayOwner* database = array.getDatabase();
    if (!database)
        return search();
    std::lock_guard lock((database->*which)());
    return search();
}

// The delivering thread sees the committed view; it must not wait for the
// edit lock either, which a committer waiting for the delivery lock holds.
bool isDelivering(const Array& array)
{
    return array.getDatabase() && array.getDatabase()->commitInProgress();
}

} // namespace

PointerBase find(const Array& array, ObjectId objectId)
{
    return underLock(array, &ArrayOwner::getReadLock, [&] { return array.getObject(objectId); });
}

PointerBase findNext(const Array& array, ObjectId objectId)
{
    return underLock(array, &ArrayOwner::getReadLock, [&] { return array.findNext(objectId); });
}

PointerBase findBack(const Array& array, ObjectId objectId)
{
    return underLock(array, &ArrayOwner::getReadLock, [&] { return array.findBack(objectId); });
}

PointerBase findEdit(const Array& array, ObjectId objectId)
{
    // The check comes before any locking, so the delivering thread takes the read lock instead of
    // the edit lock.
    if (isDelivering(array))
        return find(array, objectId);
    return underLock(array, &ArrayOwner::getEditLock, [&] { return array.findEdit(objectId); });
}

PointerBase findNextEdit(const Array& array, ObjectId objectId)
{
    if (isDelivering(array))
        return findNext(array, objectId);
    return underLock(array, &ArrayOwner::getEditLock, [&] { return array.findNextEdit(objectId); });
}

PointerBase findBackEdit(const Array& array, ObjectId objectId)
{
    if (isDelivering(array))
        return findBack(array, objectId);
    return underLock(array, &ArrayOwner::getEditLock, [&] { return array.findBackEdit(objectId); });
}

PointerBase iteratorGetMod(const Array& array, ObjectId objectId)
{
    // Goes back through the ids rather than the array, so the database's own getMod does the work.
    return getMod(array.getArrayId(), objectId, array.getDatabaseId());
}

// ---- transactions ----

EditContext::EditContext(DatabaseId databaseId)
{
    Database& database = getDb(databaseId);
    // Stores the resolved id, so commit and cancel reach the same database even if the current one
    // changes in between. Should createContext throw, the destructor does not run and nothing is
    // cancelled.
    m_databaseId = database.getDatabaseId();
    database.createContext();
}

EditContext::~EditContext()
{
    // A context left by an exception or an early return is cancelled here. Errors are only
    // printed, because an exception escaping a destructor would end the program.
    if (m_finished)
        return;
    try {
        cancel();
    } catch (const std::exception& error) {
        _gDebugPrint("EditContext: cancelling failed: %s\n", error.what());
    }
}

void EditContext::commit()
{
    // Whatever the outcome, the transaction is over afterwards.
    m_finished = true;
    // If this throws, m_committed stays false, while m_finished keeps the destructor from
    // cancelling.
    getDb(m_databaseId).commitContext();
    m_committed = true;
}

void EditContext::cancel()
{
    m_finished = true;
    // Uses findDb, so cancelling after the database was cleaned up does nothing instead of
    // throwing.
    if (Database* database = findDb(m_databaseId))
        database->cancelContext();
}

bool EditContext::contextExists(DatabaseId databaseId)
{
    return getDb(databaseId).contextExists();
}

bool EditContext::commitInProgress(DatabaseId databaseId)
{
    return getDb(databaseId).commitInProgress();
}

// Returns true only if the work, the commit and onSuccess all pass without an archive_exception.
// Other exceptions reach the caller; one thrown by the work has its context cancelled by the
// destructor on the way.
bool doEdit(const std::function<void()>& work, const std::function<void()>& onFailure,
            const std::function<void()>& onSuccess, DatabaseId databaseId)
{
    {
        std::optional<EditContext> context;
        try {
            context.emplace(databaseId);
            work();
            context->commit();
        } catch (const archive_exception&) {
            // Empty when opening the context itself failed, in which case there is nothing to
            // cancel.
            if (context) {
                try {
                    // Errors from cancelling are dropped, so that onFailure still runs and the
                    // result is still false.
                    context->cancel();
                } catch (const archive_exception&) {
                }
            }
            if (onFailure)
                onFailure();
            return false;
        }
    }
    // The context is gone by now, so onSuccess may open its own. If it throws, onFailure runs and
    // the result is false, but the edit remains committed.
    try {
        if (onSuccess)
            onSuccess();
    } catch (const archive_exception&) {
        if (onFailure)
            onFailure();
        return false;
    }
    return true;
}

EditUndoData getEditUndoData(DatabaseId databaseId)
{
    return getDb(databaseId).getEditUndoData();
}

void undoEdit(const EditUndoData& undoData, DatabaseId databaseId)
{
    getDb(databaseId).undoEdit(undoData);
}

void startRecordingEdits(DatabaseId databaseId)
{
    getDb(databaseId).startRecordingEdits();
}

EditUndoData stopRecordingEdits(DatabaseId databaseId)
{
    return getDb(databaseId).stopRecordingEdits();
}

// ---- undo data ----

UndoSnapshot& EditUndoData::snapshot()
{
    // Created on first access, so undo data with no snapshot means that nothing was recorded.
    if (!m_snapshot)
        m_snapshot = std::make_unique<UndoSnapshot>();
    return *m_snapshot;
}

Pellin::Bitvector EditUndoData::getIdsOfDeletedObject(ArrayId arrayId) const
{
    Pellin::Bitvector ids;
    if (!m_snapshot)
        return ids;
    auto array = m_snapshot->find(arrayId);
    if (array == m_snapshot->end())
        return ids;
    // Compares with the current database, not one named by the undo data, and throws if none is
    // open. It is reached only when the snapshot has an entry for this array.
    Database& database = getDb(0);
    for (const auto& [objectId, saved] : array->second) {
        // An empty saved pointer means the object was absent in the snapshot. If 5 was saved empty
        // and 6 with an object, and both exist now, only 5 is set.
        if (!saved.holdsObject() && database.get(arrayId, objectId).holdsObject())
            Pellin::safeBitvectorSet(ids, objectId, true);
    }
    return ids;
}

} // namespace Archive
