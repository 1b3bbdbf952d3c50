/*
 * The base class fills the card first, then the band is added from the id found under
 * tagSetIdRole.
 */
#include "helpers/configure_touch_station/tag_set_item_delegate.h"

#include "style/tag_set_delegate.h"

TagSetItemDelegate::TagSetItemDelegate(QObject* parent)
    : CheckedItemDelegate(parent)
{
}

TagSetItemDelegate::~TagSetItemDelegate() = default;

void TagSetItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    CheckedItemDelegate::decorateCard(card, index);
    TagSetDelegate::decorateBand(card, index, tagSetIdRole);
}
