#pragma once

// A store of archived objects in numbered object arrays, changed only through
// per-thread edit transactions that commit as a whole.
//
// Locks. Each database has four recursive locks, always taken in this order:
//   edit lock     - record lists, edit arrays, id allocators;
//   save lock     - files, settings, the modified flag, the edit listener;
//   read lock     - the slot tables;
//   delivery lock - change delivery.
// A commit takes edit, save and read, applies, releases read, takes delivery,
// releases save and edit and then delivers with only the delivery lock held, so
// other threads may read and prepare edits while transponders run. The thread
// holding the delivery lock is the delivering thread: it sees the committed
// view and may not edit (code 15).

#include "archive/array.h"
#include "archive/edit_records.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Archive {

// One array definition of a database. A table of them ends with a record
// whose array id is NO_ID.
struct ArrayInitialiser
{
    ArrayId arrayId = NO_ID;
    std::uint32_t storageFlags = StorageBinary;
    const char* name = "";
    ObjectId capacity = 0;
};

// The settings a database is set up with.
struct DatabaseInitialiser
{
    QString name;
    std::uint8_t singleFile = 0;
    std::uint8_t binary = 1;
    QString binaryExtension;
    QString textExtension;
    QString headerFileName;
    std::uint16_t version = 0;
    // Milliseconds; 2147483647 means never.
    std::int32_t idleInterval = 2147483647;
    std::int32_t maximumInterval = 2147483647;
};

// The hooks of a database. afterCommit runs on the committing thread after
// every successful commit has delivered its changes.
struct Notifier
{
    std::function<void(int databaseId)> afterCommit;
    std::function<void(int databaseId, bool saving)> saveState;
    std::function<void(int databaseId, int arrayId, int slotCount)> arrayBeingSaved;
    std::function<void(int databaseId, int arrayId, int objectId)> objectBeingSaved;
};

// An optional listener to every change the database applies, for mirroring a
// database elsewhere. The defaults ignore everything.
class Controller
{
public:
    virtual ~Controller() = default;
    virtual void commitBegin(std::uint32_t commitTime) {}
    virtual void commitEnd() {}
    virtual void commitAbort() {}
    virtual void idAllocated(ArrayId arrayId, ObjectId objectId) {}
    virtual void idReleased(ArrayId arrayId, ObjectId objectId) {}
    virtual void objectReplaced(ArrayId arrayId, ObjectId objectId) {}
    virtual void objectAdded(ArrayId arrayId, ObjectId objectId) {}
    virtual void objectRemoved(ArrayId arrayId, ObjectId objectId, std::uint32_t oldSequence) {}
};

// A recursive mutex that knows which thread holds it.
class DatabaseLock
{
public:
    void lock();
    void unlock();
    bool isHeldByCurrentThread() const { return m_owner.load(std::memory_order_acquire) == std::this_thread::get_id(); }

private:
    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;
};

class Database : public QObject
{
    Q_OBJECT

public:
    // Per-thread transaction state (internal).
    struct ThreadState;

    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // Creates the arrays of the table (ended by an array id of NO_ID) and takes the settings.
    void initialise(const DatabaseInitialiser& settings, const ArrayInitialiser* table, DatabaseId databaseId);
    // Destroys the arrays, highest array id first.
    void cleanup();

    DatabaseId getDatabaseId() const { return m_databaseId; }
    bool isInitialised() const { return m_initialised; }
    const DatabaseInitialiser& getSettings() const { return m_settings; }

    // Null when the database does not define the array.
    Array* findArray(ArrayId arrayId) const;
    // Code 8 when the database does not define the array.
    Array& getArray(ArrayId arrayId) const;
    // Array ids in the order of the definitions.
    const std::vector<ArrayId>& getArrayOrder() const { return m_arrayOrder; }

    DatabaseLock& getEditLock() { return m_editLock; }
    DatabaseLock& getSaveLock() { return m_saveLock; }
    DatabaseLock& getReadLock() { return m_readLock; }
    DatabaseLock& getDeliveryLock() { return m_deliveryLock; }

    // Reads.
    PointerBase get(ArrayId arrayId, ObjectId objectId);
    PointerBase getFromContext(ArrayId arrayId, ObjectId objectId);

