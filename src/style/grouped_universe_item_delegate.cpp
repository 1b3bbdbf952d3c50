/*
 * Draws universe rows as small cards and sets apart those with State_Sibling: decorateCard moves
 * the card's left edge and paint puts a bar beside it.
 */
#include "style/grouped_universe_item_delegate.h"

#include <QPainter>

GroupedUniverseItemDelegate::GroupedUniverseItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Small;
}

void GroupedUniverseItemDelegate::decorateCard(CardStyle& card, const QModelIndex&) const
{
    card.titleFont = QFont();
    card.elideMode = Qt::ElideMiddle;
    if (card.state & QStyle::State_Sibling)
        card.rect.adjust(10, 0, 0, 0);
}

void GroupedUniverseItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    AbstractVeskoItemDelegate::paint(painter, option, index);
    // Filled after the base class has painted, so the row cannot cover it. In a row starting at x
    // = 0 the bar spans 4 to 8, short of the 10 pixel indent.
    if (option.state & QStyle::State_Sibling)
        painter->fillRect(QRectF(option.rect.x() + 4, option.rect.y(), 4, option.rect.height()),
                          option.palette.color(QPalette::AlternateBase));
}

int GroupedUniverseItemDelegate::preferredWidth(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return 50;
}
