/*
 * Paints a card from top to bottom: title and icon in one band, description below, link line at
 * the bottom edge. The band is two title lines high whatever the title's length, so descriptions
 * start at the same height on every card. The fonts are fetched once, at construction, while the
 * colours come from the option on each paint.
 */
#include "style/suggestion_item_delegate.h"

#include "style/card_style.h"
#include "style/shared_painting.h"
#include "style/vesko_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QUuid>

#include <cmath>

namespace {

// Indent is kept free at the left and right, Top above the title and below the link line, and Gap
// between title and icon and between title and description.
constexpr int Indent = 24;
constexpr int Top = 10;
constexpr int Gap = 9;

} // namespace

SuggestionItemDelegate::SuggestionItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_titleFont(VeskoStyle::subtitleFont()), m_textFont(VeskoStyle::smallFont())
{
}

SuggestionItemDelegate::~SuggestionItemDelegate() = default;

// The constructor leaves the link text empty, so this must run once before the line can show, and
// again after a change of language.
void SuggestionItemDelegate::retranslate()
{
    m_linkText = tr("Show me how...");
}

bool SuggestionItemDelegate::hasWalkthrough(const QModelIndex& index)
{
    // A missing role or a value that is no UUID converts to the null UUID and counts as no
    // walkthrough.
    return !index.data(WalkthroughRole).toUuid().isNull();
}

QSize SuggestionItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // A 48-pixel decoration gives 2 * 48 + 29 = 125. The text is not measured, so a long
    // description does not make the row taller.
    return {200, int(2 * option.decorationSize.height() + 29)};
}

void SuggestionItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const QRect r = option.rect;
    const double titleHeight = QFontMetricsF(m_titleFont).height();
    const int decorationWidth = option.decorationSize.width();
    const int decorationHeight = option.decorationSize.height();
    const bool link = hasWalkthrough(index);
    const QPalette& palette = option.palette;
    painter->save();
    // The hover fill is kept for cards with a walkthrough; the others do not react to the mouse.
    const bool hovered = (option.state & QStyle::State_MouseOver) && link;
    drawInsetRoundedRect(*painter, cardContentRect(QRectF(r)), QPen(palette.color(QPalette::AlternateBase)),
                         hovered ? palette.brush(QPalette::AlternateBase) : palette.brush(QPalette::Base),
                         cardRadius());
    if (option.state & QStyle::State_HasFocus)
        drawInsetRoundedRect(*painter, QRectF(r),
                             QPen(QBrush(palette.color(QPalette::Button)), 1, Qt::SolidLine, Qt::SquareCap,
                                  Qt::BevelJoin),
                             Qt::NoBrush, 10);
    painter->setPen(palette.color(QPalette::Text));
    painter->setFont(m_titleFont);
    // In a 400-pixel row with a 48-pixel decoration the title is 400 - 48 - 9 - 48 = 295 wide and
    // ends at 319, while the icon starts at 399 - 24 - 48 = 327.
    drawWrappedText(*painter, index.data(Qt::DisplayRole).toString(),
                    QRectF(r.x() + Indent, r.y() + Top, r.width() - 2 * Indent - Gap - decorationWidth,
                           2 * titleHeight),
                    Qt::AlignLeft | Qt::AlignVCenter, 2);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        const QIcon::State state = index.data(StateRole).toInt() == 1 ? QIcon::On : QIcon::Off;
        const QPixmap pixmap = icon.pixmap(option.decorationSize, QIcon::Normal, state);
        // The pixmap may hold more pixels than it covers: 96 at a ratio of 2 is drawn 48 wide. It
        // can also be smaller than asked for, so its own size, not the option's, places it at the
        // right and centres it in the title band.
        const double ratio = pixmap.devicePixelRatio();
        const QSize s(int(std::lround(pixmap.width() / ratio)), int(std::lround(pixmap.height() / ratio)));
        painter->drawPixmap(QRectF(r.right() - Indent - s.width(), r.y() + Top + (2 * titleHeight - s.height()) / 2,
                                   s.width(), s.height()),
                            pixmap, QRectF(pixmap.rect()));
    }
    painter->setFont(m_textFont);
    drawWrappedText(*painter, index.data(DescriptionRole).toString(),
                    QRectF(r.x() + Indent, r.y() + Top + Gap + 2 * titleHeight, r.width() - 2 * Indent,
                           r.height() - 2 * titleHeight - decorationHeight - 2 * (Top + Gap)),
                    Qt::AlignLeft | Qt::AlignTop);
    if (link)
        painter->drawText(QRectF(r.x() + Indent, r.bottom() - Top - decorationHeight, r.width() - 2 * Indent,
                                 decorationHeight),
                          0, m_linkText);
    painter->restore();
}
