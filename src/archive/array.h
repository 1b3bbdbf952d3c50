#pragma once

// One object array of a database: the slot table indexed by object id, the id
// allocator, the bookkeeping of saving and the transponder lists that receive
// its change notifications. The operations here take no locks: the database's
// locks cover them (see database.h).

#include "archive/change_signals.h"
#include "archive/edit_records.h"
#include "archive/id_allocator.h"
#include "archive/object_base.h"
#include "pellin_core/id_set.h"
#include "pellin_core/transponder_list.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class QDir;

namespace Archive {

class ArrayOwner;
class PendingEdits;
class LoadContext;
class InStream;
class OutStream;
class StreamHolder;
struct Notifier;

// Storage flags of an array.
enum StorageFlag : std::uint32_t {
    StorageBinary = 0x80000000u,
    StorageText = 0x40000000u,
    // The low 30 bits: objects per file, 0 for one file for the whole array.
    StorageSplitMask = 0x3FFFFFFFu,
    // A split of all ones: an array of run-time objects, never saved or loaded.
    StorageNeverSaved = 0x3FFFFFFFu,
};

// The folder of a database folder into which a save in place moves what it
// finds in an array's places and did not write: files the open could not
// read, the form of an array the open did not read, and whatever else a
// folder that must go holds. The relative path of each is kept below it.
inline constexpr const char* SetAsideFolder = "Set aside";

// Sequence numbers: the high 8 bits count the incarnations of an id, the low
// 24 bits the committed changes of the current incarnation.
constexpr std::uint32_t SequenceCountMask = 0x00FFFFFFu;
constexpr std::uint32_t SequenceIncarnationStep = 0x01000000u;
constexpr std::uint32_t FirstSequenceNumber = 0x01000001u;

// The number a committed edit gives an object: the change count moves on
// (wrapping within its 24 bits), the incarnation stays.
constexpr std::uint32_t nextEditSequence(std::uint32_t sequence)
{
    return (sequence & ~SequenceCountMask) | ((sequence + 1) & SequenceCountMask);
}

// The number a committed insertion gives an object: the change count and the
// incarnation both move on.
constexpr std::uint32_t nextInsertSequence(std::uint32_t sequence)
{
    return nextEditSequence(sequence) + SequenceIncarnationStep;
}

class Array
{
public:
    Array(ArrayId arrayId, ObjectId capacity);
    ~Array();
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    void setArchiveOptions(ArrayOwner* database, std::uint32_t storageFlags, const QString& name);

    ArrayId getArrayId() const { return m_arrayId; }
    const QString& getName() const { return m_name; }
    std::uint32_t getStorageFlags() const { return m_storageFlags; }
    ObjectId getCapacity() const { return m_capacity; }
    // Highest id ever used + 1.
    std::uint32_t getSlotCount() const { return static_cast<std::uint32_t>(m_slots.size()); }
    std::uint32_t getObjectCount() const { return m_objectCount; }
    // False for an array of run-time objects.
    bool isSaved() const { return (m_storageFlags & StorageSplitMask) != StorageNeverSaved; }
    // Objects per file: 0 for one file, StorageNeverSaved for none.
    std::uint32_t getStreamSplit() const { return m_storageFlags & StorageSplitMask; }
    bool isStreamBinary() const { return (m_storageFlags & StorageBinary) != 0; }
    ArrayOwner* getDatabase() const { return m_database; }
    DatabaseId getDatabaseId() const;
    const IdAllocator& getIdAllocator() const { return m_ids; }

    // Id allocation. With INVALID_OBJECT an id is allocated and written back;
    // otherwise that id is reserved. False when no id is free or the id is taken.
    bool checkOrAllocateId(ObjectId& id);
    // Gives an id back; code 10 while its slot holds an object.
    void recoverId(ObjectId id);

    // The slot exactly as stored; empty beyond the table.
    PointerBase getObject(ObjectId id) const;
    // The same without a copy: valid until the slot changes.
    const PointerBase& getSlot(ObjectId id) const;
    // A new shared copy of the committed object with the slot's id, sequence
    // number and time stamp; empty when the slot holds none.
    PointerBase cloneObject(ObjectId id) const;
    // 0 beyond the table.
    std::uint32_t getObjectSequenceNum(ObjectId id) const;

