#pragma once

// The grey level the colour widgets draw while disabled, and the RGBData
// colour they show.

#include "model/core/rgb_data_colour.h"

// Luminance-weighted grey level 0..255 of a colour.
inline int greyLevel(int red, int green, int blue) { return (11 * red + 16 * green + 5 * blue) / 32; }
