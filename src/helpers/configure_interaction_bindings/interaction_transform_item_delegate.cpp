/*
 * Gives the base delegate its card flags and subtitle role up front, then fills a card's subtitle
 * with the row's description as text when that card is decorated.
 */
#include "helpers/configure_interaction_bindings/interaction_transform_item_delegate.h"

#include "interactions/interaction_transform_library_model.h"

InteractionTransformItemDelegate::InteractionTransformItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.flags |= CardStyle::HasSubtitle | CardStyle::HasDisclosureArrow;
    subtitleRole = InteractionTransformLibraryModel::DescriptionRole;
}

void InteractionTransformItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.subtitle = index.data(InteractionTransformLibraryModel::DescriptionRole).toString();
}
