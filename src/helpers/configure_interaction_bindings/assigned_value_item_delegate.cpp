#include "helpers/configure_interaction_bindings/assigned_value_item_delegate.h"

#include "helpers/configure_interaction_bindings/assigned_value_proxy_model.h"

AssignedValueItemDelegate::AssignedValueItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
    cardTemplate.flags |= CardStyle::HasSubtitle;
}

void AssignedValueItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const QVariant value = index.data(AssignedValueProxyModel::ValueRole);
    card.subtitlePlacement = CardStyle::Beside;
    card.subtitle = value.isValid() ? valueText(value) : tr("Unassigned");
}
