#pragma once

// The lookups of the script context from what a controller knows of its
// hardware to the project's objects: a remote device by hardware type and
// number, a KiNET power supply by number. On the desktop nothing fills the
// runner's tables, so they answer "not present".

#include <cstdint>

namespace ScriptApi {

class ScriptLookups
{
public:
    virtual ~ScriptLookups() = default;
    // The object id, -1 when absent.
    virtual std::int32_t lookupRemoteDevice(std::uint8_t deviceType, std::uint8_t deviceNumber) const = 0;
    virtual std::int32_t lookupPowerSupply(std::int32_t key) const = 0;
    // A universe by output protocol bit and 0-based index, or (KiNET and the
    // node kinds) by owner object id and 0-based port.
    virtual std::int32_t lookupUniverse(std::uint16_t kind, std::uint32_t number, std::uint16_t subNumber) const = 0;
};

} // namespace ScriptApi
