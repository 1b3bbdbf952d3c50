#pragma once

// A fixture or a group as the page editor's selection names it.

#include <compare>
#include <cstdint>

namespace Touch {

struct PageObject
{
    // What the id names.
    static constexpr std::uint8_t SpaceKind = 0;
    static constexpr std::uint8_t GroupKind = 1;

    auto operator<=>(const PageObject&) const = default;

    std::uint8_t kind = 0;
    std::uint32_t id = 0xFFFFFFFFu;
};

} // namespace Touch
