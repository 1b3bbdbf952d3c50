#include "programming/presets/gradient_table.h"

#include "model/programming/colour_gradient.h"

GradientTable::GradientTable(const ColourGradient& gradient)
    : m_colours(65536)
{
    for (std::uint32_t position = 0; position < 65536; ++position)
        m_colours[position] = gradient.getColourAt(static_cast<std::uint16_t>(position));
}
