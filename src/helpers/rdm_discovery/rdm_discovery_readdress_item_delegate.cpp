/*
 * Writes a device's current and new start address into the card's subtitle, and leaves the title
 * as it was passed in.
 */
#include "helpers/rdm_discovery/rdm_discovery_readdress_item_delegate.h"

#include "helpers/rdm_discovery/rdm_discovery_device_model.h"

#include <QCoreApplication>

RdmDiscoveryReaddressItemDelegate::RdmDiscoveryReaddressItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.flags |= CardStyle::HasSubtitle;
}

void RdmDiscoveryReaddressItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.flags |= CardStyle::HasSubtitle;
    // The text is looked up under the context "QStyledItemDelegate", not this class, so
    // translations must be filed there. Addresses count from 0: 0 and 9 are shown as 1 and 10.
    card.subtitle = QCoreApplication::translate("QStyledItemDelegate", "Current address: %1 New Address: %2")
                        .arg(index.data(RdmDiscoveryDeviceModel::CurrentAddressRole).toUInt() + 1)
                        .arg(index.data(RdmDiscoveryDeviceModel::NewAddressRole).toUInt() + 1);
}
