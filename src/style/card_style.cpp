/*
 * Builds, paints, measures and hit-tests cards, all from a CardStyle value and with nothing kept
 * between calls. fillCardStyle makes the card from a row; paintCard draws its background, bands
 * and focus ring, then either a tile or the icon, actions, texts and arrow. The text margins and
 * the action strip come from shared helpers, which the size hints and cardActionAt use too, so a
 * changed length there moves drawing, measuring and clicking together.
 */
#include "style/card_style.h"

#include "pellin_core/gui/elided_text.h"
#include "pellin_core/gui/interface_scale.h"
#include "style/shared_painting.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

using Pellin::dpiScaled;

namespace {

// The style that measures the card: its own, else the application's (a card
// filled for a widget without the application style has none of its own).
const QStyle* metricsStyle(const CardStyle& card)
{
    return card.style ? static_cast<const QStyle*>(card.style) : QApplication::style();
}

// Null when neither the card nor the application has a VeskoStyle, so callers must test the
// result.
const VeskoStyle* colourStyle(const CardStyle& card)
{
    return card.style ? card.style : qobject_cast<const VeskoStyle*>(QApplication::style());
}

// The strip of action buttons: each takes a cell of one step, its button plus the spacing. Buttons
// 24 wide with spacing 4 make a step of 28, and three of them a total of 84.
struct ActionMetrics
{
    int iconSize = 0;
    QSize button;
    int spacing = 0;
    double step = 0;
    double total = 0;
};

ActionMetrics actionMetrics(const CardStyle& card)
{
    ActionMetrics m;
    const QStyle* style = metricsStyle(card);
    // Without a style everything stays 0; cardActionAt relies on that when it tests the step
    // before dividing by it.
    if (!style)
        return m;
    m.iconSize = style->pixelMetric(QStyle::PM_ToolBarIconSize);
    m.button = style->sizeFromContents(QStyle::CT_ToolButton, nullptr, QSize(m.iconSize, m.iconSize));
    m.spacing = style->pixelMetric(QStyle::PM_ToolBarItemSpacing);
    m.step = m.button.width() + m.spacing;
    m.total = double(card.actions.size()) * m.step;
    return m;
}

// Counted back from the right edge: at scale 1, a rect 300 wide at x 0 with an arrow and a total
// of 84 gives 300 - 24 - 25 - 84 = 167. cardRightReserve uses the same lengths plus a gap of 9, so
// the two must change together.
double actionsLeft(const CardStyle& card, const QRectF& rect, const ActionMetrics& m)
{
    return rect.x() + rect.width() - dpiScaled(24)
           - (card.flags & CardStyle::HasDisclosureArrow ? dpiScaled(25) : 0.0) - m.total;
}

QPalette::ColorGroup groupByEnabled(const CardStyle& card)
{
    return card.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
}

void drawCardIcon(QPainter& painter, const CardStyle& card, const QRectF& rect)
{
    if (card.icon.isNull())
        return;
    // Disabled wins over Selected.
    const QIcon::Mode mode = !(card.state & QStyle::State_Enabled) ? QIcon::Disabled
                             : card.state & QStyle::State_Selected  ? QIcon::Selected
                                                                    : QIcon::Normal;
    const QIcon::State state = card.state & QStyle::State_On ? QIcon::On : QIcon::Off;
    const QPixmap pixmap = card.icon.pixmap(card.iconSize, card.devicePixelRatio, mode, state);
    // The pixmap is measured in device pixels: 48 at a ratio of 2 draws 24 wide. Its real size is
    // used because an icon may deliver less than iconSize, and it is then centred, not stretched.
    const double width = qRound(pixmap.width() / pixmap.devicePixelRatio());
    const double height = qRound(pixmap.height() / pixmap.devicePixelRatio());
    const double x = card.layout == CardStyle::Tile ? rect.x() + (rect.width() - width) / 2 : rect.x() + dpiScaled(20);
    painter.drawPixmap(QRectF(x, rect.y() + (rect.height() - height) / 2, width, height), pixmap, QRectF(pixmap.rect()));
}

void drawTitleDot(QPainter& painter, const CardStyle& card, const QRectF& bounds)
{
    const VeskoStyle* style = colourStyle(card);
    if (!style)
        return;
    const QFontMetricsF metrics(card.titleFont);
    // Taking leading and descent off the bottom gives the baseline; half the x-height above it
    // centres the dot on the small letters.
    const QPointF centre(bounds.x() + bounds.width() + dpiScaled(8),
                         bounds.y() + bounds.height() - metrics.leading() - metrics.descent() - metrics.xHeight() / 2);
    drawDot(painter, centre, QBrush(style->colour(VeskoStyle::Negative)));
}

void drawTitle(QPainter& painter, const CardStyle& card, const QRectF& rect, const QColor& colour, int flags)
{
    QRectF bounds;
    // The bounds of the drawn text are asked for only when a dot must follow it.
    drawElidedText(painter, card.title, rect, card.titleFont, colour, flags, card.elideMode,
                   card.flags & CardStyle::HasAlertDot ? &bounds : nullptr);
    if (card.flags & CardStyle::HasAlertDot)
        drawTitleDot(painter, card, bounds);
}

void drawCardActions(QPainter& painter, const CardStyle& card, const QRectF& rect)
{
    if (card.actions.empty())
        return;
    const QStyle* style = metricsStyle(card);
    const ActionMetrics m = actionMetrics(card);
    const double x0 = actionsLeft(card, rect, m);
    const double y = rect.y() + (rect.height() - m.button.height()) / 2;
    for (std::size_t i = 0; i < card.actions.size(); ++i) {
        const CardAction& action = card.actions[i];
        QStyleOptionToolButton option;
        // The button sits half the spacing into its cell, which leaves an even gap on both sides.
        option.rect = QRectF(x0 + double(i) * m.step + m.spacing / 2, y, m.button.width(), m.button.height()).toRect();
        option.palette = card.palette;
        option.state = action.state;
        // A disabled action must not light up under the mouse.
        if (!(action.state & QStyle::State_Enabled))
            option.state &= ~(QStyle::State_Enabled | QStyle::State_MouseOver);
        option.iconSize = QSize(m.iconSize, m.iconSize);
        option.icon = action.icon;
        option.subControls = QStyle::SC_ToolButton;
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        style->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, nullptr);
    }
}

