/*
 * Stores the objects of one array in a table indexed by object id, together with its id allocator,
 * object count, checksum and dirty bits. The check methods tell whether a change would be
 * accepted; insert, swap, remove and restore apply it, notify the owner and record the states
 * before and after. A slot keeps a sequence number even after a removal, and later changes to that
 * id are checked against it. Reads use either the slots alone or the slots overlaid with pending
 * edits. Recorded changes gather until takePendingSignals moves them out, and sendPendingSignals
 * delivers such a set to the transponders.
 */
#include "archive/array.h"

#include "archive/array_owner.h"
#include "archive/pending_edits.h"
#include "pellin_core/crc32.h"

#include <array>
#include <atomic>
#include <utility>

namespace Archive {

namespace {

// getSlot returns a reference, so an id beyond the table needs an empty slot that outlives the
// call.
const PointerBase g_emptySlot;

// The array checksum: CRC-32 most significant bit first over each value's
// four bytes, most significant byte first.
inline std::uint32_t crcFeed(std::uint32_t crc, std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    return crc32Update(bytes, 4, crc);
}

// A pointer value of 1 marks a pending removal. It differs from having no pending entry, where the
// committed object still shows through. The edit searches turn it into null or step over it, so it
// is not handed to their callers.
inline bool isRemovedMarker(const PointerBase& entry)
{
    return entry.pointerValue() == 1;
}

} // namespace

// The allocator gets the highest id, not the count. Without the test a capacity of 0 would wrap to
// 0xFFFFFFFF.
Array::Array(ArrayId arrayId, ObjectId capacity)
    : m_arrayId(arrayId)
    , m_capacity(capacity)
    , m_ids(capacity == 0 ? 0 : capacity - 1)
{
}

Array::~Array() = default;

void Array::setArchiveOptions(ArrayOwner* database, std::uint32_t storageFlags, const QString& name)
{
    m_database = database;
    m_storageFlags = storageFlags;
    m_name = name;
}

DatabaseId Array::getDatabaseId() const
{
    // An array may have no owner: it then answers NO_ID, sends no notifications and sees no
    // pending edits.
    return m_database ? m_database->getDatabaseId() : NO_ID;
}

void Array::raise(Error code, ObjectId id) const
{
    throw archive_exception(code, id, m_arrayId, getDatabaseId());
}

// Takes a free id when id is INVALID_OBJECT and writes it back, else reserves the id given. False
// means that nothing was taken: the capacity is 0, the slot is occupied or the allocator refused.
// This takes only the id; the slot is filled later by insert or restore, neither of which touches
// the allocator.
bool Array::checkOrAllocateId(ObjectId& id)
{
    if (m_capacity == 0)
        return false;
    bool ok;
    if (id == INVALID_OBJECT) {
        ok = m_ids.allocateId(id);
    } else {
        if (id < m_slots.size() && m_slots[id].holdsObject())
            return false;
        ok = m_ids.reserveId(id);
    }
    if (ok && m_database)
        m_database->notifyAllocateId(m_arrayId, id);
    return ok;
}

// Gives back an id that was taken but holds no object. An occupied slot raises an error, since its
// id could otherwise be handed out a second time.
void Array::recoverId(ObjectId id)
{
    if (id >= m_capacity || (id < m_slots.size() && m_slots[id].holdsObject()))
        raise(RecoverIdFailed, id);
    m_ids.deallocateId(id);
    if (m_database)
        m_database->notifyRecoverId(m_arrayId, id);
}

PointerBase Array::getObject(ObjectId id) const
{
    return id < m_slots.size() ? m_slots[id] : PointerBase();
}

const PointerBase& Array::getSlot(ObjectId id) const
{
    return id < m_slots.size() ? m_slots[id] : g_emptySlot;
}

// The copy carries the id, sequence number and time stamp of the slot it came from. An unforced
// swap accepts it only after its sequence has been advanced by one edit.
PointerBase Array::cloneObject(ObjectId id) const
{
    if (id >= m_slots.size() || !m_slots[id].holdsObject())
        return PointerBase();
    const PointerBase& slot = m_slots[id];
    std::shared_ptr<ObjectBase> copy = slot.object()->cloneShared();
    if (!copy)
        return PointerBase();
    copy->setObjectId(id);
    return PointerBase(std::move(copy), slot.getSequenceNumber(), slot.getTimeStamp());
}

std::uint32_t Array::getObjectSequenceNum(ObjectId id) const
{
    return id < m_slots.size() ? m_slots[id].getSequenceNumber() : 0;
}

// The top byte of a sequence number counts the incarnations of an id, and a new object must be in
// the one after the slot's: over 0x01000004 it needs top byte 0x02, and 0xFF is followed by 0x00.
// Forcing drops the test of the remaining count, but not the incarnation test for an id within the
// table.
bool Array::checkInsert(ObjectId id, const PointerBase& object, bool forced) const
{
    if (!object.holdsObject() || id >= m_capacity)
        return false;
    const std::uint32_t sequence = object.getSequenceNumber();
    if (id >= m_slots.size())
        return forced || sequence == FirstSequenceNumber;
    const PointerBase& slot = m_slots[id];
    if (slot.holdsObject())
        return false;
    const std::uint32_t slotSequence = slot.getSequenceNumber();
    const bool incarnationFollows = (sequence >> 24) == (((slotSequence >> 24) + 1) & 0xFFu);
    const bool countFollows = (sequence & SequenceCountMask) == ((slotSequence + 1) & SequenceCountMask);
    return incarnationFollows && (forced || countFollows);
}

void Array::insert(ObjectId id, const PointerBase& object, std::uint32_t timeStamp, bool forced)
{
    // checkInsert refuses an occupied slot too; testing it first gives that case its own error
    // code.
    if (id < m_slots.size() && m_slots[id].holdsObject())
        raise(AddedObjectAlreadyExists, id);
    if (!checkInsert(id, object, forced))
        raise(SequenceMismatchOnAdd, id);
    growTo(id);
    // Taken only after growTo, which can move the whole table and would leave an earlier reference
    // dangling.
    PointerBase& slot = m_slots[id];
    slot = PointerBase(object.shared(), object.getSequenceNumber(), timeStamp);
    if (m_database)
        m_database->notifyObjectInserted(m_arrayId, id);
    recordChange(id, PointerBase(), slot);
    markObjectAsDirty(id);
    ++m_objectCount;
}

bool Array::checkSwap(ObjectId id, const PointerBase& object, bool forced) const
{
    if (!object.holdsObject() || id >= m_slots.size() || !m_slots[id].holdsObject())
        return false;
    // Forcing skips only the sequence test; there must still be an object on both sides.
    return forced || object.getSequenceNumber() == nextEditSequence(m_slots[id].getSequenceNumber());
}

PointerBase Array::swap(ObjectId id, const PointerBase& object, std::uint32_t timeStamp, bool forced)
{
    if (!checkSwap(id, object, forced))
        raise(SwapError, id);
    PointerBase& slot = m_slots[id];
    // Copied before the slot is overwritten, for the change record and the caller.
    PointerBase old = slot;
    slot = PointerBase(object.shared(), object.getSequenceNumber(), timeStamp);
    if (m_database)
        m_database->notifyObjectChanged(m_arrayId, id);
    recordChange(id, old, slot);
    markObjectAsDirty(id);
    return old;
}

// Unlike the other checks this one can change the array: a forced check on a free id passes it
// through the allocator and grows the table.
bool Array::checkRemove(ObjectId id, std::uint32_t expected, bool forced)
{
    if (id >= m_capacity)
        return false;
    if (id < m_slots.size() && m_slots[id].holdsObject())
        return forced || m_slots[id].getSequenceNumber() == expected;
    if (!forced)
        return false;
    // A removal made elsewhere of an object this array never had: make the id
    // a known, free one so that applying it leaves the allocator consistent.
    ObjectId reserved = id;
    if (!checkOrAllocateId(reserved))
        return false;
    recoverId(id);
    growTo(id);
    return true;
}

PointerBase Array::remove(ObjectId id, std::uint32_t expected, std::uint32_t timeStamp, bool forced)
{
    // Holds for a forced removal too, which relies on checkRemove having grown the table to this
    // id.
    if (id >= m_slots.size())
        raise(SequenceMismatchOnRemove, id);
    PointerBase& slot = m_slots[id];
    if (!forced && (!slot.holdsObject() || slot.getSequenceNumber() != expected))
        raise(SequenceMismatchOnRemove, id);
    PointerBase old = slot;
    // The emptied slot keeps a sequence one above the removed object's: removing 5 leaves 6.
    // checkInsert and checkRestore later compare against it.
    slot = PointerBase(nullptr, expected + 1, timeStamp);
    m_ids.deallocateId(id);
    // A forced removal of an empty slot only updates the sequence and time stamp: there is no
    // object to count down or report.
    if (old.holdsObject()) {
        if (m_database)
            m_database->notifyObjectRemoved(m_arrayId, id, old.getSequenceNumber());
        recordChange(id, old, slot);
        --m_objectCount;
    }
    markObjectAsDirty(id);
    return old;
}

bool Array::checkRestore(ObjectId id, std::uint32_t expected, const PointerBase& object) const
{
    if (!object.holdsObject() || id >= m_capacity)
        return false;
    if (id < m_slots.size() && m_slots[id].holdsObject())
        return false;
    // The caller names the sequence the object had when it was removed: 5 matches a slot left at
    // 6.
    return expected == NO_ID || expected + 1 == getObjectSequenceNum(id);
}

// Does not compare sequences; only checkRestore does, so it has to be asked first.
void Array::restore(ObjectId id, const PointerBase& object, std::uint32_t timeStamp)
{
    if (id < m_slots.size() && m_slots[id].holdsObject())
        raise(RestoredObjectAlreadyExists, id);
    if (!object.holdsObject() || id >= m_capacity)
        raise(RestoredInvalidObject, id);
    growTo(id);
    PointerBase& slot = m_slots[id];
    // Two above the removed object's number, and so one above the number the removal left: 5 was
    // removed, the slot holds 6, the restored object gets 7.
    slot = PointerBase(object.shared(), object.getSequenceNumber() + 2, timeStamp);
    if (m_database)
        m_database->notifyObjectInserted(m_arrayId, id);
    recordChange(id, PointerBase(), slot);
    ++m_objectCount;
    markObjectAsDirty(id);
}

// Covers the object count and, for each slot, its index, sequence and time stamp, but not the
// objects' contents. Empty slots count as well, so the length of the table matters. The result is
// kept until a change clears m_crcValid.
std::uint32_t Array::getCrc() const
{
    if (m_crcValid)
        return m_crc;
    std::uint32_t crc = crcFeed(0, m_objectCount);
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        crc = crcFeed(crc, static_cast<std::uint32_t>(i));
        crc = crcFeed(crc, m_slots[i].getSequenceNumber());
        crc = crcFeed(crc, m_slots[i].getTimeStamp());
    }
    m_crc = crc;
    m_crcValid = true;
    return crc;
}

