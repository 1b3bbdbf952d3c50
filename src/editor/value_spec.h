#pragma once

// The value of one fixture function as the editor's front-ends read and write
// it: which editable range of the function it lies in, where inside that
// range, its level mode and effect settings. A field of -1 is not given: a
// request leaves it alone, a reading did not fill it.

#include <cstdint>

struct ValueSpec
{
    std::int32_t rangeIndex = -1; // into the function's editable ranges; 0 for DALI values
    std::int32_t fraction = -1;   // 0 to 0x10000 (the top of the range)
    std::int32_t levelMode = -1;
    std::int32_t effectKind = -1; // 0: no effect, the fields below then unset
    std::int32_t effectPeriod = -1;
    std::int32_t effectDepth = -1; // 0 to 0xFFFF
    std::int32_t effectSpread = -1; // 0 to 4
    std::int32_t effectFlag = -1;   // the second effect flag, 0 or 1

    // Without an effect, the place and level mode decide; with one, the effect
    // settings too.
    bool operator==(const ValueSpec& other) const
    {
        if (effectKind != other.effectKind)
            return false;
        if (rangeIndex != other.rangeIndex || fraction != other.fraction || levelMode != other.levelMode)
            return false;
        if (effectKind == 0)
            return true;
        return effectFlag == other.effectFlag && effectPeriod == other.effectPeriod
               && effectDepth == other.effectDepth && effectSpread == other.effectSpread;
    }

    // Takes every field the other one gives.
    void merge(const ValueSpec& other)
    {
        auto take = [](std::int32_t& field, std::int32_t value) {
            if (value != -1)
                field = value;
        };
        take(rangeIndex, other.rangeIndex);
        take(fraction, other.fraction);
        take(levelMode, other.levelMode);
        take(effectKind, other.effectKind);
        take(effectPeriod, other.effectPeriod);
        take(effectDepth, other.effectDepth);
        take(effectSpread, other.effectSpread);
        take(effectFlag, other.effectFlag);
    }
};
