#include "helpers/configure_outputs/kinet_outputs_delegate.h"

#include "models/kinet_power_supply_model.h"
#include "style/card_style.h"

#include <QModelIndex>

KinetOutputsDelegate::KinetOutputsDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
    cardTemplate.flags |= CardStyle::HasSubtitle;
}

void KinetOutputsDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.flags |= CardStyle::HasSubtitle;
    card.title = index.siblingAtColumn(KinetPowerSupplyModel::IpAddressColumn).data().toString();
    card.subtitle = index.siblingAtColumn(KinetPowerSupplyModel::TypeColumn).data().toString();
}
