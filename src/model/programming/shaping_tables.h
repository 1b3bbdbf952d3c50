#pragma once

// The shaping tables of the play engine: 128 points in 16.16 fixed point
// that a crossfade path (`CrossfadePath`) or an effect waveform (`FxTable`)
// keeps, and their sampling at a 16-bit fraction in the fixed-point
// arithmetic the play engine runs on every output cycle. Dimmer curves
// (`DimmerCurve`) are 256-entry level tables of their own.

#include <algorithm>
#include <array>
#include <cstdint>

namespace ShapingTables {

constexpr int PointCount = 128;
// One table, point i at fraction i/127.
using Table = std::array<std::int32_t, PointCount>;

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
