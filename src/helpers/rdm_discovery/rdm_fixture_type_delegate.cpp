/*
 * Draws a device type's card from its row in the key mapping: icon and title tell whether a
 * library mode is matched, the subtitle gives the RDM numbers. The two icons are loaded once and
 * kept, so reloadIcons() must be called when the style changes.
 */
#include "helpers/rdm_discovery/rdm_fixture_type_delegate.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_roles.h"
#include "helpers/rdm_discovery/rdm_key_mapping_model.h"
#include "style/icons.h"
#include "style/vesko_style.h"

RdmFixtureTypeDelegate::RdmFixtureTypeDelegate(const FixtureLibrary& library, QObject* parent)
    : AbstractVeskoItemDelegate(parent), m_library(library)
{
    cardTemplate.flags |= CardStyle::HasIcon | CardStyle::HasSubtitle | CardStyle::HasDisclosureArrow;
    reloadIcons();
}

void RdmFixtureTypeDelegate::reloadIcons()
{
    m_checked = Icons::loadIcon(QStringLiteral("checkmark_active"));
    m_unchecked = Icons::loadIcon(QStringLiteral("checkmark"));
}

void RdmFixtureTypeDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const auto type = index.data(RdmKeyMappingModel::FixtureModelKeyRole).value<FixtureModelKey>();
    // Only a mode key counts as a match, the same test as the model's Row::isMatched(), and
    // getDefinition() is asked for nothing else.
    const bool matched = type.isModeKey();
    card.flags |= CardStyle::HasIcon | CardStyle::HasSubtitle;
    card.icon = matched ? m_checked : m_unchecked;
    if (matched) {
        card.title = m_library.getDefinition(type).displayName();
    } else {
        card.title = tr("Unknown");
        // A card without a style keeps its title colour, as there is nothing to take the error
        // colour from.
        if (card.style)
            card.titleColour = card.style->colour(VeskoStyle::ErrorText);
    }
    const RdmKey key = index.data(RdmKeyMappingModel::RdmKeyRole).value<RdmKey>();
    // The numbers are hexadecimal, padded with zeros to four, four and two digits: manufacturer
    // 0x1a is shown as 0x001a, personality 3 as 0x03.
    card.subtitle = tr("Manufacturer 0x%1 Model 0x%2 Personality 0x%3")
                        .arg(QString::number(key.manufacturerId, 16).rightJustified(4, u'0'),
                             QString::number(key.modelId, 16).rightJustified(4, u'0'),
                             QString::number(key.personality, 16).rightJustified(2, u'0'));
}
