/*
 * Keeps colours by position, so that a list that grows again is filled from them, with black where
 * none is remembered.
 */
#include "programming/presets/colour_memory.h"

#include "model/core/colour_generator.h"

#include <algorithm>

namespace PresetTemplates {

void ColourMemory::remember(const std::vector<RGBData>& colours)
{
    if (m_colours.size() < colours.size())
        m_colours.resize(colours.size());
    std::copy(colours.begin(), colours.end(), m_colours.begin());
}

unsigned int ColourMemory::resize(std::vector<RGBData>& colours, unsigned int count)
{
    count = std::clamp(count, MinimumCount, MaximumCount);
    while (m_colours.size() < count)
        m_colours.push_back(fullColour(0, 0, 0));
    const std::size_t before = colours.size();
    // Shrinking drops the tail without storing it, so remember has to run first if those colours
    // are to come back.
    colours.resize(count);
    for (std::size_t i = before; i < count; ++i)
        colours[i] = m_colours[i];
    return count;
}

} // namespace PresetTemplates
