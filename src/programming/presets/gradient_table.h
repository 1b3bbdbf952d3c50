#pragma once

// A colour gradient sampled once at every 16-bit position, for renderers
// that look colours up for every pixel of every frame: a table lookup gives
// exactly what `ColourGradient::getColourAt` gives at that position.

#include "model/core/rgb_data.h"

#include <cstdint>
#include <vector>

class ColourGradient;

class GradientTable
{
public:
    explicit GradientTable(const ColourGradient& gradient);

    const RGBData& at(std::uint16_t position) const { return m_colours[position]; }

private:
    std::vector<RGBData> m_colours;
};
