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
#include "archive/array_owner.h"
#include "archive/database_lock.h"
#include "archive/edit_records.h"
#include "archive/file_durability.h"
#include "archive/pending_edits.h"
#include "archive/stream.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

class ProgressHandler;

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
    // How the saves in place write the database's own files.
    FileDurability durability = FileDurability::Lasting;
};

// The hooks of a database. afterCommit runs on the committing thread after
// every successful commit has delivered its changes.
struct Notifier
{
    std::function<void(int databaseId)> afterCommit;
    // After an edit that reached the database from outside the program's own
    // transactions was applied and delivered; may run on any thread.
    std::function<void(int databaseId)> afterRemoteEdit;
    std::function<void(int databaseId, bool saving)> saveState;
    std::function<void(int databaseId, int arrayId, int slotCount)> arrayBeingSaved;
    std::function<void(int databaseId, int arrayId, int objectId)> objectBeingSaved;
};

// What `Database::open` reads, and what it hands back.
struct OpenInitialiser
{
    // The database file (single file) or folder.
    QString path;
    // The newest stream version accepted; objects read from streams of
    // another version are rewritten at the next save.
    quint16 version = 0;
    // 1: the path must exist and is read; otherwise a new, empty database is
    // started at the path, where nothing may exist yet.
    quint8 openExisting = 1;
    // The typed context of every stream read, for the objects' readers
    // (archive/load_context.h); shared by the streams of this load only.
    std::shared_ptr<LoadContext> loadContext;
    // Copied into the database when given.
    const Notifier* hooks = nullptr;
    ProgressHandler* progress = nullptr;
    // Out: the newest stream version among the files read.
    quint16 fileVersion = 0;
    // In: what the files this database writes carry in their stream headers.
    // Out: what the file or header file read carried.
    QByteArray headerData;
    // Out: in words, what of the folder was not read as it stands (an array
    // found in both forms, a file that could not be read) and what a save
    // will do with it.
    QStringList notices;
};

// Stream kind of a copy: 0 keeps the database's, 1 binary, anything else text.
enum DiskFormat : int { DiskFormatUnchanged = 0, DiskFormatBinary = 1, DiskFormatText = 2 };
// Form of a copy: 0 keeps the database's, 1 one file, anything else a folder.
enum ArchiveFormat : int { ArchiveFormatUnchanged = 0, ArchiveFormatSingleFile = 1, ArchiveFormatFolder = 2 };
// Flags of `updateDatabase`.
enum UpdateOption : unsigned {
    // Write even when not modified, and every array file rather than the changed ones.
    UpdateForce = 1,
    // A new random sequence point before writing.
    UpdateNewSequencePoint = 2,
};

// The never-running auto-save interval.
constexpr std::int32_t AutoSaveNever = 2147483647;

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

