#pragma once

// An RGBData as the toolkit's colour: rgb(red, green, blue, alpha) when red,
// green, blue and alpha are set, an invalid QColor otherwise; and the grey
// level the colour widgets draw while disabled.

#include "model/core/rgb_data.h"

#include <QColor>

inline QColor rgbDataColour(const RGBData& colour)
{
    constexpr std::uint8_t needed = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue | RGBData::MaskAlpha;
    if ((colour.mask & needed) != needed)
        return {};
    return QColor(colour.red, colour.green, colour.blue, colour.alpha);
}

// Luminance-weighted grey level 0..255 of a colour.
inline int greyLevel(int red, int green, int blue) { return (11 * red + 16 * green + 5 * blue) / 32; }
