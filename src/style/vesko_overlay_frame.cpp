/*
 * Paints the overlay's card: a rounded rectangle in the window colour, outlined in the alternate
 * base colour and antialiased for smooth corners.
 */
#include "style/vesko_overlay_frame.h"

#include "style/shared_painting.h"

#include <QPainter>

VeskoOverlayFrame::VeskoOverlayFrame(QWidget* parent) : QWidget(parent) {}

void VeskoOverlayFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawScaledRoundedRect(painter, rect(), QPen(palette().color(QPalette::AlternateBase)),
                          palette().brush(QPalette::Window), 6);
}
