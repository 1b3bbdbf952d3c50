/*
 * Keeps a copy of a list of colours and draws a small circle for each where the picker's
 * positionFor() places its hue and saturation.
 */
#include "pellin_widgets/colour/multiple_hs_overlay.h"

#include "pellin_widgets/colour/hs_picker.h"
#include "pellin_widgets/colour/rgb_data_colour.h"

#include <QPainter>

void MultipleHSOverlay::setColours(const std::vector<RGBData>& colours)
{
    // colours() hands out a reference to this very list, which may come back as the argument.
    if (&colours != &m_colours)
        m_colours = colours;
    emit changed();
}

void MultipleHSOverlay::clear()
{
    if (m_colours.empty())
        return;
    m_colours.clear();
    emit changed();
}

void MultipleHSOverlay::paint(QPainter& painter, const HSPicker& picker)
{
    if (m_colours.empty())
        return;
    painter.setPen(Qt::black);
    for (const RGBData& colour : m_colours) {
        const QColor shown = rgbDataColour(colour);
        // A grey has hue -1 but saturation 0, so its mark lands in the centre.
        const QPoint p = picker.positionFor(float(shown.hueF()), float(shown.saturationF()));
        painter.drawEllipse(QRect(QPoint(p.x() - 4, p.y() - 4), QPoint(p.x() + 4, p.y() + 4)));
    }
}
