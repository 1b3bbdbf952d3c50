#pragma once

// The key of one content: a fixture, and an element of it or 0xFFFFFFFF for
// the whole fixture. Ordered as unsigned numbers, fixture first.

#include <cstdint>

struct PixelMatrixContentKey
{
    static constexpr std::uint32_t WholeFixture = 0xFFFFFFFFu;

    std::uint32_t fixture = 0xFFFFFFFFu;
    std::uint32_t element = WholeFixture;

    auto operator<=>(const PixelMatrixContentKey&) const = default;
};
