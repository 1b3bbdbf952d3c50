/*
 * Decorates a base-painted card from model roles and adds stripes of its own. decorateCard reads
 * the depth, colour and highlight roles and changes the card's left edge, band brush and frame
 * colour. paint runs the base painting first and then fills one stripe per listed colour, measured
 * from the row's unindented left edge.
 */
#include "style/space_child_item_delegate.h"

#include "style/vesko_style.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {

QList<QColor> colourList(const QVariant& data)
{
    QList<QColor> colours;
    // The exact type test takes the typed list whole; a list of variants goes through the loop
    // instead, where an entry that holds no colour still takes its place as an invalid one. Data
    // that is no list gives no colours.
    if (data.canConvert<QList<QColor>>() && data.metaType() == QMetaType::fromType<QList<QColor>>())
        return data.value<QList<QColor>>();
    for (const QVariant& entry : data.toList())
        colours.append(entry.value<QColor>());
    return colours;
}

} // namespace

SpaceChildItemDelegate::SpaceChildItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
    cardTemplate.flags |= CardStyle::HasLeftBand;
}

void SpaceChildItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    // The hover fill is the application's neutral colour whatever the view's palette.
    card.palette.setBrush(QPalette::All, QPalette::AlternateBase, QPalette().brush(QPalette::AlternateBase));
    if (depthRole) {
        const QVariant depth = index.data(*depthRole);
        if (depth.isValid()) {
            // Depth 3 gives (3 - 1) * 10 = 20 pixels. Zero, negative or non-numeric depths count
            // as 1, so the card is not pushed out to the left.
            const int indent = (std::max(depth.toInt(), 1) - 1) * 10;
            card.rect.adjust(indent, 0, 0, 0);
        }
    }
    if (colourRole) {
        const QColor colour = index.data(*colourRole).value<QColor>();
        // A row without a valid colour keeps the band brush the card came with.
        if (colour.isValid())
            card.leftBandBrush = QBrush(colour);
    }
    if (highlightRole && index.data(*highlightRole).toBool()) {
        const auto* style = card.style ? card.style : qobject_cast<const VeskoStyle*>(QApplication::style());
        if (style)
            card.focusFrameColour = style->colour(VeskoStyle::Positive);
    }
}

void SpaceChildItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    AbstractVeskoItemDelegate::paint(painter, option, index);
    // Without a depth role no card is indented, so stripes would lie on the card itself.
    if (!depthRole || !colourListRole)
        return;
    const QVariant data = index.data(*colourListRole);
    if (!data.isValid())
        return;
    const QList<QColor> colours = colourList(data);
    // Stripes cover x + 4 to x + 8, then x + 14 to x + 18, so the two of a depth 3 row fit into
    // its 20 pixels. The list's length is not checked against the depth.
    for (qsizetype i = 0; i < colours.size(); ++i)
        painter->fillRect(QRectF(option.rect.x() + 4 + 10.0 * i, option.rect.y(), 4, option.rect.height()),
                          colours[i]);
}