void drawCardTexts(QPainter& painter, const CardStyle& card, const QRectF& d, const QColor& titleColour,
                   const QColor& subtitleColour)
{
    const double left = cardTextLeft(card), reserve = cardRightReserve(card);
    const double w = d.width(), h = d.height();
    // A Medium card shows a subtitle only beside the title, never below it.
    const bool shown = (card.flags & CardStyle::HasSubtitle)
                       && (card.subtitlePlacement == CardStyle::Beside || card.layout != CardStyle::Medium);
    const bool beside = shown && card.subtitlePlacement == CardStyle::Beside;
    const bool below = shown && !beside;
    // Beside the title, the subtitle gets a third of the free width. With w 400, left 24 and
    // reserve 24 the third is 114, so titleReserve is 114 + 9 + 24 = 147: the title is 229 wide,
    // and the subtitle runs from 253 to 376, where the reserve begins.
    const double third = (w - left - reserve - 9) / 3;
    const double titleReserve = beside ? int(third) + 9 + reserve : reserve;
    const double titleTop = dpiScaled(35);
    // With a subtitle below, the title stands on the bottom of the upper 35 and the subtitle hangs
    // from the same line, so the two stay together whatever their fonts.
    drawTitle(painter, card, QRectF(d.x() + left, d.y(), w - left - titleReserve, below ? titleTop : h), titleColour,
              (below ? Qt::AlignLeft | Qt::AlignBottom : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine);
    if (!shown)
        return;
    if (beside) {
        drawElidedText(painter, card.subtitle, QRectF(d.x() + w - titleReserve, d.y(), int(third) + 9, h),
                       card.subtitleFont, subtitleColour,
                       Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute | Qt::TextSingleLine,
                       card.elideMode);
        return;
    }
    // Each line is elided on its own. cardHeightHint adds one line spacing for each newline under
    // this same condition; keep the two in step or lines will fall outside the card.
    if (card.layout == CardStyle::Large && !(card.flags & CardStyle::SingleLineSubtitle)) {
        const QStringList lines = card.subtitle.split(QLatin1Char('\n'));
        const int spacing = QFontMetrics(card.subtitleFont).lineSpacing();
        for (qsizetype i = 0; i < lines.size(); ++i)
            drawElidedText(painter, lines[i],
                           QRectF(d.x() + left, d.y() + titleTop + double(i) * spacing, w - reserve - left, spacing),
                           card.subtitleFont, subtitleColour, Qt::AlignLeft | Qt::AlignTop, card.elideMode);
        return;
    }
    drawElidedText(painter, card.subtitle, QRectF(d.x() + left, d.y() + titleTop, w - reserve - left, h - titleTop),
                   card.subtitleFont, subtitleColour, Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute | Qt::TextSingleLine,
                   card.elideMode);
}

// Draws the whole rounded shape clipped to the narrow band, so the band follows the card's rounded
// corners. The brush origin moves to the band, so a pattern starts at its corner wherever the card
// lies; save and restore keep the clip and origin from later drawing.
void drawBand(QPainter& painter, const QRectF& shape, const QRectF& band, const QBrush& brush)
{
    painter.save();
    painter.setClipRect(band);
    painter.setBrushOrigin(band.topLeft());
    drawInsetRoundedRect(painter, shape, Qt::NoPen, brush, dpiScaled(6));
    painter.restore();
}

void drawTile(QPainter& painter, const CardStyle& card, const QColor& titleColour, const QColor& subtitleColour)
{
    const QRectF& r = card.rect;
    if (card.flags & CardStyle::HasIcon)
        drawCardIcon(painter, card, r);
    const double x = r.x() + dpiScaled(24), w = r.width() - dpiScaled(48);
    const QFontMetricsF subtitleMetrics(card.subtitleFont);
    // The title gets the height of two subtitle lines, or its own if that is greater: 14 and 18
    // give 28. cardSizeHint counts the same height twice, for title and subtitle.
    const double h = std::max(2 * subtitleMetrics.height(), QFontMetricsF(card.titleFont).height());
    drawTitle(painter, card, QRectF(x, r.y() + dpiScaled(10), w, h), titleColour, Qt::AlignCenter | Qt::TextSingleLine);
    if (card.flags & CardStyle::HasSubtitle) {
        painter.setFont(card.subtitleFont);
        painter.setPen(subtitleColour);
        // Two lines, and up to MaxTileSubtitleLines for a text that needs
        // them (a notice on a line of its own), growing upwards.
        constexpr int MaxTileSubtitleLines = 4;
        // The height of 1e6 sets no practical limit, so only the width decides how the text wraps.
        const double needed =
            subtitleMetrics.boundingRect(QRectF(0, 0, w, 1e6), Qt::AlignCenter | Qt::TextWordWrap, card.subtitle)
                .height();
        // A needed height of 45 at a line spacing of 15 gives 3 lines; a single line still counts
        // as 2, and 6 are cut to 4.
        const int lines = std::clamp(int(std::lround(needed / subtitleMetrics.lineSpacing())), 2, MaxTileSubtitleLines);
        const double subtitleHeight = std::max(h, lines * subtitleMetrics.height());
        Pellin::drawElidedText(painter,
                               QRectF(x, r.y() + r.height() - dpiScaled(10) - subtitleHeight, w, subtitleHeight),
                               card.subtitle, Qt::AlignCenter, unsigned(lines));
    }
}

} // namespace

