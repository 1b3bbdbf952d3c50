/*
 * Keeps a set of object arrays and changes them through per-thread transactions. Edits gather in
 * the calling thread's record list, and no object reaches an array until commitContext checks the
 * whole list, applies it with a journal for rollback and then delivers the change signals.
 * handleRemoteEdit sends a received list down the same path. Both take the edit, save and read
 * locks in that order, and hold only the delivery lock of their own while transponders run. A
 * transaction is createContext, edits, then commitContext or cancelContext, all on one thread;
 * undo data is replayed as ordinary edits inside such a transaction.
 */
#include "archive/database.h"

#include "pellin_core/diagnostics.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_map>

namespace Archive {

namespace {

// Thread stores are keyed by this serial and not by address: a new database may get the address of
// a destroyed one, but never its serial, so it cannot pick up state kept for the old one. Only
// uniqueness matters, so the increment can be relaxed.
std::atomic<std::uint64_t> g_nextDatabaseSerial{1};

// Databases never need this many arrays; the table is indexed by array id.
constexpr ArrayId ArrayIdLimit = 0x10000;

// The commit journal kept for the next commit holds at most this many records.
constexpr std::size_t KeptJournalCapacity = 16384;

// Deliveries that take longer than this are reported.
constexpr std::int64_t SlowDeliveryNs = 5'001'000;

std::uint32_t commitTimeNow()
{
    using namespace std::chrono;
    // Whole seconds: two commits within the same second get the same time, so it cannot be used to
    // order them.
    return static_cast<std::uint32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// These kinds hold an id for an object that is not in its slot yet, so a failed commit has to give
// it back. Recover is left out because checkRecord returns its id itself.
bool reservesId(std::uint32_t kind)
{
    return kind == Insert || kind == Restore;
}

} // namespace

// The calling thread's transaction and edit recordings on one database.
struct Database::ThreadState
{
    // Without a value there is no open transaction; a value that holds no entries is an open
    // transaction without edits.
    std::optional<PendingEdits> records;
    // Used as a stack: the recording started last is stopped first, while a commit writes into all
    // of them.
    std::vector<EditUndoData> recordings;

