#pragma once

// An intensity master that scales a set of fixture elements: the elements of
// a group (a group master) or of a space (a space intensity master). The
// engine keeps one per master that is not at full, fades it on its thread
// and attaches it to the fixture play elements it governs, which read its
// current level when they scale their intensity.

#include <cstdint>

// bits 0-7 the kind, bits 8-15 the space index (kind 3), bits 16-31 the
// group id (kind 1).
using GroupFaderKey = std::uint32_t;

struct GroupFader
{
    enum Kind : std::uint32_t {
        GroupMaster = 1,
        ContentTarget = 2, // set, raise and lower ignore it
        SpaceMaster = 3,
    };

    static constexpr std::int32_t Full = 0x10000;

    static constexpr GroupFaderKey groupKey(std::uint32_t groupId) { return (groupId << 16) + GroupMaster; }
    static constexpr GroupFaderKey spaceKey(std::uint32_t spaceIndex) { return ((spaceIndex & 0xFFu) << 8) + SpaceMaster; }
    static constexpr std::uint32_t kindOf(GroupFaderKey key) { return key & 0xFFu; }
    static constexpr std::uint32_t spaceOf(GroupFaderKey key) { return (key >> 8) & 0xFFu; }
    static constexpr std::uint32_t groupOf(GroupFaderKey key) { return key >> 16; }

    // Levels 16.16 (0 off, 0x10000 full); times engine centiseconds.
    std::int32_t target = Full;
    std::int32_t start = Full;
    std::int32_t current = Full;
    std::int64_t startTime = 0;
    std::int32_t fade = 0;  // 0: a jump
    std::int32_t delay = 0; // from the start time to the beginning of the fade
    // Fixture play elements holding it.
    std::int32_t elementCount = 0;
};
