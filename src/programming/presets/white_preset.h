#pragma once

// The icon of the "White" templates: the white of an intensity at a colour
// temperature. (The "White" element itself compiles as a colour.)

#include <QColor>
#include <QPixmap>

#include <cstdint>

struct ColourParameters;

class WhitePreset
{
public:
    // Intensity 0..255 at temperature 0 (warm) .. 255 (cool); invalid when a component leaves 0..255.
    static QColor whiteColour(int intensity, int temperature);
    static QPixmap preview(const ColourParameters& parameters, int width, int height);
};
