/*
 * Moves, frees and fills the heap record that some command kinds carry as a pointer inside their
 * raw payload bytes. The kind alone decides where that pointer lies and as which type it is
 * deleted, so the position is looked up from the kind, and one at or past PayloadSize means no
 * record. The setters all go through replaceHeap, which checks the record's type against the kind.
 */
#include "playback/playback_command.h"

#include "model/programming/look.h"
#include "pellin_core/id_set.h"

namespace PlaybackAPI {

FixturesOverrideRecord::FixturesOverrideRecord() = default;
FixturesOverrideRecord::~FixturesOverrideRecord() = default;

std::size_t Command::heapPosition(std::uint32_t kind)
{
    return heapPositionOf(kind);
}

Command::Command(Command&& other) noexcept : m_kind(other.m_kind)
{
    std::memcpy(m_payload, other.m_payload, PayloadSize);
    const std::size_t position = heapPosition(m_kind);
    // Without this both destructors would delete the same record; the source keeps its kind and
    // plain fields.
    if (position < PayloadSize)
        other.setPointer(position, nullptr);
}

Command& Command::operator=(Command&& other) noexcept
{
    if (this != &other) {
        // Must run before m_kind changes, since the old kind gives the old record's position and
        // type.
        freePayload();
        m_kind = other.m_kind;
        std::memcpy(m_payload, other.m_payload, PayloadSize);
        const std::size_t position = heapPosition(m_kind);
        if (position < PayloadSize)
            other.setPointer(position, nullptr);
    }
    return *this;
}

void Command::freePayload()
{
    const std::size_t position = heapPosition(m_kind);
    if (position >= PayloadSize)
        return;
    void* pointer = get<void*>(position);
    if (!pointer)
        return;
    setPointer(position, nullptr);
    deleteHeapRecord(m_kind, pointer);
}

bool Command::overlapsHeap(std::size_t position, std::size_t size) const
{
    const std::size_t heap = heapPosition(m_kind);
    // With an 8-byte pointer at position 8, a 4-byte field at 4 is clear (8 < 8 fails), while one
    // at 12 overlaps (12 < 16 and 8 < 16).
    return heap < PayloadSize && position < heap + sizeof(void*) && heap < position + size;
}

template <class Record>
Command& Command::replaceHeap(std::unique_ptr<Record> record)
{
    // A record of another kind's type would be freed as that type: refuse it.
    if (!ownsRecordOf<Record>(m_kind))
        return *this;
    const std::size_t position = heapPosition(m_kind);
    // The pointer is null on a fresh or moved-from command, and delete then does nothing. A record
    // refused above is freed by its own unique_ptr.
    delete static_cast<Record*>(get<void*>(position));
    setPointer(position, record.release());
    return *this;
}

Command& Command::setLook(std::unique_ptr<Look> look)
{
    return replaceHeap(std::move(look));
}

Command& Command::setRecord(std::unique_ptr<FixtureOverrideRecord> record)
{
    return replaceHeap(std::move(record));
}

Command& Command::setRecord(std::unique_ptr<FixturesOverrideRecord> record)
{
    return replaceHeap(std::move(record));
}

Command& Command::setRecord(std::unique_ptr<GroupOverrideRecord> record)
{
    return replaceHeap(std::move(record));
}

Command& Command::setRecord(std::unique_ptr<TargetOverrideRecord> record)
{
    return replaceHeap(std::move(record));
}

Command& Command::setOpaqueRecord(std::unique_ptr<OpaqueRecord> record)
{
    return replaceHeap(std::move(record));
}

Look* Command::getLook() const
{
    // The kind is checked before the read: at position PayloadSize, get would read past the
    // payload.
    return ownsRecordOf<Look>(m_kind) ? static_cast<Look*>(get<void*>(heapPosition(m_kind))) : nullptr;
}

} // namespace PlaybackAPI