class Database : public QObject, public ArrayOwner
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

    DatabaseId getDatabaseId() const override { return m_databaseId; }
    bool isInitialised() const { return m_initialised; }
    const DatabaseInitialiser& getSettings() const override { return m_settings; }

    // Null when the database does not define the array.
    Array* findArray(ArrayId arrayId) const;
    // Code 8 when the database does not define the array.
    Array& getArray(ArrayId arrayId) const;
    // Array ids in the order of the definitions.
    const std::vector<ArrayId>& getArrayOrder() const { return m_arrayOrder; }

    DatabaseLock& getEditLock() override { return m_editLock; }
    DatabaseLock& getSaveLock() { return m_saveLock; }
    DatabaseLock& getReadLock() override { return m_readLock; }
    DatabaseLock& getDeliveryLock() { return m_deliveryLock; }

    // Reads.
    PointerBase get(ArrayId arrayId, ObjectId objectId);
    PointerBase getFromContext(ArrayId arrayId, ObjectId objectId);

    // Transactions of the calling thread.
    void createContext();
    void cancelContext();
    bool contextExists() const;
    // True on the thread that is delivering this database's changes.
    bool commitInProgress() const override { return m_deliveryLock.isHeldByCurrentThread(); }
    // The calling thread's pending edits as its context view shows them;
    // null without a transaction and while a commit applies it.
    const PendingEdits* findPendingView() const override;
    // With a filter, an object the calling thread's view lacks or the filter
    // refuses answers null before any transaction check (see getModIf).
    PointerBase getMod(ArrayId arrayId, ObjectId objectId, ClassFilter accepts = nullptr);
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
    // The records come in ascending key.
    bool executeRecordList(const std::vector<EditEntry*>& records, std::uint32_t time, bool remote);
    // Adds what a commit replaced (its records' keys in ascending order) to
    // every edit recording of the thread.
    void recordEdits(ThreadState& state, const std::vector<std::pair<EditKey, PointerBase>>& befores);
    void destroyRecordList();
    // Applies a record list made elsewhere and delivers it like a commit.
    // Returns false, applying and delivering nothing, when the list fails.
    bool handleRemoteEdit(RecordList& records, std::uint32_t time);
    void handleRemoteIdAllocation(bool allocate, ArrayId arrayId, ObjectId objectId);
    void setController(Controller* controller);
    Controller* getController() const { return m_controller.load(std::memory_order_acquire); }
    void getArrayCrcs(std::vector<std::pair<unsigned, unsigned>>& out);

    void notifyAllocateId(ArrayId arrayId, ObjectId objectId) override;
    void notifyRecoverId(ArrayId arrayId, ObjectId objectId) override;
    void notifyObjectChanged(ArrayId arrayId, ObjectId objectId) override;
    void notifyObjectInserted(ArrayId arrayId, ObjectId objectId) override;
    void notifyObjectRemoved(ArrayId arrayId, ObjectId objectId, std::uint32_t oldSequence) override;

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

    // ---- files ----
    //
    // A database is stored as one stream file (the arrays' sections one
    // after another) or as a folder of array files with a small header file.
    // Failures are archive errors: 4 before initialise, 5 for every failure of
    // open (a version_exception passes on unchanged), 7 for every failure of
    // update and the form checks of the copies.

    // Binds the database to the initialiser's path and reads it there, or
    // starts a new database there.
    void open(OpenInitialiser& initialiser);
    // Writes the database to its path: in the folder form only the files
    // with changed objects, unless forced. Does nothing when neither forced
    // nor modified; the modified flag stays set when writing fails.
    void update(bool force, bool newSequencePoint);
    // In words, the entries saves in place found in the arrays' places and
    // set aside rather than remove, since the last call; emptied.
    QStringList takeSaveNotices();
    // In words, why the last update that failed failed (the file and the
    // system's reason where the writer gave them); empty after one that succeeded.
    QString saveFailureText();
    // Writes a copy to the path and makes it the database's path and form.
    void saveAs(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                const QUuid* uniqueId, FileDurability durability = FileDurability::Lasting);
    // Writes a copy, every object, and returns the unique id written into it
    // (the given one, else the database's). Stream errors pass on unchanged.
    // A working copy's files are not synced one by one (see FileDurability).
    QUuid saveCopy(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                   const QUuid* uniqueId, FileDurability durability = FileDurability::Lasting);
    // Writes a copy into a gzip-compressed tar file; false when anything failed.
    bool package(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat);
    // Writes one array, every object, as one file into the folder, its
    // objects' secrets in the given form; code 8 for an array the database
    // lacks, false when writing failed.
    bool saveArray(ArrayId arrayId, const QString& folder, SecretForm secretForm = SecretForm::Scrambled);
    // Modification time of the stored database in seconds since 1970; 0 when
    // nothing is stored.
    std::int32_t getLastUpdateTime() const;
    const QByteArray& getHeaderData() const override { return m_headerData; }
    // True while an auto-save timer runs (on the database's thread).
    bool hasAutoSaveTimers() const { return m_idleTimerId != 0 || m_maximumTimerId != 0; }

public slots:
    // Restarts the idle timer and starts the maximum-delay timer unless it
    // runs; nothing when the idle interval is AutoSaveNever.
    void startAutoSaveTimer();

