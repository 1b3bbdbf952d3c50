#pragma once

// An RGBData as the toolkit's colour: rgb(red, green, blue, alpha) when red,
// green, blue and alpha are all set, an invalid QColor otherwise.

#include "model/core/rgb_data.h"

#include <QColor>

inline QColor rgbDataColour(const RGBData& colour)
{
    constexpr std::uint8_t needed = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue | RGBData::MaskAlpha;
    if ((colour.mask & needed) != needed)
        return {};
    return QColor(colour.red, colour.green, colour.blue, colour.alpha);
}
