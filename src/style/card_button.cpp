#include "style/card_button.h"

#include "style/vesko_style.h"

#include <QStyleOptionToolButton>

CardButton::CardButton(QWidget* parent)
    : CardStyledWidget<PellinToolButton>(parent)
{
    const int side = style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    setIconSize(QSize(side, side));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

void CardButton::initCardStyleOption(CardStyle& card) const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    card.rect = QRectF(option.rect);
    card.style = qobject_cast<const VeskoStyle*>(style());
    card.palette = option.palette;
    card.state = option.state;
    if (card.flags & CardStyle::HasIcon)
        card.icon = option.icon;
    card.iconSize = option.iconSize;
    card.title = option.text;
}
