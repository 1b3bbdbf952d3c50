/*
 * Gives each card a left band in the colour of its space or group, and a second line only where
 * the row has page types. The page key in the model row decides the band: kind 0 is looked up in
 * the spaces, kind 1 in the groups.
 */
#include "helpers/configure_touch_station/space_item_delegate.h"

#include "helpers/configure_touch_station/fixture_page_model.h"
#include "plan/geometry/space_group_cache.h"
#include "plan/geometry/space_meta_data.h"
#include "style/shared_painting.h"

#include <set>

SpaceItemDelegate::SpaceItemDelegate(const SpaceMetaData* spaces, const SpaceGroupCache* groups, QObject* parent)
    : AbstractVeskoItemDelegate(parent)
    , m_spaces(spaces)
    , m_groups(groups)
{
    // The second line is filled for every row and dropped on rows without pages.
    cardTemplate.flags |= CardStyle::HasLeftBand | CardStyle::HasSubtitle;
}

SpaceItemDelegate::~SpaceItemDelegate() = default;

void SpaceItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const QVariant keyValue = index.data(FixturePageModel::KeyRole);
    const Touch::FixturePageKey key
        = keyValue.canConvert<Touch::FixturePageKey>() ? keyValue.value<Touch::FixturePageKey>() : Touch::FixturePageKey{};
    if (key.kind == 0) {
        if (m_spaces)
            card.leftBandBrush = QBrush(m_spaces->colour(key.id));
    } else if (key.kind == 1) {
        QColor colour = m_groups ? m_groups->colour(key.id) : QColor();
        // Covers both a missing group cache and a group without a valid colour.
        if (!colour.isValid())
            colour = defaultGroupColour();
        const QColor base = card.palette.brush(QPalette::AlternateBase).color();
        // Mixes a third of the group colour into the card's alternate base, channel by channel,
        // dropping the fraction: 100 over 240 gives 33 + 160.8, so 193.
        const auto mix = [](int group, int alternate) { return int(0.33 * group + 0.67 * alternate); };
        const QColor stripes(mix(colour.red(), base.red()), mix(colour.green(), base.green()),
                             mix(colour.blue(), base.blue()));
        card.leftBandBrush = stripedBrush(4, colour, stripes, card.devicePixelRatio);
    }
    // A value of another type reads as an empty set. Both branches write the flag, so the result
    // does not depend on how the card came in.
    if (index.data(FixturePageModel::TypesRole).value<std::set<Touch::PageTemplateType>>().empty())
        card.flags &= ~CardStyle::HasSubtitle;
    else
        card.flags |= CardStyle::HasSubtitle;
}
