/*
 * Fills the table once, at construction, with a colour for each of the 65536 positions that at()
 * indexes without a bounds check.
 */
#include "programming/presets/gradient_table.h"

#include "model/programming/colour_gradient.h"

GradientTable::GradientTable(const ColourGradient& gradient)
{
    gradient.sampleEveryPosition(m_colours);
}