CardStyle::CardStyle() : titleFont(VeskoStyle::subtitleFont()), subtitleFont(VeskoStyle::smallFont()) {}

CardStyle fillCardStyle(const QStyleOptionViewItem& option, const QModelIndex& index, const CardStyle* templateCard,
                        int titleRole, int subtitleRole)
{
    // Fields not set below, such as layout, flags, colours and actions, keep the template's
    // values.
    CardStyle card = templateCard ? *templateCard : CardStyle();
    card.rect = option.rect;
    card.devicePixelRatio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    // Stays null for another style or no widget; metricsStyle then measures with the application's
    // style.
    card.style = option.widget ? qobject_cast<const VeskoStyle*>(option.widget->style()) : nullptr;
    card.palette = option.palette;
    card.state = option.state;
    card.checkState = option.checkState;
    if (card.flags & CardStyle::HasIcon) {
        const QVariant decoration = index.model() ? index.data(Qt::DecorationRole) : QVariant();
        // A decoration that is no icon clears the template's icon, so a row never shows one that
        // is not its own.
        card.icon = decoration.canConvert<QIcon>() ? decoration.value<QIcon>() : QIcon();
    }
    card.iconSize = option.decorationSize;
    card.title = index.data(titleRole).toString();
    // With equal roles the title is reused, which saves asking the model twice.
    if (card.flags & CardStyle::HasSubtitle)
        card.subtitle = titleRole == subtitleRole ? card.title : index.data(subtitleRole).toString();
    return card;
}

