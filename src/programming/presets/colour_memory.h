#pragma once

// The colours a preset with an editable colour count remembers beyond an
// element's current count, so that lowering the count and raising it again
// brings the earlier colours back.

#include "model/core/rgb_data.h"

#include <cstddef>
#include <vector>

namespace PresetTemplates {

class ColourMemory
{
public:
    static constexpr unsigned int MinimumCount = 3;
    static constexpr unsigned int MaximumCount = 10;

    // Extends the memory to the list's length and copies the list over its
    // first entries; what lies beyond the list is kept.
    void remember(const std::vector<RGBData>& colours);
    // Limits the count to 3 .. 10, appends black to the memory to reach it,
    // and resizes the list: new positions come from the memory. Returns the count.
    unsigned int resize(std::vector<RGBData>& colours, unsigned int count);
    void replace(const std::vector<RGBData>& colours) { m_colours = colours; }

    std::size_t size() const { return m_colours.size(); }
    RGBData& operator[](std::size_t index) { return m_colours[index]; }
    const std::vector<RGBData>& colours() const { return m_colours; }

private:
    std::vector<RGBData> m_colours;
};

} // namespace PresetTemplates
