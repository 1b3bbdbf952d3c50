#pragma once

// One thing that happened, for the trigger manager to match against the
// project's triggers: its trigger type, the engine time it happened at, a
// payload whose meaning depends on the type, the flags of directed events,
// the values captured while matching and the texts that identify the source
// of a touch-panel event. Owned by one holder at a time: the poster, the
// queue, then the processing loop. A plain record kept with the model's
// trigger records, so that the trigger manager and the script runner (which
// reads the event of the run in progress) both use it without depending on
// each other.

#include "model/core/script_variant.h"
#include "model/core/trigger_type.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

struct TriggerEvent
{
    static constexpr std::uint16_t NoTag = 8191;
    static constexpr std::uint16_t Directed = 1u << 13;
    static constexpr std::uint16_t TestConditions = 1u << 14;
    static constexpr std::uint16_t Propagate = 1u << 15;
    // The IO-module trigger key of a broadcast from an instance, and the
    // directed event of trigger id -3 (its variables go to every module).
    static constexpr std::int32_t IoModuleBroadcast = 0xFFFE;
    static constexpr std::int32_t IoModuleDirected = 0xFFFD;

    std::int32_t type = TRIGGER_NUM_TYPES;
    std::int64_t time = std::numeric_limits<std::int64_t>::max();
    std::uint8_t reserved[2] = {100, 1};
    // The type's fields; the first 32 bits hold the id, -1 on a fresh record.
    // Timeline start and release: payload[0] the loop byte; flag: payload[0]
    // the flag index; IO module: payload[0] the instance, payload[1] the match
    // key; input and connection states: payload[0] the state; RDM poll: id
    // and payload[0..1] the three values.
    std::int32_t id = -1;
    std::int32_t payload[3] = {};
    std::uint16_t flags = 0xDFFF;
    std::vector<ScriptApi::Variant> variables;
    std::vector<std::string> texts;

    std::uint16_t getTag() const { return flags & NoTag; }
    bool isDirected() const { return (flags & Directed) != 0; }
    bool testsConditions() const { return (flags & TestConditions) != 0; }
    bool isPropagated() const { return (flags & Propagate) != 0; }
};
