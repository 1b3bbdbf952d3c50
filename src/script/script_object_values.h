#pragma once

// The handles of the project's playback objects that the controller script
// interface hands out: scenes and timelines (with the name they had when
// made), groups, fixture and group overrides, and universes. Plain values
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

} // namespace ScriptApi