signals:
    void requestAutoSaveTimer();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void openSingleFile(OpenInitialiser& initialiser);
    void openFolder(OpenInitialiser& initialiser);
    // The single-file form; a null sequence point is written as 16 zero bytes.
    void writeSingleFile(const QString& path, bool binary, quint16 version, const QUuid& uniqueId,
                         const QUuid& sequencePoint, bool writeAll,
                         FileDurability durability = FileDurability::Lasting);
    // Header data, unique id, then the sequence point, or a 32-bit 0 without one.
    QByteArray headerFileBytes(const QUuid& uniqueId, const QUuid* sequencePoint) const;
    void writeHeaderFile(const QString& folder, const QUuid& uniqueId, const QUuid* sequencePoint,
                         FileDurability durability = FileDurability::Lasting);
    void stopAutoSaveTimers();

    static std::unordered_map<std::uint64_t, std::unique_ptr<ThreadState>>& threadStates();
    static std::unordered_map<std::uint64_t, std::unique_ptr<ThreadState>>* existingThreadStates();
    ThreadState* findThreadState() const;
    ThreadState& threadState();
    PendingEdits* findRecordList() const;
    // The common entry of the edit operations: code 15 on the delivering
    // thread, 14 without a transaction, 8 for an unknown array. Call with the
    // edit lock held.
    PendingEdits& editEntry(ArrayId arrayId, ObjectId objectId) const;
    void refuseWhileApplying(const PendingEdits& records, ArrayId arrayId, ObjectId objectId) const;
    void refuseOnDeliveringThread(ArrayId arrayId = NO_ID, ObjectId objectId = NO_ID) const;
    // Gives back the ids that the add and restore records of a failed list reserved.
    void recoverReservedIds(const std::vector<EditEntry*>& records);
    // Hands every array's change set to its transponders, then runs the
    // after-commit hook. Called with the delivery lock held.
    void deliver(std::vector<std::shared_ptr<const ArrayChangeSet>>& changeSets, const char* warningFormat);

    // What one applied record changed, for putting a failed commit back.
    struct AppliedSlot
    {
        Array* array;
        Array::SlotState state;
    };
    // What each applied record replaced, by key.
    using Befores = std::vector<std::pair<EditKey, PointerBase>>;
    // The array of a record; `last` keeps the one looked up before.
    Array& arrayFor(Array*& last, ArrayId arrayId);
    // Whether one record holds against the committed state (a local record
    // takes its next sequence number here).
    bool checkRecord(Array& target, const EditKey& key, EditRecord& record, bool remote);
    // Throws CommitFailure, the reserved ids given back, when any record fails.
    void checkRecordList(const std::vector<EditEntry*>& records, bool remote);
    // Applies one checked record; what it replaced.
    PointerBase applyRecord(Array& target, const EditKey& key, EditRecord& record, std::uint32_t time);
    // Applies every checked record, each slot's state before it journalled;
    // whether a saved array changed.
    bool applyRecordList(const std::vector<EditEntry*>& records, std::uint32_t time, std::vector<AppliedSlot>& journal,
                         Befores* befores);

    DatabaseId m_databaseId = NO_ID;
    bool m_initialised = false;
    const std::uint64_t m_serial;
    DatabaseInitialiser m_settings;
    QString m_path;
    QUuid m_uniqueId;
    QUuid m_sequencePoint;
    std::atomic<bool> m_modified{false};
    QStringList m_saveNotices;
    QString m_saveFailure;
    std::vector<std::unique_ptr<Array>> m_arrays;
    std::vector<ArrayId> m_arrayOrder;
    DatabaseLock m_editLock;
    DatabaseLock m_saveLock;
    DatabaseLock m_readLock;
    DatabaseLock m_deliveryLock;
    std::atomic<Controller*> m_controller{nullptr};
    Notifier m_notifier;
    QByteArray m_headerData;
    int m_idleTimerId = 0;
    int m_maximumTimerId = 0;
    // The journal of the commit being applied; empty between commits.
    std::vector<AppliedSlot> m_journal;
};

} // namespace Archive