    // The checks change nothing (except checkRemove when forced); the
    // applying operations raise when their check would fail.
    bool checkInsert(ObjectId id, const PointerBase& object, bool forced) const;
    void insert(ObjectId id, const PointerBase& object, std::uint32_t timeStamp, bool forced);
    bool checkSwap(ObjectId id, const PointerBase& object, bool forced) const;
    PointerBase swap(ObjectId id, const PointerBase& object, std::uint32_t timeStamp, bool forced);
    bool checkRemove(ObjectId id, std::uint32_t expected, bool forced);
    PointerBase remove(ObjectId id, std::uint32_t expected, std::uint32_t timeStamp, bool forced);
    bool checkRestore(ObjectId id, std::uint32_t expected, const PointerBase& object) const;
    void restore(ObjectId id, const PointerBase& object, std::uint32_t timeStamp);

    // CRC-32 over the object count and every slot's id, sequence number and time stamp.
    std::uint32_t getCrc() const;

    // Searches. INVALID_OBJECT starts at the first (or last) slot; an id at or
    // beyond the searched range raises code 12. The Edit forms search the
    // calling thread's view: its pending objects over the committed slots.
    PointerBase findNext(ObjectId id) const;
    PointerBase findBack(ObjectId id) const;
    PointerBase findEdit(ObjectId id) const;
    PointerBase findNextEdit(ObjectId id) const;
    PointerBase findBackEdit(ObjectId id) const;


    void markObjectAsDirty(ObjectId id);
    const Pellin::Bitvector& getDirtyIds() const { return m_dirtyIds; }
    void clearDirtyIds() { m_dirtyIds.clear(); }

    // Drops every slot and resets the allocator.
    void clear();

    // The changes of the current commit, one per object id.
    const ArrayChangeSet& getPendingSignals() const { return m_pendingSignals; }
    void takePendingSignals(ArrayChangeSet& out);
    void clearPendingSignals() { m_pendingSignals.clear(); }
    // One object signal per entry in ascending id to the object transponders,
    // then one array signal with the whole set to the array transponders.
    // Nothing for an empty set.
    void sendPendingSignals(const std::shared_ptr<const ArrayChangeSet>& changes);

    TransponderList& getObjectTransponders() { return m_objectTransponders; }
    TransponderList& getArrayTransponders() { return m_arrayTransponders; }

    // ---- array sections and array files ----
    //
    // A section holds the slots of a contiguous id range, empty ones included,
    // each with its sequence number and time stamp. An array is stored as one
    // section in a stream the database hands over, as one file named after
    // the array, or as a folder named after the array of files that each hold
    // the ids from a multiple of the split to the next.

    // Writes one section of the slots from first up to end: every slot up to
    // the array's last object, and an empty one past it only when its id has
    // a record in a file this array was read from or written to. Ids handed
    // out at the end and given back before any save (an edit undone, a
    // helper's edit discarded) so leave no record, while the empty record of
    // a removed object, whose sequence number keeps the id's next
    // incarnation apart from it, stays.
    void saveArrayFile(OutStream& out, ObjectId first, ObjectId end, const Notifier& notifier);
    // Reads one section into the array. Ids must ascend and lie below the
    // capacity, and each id may hold one object: anything else is code 9.
    // idsRead, when given, receives the lowest and highest id of the slot
    // records read (left as it was for an empty section).
    void loadArrayFile(InStream& in, quint16 currentVersion, std::pair<ObjectId, ObjectId>* idsRead = nullptr);
    // Writes the array in its form: into the holder's stream when it holds
    // one, else as its file or folder of files in `folder`; a folder has a
    // file only for the ranges that hold an object, and an array of one file
    // that has no record to write and no file yet gets none unless writeAll
    // is given. Without writeAll
    // only files with changed objects are written and the marks of changed
    // objects are cleared afterwards; with it every file is written and the
    // marks stay. With inPlace the folder is the database's own: the array's
    // files that this save does not account for (another split or stream
    // kind) are removed once the new ones are in place, and an array whose
    // files on disk are not in its present form is written whole.
    void saveArray(StreamHolder& holder, quint16 version, const QString& folder, bool writeAll,
                   const Notifier& notifier, bool inPlace = false);
    // Reads the array from the holder's stream, or in the form found in
    // `folder`, adopting the stream kind found. The split stays the array's
    // own: files of another split, or that hold ids outside the range their
    // name gives, are read, and their objects marked changed, so that the
    // next save in place writes them in the array's form.
    // highestVersion, when given, is raised to the newest file version read.
    // An array found in both forms is read from its own form, the one the
    // last save wrote; a file that cannot be read is skipped. Either is told
    // in `notices`, and the files not read are set aside (never removed or
    // written over) by the next save in place; so are the entries of a
    // folder that save removes which are not the array's stream files.
    void loadArray(StreamHolder& holder, const QString& folder, quint16 currentVersion, const std::shared_ptr<LoadContext>& loadContext,
                   quint16* highestVersion = nullptr, QStringList* notices = nullptr);
    // The files found by the last load and not read belonged to another
    // folder (the database moved): nothing of them is set aside any more.
    void forgetForeignFiles();
    // What saves in place set aside since the last call, in words; emptied.
    QStringList takeSetAsideNotes();
    // The name of the file of a range for the split: "first-last", or the
    // first id alone for a split of 1, then a dot and the extension.
    static QString chunkFileName(ObjectId first, std::uint32_t split, const QString& extension);

