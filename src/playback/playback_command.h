#pragma once

// The fixed-size command other threads queue for the engine thread: a 32-bit
// kind and a 32-byte payload whose fields each kind places by byte position
// (P0 .. P31), as its payload record names them (command_payloads.h; the
// kind table, command_kind_table.h, binds each kind to its payload, handler
// family and heap record). Kinds that carry a heap record own it: moving a command moves
// the pointer and clears it in the source, destroying a command frees it,
// and a command the engine does not know is destroyed all the same.

#include "pellin_core/id_set.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>

class Look;

namespace PlaybackAPI {

enum CommandKind : std::uint32_t {
    StartTimeline = 0,
    ReleaseTimeline = 1,
    ToggleTimeline = 2,
    HoldTimeline = 3,
    ContinueTimeline = 4,
    SetTimelineRate = 5,
    SetTimelinePosition = 6,
    StartStaticScene = 7,
    ReleaseStaticScene = 8,
    ToggleStaticScene = 9,
    ShowLook = 10,
    ReleaseLayer = 11,
    OverrideFixture = 12,
    OverrideFixtures = 13,
    OverrideGroup = 14,
    UnusedRecord = 15,
    ReleaseFixtureOverride = 16,
    ReleaseGroupOverride = 17,
    ReleasePlaybackGroup = 19,
    ReleaseAll = 20,
    HoldAllTimelines = 21,
    ContinueAllTimelines = 22,
    SetMasterLevel = 23,
    RaiseMasterLevel = 24,
    LowerMasterLevel = 25,
    UnusedPointerA = 26,
    UnusedPointerB = 27,
    SetVolume = 29,
    StartScene = 30,
    SpaceOff = 31,
    ActivateTag = 32,
    OverrideTarget = 33,
    SuppressSchedule = 34,
    ClearSpaceOverride = 35,
    SetMasterLevelAlt = 36,
    SetTimelineInternalSource = 37,
    SetTimelineTimecodeSource = 38,
    SetTimelineAudioSource = 39,
    ParkChannel = 40,
    UnparkChannel = 41,
    SetControllerInput = 42,
    Synchronise = 100,
    Restart = 101,
    Freeze = 102,
    Unfreeze = 103,
    Stop = 104,
    Jump = 105,
    SetEngineRate = 106,
    SetTimingMode = 107,
    SetScheduleDateTime = 108,
    RestrictLayerToSpace = 110,
};

// The engine's handlers of the kinds, one a family; None the kinds it
// accepts and destroys without effect.
enum class CommandFamily : std::uint8_t {
    None,
    Timelines,
    StaticScenes,
    PlaybackReleases,
    Overrides,
    GroupFaders,
    Spaces,
    ControllerInputs,
    EngineControl,
};

// The kind table's lookups (command_kind_table.cpp): the family whose
// handler takes the kind, where the kind keeps its heap pointer
// (CommandPayloadSize when it has none), whether it owns a heap record of
// the type, and the record freed as the type the kind owns.
CommandFamily commandFamily(std::uint32_t kind);
std::size_t heapPositionOf(std::uint32_t kind);
template <class Record>
bool ownsRecordOf(std::uint32_t kind);
void deleteHeapRecord(std::uint32_t kind, void* pointer);

inline constexpr std::size_t CommandPayloadSize = 32;

// A member of a payload record and the byte position it travels at.
template <class Payload, class T, std::size_t Position>
struct PayloadField
{
    static_assert(Position + sizeof(T) <= CommandPayloadSize, "a payload field lies inside the payload");
    static_assert(std::is_trivially_copyable_v<T>, "a payload field travels as its bytes");
    using Type = T;
    static constexpr std::size_t position = Position;
    T Payload::*member;
};

template <std::size_t Position, class Payload, class T>
constexpr PayloadField<Payload, T, Position> at(T Payload::*member)
{
    return {member};
}

// Whether no two fields of the payload's layout share a byte.
template <class Payload>
constexpr bool fieldsApart()
{
    if constexpr (std::tuple_size_v<decltype(Payload::layout())> == 0)
        return true;
    else
        return std::apply(
            [](const auto&... field) {
                const std::size_t starts[] = {field.position...};
                const std::size_t ends[] = {(field.position + sizeof(typename std::decay_t<decltype(field)>::Type))...};
                for (std::size_t i = 0; i < sizeof...(field); ++i)
                    for (std::size_t j = i + 1; j < sizeof...(field); ++j)
                        if (starts[i] < ends[j] && starts[j] < ends[i])
                            return false;
                return true;
            },
            Payload::layout());
}

// The 28 bytes of override values; the playbacks give them their meaning.
struct OverrideValues
{
    std::uint8_t bytes[28] = {};
};

struct FixtureOverrideRecord // kind 12
{
    std::uint32_t fixtureId = 0;
    OverrideValues values;
};

struct FixturesOverrideRecord // kind 13
{
    FixturesOverrideRecord();
    ~FixturesOverrideRecord();
    std::unique_ptr<Pellin::Bitvector> fixtureIds;
    OverrideValues values;
};

struct GroupOverrideRecord // kind 14
{
    std::uint32_t groupId = 0;
    OverrideValues values;
};

struct TargetOverrideRecord // kind 33: the target's kind in the top three bits
{
    std::uint32_t targetId = 0;
    OverrideValues values;
};

// The heap records of the kinds no poster fills (15, 26, 27): whatever a
// poster hangs there is freed through this base.
struct OpaqueRecord
{
    virtual ~OpaqueRecord() = default;
};

class Command
{
public:
    static constexpr std::size_t PayloadSize = CommandPayloadSize;

