#pragma once

// Sampling of the 128-point shaping tables (crossfade paths and effect
// tables) at a 16-bit fraction, in the fixed-point arithmetic the play engine
// runs on every output cycle.

#include <algorithm>
#include <cstdint>

namespace ShapingTables {

constexpr int PointCount = 128;

// The table interpolated at fraction f of 0-65535 (16.16 result). Fractions
// outside that range are clamped: point 127 is the last one there is.
inline std::int32_t sampleAt(const std::int32_t* p, std::int32_t f)
{
    const std::uint32_t x = static_cast<std::uint32_t>(std::clamp<std::int32_t>(f, 0, 65535)) * 127u;
    const std::uint32_t i = x >> 16;
    const std::int64_t r = x & 0xFFFFu;
    const std::int64_t step = std::int64_t(p[i + 1]) - p[i];
    return static_cast<std::int32_t>(p[i] + static_cast<std::int32_t>((r * step + 32768) >> 16));
}

} // namespace ShapingTables
