#pragma once

// The units of background build work: a queue key names what a record acts
// on (a timeline's cue lists, one frame array's files, a timeline's texts)
// and a record says what to do there.

#include <cstdint>

enum class BuildTarget : std::uint32_t { Timeline = 0, FrameArray = 1, Text = 2 };

enum BuildRecordType : std::uint32_t {
    BuildRecordBuild = 1,
    BuildRecordFilter = 2,
    BuildRecordDisable = 3,
    BuildRecordEnable = 4
};

struct BuildRecord
{
    BuildRecordType type = BuildRecordBuild;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    bool operator==(const BuildRecord&) const = default;
};

// Bits 4 to 31 the object id, bits 0 to 3 the target.
constexpr std::uint32_t buildQueueKey(BuildTarget target, std::uint32_t objectId)
{
    return (objectId << 4) | static_cast<std::uint32_t>(target);
}
constexpr BuildTarget buildQueueTarget(std::uint32_t key)
{
    return static_cast<BuildTarget>(key & 0xF);
}
constexpr std::uint32_t buildQueueObject(std::uint32_t key)
{
    return key >> 4;
}

// A rendered file is new: its filtered files need new names.
constexpr std::uint32_t NewFileBit = 0x80000000u;
