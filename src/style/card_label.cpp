/*
 * Fills the card from the label's frame option and text.
 */
#include "style/card_label.h"

#include "style/vesko_style.h"

#include <QStyleOptionFrame>

CardLabel::CardLabel(QWidget* parent)
    : CardStyledWidget<QLabel>(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

void CardLabel::initCardStyleOption(CardStyle& card) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    card.rect = QRectF(option.rect);
    card.style = qobject_cast<const VeskoStyle*>(style());
    card.palette = option.palette;
    // An explicit background takes precedence over the palette's Base in paintCard, so the card
    // blends with the window unless it is selected.
    card.backgroundColour = option.palette.brush(QPalette::Window).color();
    card.state = option.state & ~QStyle::State_MouseOver;
    card.title = text();
}
