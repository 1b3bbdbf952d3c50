/*
 * Adds space colours to the list's cards on top of what the base class does: decorateCard()
 * replaces the band of group rows, and paint() draws a bar for some space rows. Both read the
 * row's kind and id through the roles of SpaceAndGroupModel. The two sources of colour are held by
 * reference and must outlive the delegate.
 */
#include "widgets/space_browser_item_delegate.h"

#include "models/space_and_group_model.h"
#include "plan/geometry/space_group_cache.h"
#include "plan/geometry/space_meta_data.h"

#include <QPainter>

namespace {
// Compared with the model's ArrayIdRole, so both numbers must match what it gives for group and
// space rows.
constexpr int SpaceBrowserGroupKind = 5;
constexpr int SpaceBrowserSpaceKind = 45;
} // namespace

SpaceBrowserItemDelegate::SpaceBrowserItemDelegate(const SpaceMetaData& spaces, const SpaceGroupCache& groups,
                                                   QObject* parent)
    : SpaceChildItemDelegate(parent), m_spaces(spaces), m_groups(groups)
{
}

SpaceBrowserItemDelegate::~SpaceBrowserItemDelegate() = default;

void SpaceBrowserItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    SpaceChildItemDelegate::decorateCard(card, index);
    if (index.data(SpaceAndGroupModel::ArrayIdRole).toInt() != SpaceBrowserGroupKind)
        return;
    const QBrush brush = spacePatternBrush(m_groups, index.data(SpaceAndGroupModel::ObjectIdRole).toUInt(),
                                           card.palette, card.devicePixelRatio);
    // Without a pattern the band set by the base class stays.
    if (brush.style() != Qt::NoBrush)
        card.leftBandBrush = brush;
}

void SpaceBrowserItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    if (index.isValid() && index.data(SpaceAndGroupModel::ArrayIdRole).toInt() == SpaceBrowserSpaceKind) {
        const std::uint32_t id = index.data(SpaceAndGroupModel::ObjectIdRole).toUInt();
        if (m_spaces.hasSubSpaces(id) || m_groups.hasGroupForSpace(std::int32_t(id))) {
            // The ancestor colours may come as a typed list or as a list of variants; only their
            // number matters here.
            const QVariant ancestors = index.data(SpaceAndGroupModel::AncestorColoursRole);
            const int enclosing = int(ancestors.metaType() == QMetaType::fromType<QList<QColor>>()
                                          ? ancestors.value<QList<QColor>>().size()
                                          : ancestors.toList().size());
            const QRect& rect = option.rect;
            const int half = rect.height() / 2;
            // Each enclosing space moves the bar 10 pixels to the right. With two of them, in a
            // row at left 0, top 100 and height 40, the bar starts at x 24, is 4 wide and runs
            // from y 120 to 140.
            painter->fillRect(QRectF(rect.left() + 10 * enclosing + 4, rect.top() + half, 4.0, half),
                              m_spaces.colour(id));
        }
    }
    // The base class paints after the bar, so whatever it draws in that place lies over it.
    SpaceChildItemDelegate::paint(painter, option, index);
}
