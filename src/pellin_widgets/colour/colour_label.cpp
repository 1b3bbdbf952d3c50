/*
 * Paints one colour inside a frame and reports it on a mouse release. An incomplete colour is
 * still shown, as the bare checkerboard, but is not reported.
 */
#include "pellin_widgets/colour/colour_label.h"

#include "pellin_widgets/colour/rgb_data_colour.h"

#include <QMouseEvent>
#include <QPainter>

ColourLabel::ColourLabel(QWidget* parent)
    : ColourLabel(RGBData(), parent)
{
}

ColourLabel::ColourLabel(const RGBData& colour, QWidget* parent)
    : QFrame(parent)
    , m_colour(colour)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void ColourLabel::setColour(const RGBData& colour)
{
    m_colour = colour;
    update();
}

void ColourLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const int f = frameWidth();
    // The fill stays within the frame that the base class has just drawn.
    const QRect inner = rect().adjusted(f, f, -f, -f);
    if (inner.isEmpty())
        return;
    QPainter painter(this);
    if (!m_colour.isComplete()) {
        painter.fillRect(inner, m_checkerboard);
        return;
    }
    // The checkerboard goes first, since a semi-transparent colour is blended with what lies below
    // it.
    if (m_colour.alpha != 255)
        painter.fillRect(inner, m_checkerboard);
    painter.fillRect(inner, rgbDataColour(m_colour));
}

void ColourLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the label before the release reports nothing.
    if (rect().contains(event->position().toPoint()) && m_colour.isComplete())
        emit clicked(m_colour);
    QFrame::mouseReleaseEvent(event);
}
