#pragma once

// The device and object handles of the controller script interface: small
// values copied into Lua that name a thing by type and number or by object
// id. None refers to a live object, so a handle stays usable after the thing
// is deleted and its queries then report absence.

#include <cstdint>

namespace ScriptApi {

// A remote IO device: hardware type and number within that type.
struct QVN
{
    std::uint8_t hardwareType = 0;
    std::uint8_t number = 0;
};

// A button station: always hardware type 104.
struct ZWF
{
    static constexpr std::uint8_t Type = 104;
    std::uint8_t hardwareType = Type;
    std::uint8_t number = 0;
};

struct TouchDevice
{
    std::uint8_t hardwareType = 0;
    std::uint8_t number = 0;
};

struct PlaybackGroup
{
    std::uint32_t id = 0xFFFFFFFFu;
};

// 0xFFFFFFFF (read as -1): no controller.
struct Controller
{
    std::uint32_t id = 0xFFFFFFFFu;
};

} // namespace ScriptApi