PointerBase Array::findNext(ObjectId id) const
{
    if (id != INVALID_OBJECT && id >= m_slots.size())
        raise(FindError, id);
    // INVALID_OBJECT starts at slot 0. With five slots, id 4 finds nothing and returns null, while
    // id 5 raises FindError.
    for (std::size_t i = id == INVALID_OBJECT ? 0 : std::size_t(id) + 1; i < m_slots.size(); ++i) {
        if (m_slots[i].holdsObject())
            return m_slots[i];
    }
    return PointerBase();
}

PointerBase Array::findBack(ObjectId id) const
{
    if (id != INVALID_OBJECT && id >= m_slots.size())
        raise(FindError, id);
    std::size_t i = id == INVALID_OBJECT ? m_slots.size() : id;
    while (i-- > 0) {
        if (m_slots[i].holdsObject())
            return m_slots[i];
    }
    return PointerBase();
}

// Null also when the pending edits do not touch this array. A non-null result therefore has at
// least one entry here, which is why the callers use lastBelow over the full id range without a
// null test.
const PendingEdits* Array::findPendingEdits() const
{
    const PendingEdits* pending = m_database ? m_database->findPendingView() : nullptr;
    return pending && pending->hasObjects(m_arrayId) ? pending : nullptr;
}

PointerBase Array::findEdit(ObjectId id) const
{
    if (const PendingEdits* pending = findPendingEdits()) {
        if (const EditEntry* entry = pending->find(m_arrayId, id)) {
            const PointerBase& seen = PendingEdits::view(*entry);
            return isRemovedMarker(seen) ? PointerBase() : seen;
        }
    }
    return getObject(id);
}

