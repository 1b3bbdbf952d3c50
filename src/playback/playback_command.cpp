#include "playback/playback_command.h"

#include "playback/command_payloads.h"

#include "model/programming/look.h"
#include "pellin_core/id_set.h"

#include <array>
#include <tuple>
#include <type_traits>

namespace PlaybackAPI {

FixturesOverrideRecord::FixturesOverrideRecord() = default;
FixturesOverrideRecord::~FixturesOverrideRecord() = default;

namespace {

template <class Record>
void deleteAs(void* pointer)
{
    if constexpr (!std::is_void_v<Record>)
        delete static_cast<Record*>(pointer);
}

// The kinds' rows in one array indexed by kind, made once from the table;
// kinds past its end, or without a row, belong to no family and own nothing.
struct KindFacts
{
    CommandFamily family = CommandFamily::None;
    std::size_t heapPosition = CommandPayloadSize;
};

constexpr std::size_t KindCount = 128;

constexpr std::array<KindFacts, KindCount> kindFacts = [] {
    std::array<KindFacts, KindCount> facts{};
    std::apply(
        [&](auto... row) {
            ((facts[decltype(row)::kind] = KindFacts{decltype(row)::family, decltype(row)::heapPosition}), ...);
        },
        CommandKindTable{});
    return facts;
}();

static_assert(
    [] {
        bool below = true;
        std::apply([&](auto... row) { ((below = below && decltype(row)::kind < KindCount), ...); }, CommandKindTable{});
        return below;
    }(),
    "every kind of the table has its place in the lookup");

static_assert(
    [] {
        std::array<int, KindCount> rows{};
        std::apply([&](auto... row) { ((++rows[decltype(row)::kind]), ...); }, CommandKindTable{});
        for (int count : rows)
            if (count > 1)
                return false;
        return true;
    }(),
    "a kind has one row");

// Whether the kind owns a heap record of the type.
template <class Record>
bool ownsRecordOf(std::uint32_t kind)
{
    return std::apply(
        [&](auto... row) {
            return ((decltype(row)::kind == kind && std::is_same_v<typename decltype(row)::HeapRecord, Record>) || ...);
        },
        CommandKindTable{});
}

// Frees the kind's heap record as the type its row names.
void deleteRecord(std::uint32_t kind, void* pointer)
{
    std::apply(
        [&](auto... row) {
            (void)((decltype(row)::kind == kind && (deleteAs<typename decltype(row)::HeapRecord>(pointer), true))
                   || ...);
        },
        CommandKindTable{});
}

} // namespace

std::size_t Command::heapPosition(std::uint32_t kind)
{
    return kind < KindCount ? kindFacts[kind].heapPosition : PayloadSize;
}

CommandFamily commandFamily(std::uint32_t kind)
{
    return kind < KindCount ? kindFacts[kind].family : CommandFamily::None;
}

Command::Command(Command&& other) noexcept : m_kind(other.m_kind)
{
    std::memcpy(m_payload, other.m_payload, PayloadSize);
    const std::size_t position = heapPosition(m_kind);
    if (position < PayloadSize)
        other.setPointer(position, nullptr);
}

Command& Command::operator=(Command&& other) noexcept
{
    if (this != &other) {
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
    deleteRecord(m_kind, pointer);
}

bool Command::overlapsHeap(std::size_t position, std::size_t size) const
{
    const std::size_t heap = heapPosition(m_kind);
    return heap < PayloadSize && position < heap + sizeof(void*) && heap < position + size;
}

template <class Record>
Command& Command::replaceHeap(std::unique_ptr<Record> record)
{
    // A record of another kind's type would be freed as that type: refuse it.
    if (!ownsRecordOf<Record>(m_kind))
        return *this;
    const std::size_t position = heapPosition(m_kind);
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
    return ownsRecordOf<Look>(m_kind) ? static_cast<Look*>(get<void*>(heapPosition(m_kind))) : nullptr;
}

} // namespace PlaybackAPI
