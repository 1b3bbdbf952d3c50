#pragma once

// Values derived from a stored DALI command: its level on the dimming curve,
// the text of the ballasts it addresses, the packed timing byte, and the bus
// time the controller's DALI output queue leaves after it.

#include <QString>

#include <compare>
#include <cstdint>

namespace Dali {

class Command;

// Curve 0 (DALI native) returns the level; curve 1 (linear) maps a linear
// level onto DALI arc power (0 -> 0, 1 -> 51, 127 -> 229, 254 and 255 -> 254).
// A curve only damaged data can hold plays the level unchanged, with a log line.
std::uint8_t applyDimmingCurve(std::uint8_t level, std::uint8_t curve);

// Fills the "%1" of `text` with the ballasts an address word (the address
// byte, bit 8 "any") names: "address %1" (number + 1), "group %1" (number),
// "any address", "any group", "all ballasts", or "from variable %1" (index + 1)
// when a variable supplies the number; address kind 0 leaves the text as it is.
QString addressText(const QString& text, std::uint16_t addressWord, std::uint16_t variableIndex = 0xFFFF);

// Bits 0-5 the fade-time code (0xFF, "keep", as 16), bit 6 a flag.
std::uint8_t packTiming(std::uint8_t fadeTimeCode, bool flag);
void unpackTiming(std::uint8_t byte, std::uint8_t& fadeTimeCode, bool& flag);

// The time the bus is reserved after a command of a kind: 320 ms for XY
// colour, 220 ms for colour temperature, 360 ms for RGBWA, 30 ms otherwise.
int commandSpacingMs(std::uint8_t kind);
int commandDuration(const Command& command);

// The key of the controller's DALI output queue: ordered by address kind
// (signed), address number, command kind.
struct OutputQueueKey
{
    std::int32_t addressKind = 0;
    std::uint8_t addressNumber = 0;
    std::uint8_t commandKind = 0;

    auto operator<=>(const OutputQueueKey&) const = default;
};

// The packed form of a parameter byte: 255 becomes 16.
std::uint8_t packParameter(std::uint8_t value);

} // namespace Dali
