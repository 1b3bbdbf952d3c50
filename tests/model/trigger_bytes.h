#pragma once

// Stored forms of the records the trigger, condition and action payloads
// carry, for building archive bytes by hand.

#include "stream_bytes.h"

#include <cstdint>

namespace TriggerBytes {

using TestBytes::Bytes;

// A remote-device key framed with tag 162.
inline Bytes& device(Bytes& b, std::uint8_t type, std::uint8_t number)
{
    return b.tag(162).u8(type).u8(number);
}

// The serial string "x" without wildcards, framed with tag 164.
inline Bytes& pattern(Bytes& b)
{
    return b.tag(164).tag(6).u32(1).u8('x').tag(6).u32(0);
}

// An IO-module payload: type key 12, instance 3, property "k" holding the int 5.
inline Bytes& ioModule(Bytes& b)
{
    return b.u16(12).u32(3).tag(8).u32(1).str("k").u32(2).u8(0).u32(5);
}

// A stored DALI command of kind 0 (archive version 534 and on), framed with tag 403.
inline Bytes& daliCommand(Bytes& b, std::uint8_t interface, std::uint8_t address, std::uint8_t level)
{
    return b.tag(403).u8(interface).u8(0).u8(0xFF).u8(address).u8(0).u8(level);
}

} // namespace TriggerBytes
