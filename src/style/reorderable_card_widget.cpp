/*
 * Supplies the title and widget state from which a card is painted, leaving the dragging and
 * painting to its base classes.
 */
#include "style/reorderable_card_widget.h"

#include "style/vesko_style.h"

#include <QStyleOption>

ReorderableCardWidget::ReorderableCardWidget(ReorderableWidgetContainer* container)
    : CardStyledWidget<ReorderableWidget>(container)
{
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

ReorderableCardWidget::~ReorderableCardWidget() = default;

void ReorderableCardWidget::setText(const QString& text)
{
    m_text = text;
    // A new title may alter the size hint, so the layout is told as well as the painter.
    updateGeometry();
    update();
}

void ReorderableCardWidget::initCardStyleOption(CardStyle& out) const
{
    QStyleOption option;
    option.initFrom(this);
    out.rect = QRectF(option.rect);
    // Null when the widget runs under a style other than VeskoStyle.
    out.style = qobject_cast<const VeskoStyle*>(style());
    out.palette = option.palette;
    out.state = option.state;
    out.title = m_text;
}
