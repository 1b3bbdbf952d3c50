/*
 * Edits a list of colours and announces an edit with changed(), which views use to follow it. An
 * index outside the list, or a colour it does not hold, changes nothing and emits nothing.
 */
#include "pellin_widgets/colour/colour_palette.h"

#include "pellin_widgets/colour/colour_palette_model.h"

ColourPalette::~ColourPalette() { ColourPaletteModel::unregisterPalette(this); }

void ColourPalette::addColour(const RGBData& colour)
{
    m_colours.append(colour);
    emit changed();
}

void ColourPalette::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    m_colours.removeAt(index);
    emit changed();
}

void ColourPalette::removeColour(const RGBData& colour)
{
    if (m_colours.removeAll(colour) > 0)
        emit changed();
}

void ColourPalette::moveColour(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    // Moving 0 to 2 in A, B, C gives B, C, A.
    m_colours.move(from, to);
    emit changed();
}

RGBData ColourPalette::colourAt(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_colours[index];
}

void ColourPalette::clear()
{
    m_colours.clear();
    emit changed();
}