CardStyle makeCardStyle(const QStyleOptionViewItem& option, const QModelIndex& index, const CardStyle* templateCard,
                        int subtitleRole)
{
    return fillCardStyle(option, index, templateCard, Qt::DisplayRole, subtitleRole);
}

// The painted shape is inset by the margin; the focus ring is drawn on the full rect and so lies
// around it.
QRectF cardContentRect(const QRectF& rect)
{
    const double m = dpiScaled(cardMargin());
    return rect.adjusted(m, m, -m, -m);
}

// At scale 1 the text starts at 24, or with an icon 24 wide at 4 + 24 + 29 = 57; the icon itself
// starts at 20 and ends at 44. The row editor takes its left edge from here too.
double cardTextLeft(const CardStyle& card)
{
    return dpiScaled(4) + (card.flags & CardStyle::HasIcon ? card.iconSize.width() + dpiScaled(29) : dpiScaled(20));
}

// The width kept free of text on the right. An arrow and an action total of 84 give 24 + 25 + 9 +
// 84 = 142 at scale 1.
double cardRightReserve(const CardStyle& card)
{
    double reserve = dpiScaled(4) + dpiScaled(20);
    if (card.flags & CardStyle::HasDisclosureArrow)
        reserve += dpiScaled(25);
    if (card.flags & CardStyle::HasAlertDot)
        reserve += dpiScaled(12);
    if (!card.actions.empty())
        reserve += dpiScaled(9) + actionMetrics(card).total;
    return reserve;
}

// An ExtraLarge card keeps its title in the lowest 70: at a height of 150 the header starts 80
// down.
double cardHeaderOffset(const CardStyle& card)
{
    return card.layout == CardStyle::ExtraLarge ? card.rect.height() - dpiScaled(70) : 0.0;
}

void paintCard(QPainter& painter, const CardStyle& card)
{
    const double opacity = painter.opacity();
    // Replaces the painter's opacity instead of multiplying it; the old value is put back at the
    // end, so an early return added in between would leak it.
    painter.setOpacity(card.opacity);
    const bool editing = card.state & QStyle::State_Editing;
    const bool enabled = card.state & QStyle::State_Enabled;
    const bool selected = !editing && (card.state & QStyle::State_Selected);
    // While the mouse is on an action the card itself does not light up, so only the button shows
    // hover.
    const bool actionHovered = std::any_of(card.actions.begin(), card.actions.end(), [](const CardAction& action) {
        return action.state & QStyle::State_MouseOver;
    });
    const bool hovered = !editing && enabled && (card.state & QStyle::State_MouseOver) && !actionHovered;
    // Fill and texts follow the card's own enabled state, while the outline follows the group the
    // palette is set to.
    const QPalette::ColorGroup group = groupByEnabled(card);
    const QPalette::ColorGroup current = card.palette.currentColorGroup();

    const QRectF r = cardContentRect(card.rect);
    // An explicit frame colour wins even over the selection, whereas the fill below puts the
    // selection first. A card with its own background shows no hover, as that is tested later.
    const QColor outline = card.frameColour.isValid() ? card.frameColour
                           : selected                 ? card.palette.color(current, QPalette::Highlight)
                                                      : card.palette.color(current, QPalette::AlternateBase);
    const QColor fill = selected                          ? card.palette.color(group, QPalette::Highlight)
                        : card.backgroundColour.isValid() ? card.backgroundColour
                        : hovered                         ? card.palette.color(group, QPalette::AlternateBase)
                                                          : card.palette.color(group, QPalette::Base);
    // The bands come after the fill and so lie over it and over the outline at their edge.
    drawInsetRoundedRect(painter, r, QPen(outline, dpiScaled(1)), QBrush(fill), dpiScaled(cardRadius()));
    const double band = dpiScaled(10);
    if (card.leftBandBrush.style() != Qt::NoBrush && (card.flags & CardStyle::HasLeftBand))
        drawBand(painter, r, QRectF(r.x(), r.y(), band, r.height()), card.leftBandBrush);
    if (card.rightBandBrush.style() != Qt::NoBrush && (card.flags & CardStyle::HasRightBand))
        drawBand(painter, r, QRectF(r.x() + r.width() - band, r.y(), band, r.height()), card.rightBandBrush);
    // A valid focusFrameColour draws the ring even without focus.
    if ((card.state & QStyle::State_HasFocus) || card.focusFrameColour.isValid()) {
        const QColor ring =
            card.focusFrameColour.isValid() ? card.focusFrameColour : card.palette.color(group, QPalette::Button);
        drawInsetRoundedRect(painter, card.rect, QPen(ring, dpiScaled(1)), Qt::NoBrush, dpiScaled(10));
    }
    const QColor text = card.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor titleColour = card.titleColour.isValid() ? card.titleColour : text;
    const QColor subtitleColour = card.subtitleColour.isValid() ? card.subtitleColour : text;

    if (card.layout == CardStyle::Tile) {
        drawTile(painter, card, titleColour, subtitleColour);
    } else {
        QRectF d = card.rect;
        // Only the header moves to the bottom strip; background and outline still span the whole
        // card.
        if (card.layout == CardStyle::ExtraLarge)
            d = QRectF(d.x(), d.y() + d.height() - dpiScaled(70), d.width(), dpiScaled(70));
        if (card.flags & CardStyle::HasIcon)
            drawCardIcon(painter, card, d);
        drawCardActions(painter, card, d);
        // The row's editor stands where the texts would be; the icon, actions and arrow stay
        // visible beside it.
        if (!editing)
            drawCardTexts(painter, card, d, titleColour, subtitleColour);
        if (card.flags & CardStyle::HasDisclosureArrow)
            drawChevron(painter, ArrowDirection::Right,
                        QRectF(d.x() + d.width() - dpiScaled(4) - dpiScaled(32), d.y() + (d.height() - dpiScaled(16)) / 2,
                               dpiScaled(8), dpiScaled(16)),
                        QPen(titleColour, dpiScaled(2)));
    }
    painter.setOpacity(opacity);
}

