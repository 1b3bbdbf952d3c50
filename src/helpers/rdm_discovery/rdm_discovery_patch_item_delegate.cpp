/*
 * Fills a card from the device row's roles: the fixture id chooses between the title of a new
 * fixture and that of an existing one, and the new address gives the subtitle.
 */
#include "helpers/rdm_discovery/rdm_discovery_patch_item_delegate.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_roles.h"
#include "helpers/rdm_discovery/rdm_discovery_device_model.h"
#include "model/programming/fixture_model.h"
#include "text_utils/text_utils.h"

RdmDiscoveryPatchItemDelegate::RdmDiscoveryPatchItemDelegate(const FixtureLibrary& library, QObject* parent)
    : AbstractVeskoItemDelegate(parent), m_library(library)
{
    cardTemplate.flags |= CardStyle::HasSubtitle;
}

void RdmDiscoveryPatchItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const int fixtureId = index.data(RdmDiscoveryDeviceModel::FixtureIdRole).toInt();
    // A negative id means that no fixture carries the device yet. If its type is invalid or not in
    // the library, the name stays empty and the title is just "New" and a space.
    if (fixtureId < 0) {
        const auto type = index.data(RdmDiscoveryDeviceModel::FixtureModelKeyRole).value<FixtureModelKey>();
        const FixtureModel* definition = type.isValid() ? m_library.findDefinition(type) : nullptr;
        card.title = tr("New %1").arg(definition ? definition->getSpec().displayName() : QString());
    } else {
        card.title = TextUtils::fixtureName(std::uint32_t(fixtureId), true);
    }
    card.flags |= CardStyle::HasSubtitle;
    // The role counts addresses from 0: 0 is shown as 1, and 511 as 512.
    card.subtitle = tr("Start address: %1").arg(index.data(RdmDiscoveryDeviceModel::NewAddressRole).toUInt() + 1);
}
