/*
 * Indents a card by 8 pixels for each enclosing space and paints that space's bar in the gap. The
 * indent and the bars are computed separately, so their spacing has to be changed together.
 */
#include "helpers/configure_integrations/space_child_label.h"

#include <QPainter>

SpaceChildLabel::SpaceChildLabel(QWidget* parent) : CardLabel(parent)
{
    card.layout = CardStyle::Medium;
    card.flags |= CardStyle::HasLeftBand;
    updateGeometry();
    update();
}

void SpaceChildLabel::setColour(const QColor& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void SpaceChildLabel::setAncestorColours(const QList<QColor>& colours)
{
    if (colours == m_ancestorColours)
        return;
    m_ancestorColours = colours;
    update();
}

CardStyle SpaceChildLabel::paintedCard() const
{
    // Works on a copy: shifting the stored card would add the indent again on each call.
    CardStyle copy = card;
    initCardStyleOption(copy);
    return copy;
}

void SpaceChildLabel::initCardStyleOption(CardStyle& style) const
{
    CardLabel::initCardStyleOption(style);
    // Three ancestors shift the card by 24 pixels; their bars start at 4, 12 and 20, the last
    // ending at 24.
    const double shift = 8.0 * m_ancestorColours.size();
    style.rect.adjust(shift, 0, 0, 0);
    style.leftBandBrush = QBrush(m_colour);
}

void SpaceChildLabel::paintEvent(QPaintEvent* event)
{
    CardLabel::paintEvent(event);
    QPainter painter(this);
    for (int i = 0; i < m_ancestorColours.size(); ++i)
        painter.fillRect(QRect(4 + 8 * i, 0, 4, height()), m_ancestorColours[i]);
}
