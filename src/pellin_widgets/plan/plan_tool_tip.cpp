/*
 * Draws a filled box behind a bold text child and keeps the two aligned. Changes of text or corner
 * go through relayout, which measures the text and moves box and text relative to the item's own
 * position, so the position itself stays on the marked point.
 */
#include "pellin_widgets/plan/plan_tool_tip.h"

#include "pellin_core/gui/interface_scale.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsSimpleTextItem>

PlanToolTip::PlanToolTip(QGraphicsItem* parent)
    : QGraphicsRectItem(parent)
    , m_textItem(new QGraphicsSimpleTextItem(QStringLiteral(" "), this))
    , m_textMargin(Pellin::dpiScaled(3), Pellin::dpiScaled(3))
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    setBrush(QBrush(QColor(166, 186, 207)));
    QFont bold = m_textItem->font();
    bold.setWeight(QFont::Bold);
    m_textItem->setFont(bold);
    m_textItem->setPos(m_textMargin);
    relayout();
}

void PlanToolTip::setText(const QString& text)
{
    m_textItem->setText(text);
    relayout();
}

QString PlanToolTip::text() const
{
    return m_textItem->text();
}

void PlanToolTip::setPlacement(int corner)
{
    m_placement = static_cast<std::uint8_t>(corner);
    relayout();
}

void PlanToolTip::placeTowardsMiddle(const QPointF& point, const QRectF& area)
{
    // The strict comparison sends a point on the middle line to the right or below. In an area
    // from 0 to 100, the point (80, 20) is right and upper, so the label gets BelowLeft.
    const bool rightHalf = !area.isEmpty() && point.x() > area.center().x();
    const bool lowerHalf = !area.isEmpty() && point.y() > area.center().y();
    setPlacement(rightHalf ? (lowerHalf ? AboveLeft : BelowLeft) : (lowerHalf ? AboveRight : BelowRight));
    setPos(point);
}

void PlanToolTip::relayout()
{
    // A text of 40 by 12 gives a box of 45 by 17; AboveLeft then shifts it by (-45, -17), and
    // BelowRight by nothing.
    const QRectF b = m_textItem->boundingRect();
    const QSizeF size(b.width() + 5, b.height() + 5);
    const QPointF offset(m_placement == AboveLeft || m_placement == BelowLeft ? -size.width() : 0,
                         m_placement == AboveLeft || m_placement == AboveRight ? -size.height() : 0);
    const QRectF box(b.topLeft() + offset, size);
    setRect(box);
    m_textItem->setPos(m_textMargin + box.topLeft());
}

QColor PlanToolTip::backgroundColour() const
{
    return brush().color();
}

void PlanToolTip::setBackgroundColour(const QColor& colour)
{
    QBrush b = brush();
    b.setColor(colour);
    setBrush(b);
}
