/*
 * Adds the left band after the base class has styled the card, and only for a tag-set row whose
 * colour the cache knows; each early return leaves the base card as it stands.
 */
#include "widgets/schedule_tag_set_delegate.h"

#include "model/core/tag_set.h"
#include "models/event_colour_cache.h"

ScheduleTagSetDelegate::ScheduleTagSetDelegate(EventColourCache* colours, QObject* parent)
    : CheckedItemDelegate(parent), m_colours(colours)
{
}

void ScheduleTagSetDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    CheckedItemDelegate::decorateCard(card, index);
    if (!m_colours || index.data(ArrayRole).toInt() != int(TagSet::_getArrayId()))
        return;
    bool ok = false;
    // The flag tells a real id of 0 from data that is no number, which also reads as 0.
    const uint tagSetId = index.data(IdRole).toUInt(&ok);
    if (!ok)
        return;
    const QColor& colour = m_colours->tagSetColour(tagSetId);
    if (!colour.isValid())
        return;
    card.flags |= CardStyle::HasLeftBand;
    card.leftBandBrush = QBrush(colour);
}