    explicit Command(std::uint32_t kind = Synchronise) : m_kind(kind) {}
    ~Command() { freePayload(); }
    Command(Command&& other) noexcept;
    Command& operator=(Command&& other) noexcept;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    std::uint32_t getKind() const { return m_kind; }

    template <class T>
    T get(std::size_t position) const
    {
        T value;
        std::memcpy(&value, m_payload + position, sizeof(T));
        return value;
    }
    // A plain field; a write over the kind's heap pointer is ignored, so a
    // command never frees an address it did not allocate.
    template <class T>
    Command& set(std::size_t position, T value)
    {
        if (position + sizeof(T) <= PayloadSize && !overlapsHeap(position, sizeof(T)))
            std::memcpy(m_payload + position, &value, sizeof(T));
        return *this;
    }

    // Every field of the payload record at the position its layout names;
    // like set, a field over the kind's heap pointer is ignored.
    template <class Payload>
    Command& write(const Payload& payload)
    {
        static_assert(fieldsApart<Payload>(), "a payload's fields never share a byte");
        std::apply([&](const auto&... field) { (set(field.position, payload.*field.member), ...); }, Payload::layout());
        return *this;
    }
    // The payload record read back from the positions its layout names.
    template <class Payload>
    Payload read() const
    {
        static_assert(fieldsApart<Payload>(), "a payload's fields never share a byte");
        Payload payload;
        std::apply(
            [&](const auto&... field) {
                ((payload.*field.member = get<typename std::decay_t<decltype(field)>::Type>(field.position)), ...);
            },
            Payload::layout());
        return payload;
    }

    // The heap record, owned from here on, at the position its kind uses.
    Command& setLook(std::unique_ptr<Look> look);                             // kind 10, P8
    Command& setRecord(std::unique_ptr<FixtureOverrideRecord> record);        // kind 12, P0
    Command& setRecord(std::unique_ptr<FixturesOverrideRecord> record);       // kind 13, P0
    Command& setRecord(std::unique_ptr<GroupOverrideRecord> record);          // kind 14, P0
    Command& setRecord(std::unique_ptr<TargetOverrideRecord> record);         // kind 33, P0
    Command& setOpaqueRecord(std::unique_ptr<OpaqueRecord> record);           // kinds 15, 26, 27

    // The heap record still owned by the command; null when moved away or
    // of another kind.
    Look* getLook() const;
    template <class Record>
    Record* getRecord() const
    {
        return static_cast<Record*>(get<void*>(0));
    }

private:
    // Where this kind keeps its heap pointer; PayloadSize when it has none.
    static std::size_t heapPosition(std::uint32_t kind);
    bool overlapsHeap(std::size_t position, std::size_t size) const;
    void setPointer(std::size_t position, void* pointer) { std::memcpy(m_payload + position, &pointer, sizeof pointer); }
    void freePayload();
    // The record becomes the command's when the kind owns a record of its type.
    template <class Record>
    Command& replaceHeap(std::unique_ptr<Record> record);

    std::uint32_t m_kind;
    alignas(8) unsigned char m_payload[PayloadSize] = {};
};

static_assert(sizeof(Command) == 40, "commands are fixed 40-byte records");

} // namespace PlaybackAPI
