/*
 * Wraps a QFrame drawn as a line. The orientation has no field of its own: setOrientation writes
 * it into the frame style, and orientation and the size hint read it back from there.
 */
#include "style/line_widget.h"

#include "pellin_core/gui/interface_scale.h"

LineWidget::LineWidget(QWidget* parent)
    : LineWidget(Qt::Horizontal, parent)
{
}

LineWidget::LineWidget(Qt::Orientation orientation, QWidget* parent)
    : ProxyWidget<QFrame>(parent)
{
    widget()->setLineWidth(thickness());
    widget()->setMidLineWidth(0);
    setOrientation(orientation);
}

int LineWidget::thickness()
{
    return static_cast<int>(Pellin::dpiScaled(2));
}

void LineWidget::setOrientation(Qt::Orientation orientation)
{
    const bool vertical = orientation == Qt::Vertical;
    widget()->setFrameStyle(vertical ? QFrame::VLine : QFrame::HLine);
    QSizePolicy policy(vertical ? QSizePolicy::Fixed : QSizePolicy::MinimumExpanding,
                       vertical ? QSizePolicy::MinimumExpanding : QSizePolicy::Fixed, QSizePolicy::Line);
    setSizePolicy(policy);
    updateGeometry();
}

Qt::Orientation LineWidget::orientation() const
{
    // HLine is 4 and VLine is 5, so an HLine frame masked with VLine gives 4, not 5; testing for a
    // nonzero result would take both for vertical.
    return (widget()->frameStyle() & QFrame::VLine) == QFrame::VLine ? Qt::Vertical : Qt::Horizontal;
}

QSize LineWidget::minimumSizeHint() const
{
    return orientation() == Qt::Horizontal ? QSize(0, thickness()) : QSize(thickness(), 0);
}
