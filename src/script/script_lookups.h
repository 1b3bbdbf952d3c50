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
};

} // namespace ScriptApi
