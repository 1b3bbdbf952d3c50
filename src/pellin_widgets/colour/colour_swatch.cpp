/*
 * Keeps a bounded list of recent colours and a static pointer to the active swatch; the destructor
 * deactivates, so the pointer never outlives its object.
 */
#include "pellin_widgets/colour/colour_swatch.h"

#include <algorithm>

ColourSwatch* ColourSwatch::s_activeSwatch = nullptr;

ColourSwatch::ColourSwatch(QObject* parent)
    : QObject(parent)
    , m_colours(3, RGBData())
{
}

ColourSwatch::~ColourSwatch() { deactivate(); }

void ColourSwatch::setCapacity(int capacity)
{
    capacity = std::max(0, capacity);
    if (capacity == m_capacity)
        return;
    m_capacity = capacity;
    m_colours.resize(std::size_t(capacity), RGBData());
    emit swatchChanged();
}

void ColourSwatch::addColour(const RGBData& colour)
{
    if (!m_colours.empty() && m_colours.front() == colour)
        return;
    const auto existing = std::find(m_colours.begin(), m_colours.end(), colour);
    // Erasing first keeps the length: with capacity 3, adding C to A, B, C gives C, A, B and drops
    // nothing.
    if (existing != m_colours.end())
        m_colours.erase(existing);
    m_colours.push_front(colour);
    if (int(m_colours.size()) > m_capacity)
        m_colours.pop_back();
    emit swatchChanged();
}

void ColourSwatch::makeActive()
{
    if (s_activeSwatch == this)
        return;
    // Only the newly active swatch emits; the one it replaces does not.
    s_activeSwatch = this;
    emit activeSwatchChanged();
}

void ColourSwatch::deactivate()
{
    if (s_activeSwatch != this)
        return;
    s_activeSwatch = nullptr;
    emit activeSwatchChanged();
}
