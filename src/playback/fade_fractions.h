#pragma once

// What the value-carrying elements share about the parameter's fading list:
// how much of a value still shows through the elements registered this tick
// (each takes away its own fade progress), the hand-over of a value through
// them, and the crossfade along an engine path.

#include "model/programming/crossfade_path.h"
#include "playback/play_context.h"
#include "playback/play_el.h"
#include "playback/play_param.h"

#include <algorithm>
#include <cstdint>

namespace FadeFractions {

// (0x10000 - progress) over every registration, last to first, rounded at
// each step; transparent elements and the others apart, or all together.
struct Split
{
    std::int64_t opaque = 0x10000;
    std::int64_t transparent = 0x10000;
};

inline Split remainingSplit(PlayParam& param, std::int64_t opaqueStart = 0x10000, bool apart = true)
{
    Split split;
    split.opaque = opaqueStart;
    for (int i = param.getFadingCount() - 1; i >= 0; --i) {
        PlayEl* el = param.getFading(static_cast<std::uint16_t>(i));
        if (!el)
            continue;
        bool transparent = false;
        const std::int64_t m = 0x10000 - el->modifyFraction(transparent);
        std::int64_t& target = (transparent && apart) ? split.transparent : split.opaque;
        target = (m * target + 0x8000) >> 16;
    }
    return split;
}

// The same as one product over all registrations.
inline std::int64_t remaining(PlayParam& param)
{
    return remainingSplit(param, 0x10000, false).opaque;
}

// The value handed over through the registered elements, last to first:
// each crosses from its own hand-over value to the value so far along its
// fade. cur follows only the elements that are not transparent.
inline std::uint16_t handOver(PlayParam& param, std::uint16_t value, std::uint16_t& cur)
{
    cur = value;
    for (int i = param.getFadingCount() - 1; i >= 0; --i) {
        PlayEl* e = param.getFading(static_cast<std::uint16_t>(i));
        if (!e)
            continue;
        std::int32_t fraction = 0;
        e->modify(value, fraction, e->getReleaseVal(), value, 0);
        if (!e->isTransparent())
            cur = value;
    }
    return value;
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

// The channel value between start and end at fraction f along an engine
// path (a straight line when the project has no such path), kept inside
// 16 bits.
inline std::uint16_t along(const PlayContext& context, unsigned path, std::int64_t start, std::int64_t end,
                           std::int64_t f)
{
    std::int64_t v;
    if (const CrossfadePath* curve = context.getCrossfadePath(path))
        v = curve->interpolate(static_cast<std::int32_t>(start), static_cast<std::int32_t>(end),
                               static_cast<std::int32_t>(f));
    else
        v = start + (((end - start) * f + 0x8000) >> 16);
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 0xFFFF));
}

} // namespace FadeFractions
