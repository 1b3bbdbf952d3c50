#pragma once

// The records of an edit transaction, which the commit checks and applies
// (a transaction holds them in archive/pending_edits.h; an edit made
// elsewhere arrives as a record list), and the undo snapshot.

#include "archive/object_base.h"
#include "pellin_core/id_set.h"

#include <compare>
#include <map>
#include <memory>

namespace Archive {

struct EditKey
{
    ArrayId arrayId = NO_ID;
    // NO_ID for a record that concerns the whole array.
    ObjectId objectId = INVALID_OBJECT;

    auto operator<=>(const EditKey&) const = default;
};

enum EditKind : std::uint32_t {
    // A writable copy or a replacement of a committed object.
    Swap = 0,
    Insert = 1,
    Remove = 2,
    // The commit fails unless the array's checksum is still the expected one.
    Dependency = 3,
    // An insertion undone in the same transaction: only its id goes back.
    Recover = 4,
    Restore = 5,
};

struct EditRecord
{
    std::uint32_t kind = Swap;
    PointerBase object;
    // Remove: the slot's sequence number; Dependency: the array checksum;
    // Restore: the sequence number the object had when removed (NO_ID: any).
    std::uint32_t expected = 0;
    // Nonzero only for records made elsewhere, whose sequence numbers are
    // taken as they are and whose time replaces the commit time.
    std::uint32_t senderTime = 0;
};

using RecordList = std::map<EditKey, EditRecord>;

// One record with its key, as a transaction holds it.
struct EditEntry
{
    EditKey key;
    EditRecord record;
};

// The committed state of every object a change touched, as undoing the change
// must bring it back: array id -> object id -> object (null: did not exist).
using UndoSnapshot = std::map<ArrayId, std::map<ObjectId, PointerBase>>;

class EditUndoData
{
public:
    EditUndoData() = default;
    explicit EditUndoData(std::unique_ptr<UndoSnapshot> snapshot) : m_snapshot(std::move(snapshot)) {}
    EditUndoData(EditUndoData&&) noexcept = default;
    EditUndoData& operator=(EditUndoData&&) noexcept = default;
    EditUndoData(const EditUndoData&) = delete;
    EditUndoData& operator=(const EditUndoData&) = delete;

    // True when there is no snapshot or it holds no array.
    bool empty() const { return !m_snapshot || m_snapshot->empty(); }

    // The ids the snapshot records as not existing that exist now in the
    // current database.
    Pellin::Bitvector getIdsOfDeletedObject(ArrayId arrayId) const;

    const UndoSnapshot* getSnapshot() const { return m_snapshot.get(); }
    UndoSnapshot& snapshot();

private:
    std::unique_ptr<UndoSnapshot> m_snapshot;
};

} // namespace Archive
