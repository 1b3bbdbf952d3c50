/*
 * Answers, for a command's kind number, which family it belongs to, where its payload holds a heap
 * pointer and which record type that pointer owns. CommandKindTable is the single source: plain
 * values are read from an array built out of it at compile time, while questions about a record's
 * type fold over the rows, since an array can't hold types.
 */
#include "playback/command_kind_table.h"

#include "model/programming/look.h"

#include <array>
#include <tuple>
#include <type_traits>

namespace PlaybackAPI {

namespace {

// Deleting needs the real type so that its destructor runs; a void row owns nothing and is
// skipped.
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

// With two rows for a kind the array would keep the last, while deleteHeapRecord stops at the
// first.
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

} // namespace

// CommandPayloadSize, just past the payload, is the answer for a kind without a heap pointer.
std::size_t heapPositionOf(std::uint32_t kind)
{
    return kind < KindCount ? kindFacts[kind].heapPosition : CommandPayloadSize;
}

CommandFamily commandFamily(std::uint32_t kind)
{
    return kind < KindCount ? kindFacts[kind].family : CommandFamily::None;
}

template <class Record>
bool ownsRecordOf(std::uint32_t kind)
{
    return std::apply(
        [&](auto... row) {
            return ((decltype(row)::kind == kind && std::is_same_v<typename decltype(row)::HeapRecord, Record>) || ...);
        },
        CommandKindTable{});
}

// The fold stops at the matching row; a kind without a row deletes nothing.
void deleteHeapRecord(std::uint32_t kind, void* pointer)
{
    std::apply(
        [&](auto... row) {
            (void)((decltype(row)::kind == kind && (deleteAs<typename decltype(row)::HeapRecord>(pointer), true))
                   || ...);
        },
        CommandKindTable{});
}


// The template is defined in this source file, so a record type asked about elsewhere needs its
// instantiation here to link.
template bool ownsRecordOf<Look>(std::uint32_t);
template bool ownsRecordOf<FixtureOverrideRecord>(std::uint32_t);
template bool ownsRecordOf<FixturesOverrideRecord>(std::uint32_t);
template bool ownsRecordOf<GroupOverrideRecord>(std::uint32_t);
template bool ownsRecordOf<TargetOverrideRecord>(std::uint32_t);
template bool ownsRecordOf<OpaqueRecord>(std::uint32_t);

} // namespace PlaybackAPI
