#include "style/vesko_progressive_disclosure_button.h"

#include "pellin_core/gui/interface_scale.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionButton>

#include <algorithm>

VeskoProgressiveDisclosureButton::VeskoProgressiveDisclosureButton(QWidget* parent)
    : ProgressiveDisclosureButton(parent)
{
}

void VeskoProgressiveDisclosureButton::drawBackground(QPainter& painter, const QStyleOptionButton& option) const
{
    if (option.state & QStyle::State_MouseOver)
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
}

void VeskoProgressiveDisclosureButton::drawLabel(QPainter& painter, const QStyleOptionButton& option) const
{
    const bool focused = (option.state & QStyle::State_Enabled) && (option.state & QStyle::State_HasFocus);
    if (focused)
        painter.setPen(option.palette.color(QPalette::Link));
    QRect drawn;
    painter.drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter, text(), &drawn);
    // The link colour alone is light enough to read as text on a dark
    // window, and so too close to the label's own white to mark the focus:
    // a line under the label marks it too.
    if (focused && !drawn.isEmpty()) {
        const double width = Pellin::dpiScaled(1);
        painter.setPen(QPen(option.palette.color(QPalette::Link), width));
        const double y = std::min(double(option.rect.bottom()), drawn.bottom() + width);
        painter.drawLine(QPointF(drawn.left(), y), QPointF(drawn.right(), y));
    }
}

void VeskoProgressiveDisclosureButton::drawFocus(QPainter&) const
{
    // The link colour of the label and the line under it mark the focus.
}
