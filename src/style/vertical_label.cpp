/*
 * Draws the label's frame upright and then its text through a turned painter, with the size hints
 * transposed to match.
 */
#include "style/vertical_label.h"

#include <QPainter>
#include <QStyleOptionFrame>

VerticalLabel::VerticalLabel(QWidget* parent) : QLabel(parent)
{
}

QSize VerticalLabel::sizeHint() const
{
    return QLabel::sizeHint().transposed();
}

QSize VerticalLabel::minimumSizeHint() const
{
    return QLabel::minimumSizeHint().transposed();
}

void VerticalLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    // Drawn before the painter is turned, so the frame follows the real widget rectangle.
    style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, this);
    // The label's top edge becomes the text's left edge.
    painter.rotate(90);
    // Turning alone would put the text left of the widget. With the shift, a point (x, y) lands at
    // (width - y, x): the origin comes to the top right corner.
    painter.translate(0, -width());
    const QRect contents = contentsRect();
    const QMargins margins = contentsMargins();
    const QRect turned(contents.left() + margins.left(), contents.top() + margins.right(),
                       contents.height() - margins.right() - margins.bottom(),
                       contents.width() - margins.left() - margins.top());
    style()->drawItemText(&painter, turned, int(alignment()), palette(), isEnabled(), text(), foregroundRole());
}
