#pragma once

// The two divisions of compositing a colour over another (channel times
// alpha over 255, channel times the rest of both alphas over 255 x 255),
// for the values they divide, without a division: loops over many points
// then run them side by side. Each gives the quotient itself for every such
// value (the tests check them all).

#include <cstdint>

namespace BlendQuotients {

// The largest values divided: a channel times an alpha, and a channel times
// two alphas' rests.
constexpr std::uint32_t MaxOver255 = 255u * 255u;
constexpr std::uint32_t MaxOver65025 = 255u * 65025u;

// x / 255 for x up to MaxOver255, by a product and a shift.
inline std::uint32_t over255(std::uint32_t x)
{
    return (x * 0x8081u) >> 23;
}

// y / 65025 for y up to MaxOver65025: the float holds y exactly, and its
// product with 1 / 65025, truncated, is the quotient.
inline std::uint32_t over65025(std::uint32_t y)
{
    return static_cast<std::uint32_t>(
        static_cast<std::int32_t>(static_cast<float>(static_cast<std::int32_t>(y)) * (1.0f / 65025.0f)));
}

} // namespace BlendQuotients