    // Returns the previous split.
    std::uint32_t setStreamSplit(std::uint32_t objectsPerFile);
    // Returns whether the array was binary.
    bool setStreamBinary(bool binary);

    // The state an applying operation may change, so that a commit whose
    // apply pass fails part-way can put every array back as it was.
    struct SlotState
    {
        ObjectId id = INVALID_OBJECT;
        std::size_t slotCount = 0;
        PointerBase slot;
        std::uint32_t objectCount = 0;
        std::size_t freeIdCount = 0;
    };
    SlotState saveSlotState(ObjectId id) const;
    void restoreSlotState(const SlotState& state);

private:
    [[noreturn]] void raise(Error code, ObjectId id) const;
    bool isForeignFile(const QString& relative) const;
    // Removes an entry of the array's places (relative to the database
    // folder) that a save replaced; one the last load did not read, or that
    // is no plain file, is set aside instead.
    void disposeOf(const QDir& base, const QString& relative);
    void setAsideEntry(const QDir& base, const QString& relative);
    // Takes the folder form away once the one file is written.
    void removeFolderForm(const QDir& base, const QString& extension, const QString& otherExtension);
    struct SaveTarget;
    struct LoadRun;
    void saveOneFile(StreamHolder& holder, const SaveTarget& target, const Notifier& notifier, bool inPlace);
    void saveRangeFiles(StreamHolder& holder, const SaveTarget& target, bool writeAll, const Notifier& notifier,
                        bool inPlace);
    // Whether anything of the array's (its one file of either kind, or its
    // folder) stands in the target folder.
    bool holdsAnyForm(const SaveTarget& target) const;
    // Whether the array stands on disk as one file and no folder of its
    // own (an empty one aside): the folder form is then written aside and
    // put in place whole.
    bool holdsOneFileOnly(const QDir& base, const SaveTarget& target) const;
    // Removes the folder an earlier save left unfinished under `staging`.
    void removeStaging(const QDir& base, const QString& staging);
    // The finished folder `staging` takes the array's name.
    void putStagingInPlace(const QDir& base, const QString& staging);
    // Reads one file of the array's places (relative to the database
    // folder); false, with the file told and kept, when it cannot be read.
    bool readArrayFile(LoadRun& run, const QString& relative, bool binary, std::pair<ObjectId, ObjectId>* idsRead);
    // Reads the folder form; whether its files are in the array's own split and names.
    bool readFolderForm(LoadRun& run, QStringList files, bool binary, const QString& extension);
    void growTo(ObjectId id);
    // The calling thread's pending edits when they hold objects of this array.
    const PendingEdits* findPendingEdits() const;
    void recordChange(ObjectId id, const PointerBase& before, const PointerBase& after);

    ArrayId m_arrayId;
    ObjectId m_capacity;
    std::uint32_t m_storageFlags = StorageBinary;
    QString m_name;
    ArrayOwner* m_database = nullptr;
    std::vector<PointerBase> m_slots;
    std::uint32_t m_objectCount = 0;
    IdAllocator m_ids;
    Pellin::Bitvector m_dirtyIds;
    // The ids with a slot record in a file read or written (see saveArrayFile).
    Pellin::Bitvector m_recordedIds;
    TransponderList m_objectTransponders;
    TransponderList m_arrayTransponders;
    ArrayChangeSet m_pendingSignals;
    mutable std::uint32_t m_crc = 0;
    mutable bool m_crcValid = false;
    // Relative to the database folder: the files of this array's places that
    // the last load found and did not read.
    QStringList m_foreignFiles;
    QStringList m_setAsideNotes;
};

} // namespace Archive
