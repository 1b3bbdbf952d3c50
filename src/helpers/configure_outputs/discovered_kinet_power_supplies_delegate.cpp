/*
 * Sets up a medium card with a subtitle line as the template, then fills each card's title and
 * subtitle from two text roles of the index, so no address or type is formatted here.
 */
#include "helpers/configure_outputs/discovered_kinet_power_supplies_delegate.h"

#include "helpers/configure_outputs/kinet_role_to_column_mapper.h"
#include "style/card_style.h"

#include <QModelIndex>

DiscoveredKinetPowerSuppliesDelegate::DiscoveredKinetPowerSuppliesDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
    cardTemplate.flags |= CardStyle::HasSubtitle;
}

void DiscoveredKinetPowerSuppliesDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.flags |= CardStyle::HasSubtitle;
    card.title = index.data(KinetRoleToColumnMapper::AddressTextRole).toString();
    card.subtitle = index.data(KinetRoleToColumnMapper::TypeTextRole).toString();
}