    // Transactions of the calling thread.
    void createContext();
    void cancelContext();
    bool contextExists() const;
    // True on the thread that is delivering this database's changes.
    bool commitInProgress() const { return m_deliveryLock.isHeldByCurrentThread(); }
    PointerBase getMod(ArrayId arrayId, ObjectId objectId);
    void addObject(ArrayId arrayId, ObjectId& objectId, const PointerBase& object);
    void removeObject(ArrayId arrayId, const PointerBase& object);
    void restoreObject(ArrayId arrayId, const PointerBase& object, std::uint32_t expectedSequence);
    void replaceObject(ArrayId arrayId, ObjectId objectId, std::uint32_t expectedSequence, const PointerBase& object);
    void setDependency(ArrayId arrayId);
    EditUndoData getEditUndoData();
    void undoEdit(const EditUndoData& undoData);
    void startRecordingEdits();
    EditUndoData stopRecordingEdits();

    // Commit engine.
    void commitContext();
    // Validates the whole list, then applies it: either every record or none.
    // Returns whether a saved array changed.
    bool executeRecordList(RecordList& records, std::uint32_t time, bool remote);
    void recordEdit(ArrayId arrayId, ObjectId objectId, PointerBase&& before);
    void destroyRecordList();
    // Applies a record list made elsewhere and delivers it like a commit.
    // Returns false, applying and delivering nothing, when the list fails.
    bool handleRemoteEdit(RecordList& records, std::uint32_t time);
    void handleRemoteIdAllocation(bool allocate, ArrayId arrayId, ObjectId objectId);
    void setController(Controller* controller);
    Controller* getController() const { return m_controller.load(std::memory_order_acquire); }
    void getArrayCrcs(std::vector<std::pair<unsigned, unsigned>>& out);

    void notifyAllocateId(ArrayId arrayId, ObjectId objectId);
    void notifyRecoverId(ArrayId arrayId, ObjectId objectId);
    void notifyObjectChanged(ArrayId arrayId, ObjectId objectId);
    void notifyObjectInserted(ArrayId arrayId, ObjectId objectId);
    void notifyObjectRemoved(ArrayId arrayId, ObjectId objectId, std::uint32_t oldSequence);

    // State.
    bool isModified() const { return m_modified.load(std::memory_order_acquire); }
    // Sets the modified flag and asks for an auto-save.
    void setDirty();
    QUuid getUniqueId();
    QUuid getSequencePoint();
    void mutateUuid(const QUuid& uniqueId);
    const QString& getPath() const { return m_path; }
    const Notifier& getNotifier() const { return m_notifier; }
    void setNotifier(const Notifier& notifier);
    // Empties every array, makes the unique id null, forgets the path and
    // clears the modified flag.
    void close();

signals:
    void requestAutoSaveTimer();

private:
    static std::unordered_map<std::uint64_t, std::unique_ptr<ThreadState>>& threadStates();
    static std::unordered_map<std::uint64_t, std::unique_ptr<ThreadState>>* existingThreadStates();
    ThreadState* findThreadState() const;
    ThreadState& threadState();
    RecordList* findRecordList() const;
    // The common entry of the edit operations: code 15 on the delivering
    // thread, 14 without a transaction, 8 for an unknown array. Call with the
    // edit lock held.
    RecordList& editEntry(ArrayId arrayId, ObjectId objectId) const;
    void refuseOnDeliveringThread(ArrayId arrayId = NO_ID, ObjectId objectId = NO_ID) const;
    // Gives back the ids that the add and restore records of a failed list reserved.
    void recoverReservedIds(const RecordList& records);
    // Hands every array's change set to its transponders, then runs the
    // after-commit hook. Called with the delivery lock held.
    void deliver(std::vector<std::shared_ptr<const ArrayChangeSet>>& changeSets, const char* warningFormat);

    DatabaseId m_databaseId = NO_ID;
    bool m_initialised = false;
    const std::uint64_t m_serial;
    DatabaseInitialiser m_settings;
    QString m_path;
    QUuid m_uniqueId;
    QUuid m_sequencePoint;
    std::atomic<bool> m_modified{false};
    std::vector<std::unique_ptr<Array>> m_arrays;
    std::vector<ArrayId> m_arrayOrder;
    DatabaseLock m_editLock;
    DatabaseLock m_saveLock;
    DatabaseLock m_readLock;
    DatabaseLock m_deliveryLock;
    std::atomic<Controller*> m_controller{nullptr};
    Notifier m_notifier;
};

} // namespace Archive
