#pragma once

// The handles of the project's playback objects that the controller script
// interface hands out: scenes and timelines (with the name they had when
// made), groups, fixture and group overrides, universes, patch points, and
// the content targets and adjustments of video controllers. Plain values
// copied into Lua, as the device handles are.

#include <QString>

#include <cstdint>

namespace ScriptApi {

struct StaticScene
{
    std::int32_t id = -1;
    QString userName;
    const QString& getUserName() const { return userName; }
};

struct Timeline
{
    std::int32_t id = -1;
    QString userName;
    const QString& getUserName() const { return userName; }
};

struct Group
{
    std::int32_t id = -1;
};

// id is the fixture's or group's object id, number its user number (which
// names it in the log).
struct Override
{
    std::int32_t id = -1;
    std::uint32_t number = 0;
    bool isGroup = false;
};

struct Universe
{
    std::int32_t id = -1;
};

// Where a fixture is patched: a universe's object id and the first channel.
struct PatchPoint
{
    std::int32_t universe = -1;
    std::uint16_t startAddress = 0;
    Universe getUniverse() const { return Universe {universe}; }
    std::uint16_t getStartAddress() const { return startAddress; }
};

// One content target of a composition (array 36).
struct ContentTarget
{
    std::int32_t compositionId = -1;
    std::uint8_t target = 0;
};

// An adjustment object (array 43).
struct Adjustment
{
    std::uint32_t id = 0xFFFFFFFFu;
};

} // namespace ScriptApi
