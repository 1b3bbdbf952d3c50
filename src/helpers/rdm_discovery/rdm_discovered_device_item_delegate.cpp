/*
 * Turns one row of the RDM device table into a card. The view hands over the index of the UID
 * column; the address, fixture and type come from sibling columns or roles of the same row.
 */
#include "helpers/rdm_discovery/rdm_discovered_device_item_delegate.h"

#include "model/programming/rdm_key.h"
#include "rdm/rdm_device_model.h"
#include "rdm/rdm_type_match.h"
#include "style/icons.h"


namespace {

// Pads with zeros to at least the given digits and never cuts: hex(0x2a, 4) gives "002a",
// hex(0x12345, 4) gives "12345".
QString hex(unsigned value, int digits)
{
    return QString::number(value, 16).rightJustified(digits, u'0');
}

} // namespace

RdmDiscoveredDeviceItemDelegate::RdmDiscoveredDeviceItemDelegate(QObject* parent) : VeskoItemDelegate(parent)
{
    cardTemplate.flags |= CardStyle::HasIcon | CardStyle::HasSubtitle;
    reloadIcons();
}

void RdmDiscoveredDeviceItemDelegate::reloadIcons()
{
    m_icon = Icons::loadIcon(QStringLiteral("fixtures"));
}

void RdmDiscoveredDeviceItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const QModelIndex row = index.siblingAtColumn(RdmDeviceModel::StartAddressColumn);
    const uint start = row.data(Qt::EditRole).toUInt();
    const int fixtureId = index.data(RdmDeviceModel::FixtureIdRole).toInt();
    card.flags |= CardStyle::HasIcon | CardStyle::HasSubtitle;
    card.icon = m_icon;
    const QString address = tr("Start address: %1").arg(start);
    // An id of 0 or more belongs to a project fixture, which names the card; -1 means that no
    // fixture carries the device.
    if (fixtureId >= 0) {
        card.title = index.siblingAtColumn(RdmDeviceModel::FixtureColumn).data().toString();
        card.subtitle = address;
        return;
    }
    card.title = tr("New fixture");
    QString type;
    const RdmTypeMatch match = index.data(RdmDeviceModel::TypeMatchRole).value<RdmTypeMatch>();
    // Only a key that names a mode has a type to show. Otherwise the ids the device reported are
    // printed.
    if (match.key.isModeKey()) {
        type = index.siblingAtColumn(RdmDeviceModel::TypeColumn).data().toString();
    } else {
        const RdmKey key = index.data(RdmDeviceModel::TypeMemoryKeyRole).value<RdmKey>();
        type = tr("Unknown (Manufacturer 0x%1 Model 0x%2 Personality 0x%3)")
                   .arg(hex(key.manufacturerId, 4), hex(key.modelId, 4), hex(key.personality, 2));
    }
    card.subtitle = QStringList{address, tr("Device UID: %1").arg(index.data().toString()), tr("Type: %1").arg(type)}
                        .join(u'\n');
}
