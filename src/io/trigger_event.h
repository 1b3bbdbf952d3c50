#pragma once

// One thing that happened, for the trigger manager to match against the
// project's triggers: its trigger type, the engine time it happened at, a
// payload whose meaning depends on the type, and the flags of directed
// events. Owned by one holder at a time: the poster, the queue, then the
// processing loop.

#include <cstdint>
#include <limits>

enum TriggerType : std::int32_t {
    TRIGGER_STARTUP = 0,
    TRIGGER_SOFT_TRIGGER = 1,
    TRIGGER_TIMELINE_START = 2,
    TRIGGER_TIMELINE_END = 3,
    TRIGGER_FLAG = 4,
    TRIGGER_TIMELINE_RELEASED = 5,
    TRIGGER_REALTIME = 6,
    TRIGGER_ASTRONOMICAL = 7,
    TRIGGER_LUNAR = 8,
    TRIGGER_RESERVED_29 = 29,
    TRIGGER_SCENE_STARTED = 31,
    TRIGGER_SCENE_RELEASED = 32,
    TRIGGER_IO_MODULE = 33,
    TRIGGER_NUM_TYPES = 43,
};

struct TriggerEvent
{
    static constexpr std::uint16_t NoTag = 8191;
    static constexpr std::uint16_t Directed = 1u << 13;
    static constexpr std::uint16_t TestConditions = 1u << 14;
    static constexpr std::uint16_t Propagate = 1u << 15;

    std::int32_t type = TRIGGER_NUM_TYPES;
    std::int64_t time = std::numeric_limits<std::int64_t>::max();
    std::uint8_t reserved[2] = {100, 1};
    // The type's fields; the first 32 bits hold the id, -1 on a fresh record.
    std::int32_t id = -1;
    std::int32_t payload[3] = {};
    std::uint16_t flags = 0xDFFF;

    std::uint16_t getTag() const { return flags & NoTag; }
    bool isDirected() const { return (flags & Directed) != 0; }
    bool isPropagated() const { return (flags & Propagate) != 0; }
};