// Merges two ascending sequences, with a pending entry overriding the slot of the same id. Take
// five slots with objects at 1 and 3, a pending removal of 3 and a pending addition at 7. From id
// 1 the search passes slot 2, skips the removed 3, passes slot 4 and returns 7.
PointerBase Array::findNextEdit(ObjectId id) const
{
    const PendingEdits* edits = findPendingEdits();
    if (!edits)
        return findNext(id);
    const std::uint64_t slotCount = m_slots.size();
    const EditEntry* last = edits->lastBelow(m_arrayId, std::uint64_t(INVALID_OBJECT) + 1);
    if (id != INVALID_OBJECT && id >= slotCount && last->key.objectId < id)
        raise(FindError, id);
    // Positions are 64 bits wide so that one past the highest 32-bit id does not wrap to 0.
    std::uint64_t current = id == INVALID_OBJECT ? 0 : std::uint64_t(id) + 1;
    for (;;) {
        // The next pending entry; the committed slots below it are not overridden.
        const EditEntry* pending = edits->firstFrom(m_arrayId, current);
        const std::uint64_t limit = pending ? std::min<std::uint64_t>(pending->key.objectId, slotCount) : slotCount;
        for (; current < limit; ++current) {
            if (m_slots[current].holdsObject())
                return m_slots[current];
        }
        if (!pending)
            return PointerBase();
        const PointerBase& seen = PendingEdits::view(*pending);
        if (!isRemovedMarker(seen))
            return seen;
        current = std::uint64_t(pending->key.objectId) + 1;
    }
}

