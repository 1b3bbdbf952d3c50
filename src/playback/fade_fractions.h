#pragma once

// How much of a value still shows through the elements registered in a
// parameter's fading list this tick: each registered element takes away its
// own fade progress. Used by the elements that keep an effect or an overlay
// going under (or through) a newer element.

#include "playback/play_el.h"
#include "playback/play_param.h"

#include <cstdint>

namespace FadeFractions {

// (0x10000 - progress) over every registration, last to first, rounded at
// each step; transparent elements and the others apart.
struct Split
{
    std::int64_t opaque = 0x10000;
    std::int64_t transparent = 0x10000;
};

inline Split remainingSplit(PlayParam& param, std::int64_t opaqueStart = 0x10000)
{
    Split split;
    split.opaque = opaqueStart;
    for (int i = param.getFadingCount() - 1; i >= 0; --i) {
        PlayEl* el = param.getFading(static_cast<std::uint16_t>(i));
        if (!el)
            continue;
        bool transparent = false;
        const std::int64_t m = 0x10000 - el->modifyFraction(transparent);
        std::int64_t& target = transparent ? split.transparent : split.opaque;
        target = (m * target + 0x8000) >> 16;
    }
    return split;
}

// The same as one product over all registrations.
inline std::int64_t remaining(PlayParam& param)
{
    std::int64_t product = 0x10000;
    for (int i = param.getFadingCount() - 1; i >= 0; --i) {
        PlayEl* el = param.getFading(static_cast<std::uint16_t>(i));
        if (!el)
            continue;
        bool transparent = false;
        const std::int64_t m = 0x10000 - el->modifyFraction(transparent);
        product = (m * product + 0x8000) >> 16;
    }
    return product;
}

// The override fraction (halved, 0x8000 = 1) never rises: n is scaled by
// the last one when it would, and the fraction follows n.
inline std::int64_t applyOverrideFraction(std::int64_t n, std::uint16_t& overrideFrac)
{
    if (overrideFrac < n / 2) {
        n = (n * overrideFrac * 2 + 0x8000) >> 16;
        overrideFrac = static_cast<std::uint16_t>(n / 2);
    } else {
        overrideFrac = static_cast<std::uint16_t>(n / 2);
    }
    return n;
}

} // namespace FadeFractions
