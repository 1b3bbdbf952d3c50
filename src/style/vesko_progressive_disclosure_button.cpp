#include "style/vesko_progressive_disclosure_button.h"

#include <QPainter>
#include <QStyleOptionButton>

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
    if ((option.state & QStyle::State_Enabled) && (option.state & QStyle::State_HasFocus))
        painter.setPen(option.palette.color(QPalette::Link));
    painter.drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

void VeskoProgressiveDisclosureButton::drawFocus(QPainter&) const
{
    // The link colour of the label marks the focus.
}
