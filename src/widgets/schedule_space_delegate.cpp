#include "widgets/schedule_space_delegate.h"

ScheduleSpaceDelegate::ScheduleSpaceDelegate(QObject* parent) : CheckedItemDelegate(parent)
{
    cardTemplate.flags |= CardStyle::HasLeftBand;
    cardTemplate.layout = CardStyle::Medium;
}

void ScheduleSpaceDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    CheckedItemDelegate::decorateCard(card, index);
    const QVariant value = index.data(colourRole);
    if (!value.canConvert<QColor>())
        return;
    const QColor colour = value.value<QColor>();
    if (colour.isValid())
        card.leftBandBrush = QBrush(colour);
}
