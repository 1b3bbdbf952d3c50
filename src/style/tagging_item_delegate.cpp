/*
 * Measures and paints rows through the same card. cardFor builds it from the option, the index and
 * the template and then lets the subclass change it; sizeHint reads its layout and title font, and
 * paint sends it to paintHeading or paintCard by row kind. The owner must set layoutMode before
 * sizes are asked for, because a heading's height depends on it.
 */
#include "style/tagging_item_delegate.h"

#include "style/shared_painting.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int HeadingMargin = 4;
constexpr int HeadingLine = 2;

} // namespace

TaggingItemDelegate::TaggingItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
}

CardStyle TaggingItemDelegate::cardFor(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CardStyle card = makeCardStyle(option, index, &cardTemplate, Qt::DisplayRole);
    // The subclass comes last, so its changes win over the template.
    decorateCard(card, index);
    return card;
}

QSize TaggingItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int kind = rowKind(index);
    // A chip is its text, cut at 250, plus 48: a 50-pixel text gives 98 and the widest chip is
    // 298.
    int width = 100;
    if (kind == TagSetHeading)
        width = 200;
    else if (kind == TagChip)
        width = std::min(QFontMetrics(option.font).horizontalAdvance(index.data(Qt::DisplayRole).toString()), 250) +
                2 * (4 + 20);
    const CardStyle card = cardFor(option, index);
    // With a 20-pixel font this is 20 + 14 = 34. paintHeading takes the same 14 off again, so a
    // change to one sum needs the other.
    if (kind == TagSetHeading && layoutMode == HeadingAbove)
        return {width, QFontMetrics(card.titleFont).height() + 2 + 4 + 2 + 2 + 4};
    // Headings beside their chips also take their height from the layout, which lines them up with
    // chips of the same layout.
    int height = 70;
    switch (card.layout) {
    case CardStyle::Small:
        height = 34;
        break;
    case CardStyle::Medium:
        height = 44;
        break;
    case CardStyle::Large:
        height = 70;
        break;
    case CardStyle::ExtraLarge:
        height = 150;
        break;
    default:
        break;
    }
    return {width, height};
}

void TaggingItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CardStyle card = cardFor(option, index);
    if (rowKind(index) == TagSetHeading)
        paintHeading(*painter, card);
    else
        paintCard(*painter, card);
}

void TaggingItemDelegate::paintHeading(QPainter& painter, const CardStyle& card) const
{
    const int m = HeadingMargin;
    const int w = HeadingLine;
    // g is 6: the line's width and four pixels of air.
    const int g = w + 4;
    const QRectF rect = card.rect;
    const QColor lineColour = card.checkState != Qt::Unchecked ? card.backgroundColour
                                                               : card.palette.color(QPalette::AlternateBase);
    const QPen pen(lineColour, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QColor text = card.palette.color(QPalette::Text);
    painter.save();
    // The line stands at the right, next to the chips. In a 200-pixel card the text runs from 4 to
    // 183 and the line is centred on 195.
    if (layoutMode == HeadingBeside) {
        const QRectF textRect(rect.x() + m, rect.y() + g, rect.width() - (w + g + 9) - m, rect.height() - 2 * g);
        drawElidedText(painter, card.title, textRect, card.titleFont, text, Qt::AlignRight | Qt::AlignVCenter,
                       card.elideMode);
        painter.setPen(pen);
        const double x = rect.right() - m - w / 2;
        painter.drawLine(QPointF(x, rect.y() + m), QPointF(x, rect.bottom() - m));
    } else if (layoutMode == HeadingAbove) {
        const QRectF textRect(rect.x() + m, rect.y() + g, rect.width() - 2 * m, rect.height() - (w + g) - g);
        drawElidedText(painter, card.title, textRect, card.titleFont, text, Qt::AlignLeft | Qt::AlignTop,
                       card.elideMode);
        painter.setPen(pen);
        const double y = rect.bottom() - m - w / 2;
        painter.drawLine(QPointF(rect.x(), y), QPointF(rect.right(), y));
    }
    painter.restore();
}