// The mirror of findNextEdit. With the same five slots and edits, INVALID_OBJECT starts below 8
// and gives 7; from 7 the search passes slot 4, skips the removed 3, passes slot 2 and returns 1.
PointerBase Array::findBackEdit(ObjectId id) const
{
    const PendingEdits* edits = findPendingEdits();
    if (!edits)
        return findBack(id);
    const std::uint64_t slotCount = m_slots.size();
    const std::uint64_t lastPending = edits->lastBelow(m_arrayId, std::uint64_t(INVALID_OBJECT) + 1)->key.objectId;
    if (id != INVALID_OBJECT && id >= slotCount && lastPending < id)
        raise(FindError, id);
    // Everything below `end` is still to be searched, nearest first.
    std::uint64_t end = id == INVALID_OBJECT ? std::max(slotCount, lastPending + 1) : id;
    while (end > 0) {
        const EditEntry* pending = edits->lastBelow(m_arrayId, end);
        const std::uint64_t floor = pending ? std::uint64_t(pending->key.objectId) + 1 : 0;
        // Slots above the pending entry come first, being nearer. i is one past the slot looked
        // at, so it can stop at 0 without wrapping.
        for (std::uint64_t i = std::min(end, slotCount); i > floor; --i) {
            if (m_slots[i - 1].holdsObject())
                return m_slots[i - 1];
        }
        if (!pending)
            return PointerBase();
        const PointerBase& seen = PendingEdits::view(*pending);
        if (!isRemovedMarker(seen))
            return seen;
        end = pending->key.objectId;
    }
    return PointerBase();
}

