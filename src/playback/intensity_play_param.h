#pragma once

// The intensity of a fixture element: its value is scaled by the element's
// group masters and maximum intensity, feeds the element's virtual intensity
// when the intensity has no channel of its own, and is curved last.

#include "playback/play_param.h"

class IntensityPlayParam : public PlayParam
{
public:
    IntensityPlayParam(std::uint32_t kind, PlayFixElement& owner, const Parameter* definition,
                       std::uint16_t dimmerCurve)
        : PlayParam(kind, owner, definition, dimmerCurve, 0)
    {
    }

    void refresh(PlayFixElement& owner) override;
};