    // Once this holds, the methods that end a transaction or a recording erase the state from the
    // thread's map.
    bool isEmpty() const { return !records && recordings.empty(); }
};

namespace {

using ThreadStateMap = std::unordered_map<std::uint64_t, std::unique_ptr<Database::ThreadState>>;

// Only the owning thread ever touches its store: record lists and recordings
// are invisible to other threads by construction. Besides the states, the
// store keeps the storage of the thread's last transaction for its next.
// It is reached through a plain pointer so that databases destroyed after
// the thread's storage has gone (at program exit) find no store instead of a
// destroyed one.
struct ThreadStore
{
    ThreadStateMap states;
    std::optional<PendingEdits> spare;
};
thread_local ThreadStore* t_threadStore = nullptr;

struct ThreadStoreOwner
{
    // The pointer is null before the store is deleted, so a lookup made while the store's contents
    // are being destroyed finds no store.
    ~ThreadStoreOwner() { delete std::exchange(t_threadStore, nullptr); }
};
thread_local ThreadStoreOwner t_threadStoreOwner;

ThreadStore& threadStore()
{
    // Naming the owner makes the thread set it up, which registers the destructor that frees the
    // store at thread exit. Without that use nothing would delete the store.
    if (!t_threadStore) {
        (void)&t_threadStoreOwner;
        t_threadStore = new ThreadStore;
    }
    return *t_threadStore;
}

// A transaction's storage, emptied, for the thread's next transaction.
void keepSpare(std::optional<PendingEdits>& records)
{
    if (!records)
        return;
    records->clear();
    // Only one spare is kept, and no store is created just to hold it. A moved-from optional still
    // counts as having a value, so the reset below is needed; without it the thread would still
    // seem to have a transaction open.
    if (t_threadStore && !t_threadStore->spare)
        t_threadStore->spare = std::move(records);
    records.reset();
}

} // namespace

std::unordered_map<std::uint64_t, std::unique_ptr<Database::ThreadState>>& Database::threadStates()
{
    return threadStore().states;
}

// Looks without creating: null means that this thread has no store, either not yet or no longer.
// Lookups and the destructor use this form, so that they work at thread exit too.
std::unordered_map<std::uint64_t, std::unique_ptr<Database::ThreadState>>* Database::existingThreadStates()
{
    return t_threadStore ? &t_threadStore->states : nullptr;
}

Database::Database(QObject* parent)
    : QObject(parent)
    , m_serial(g_nextDatabaseSerial.fetch_add(1, std::memory_order_relaxed))
{
}

Database::~Database()
{
    cleanup();
    if (auto* states = existingThreadStates())
        states->erase(m_serial);
}

// The table ends at the first entry whose id is NO_ID, and a null table defines no arrays. An id
// at or above the limit, or one used twice, throws before the settings are taken over.
void Database::initialise(const DatabaseInitialiser& settings, const ArrayInitialiser* table, DatabaseId databaseId)
{
    m_databaseId = databaseId;
    for (const ArrayInitialiser* definition = table; definition && definition->arrayId != NO_ID; ++definition) {
        const ArrayId arrayId = definition->arrayId;
        if (arrayId >= ArrayIdLimit || findArray(arrayId))
            throw archive_exception(InternalError, NO_ID, arrayId, databaseId);
        auto array = std::make_unique<Array>(arrayId, definition->capacity);
        array->setArchiveOptions(this, definition->storageFlags, QString::fromUtf8(definition->name));
        // The table is indexed by id and may have gaps: id 12 arriving at a table of 10 slots
        // grows it to 13, and slots 10 and 11 stay null, which findArray reports as absent.
        // m_arrayOrder lists just the ids that exist, in definition order, for the loops that
        // visit every array.
        if (m_arrays.size() <= arrayId)
            m_arrays.resize(std::size_t(arrayId) + 1);
        m_arrays[arrayId] = std::move(array);
        m_arrayOrder.push_back(arrayId);
    }
    m_settings = settings;
    // The maximum delay is at least four idle intervals (computed in 32 bits,
    // so a never-running idle interval leaves the given maximum).
    const auto fourIdle = static_cast<std::int32_t>(static_cast<std::uint32_t>(settings.idleInterval) * 4u);
    // An idle interval of 1000 with a maximum of 3000 gives 4000. An idle interval of -1 wraps to
    // -4, and the given maximum stands.
    m_settings.maximumInterval = std::max(settings.maximumInterval, fourIdle);
    // Commits on any thread ask for the auto-save; the timers belong to the
    // database's own thread.
    connect(this, &Database::requestAutoSaveTimer, this, &Database::startAutoSaveTimer,
            Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection));
    m_initialised = true;
}

void Database::cleanup()
{
    // The timers and the connection that starts them go first, so that no auto-save is started
    // while the arrays are being destroyed.
    stopAutoSaveTimers();
    disconnect(this, &Database::requestAutoSaveTimer, this, &Database::startAutoSaveTimer);
    for (auto it = m_arrays.rbegin(); it != m_arrays.rend(); ++it)
        it->reset();
    m_arrays.clear();
    m_arrayOrder.clear();
    m_initialised = false;
}

Array* Database::findArray(ArrayId arrayId) const
{
    return arrayId < m_arrays.size() ? m_arrays[arrayId].get() : nullptr;
}

Array& Database::getArray(ArrayId arrayId) const
{
    Array* array = findArray(arrayId);
    if (!array)
        throw archive_exception(ArrayNotPresent, NO_ID, arrayId, m_databaseId);
    return *array;
}

// Creates nothing, so a mere query leaves no empty state behind; threadState is the counterpart
// that creates one on first use.
Database::ThreadState* Database::findThreadState() const
{
    auto* states = existingThreadStates();
    if (!states)
        return nullptr;
    auto it = states->find(m_serial);
    return it == states->end() ? nullptr : it->second.get();
}

Database::ThreadState& Database::threadState()
{
    auto& slot = threadStates()[m_serial];
    if (!slot)
        slot = std::make_unique<ThreadState>();
    return *slot;
}

// The pointer leads into the thread's own state and is valid only until destroyRecordList or
// cancelContext ends the transaction.
PendingEdits* Database::findRecordList() const
{
    ThreadState* state = findThreadState();
    return state && state->records ? &*state->records : nullptr;
}

// While a commit applies the records their view is hidden, so reads made by an edit listener go to
// the arrays instead of the pending copies.
const PendingEdits* Database::findPendingView() const
{
    const PendingEdits* records = findRecordList();
    return records && !records->isViewHidden() ? records : nullptr;
}

// ---- reads ------------------------------------------------------------------

PointerBase Database::get(ArrayId arrayId, ObjectId objectId)
{
    std::lock_guard lock(m_readLock);
    return getArray(arrayId).getObject(objectId);
}

PointerBase Database::getFromContext(ArrayId arrayId, ObjectId objectId)
{
    // A delivering thread gets the committed object even if it has pending edits of its own.
    if (commitInProgress())
        return get(arrayId, objectId);
    std::lock_guard lock(m_readLock);
    Array& array = getArray(arrayId);
    if (const PendingEdits* pending = findPendingView()) {
        if (const EditEntry* entry = pending->find(arrayId, objectId)) {
            const PointerBase& seen = PendingEdits::view(*entry);
            // The pointer value 1 marks an object removed in this transaction. It is reported as
            // empty; falling through to the array would bring back the committed object, which
            // stays in its slot until the commit.
            return seen.pointerValue() == 1 ? PointerBase() : seen;
        }
    }
    return array.getObject(objectId);
}

// ---- transactions -------------------------------------------------------------

void Database::refuseOnDeliveringThread(ArrayId arrayId, ObjectId objectId) const
{
    // Callers test this before they take the edit lock. A delivering thread holds the delivery
    // lock, while a commit on another thread may hold the edit lock and wait for delivery; taking
    // them in the opposite order here could deadlock both.
    if (commitInProgress())
        throw archive_exception(EditTransactionCallingTransponders, objectId, arrayId, m_databaseId);
}

PendingEdits& Database::editEntry(ArrayId arrayId, ObjectId objectId) const
{
    PendingEdits* records = findRecordList();
    if (!records)
        throw archive_exception(EditTransactionNotStarted, objectId, arrayId, m_databaseId);
    refuseWhileApplying(*records, arrayId, objectId);
    // Called only for its exception: an unknown array is refused here, before a record for it can
    // enter the list and fail the whole commit.
    getArray(arrayId);
    return *records;
}

void Database::refuseWhileApplying(const PendingEdits& records, ArrayId arrayId, ObjectId objectId) const
{
    // An edit listener called while the commit applies the records: they
    // are being walked and cannot take another.
    if (records.isViewHidden())
        throw archive_exception(InternalError, objectId, arrayId, m_databaseId);
}

void Database::createContext()
{
    refuseOnDeliveringThread();
    std::lock_guard lock(m_editLock);
    ThreadState& state = threadState();
    if (state.records)
        throw archive_exception(EditTransactionAlreadyStarted, NO_ID, NO_ID, m_databaseId);
    ThreadStore& store = threadStore();
    // The spare is storage that an earlier transaction of this thread left behind, already emptied
    // by keepSpare. The moved-from optional must be reset, or the store would go on claiming to
    // have a spare.
    if (store.spare) {
        state.records = std::move(store.spare);
        store.spare.reset();
    } else {
        state.records.emplace();
    }
}

void Database::cancelContext()
{
    std::lock_guard lock(m_editLock);
    ThreadState* state = findThreadState();
    if (!state || !state->records)
        return;
    // The list is detached and the thread's state dropped before any id is returned, so the
    // transaction is over even when a recoverId below fails.
    std::optional<PendingEdits> records = std::move(state->records);
    state->records.reset();
    if (state->isEmpty())
        threadStates().erase(m_serial);

    bool failed = false;
    for (const EditEntry* entry : records->ordered()) {
        const std::uint32_t kind = entry->record.kind;
        // Insert and Restore reserved an id when they were recorded. Recover counts here too,
        // unlike in recoverReservedIds: its id is normally returned by checkRecord, which a
        // cancelled transaction never reaches. The other kinds reserved nothing.
        if (kind != Insert && kind != Recover && kind != Restore)
            continue;
        Array* array = findArray(entry->key.arrayId);
        try {
            if (array)
                array->recoverId(entry->key.objectId);
        } catch (const archive_exception&) {
            // One failure does not stop the loop, so the remaining ids are still returned; a
            // single exception follows at the end.
            failed = true;
        }
    }
    keepSpare(records);
    if (failed)
        throw archive_exception(InternalError, NO_ID, NO_ID, m_databaseId);
}

bool Database::contextExists() const
{
    return !commitInProgress() && findRecordList() != nullptr;
}

// Gives the transaction's own copy of an object: the first call clones the committed one and
// records it, later calls find the record. Without a filter, a missing transaction throws at once.
// With a filter, an absent or refused committed object gives an empty pointer, and the missing
// transaction throws only when there was something to edit.
PointerBase Database::getMod(ArrayId arrayId, ObjectId objectId, ClassFilter accepts)
{
    if (accepts && commitInProgress()) {
        // The delivering thread sees the committed view: what it lacks is no edit.
        const PointerBase committed = get(arrayId, objectId);
        if (!committed.holdsObject() || !accepts(*committed.object()))
            return PointerBase();
    }
    refuseOnDeliveringThread(arrayId, objectId);
    std::lock_guard lock(m_editLock);
    PendingEdits* records = findRecordList();
    if (!records && !accepts)
        throw archive_exception(EditTransactionNotStarted, objectId, arrayId, m_databaseId);
    Array& array = getArray(arrayId);
    if (records && !records->isViewHidden()) {
        if (const EditEntry* entry = records->find(arrayId, objectId)) {
            const PointerBase& seen = PendingEdits::view(*entry);
            return seen.pointerValue() == 1 ? PointerBase() : seen;
        }
    }
    if (accepts) {
        // The filter looks at the slot before anything is cloned. A refused object therefore costs
        // no copy and leaves no record, which the commit would otherwise apply as a change.
        const PointerBase& committed = array.getSlot(objectId);
        if (!committed.holdsObject() || !accepts(*committed.object()))
            return PointerBase();
        if (!records)
            throw archive_exception(EditTransactionNotStarted, objectId, arrayId, m_databaseId);
    }
    // The list is known to exist here: without a filter the first check has thrown, and with one
    // the check just above has.
    refuseWhileApplying(*records, arrayId, objectId);
    PointerBase copy = array.cloneObject(objectId);
    if (!copy.holdsObject())
        return PointerBase();
    // The last two fields are the expected sequence number and the sender's time. A sender time of
    // zero makes this an unforced edit that gets the commit's time as its stamp.
    records->tryEmplace(EditKey{arrayId, objectId}, EditRecord{Swap, copy, 0, 0});
    return copy;
}

void Database::addObject(ArrayId arrayId, ObjectId& objectId, const PointerBase& object)
{
    refuseOnDeliveringThread(arrayId, objectId);
    std::lock_guard lock(m_editLock);
    PendingEdits& records = editEntry(arrayId, objectId);
    Array& array = getArray(arrayId);
    if (!object.holdsObject())
        throw archive_exception(InternalError, objectId, arrayId, m_databaseId);
    // Works on a copy, so the caller's id changes only once the record is in place; a refused add
    // leaves it as it was.
    ObjectId id = objectId;
    if (!array.checkOrAllocateId(id))
        throw archive_exception(IdAllocationFailedOnAdd, NO_ID, arrayId, m_databaseId);
    object.shared()->setObjectId(id);
    // The pending object starts from the slot's sequence number, so the number that
    // nextInsertSequence gives it at commit is derived from the slot's history and not from zero.
    PointerBase pending(object.shared(), array.getObjectSequenceNum(id), 0);
    records.tryEmplace(EditKey{arrayId, id}, EditRecord{Insert, pending, 0, 0});
    objectId = id;
}

void Database::removeObject(ArrayId arrayId, const PointerBase& object)
{
    refuseOnDeliveringThread(arrayId);
    std::lock_guard lock(m_editLock);
    PendingEdits& records = editEntry(arrayId, NO_ID);
    if (!object.holdsObject() || object.object()->getObjectId() == INVALID_OBJECT)
        throw archive_exception(RemovedInvalidObject, NO_ID, arrayId, m_databaseId);
    const ObjectId id = object.object()->getObjectId();
    const std::uint32_t sequence = object.getSequenceNumber();

    EditEntry* record = records.find(arrayId, id);
    if (record) {
        // Removing an object twice in one transaction does nothing the second time. For an object
        // with a pending version, the caller's pointer must carry that version's sequence number,
        // so an outdated pointer is refused here and not only at commit.
        const PointerBase& seen = PendingEdits::view(*record);
        if (seen.pointerValue() == 1)
            return;
        if (seen.holdsObject() && seen.getSequenceNumber() != sequence)
            throw archive_exception(SequenceMismatchOnRemove, id, arrayId, m_databaseId);
    }

    const EditKey key{arrayId, id};
    if (record) {
        EditRecord& existing = record->record;
        switch (existing.kind) {
        case Swap:
            // The pending copy stays in the record; only the slot's number matters now.
            existing.kind = Remove;
            // Sequence numbers advance only at commit, so this is still the number the pending
            // copy was recorded with; checkRemove gets it to compare with the slot.
            existing.expected = sequence;
            break;
        // An object added as id 12 and removed again becomes a Recover of 12. The commit then
        // applies nothing for it and only returns the id, as a cancel would.
        case Insert:
        case Recover:
        case Restore:
            // The object never reached the committed state: only its id goes back.
            existing.kind = Recover;
            existing.object = PointerBase();
            break;
        default:
            break;
        }
    } else {
        records.tryEmplace(key, EditRecord{Remove, PointerBase(), sequence, 0});
    }
}

void Database::restoreObject(ArrayId arrayId, const PointerBase& object, std::uint32_t expectedSequence)
{
    refuseOnDeliveringThread(arrayId);
    std::lock_guard lock(m_editLock);
    PendingEdits& records = editEntry(arrayId, NO_ID);
    Array& array = getArray(arrayId);
    if (!object.holdsObject() || object.object()->getObjectId() == INVALID_OBJECT)
        throw archive_exception(RestoredInvalidObject, NO_ID, arrayId, m_databaseId);
    const ObjectId id = object.object()->getObjectId();
    // Any pending record blocks the restore, including a removal: an object removed in this
    // transaction can be restored only after the commit.
    if (records.find(arrayId, id))
        throw archive_exception(RestoredObjectHasPendingEdits, id, arrayId, m_databaseId);
    if (array.getObject(id).holdsObject())
        throw archive_exception(RestoredObjectAlreadyExists, id, arrayId, m_databaseId);
    // The id is reserved now and not at commit, so that another thread's transaction cannot take
    // it in between. A cancelled transaction or a failed commit gives it back.
    ObjectId reserved = id;
    if (!array.checkOrAllocateId(reserved))
        throw archive_exception(IdAllocationFailedOnRestore, id, arrayId, m_databaseId);
    records.insertOrAssign(EditKey{arrayId, id}, EditRecord{Restore, object, expectedSequence, 0});
}

void Database::replaceObject(ArrayId arrayId, ObjectId objectId, std::uint32_t expectedSequence,
                             const PointerBase& object)
{
    refuseOnDeliveringThread(arrayId, objectId);
    std::lock_guard lock(m_editLock);
    PendingEdits& records = editEntry(arrayId, objectId);
    Array& array = getArray(arrayId);
    if (records.find(arrayId, objectId))
        throw archive_exception(ReplacedObjectHasPendingEdits, objectId, arrayId, m_databaseId);
    const PointerBase committed = array.getObject(objectId);
    if (!committed.holdsObject() || !object.holdsObject())
        throw archive_exception(ReplacedInvalidObject, objectId, arrayId, m_databaseId);
    // A stale number is refused at once. The pending object carries the same number on to the
    // commit, where checkSwap tests the record against what other threads may have committed
    // meanwhile.
    if (committed.getSequenceNumber() != expectedSequence)
        throw archive_exception(SequenceMismatchOnReplace, objectId, arrayId, m_databaseId);
    // Objects handed back by undo already carry their id; never write to a
    // shared object without need.
    if (object.object()->getObjectId() != objectId)
        object.shared()->setObjectId(objectId);
    // Shares the given object instead of cloning it as getMod does, so the caller must not go on
    // changing it.
    PointerBase pending(object.shared(), expectedSequence, object.getTimeStamp());
    records.insertOrAssign(EditKey{arrayId, objectId}, EditRecord{Swap, pending, 0, 0});
}

// Makes the commit depend on a whole array: the array's present checksum is stored under NO_ID in
// place of an object id, and checkRecord fails the commit if the checksum has changed by then. The
// transaction's own edits do not disturb this, since all checks run before anything is applied.
void Database::setDependency(ArrayId arrayId)
{
    refuseOnDeliveringThread(arrayId);
    std::lock_guard lock(m_editLock);
    PendingEdits& records = editEntry(arrayId, NO_ID);
    Array& array = getArray(arrayId);
    records.tryEmplace(EditKey{arrayId, NO_ID}, EditRecord{Dependency, PointerBase(), array.getCrc(), 0});
}

EditUndoData Database::getEditUndoData()
{
    std::lock_guard lock(m_readLock);
    auto snapshot = std::make_unique<UndoSnapshot>();
    const PendingEdits* pending = findPendingView();
    if (!pending)
        return EditUndoData(std::move(snapshot));
    for (const EditEntry& entry : pending->entries()) {
        // The record of a whole array names no object.
        if (entry.key.objectId == NO_ID)
            continue;
        const Array* array = findArray(entry.key.arrayId);
        // Saves the committed state and not the pending one, so this has to be called before the
        // commit. An object that the transaction adds has no committed state and is saved as an
        // empty pointer, which tells undoEdit to remove it.
        if (array)
            (*snapshot)[entry.key.arrayId][entry.key.objectId] = array->getObject(entry.key.objectId);
    }
    return EditUndoData(std::move(snapshot));
}

// Brings the objects back to their saved states by recording edits, so the caller needs an open
// transaction and has to commit it. A recording running over that commit collects the data for a
// redo.
void Database::undoEdit(const EditUndoData& undoData)
{
    const UndoSnapshot* snapshot = undoData.getSnapshot();
    if (!snapshot)
        return;
    for (const auto& [arrayId, objects] : *snapshot) {
        for (const auto& [objectId, saved] : objects) {
            const PointerBase current = get(arrayId, objectId);
            // Four cases: saved but gone now is restored, present in both is replaced, present
            // only now is removed, and absent in both needs nothing. If object 7 was added after
            // the snapshot, its saved pointer is empty and the current one is not, so it is
            // removed.
            if (saved.holdsObject() && !current.holdsObject())
                restoreObject(arrayId, saved, NO_ID);
            else if (saved.holdsObject())
                replaceObject(arrayId, objectId, current.getSequenceNumber(), saved);
            else if (current.holdsObject())
                removeObject(arrayId, current);
        }
    }
}

void Database::startRecordingEdits()
{
    // No lock is needed, because the state belongs to the calling thread. It is created here if
    // necessary, since a recording may start before any transaction does.
    threadState().recordings.emplace_back(std::make_unique<UndoSnapshot>());
}

EditUndoData Database::stopRecordingEdits()
{
    ThreadState* state = findThreadState();
    if (!state || state->recordings.empty())
        throw archive_exception(NotRecordingEdits, NO_ID, NO_ID, m_databaseId);
    // Ends the innermost recording only. Outer ones have received the same edits and go on.
    EditUndoData latest = std::move(state->recordings.back());
    state->recordings.pop_back();
    if (state->isEmpty())
        threadStates().erase(m_serial);
    return latest;
}

// ---- commit -----------------------------------------------------------------

void Database::destroyRecordList()
{
    ThreadState* state = findThreadState();
    if (!state)
        return;
    keepSpare(state->records);
    if (state->isEmpty())
        threadStates().erase(m_serial);
}

void Database::recordEdits(ThreadState& state, const std::vector<std::pair<EditKey, PointerBase>>& befores)
{
    for (EditUndoData& recording : state.recordings) {
        UndoSnapshot& snapshot = recording.snapshot();
        // The array's map is looked up once for each run of its records; the
        // ids come in ascending order, so most of them go straight to the
        // map's end. An object recorded already keeps its first state.
        std::map<ObjectId, PointerBase>* objects = nullptr;
        ArrayId current = NO_ID;
        for (const auto& [key, before] : befores) {
            if (!objects || key.arrayId != current) {
                current = key.arrayId;
                objects = &snapshot[current];
            }
            // With ids 3 and 7 recorded, 9 goes to the end and 5 takes the searching path. A
            // second change of 7 is ignored, because undo has to reach the state before the first
            // one.
            if (objects->empty() || objects->rbegin()->first < key.objectId)
                objects->emplace_hint(objects->end(), key.objectId, before);
            else
                objects->try_emplace(key.objectId, before);
        }
    }
}

void Database::commitContext()
{
    std::unique_lock edit(m_editLock);
    std::unique_lock save(m_saveLock);
    PendingEdits* records = findRecordList();
    if (!records)
        throw archive_exception(EditTransactionNotStarted, NO_ID, NO_ID, m_databaseId);
    // An empty transaction ends here without a word to the controller, a signal or a change of the
    // modified flag.
    if (records->empty()) {
        destroyRecordList();
        return;
    }

    std::unique_lock read(m_readLock);
    const std::uint32_t time = commitTimeNow();
    Controller* controller = getController();
    if (controller)
        controller->commitBegin(time);
    // From here on, an edit listener on this thread reads the arrays, and refuseWhileApplying
    // rejects any edit that would alter the list being walked.
    records->hideView();

    bool changed = false;
    try {
        changed = executeRecordList(records->ordered(), time, false);
    } catch (...) {
        // The transaction ends on failure too, so the caller has to open a new one and repeat its
        // edits. Signals already queued by the failed records are dropped, or the next commit
        // would send them.
        destroyRecordList();
        for (ArrayId arrayId : m_arrayOrder)
            m_arrays[arrayId]->clearPendingSignals();
        if (controller)
            controller->commitAbort();
        throw;
    }
    // The record list goes back to being the thread's spare, so the records pointer must not be
    // used after this.
    destroyRecordList();
    if (controller)
        controller->commitEnd();
    if (changed)
        setDirty();
    read.unlock();

    // The read lock is free again, but the edit and save locks still keep other commits out, so
    // the sets taken here hold this commit's changes alone.
    std::vector<std::shared_ptr<const ArrayChangeSet>> changeSets;
    changeSets.reserve(m_arrayOrder.size());
    for (ArrayId arrayId : m_arrayOrder) {
        auto changes = std::make_shared<ArrayChangeSet>();
        m_arrays[arrayId]->takePendingSignals(*changes);
        changeSets.push_back(std::move(changes));
    }

    // The delivery lock is taken before the other two are released, so no later commit can
    // overtake this one and signals go out in commit order. Transponders then run without the edit
    // lock, and other threads can prepare transactions meanwhile.
    m_deliveryLock.lock();
    save.unlock();
    edit.unlock();
    deliver(changeSets, "WARNING - Database::commitContext() transponders took %lldus\n");
}

void Database::deliver(std::vector<std::shared_ptr<const ArrayChangeSet>>& changeSets, const char* warningFormat)
{
    // The caller has locked m_deliveryLock already; this releases it even when a transponder
    // throws.
    struct Release
    {
        DatabaseLock& lock;
        ~Release() { lock.unlock(); }
    } release{m_deliveryLock};

    const auto start = std::chrono::steady_clock::now();
    // The sets were collected in the order of m_arrayOrder, so one index serves both. Each set is
    // let go as soon as its array has been served, and not held until all are done.
    for (std::size_t i = 0; i < m_arrayOrder.size(); ++i) {
        m_arrays[m_arrayOrder[i]]->sendPendingSignals(changeSets[i]);
        changeSets[i].reset();
    }
    if (m_notifier.afterCommit)
        m_notifier.afterCommit(static_cast<int>(m_databaseId));
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    // The time includes the afterCommit callback. It is measured in nanoseconds and reported in
    // microseconds: 7,500,000 ns prints as 7500us.
    if (elapsed >= SlowDeliveryNs)
        _gDebugPrint(warningFormat, static_cast<long long>(elapsed / 1000));
}

void Database::recoverReservedIds(const std::vector<EditEntry*>& records)
{
    for (const EditEntry* entry : records) {
        if (!reservesId(entry->record.kind))
            continue;
        Array* array = findArray(entry->key.arrayId);
        if (!array)
            continue;
        try {
            array->recoverId(entry->key.objectId);
        } catch (const archive_exception&) {
            // The slot is occupied by someone else's object: the id is not ours to give back.
        }
    }
}

Array& Database::arrayFor(Array*& last, ArrayId arrayId)
{
    // Records come in ascending key: a run of one array's records looks it up once.
    if (!last || last->getArrayId() != arrayId)
        last = &getArray(arrayId);
    return *last;
}

// Does more than check: it advances the sequence numbers of local edits, reserves ids for remote
// inserts and returns the ids of Recover records. It must therefore run exactly once for each
// record of a commit.
bool Database::checkRecord(Array& target, const EditKey& key, EditRecord& record, bool remote)
{
    const bool forced = record.senderTime != 0;
    switch (record.kind) {
    case Swap:
        // A local edit gets its new number here, before checkSwap sees it. A remote edit arrives
        // with the number its sender gave it and must keep it.
        if (!remote)
            record.object.setSequenceNumber(nextEditSequence(record.object.getSequenceNumber()));
        return target.checkSwap(key.objectId, record.object, forced);
    case Insert:
        // A local insert reserved its id in addObject. A remote one never passed through there, so
        // the reservation is made here, ahead of the check.
        if (remote) {
            ObjectId reserved = key.objectId;
            target.checkOrAllocateId(reserved);
        } else {
            record.object.setSequenceNumber(nextInsertSequence(record.object.getSequenceNumber()));
        }
        return target.checkInsert(key.objectId, record.object, forced);
    case Remove:
        return target.checkRemove(key.objectId, record.expected, forced);
    // Neither is applied: both are settled here.
    case Dependency:
        return target.getCrc() == record.expected;
    case Recover:
        target.recoverId(key.objectId);
        return true;
    case Restore:
        return target.checkRestore(key.objectId, record.expected, record.object);
    default:
        throw archive_exception(InternalError, NO_ID, NO_ID, m_databaseId);
    }
}

void Database::checkRecordList(const std::vector<EditEntry*>& records, bool remote)
{
    // Every record is checked against the committed state before anything is
    // applied; a failed list gives back the ids it reserved.
    Array* last = nullptr;
    // The call stands before "&& ok", so the remaining records are still visited after one has
    // failed. That matters for Recover records, whose ids would be lost along with the discarded
    // list.
    bool ok = true;
    try {
        for (EditEntry* entry : records)
            ok = checkRecord(arrayFor(last, entry->key.arrayId), entry->key, entry->record, remote) && ok;
    } catch (...) {
        recoverReservedIds(records);
        throw;
    }
    if (!ok) {
        recoverReservedIds(records);
        throw archive_exception(CommitFailure, NO_ID, NO_ID, m_databaseId);
    }
}

// Returns what the slot held before. Insert and Restore fill a vacant slot and return an empty
// pointer, which a recording keeps as the sign that undo has to remove the object. A sender's
// time, if there is one, takes the place of the commit's time as stamp for the first three kinds.
PointerBase Database::applyRecord(Array& target, const EditKey& key, EditRecord& record, std::uint32_t time)
{
    const bool forced = record.senderTime != 0;
    const std::uint32_t stamp = forced ? record.senderTime : time;
    switch (record.kind) {
    case Swap:
        return target.swap(key.objectId, record.object, stamp, forced);
    case Insert:
        target.insert(key.objectId, record.object, stamp, forced);
        return {};
    case Remove:
        return target.remove(key.objectId, record.expected, stamp, forced);
    case Restore:
        target.restore(key.objectId, record.object, time);
        return {};
    default:
        throw archive_exception(InternalError, NO_ID, NO_ID, m_databaseId);
    }
}

bool Database::applyRecordList(const std::vector<EditEntry*>& records, std::uint32_t time,
                               std::vector<AppliedSlot>& journal, Befores* befores)
{
    Array* last = nullptr;
    bool changed = false;
    for (EditEntry* entry : records) {
        // Both kinds were settled in checkRecord, and applyRecord would throw on them.
        if (entry->record.kind == Dependency || entry->record.kind == Recover)
            continue;
        Array& target = arrayFor(last, entry->key.arrayId);
        // The slot is saved before the record is applied, so a record that fails halfway is put
        // back as well.
        journal.push_back(AppliedSlot{&target, target.saveSlotState(entry->key.objectId)});
        PointerBase before = applyRecord(target, entry->key, entry->record, time);
        if (befores)
            befores->emplace_back(entry->key, std::move(before));
        // Only arrays that are saved count: a commit that touches none of them leaves the database
        // unmodified.
        changed = changed || target.isSaved();
    }
    return changed;
}

bool Database::executeRecordList(const std::vector<EditEntry*>& records, std::uint32_t time, bool remote)
{
    checkRecordList(records, remote);

    // The checks cover every condition the applying operations test, so
    // nothing should fail now; if something does (an edit listener that
    // throws, memory), everything applied so far is put back and the commit
    // fails as a whole.
    // The journal is the database's, kept between commits (the edit lock
    // guards it): a large edit's journal would otherwise be a fresh large
    // allocation, and its release a heap consolidation, every commit.
    struct ClearJournal
    {
        std::vector<AppliedSlot>& journal;
        ~ClearJournal()
        {
            journal.clear();
            if (journal.capacity() > KeptJournalCapacity)
                journal.shrink_to_fit();
        }
    };
    // A commit that an edit listener starts inside this one keeps its own.
    std::vector<AppliedSlot> nestedJournal;
    // A listener runs only after this commit has journalled a slot, so a journal that is not empty
    // shows that an outer commit is using it. Sharing it would let the inner commit clear the
    // entries the outer one needs for its rollback.
    std::vector<AppliedSlot>& journal = m_journal.empty() ? m_journal : nestedJournal;
    ClearJournal clearJournal{journal};
    journal.reserve(records.size());
    // What each record replaced, kept only for the edit recordings there are.
    ThreadState* recording = findThreadState();
    if (recording && recording->recordings.empty())
        recording = nullptr;
    Befores befores;
    if (recording)
        befores.reserve(records.size());
    bool changed = false;
    try {
        changed = applyRecordList(records, time, journal, recording ? &befores : nullptr);
    } catch (...) {
        // Undone in reverse order, the last applied record first, so that each slot is put back in
        // the surroundings it was saved in.
        for (auto it = journal.rbegin(); it != journal.rend(); ++it)
            it->array->restoreSlotState(it->state);
        recoverReservedIds(records);
        // Rethrowing inside the handler sorts the failure by type: an archive exception is logged
        // and turned into CommitFailure, while anything else leaves unchanged with the arrays
        // already put back.
        try {
            throw;
        } catch (const archive_exception& error) {
            const QString text = QString::fromUtf8(error.what())
                                 + QStringLiteral(" - unable to handle archive exception when applying edits");
            _gDebugPrint("%s\n", text.toLocal8Bit().constData());
            throw archive_exception(CommitFailure, NO_ID, NO_ID, m_databaseId);
        }
    }

    // Recordings are written only after every record has been applied, so a failed commit leaves
    // no trace in them.
    if (recording)
        recordEdits(*recording, befores);
    return changed;
}

// Commits a list received from elsewhere, without a transaction of the calling thread. An empty
// list succeeds at once. An archive exception gives false, with nothing applied and no signal
// sent; other exceptions are passed on after the same tidying up.
bool Database::handleRemoteEdit(RecordList& records, std::uint32_t time)
{
    if (records.empty())
        return true;
    std::unique_lock edit(m_editLock);
    std::unique_lock save(m_saveLock);
    std::unique_lock read(m_readLock);
    // Changes made elsewhere are not reported back to where they came from.
    Controller* listener = m_controller.exchange(nullptr, std::memory_order_acq_rel);
    bool applied = false;
    bool changed = false;
    // The list as the commit walks a transaction's records: in ascending key.
    std::vector<EditEntry> entries;
    entries.reserve(records.size());
    // The records are copied, so whatever the commit changes in them does not reach the caller's
    // list. Pointers to the entries are taken only after the vector is complete, since growing it
    // could move them.
    for (const auto& [key, record] : records)
        entries.push_back(EditEntry{key, record});
    std::vector<EditEntry*> ordered;
    ordered.reserve(entries.size());
    for (EditEntry& entry : entries)
        ordered.push_back(&entry);
    try {
        changed = executeRecordList(ordered, time, true);
        applied = true;
    } catch (const archive_exception&) {
        for (ArrayId arrayId : m_arrayOrder)
            m_arrays[arrayId]->clearPendingSignals();
    } catch (...) {
        for (ArrayId arrayId : m_arrayOrder)
            m_arrays[arrayId]->clearPendingSignals();
        // The controller has to be put back on every way out, or later local commits would go
        // unreported.
        m_controller.store(listener, std::memory_order_release);
        throw;
    }
    m_controller.store(listener, std::memory_order_release);
    if (changed)
        setDirty();
    read.unlock();
    if (!applied)
        return false;

    std::vector<std::shared_ptr<const ArrayChangeSet>> changeSets;
    changeSets.reserve(m_arrayOrder.size());
    for (ArrayId arrayId : m_arrayOrder) {
        auto changes = std::make_shared<ArrayChangeSet>();
        m_arrays[arrayId]->takePendingSignals(*changes);
        changeSets.push_back(std::move(changes));
    }
    m_deliveryLock.lock();
    save.unlock();
    edit.unlock();
    deliver(changeSets, "WARNING - Database::handleRemoteEdit() transponders took %lldus\n");
    // Runs after deliver has released the delivery lock, and in addition to afterCommit, which
    // deliver calls for remote edits too.
    if (m_notifier.afterRemoteEdit)
        m_notifier.afterRemoteEdit(static_cast<int>(m_databaseId));
    return true;
}

void Database::handleRemoteIdAllocation(bool allocate, ArrayId arrayId, ObjectId objectId)
{
    std::lock_guard lock(m_editLock);
    Array& array = getArray(arrayId);
    // Detached for the duration, as in handleRemoteEdit: checkOrAllocateId and recoverId would
    // otherwise report the id back through the notify methods.
    Controller* listener = m_controller.exchange(nullptr, std::memory_order_acq_rel);
    try {
        if (allocate) {
            ObjectId reserved = objectId;
            array.checkOrAllocateId(reserved);
        } else {
            array.recoverId(objectId);
        }
    } catch (...) {
        m_controller.store(listener, std::memory_order_release);
        throw;
    }
    m_controller.store(listener, std::memory_order_release);
}

void Database::setController(Controller* controller)
{
    // The save lock is held throughout a commit, so the controller that saw commitBegin is also
    // the one that gets commitEnd or commitAbort.
    std::lock_guard lock(m_saveLock);
    m_controller.store(controller, std::memory_order_release);
}

void Database::getArrayCrcs(std::vector<std::pair<unsigned, unsigned>>& out)
{
    // Under the edit lock no commit can run between two arrays, so the checksums all belong to the
    // same state. They come in definition order.
    std::lock_guard lock(m_editLock);
    out.clear();
    for (ArrayId arrayId : m_arrayOrder)
        out.emplace_back(arrayId, m_arrays[arrayId]->getCrc());
}

void Database::notifyAllocateId(ArrayId arrayId, ObjectId objectId)
{
    // The pointer is loaded once and tested, here and in the methods below. It is null while a
    // remote edit is applied, which is what keeps such edits from being reported back.
    if (Controller* controller = getController())
        controller->idAllocated(arrayId, objectId);
}

void Database::notifyRecoverId(ArrayId arrayId, ObjectId objectId)
{
    if (Controller* controller = getController())
        controller->idReleased(arrayId, objectId);
}

void Database::notifyObjectChanged(ArrayId arrayId, ObjectId objectId)
{
    if (Controller* controller = getController())
        controller->objectReplaced(arrayId, objectId);
}

void Database::notifyObjectInserted(ArrayId arrayId, ObjectId objectId)
{
    if (Controller* controller = getController())
        controller->objectAdded(arrayId, objectId);
}

void Database::notifyObjectRemoved(ArrayId arrayId, ObjectId objectId, std::uint32_t oldSequence)
{
    if (Controller* controller = getController())
        controller->objectRemoved(arrayId, objectId, oldSequence);
}

// ---- state ------------------------------------------------------------------

void Database::setDirty()
{
    // The flag is set before the signal is emitted, so a timer slot that runs at once already
    // finds the database modified.
    m_modified.store(true, std::memory_order_release);
    emit requestAutoSaveTimer();
}

QUuid Database::getUniqueId()
{
    std::lock_guard lock(m_saveLock);
    return m_uniqueId;
}

QUuid Database::getSequencePoint()
{
    std::lock_guard lock(m_saveLock);
    return m_sequencePoint;
}

void Database::mutateUuid(const QUuid& uniqueId)
{
    std::lock_guard lock(m_saveLock);
    m_uniqueId = uniqueId;
    // The new id counts as a change like any other, so it also asks for an auto-save.
    setDirty();
}

void Database::setNotifier(const Notifier& notifier)
{
    std::lock_guard edit(m_editLock);
    std::lock_guard save(m_saveLock);
    // Delivery before reading, as a commit takes them: transponders read
    // the database while the delivery lock is held.
    std::lock_guard delivery(m_deliveryLock);
    std::lock_guard read(m_readLock);
    // With the delivery lock held, no delivery is under way whose afterCommit callback could be
    // exchanged while it runs.
    m_notifier = notifier;
}

void Database::close()
{
    std::lock_guard edit(m_editLock);
    std::lock_guard save(m_saveLock);
    // Delivery before reading, as a commit takes them: transponders read
    // the database while the delivery lock is held.
    std::lock_guard delivery(m_deliveryLock);
    std::lock_guard read(m_readLock);
    // Empties the arrays but keeps them and their order, so the database can be filled again
    // without initialise; cleanup is what destroys them. Queued signals go too, since they would
    // report objects of the closed contents.
    for (ArrayId arrayId : m_arrayOrder) {
        m_arrays[arrayId]->clear();
        m_arrays[arrayId]->clearPendingSignals();
    }
    m_uniqueId = QUuid();
    m_path.clear();
    m_modified.store(false, std::memory_order_release);
}

} // namespace Archive