void Array::markObjectAsDirty(ObjectId id)
{
    // Dirty bits are kept only for a saved array, but the checksum goes stale either way.
    if (isSaved())
        Pellin::safeBitvectorSet(m_dirtyIds, id, true);
    m_crcValid = false;
}

void Array::clear()
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_objectCount = 0;
    m_ids.reset();
    m_dirtyIds.clear();
    m_recordedIds.clear();
    m_crcValid = false;
}

void Array::takePendingSignals(ArrayChangeSet& out)
{
    out = std::move(m_pendingSignals);
    // A moved-from container has no guaranteed content, so it is emptied explicitly.
    m_pendingSignals.clear();
}

void Array::sendPendingSignals(const std::shared_ptr<const ArrayChangeSet>& changes)
{
    if (!changes || changes->empty())
        return;
    const DatabaseId databaseId = getDatabaseId();
    // Most arrays have no object transponders: their thousands of object
    // signals would be made for no one.
    if (m_objectTransponders.size() != 0) {
        for (const ArrayObjectChange& change : *changes) {
            ObjectChangeSignal signal(databaseId, m_arrayId, change.objectId, change.after, change.before);
            m_objectTransponders.deliver(signal);
        }
    }
    // Sent once per set, after the object signals, and shares the set instead of copying it.
    ArrayChangeSignal signal(databaseId, m_arrayId, changes);
    m_arrayTransponders.deliver(signal);
}

std::uint32_t Array::setStreamSplit(std::uint32_t objectsPerFile)
{
    const std::uint32_t previous = m_storageFlags & StorageSplitMask;
    // The split shares one word with the other storage flags; bits of the argument outside the
    // mask are dropped.
    m_storageFlags = (m_storageFlags & ~StorageSplitMask) | (objectsPerFile & StorageSplitMask);
    return previous;
}

bool Array::setStreamBinary(bool binary)
{
    const bool wasBinary = (m_storageFlags & StorageBinary) != 0;
    // Both bits are cleared first so that exactly one form stays selected.
    m_storageFlags &= ~(StorageBinary | StorageText);
    m_storageFlags |= binary ? StorageBinary : StorageText;
    return wasBinary;
}

Array::SlotState Array::saveSlotState(ObjectId id) const
{
    SlotState state;
    state.id = id;
    state.slotCount = m_slots.size();
    state.slot = getObject(id);
    state.objectCount = m_objectCount;
    state.freeIdCount = m_ids.getFreeIds().size();
    return state;
}

// Undoes one change made since saveSlotState. The counts are absolute, so several states must be
// restored newest first.
void Array::restoreSlotState(const SlotState& state)
{
    if (state.id < m_slots.size())
        m_slots[state.id] = state.slot;
    // Comes after the slot is put back, because an insertion may have grown the table: with 5
    // slots saved and id 7 added, slots 5 to 7 go again.
    m_slots.resize(state.slotCount);
    m_objectCount = state.objectCount;
    m_ids.truncateFreeIds(state.freeIdCount);
    if (auto it = m_pendingSignals.find(state.id); it != m_pendingSignals.end())
        m_pendingSignals.erase(it);
    m_crcValid = false;
}

void Array::growTo(ObjectId id)
{
    if (id >= m_slots.size())
        m_slots.resize(std::size_t(id) + 1);
}

// The record lists the state after before the state before, the reverse of these parameters; both
// have the same type, so a mix-up would compile.
void Array::recordChange(ObjectId id, const PointerBase& before, const PointerBase& after)
{
    // A commit applies its records in ascending id: each change lands at the
    // end, where the hint makes the insertion constant time.
    m_pendingSignals.emplace_hint(m_pendingSignals.end(), ArrayObjectChange{id, after, before});
}

} // namespace Archive
