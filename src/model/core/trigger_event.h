#pragma once

// One thing that happened, for the trigger manager to match against the
// project's triggers: its trigger type, the engine time it happened at, a
// payload whose meaning depends on the type, and the flags of directed
// events. Owned by one holder at a time: the poster, the queue, then the
// processing loop. A plain record kept with the model's trigger records, so
// that the trigger manager and the script runner (which reads the event of
// the run in progress) both use it without depending on each other.

#include "model/core/trigger_type.h"

#include <cstdint>
#include <limits>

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
