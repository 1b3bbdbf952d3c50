#pragma once

// The 16-bit packed form of fade and delay times in hundredths of a second:
// exact up to 8191, then three coarser linear ranges (steps of 10, 100 and
// 1000 hundredths), with 0xFFFF as the ceiling for anything longer.
//
//   0x0000-0x1FFF  t = code
//   0x2000-0x3FFF  t = (code & 0x1FFF) * 10 + 8190
//   0x4000-0x7FFF  t = (code & 0x3FFF) * 100 + 90090
//   0x8000-0xFFFF  t = (code & 0x7FFF) * 1000 + 1728090

#include <cstdint>

// Packing truncates, so unpacking never gives more than the time packed.
// A negative time is no duration at all and packs to 0 (its low 16 bits would
// read back as the longest time there is).
constexpr std::uint16_t packTime(std::int32_t t)
{
    if (t < 0)
        return 0;
    if (t <= 8191)
        return static_cast<std::uint16_t>(t);
    if (t <= 90109)
        return static_cast<std::uint16_t>(0x2000 | (t - 8190) / 10);
    if (t <= 1728489)
        return static_cast<std::uint16_t>(0x4000 | (t - 90090) / 100);
    if (t > 34496089)
        return 0xFFFF;
    return static_cast<std::uint16_t>(0x8000 | (t - 1728090) / 1000);
}

constexpr std::int32_t unpackTime(std::uint16_t code)
{
    if (code & 0x8000)
        return (code & 0x7FFF) * 1000 + 1728090;
    if (code >= 0x4000)
        return (code & 0x3FFF) * 100 + 90090;
    if (code >= 0x2000)
        return (code & 0x1FFF) * 10 + 8190;
    return code;
}
