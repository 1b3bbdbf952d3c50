#pragma once

// Reading the bytes and big-endian words of an output frame in the driver tests.

#include <QByteArray>

#include <cstdint>

namespace FixturePlayTest {

inline std::uint8_t at(const QByteArray& frame, int offset)
{
    return static_cast<std::uint8_t>(frame.at(offset));
}

inline std::uint16_t word(const QByteArray& frame, int offset)
{
    return static_cast<std::uint16_t>((at(frame, offset) << 8) | at(frame, offset + 1));
}

} // namespace FixturePlayTest