QSize cardSizeHint(const CardStyle& card)
{
    // The tile branch must return before the cardHeightHint call below, since cardHeightHint comes
    // back here for tiles and the two would otherwise call each other without end.
    if (card.layout == CardStyle::Tile) {
        const QFontMetricsF title(card.titleFont), subtitle(card.subtitleFont);
        const double width = 2 * dpiScaled(24) + std::max<double>(card.iconSize.width(), title.horizontalAdvance(card.title));
        const double height = 2 * dpiScaled(10) + 2 * dpiScaled(9)
                              + 2 * std::max(2 * subtitle.height(), title.height()) + card.iconSize.height();
        return {int(width), int(height)};
    }
    // Only the title counts for the width; a longer subtitle is elided.
    const double width =
        cardTextLeft(card) + cardRightReserve(card) + QFontMetrics(card.titleFont).horizontalAdvance(card.title);
    return {int(width), cardHeightHint(card)};
}

int cardHeightHint(const CardStyle& card)
{
    if (card.layout == CardStyle::Tile)
        return cardSizeHint(card).height();
    // 70 is the height of a Large card, which reaches the default case. Two newlines in its
    // subtitle at a line spacing of 15 make it 100 at scale 1.
    double height = 70;
    switch (card.layout) {
    case CardStyle::Small: height = 34; break;
    case CardStyle::Medium: height = 44; break;
    case CardStyle::ExtraLarge: height = 150; break;
    default: break;
    }
    height = dpiScaled(height);
    if (card.layout == CardStyle::Large && !(card.flags & CardStyle::SingleLineSubtitle))
        height += double(card.subtitle.count(QLatin1Char('\n'))) * QFontMetrics(card.subtitleFont).lineSpacing();
    return int(height);
}

// Finds the action by dividing the distance from the strip's left end by the step, so the gap
// around a button counts as part of its cell.
CardActionHit cardActionAt(const CardStyle& card, const QPointF& point)
{
    if (card.actions.empty())
        return {};
    const ActionMetrics m = actionMetrics(card);
    const double y = card.rect.y() + (card.rect.height() - m.button.height()) / 2;
    const double x0 = actionsLeft(card, card.rect, m);
    // Left and top edges belong to the strip, the bottom does not; a step of 0 is turned away
    // before the division.
    if (point.y() < y || point.y() >= y + m.button.height() || point.x() < x0 || m.step <= 0)
        return {};
    // With x0 167 and a step of 28, a point at 200 gives 33 / 28, index 1, the second action.
    const auto i = std::size_t((point.x() - x0) / m.step);
    // Right of the last cell lie the arrow and the margin, which belong to no action.
    if (i >= card.actions.size())
        return {};
    return {card.actions[i].id, QRectF(x0 + double(i) * m.step, y, m.button.width(), m.button.height())};
}
