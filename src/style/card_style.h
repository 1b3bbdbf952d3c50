#pragma once

// Cards: the rounded, softly filled rectangles in which lists, buttons and
// labels show an item (icon, title, optional subtitle, small action buttons,
// disclosure arrow, alert dot, coloured edge bands). `CardStyle` describes
// one; the functions below build it from a view item, measure, paint and
// hit-test it. Delegates make one per row, card widgets one per paint.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QModelIndex>
#include <QPalette>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStyle>

#include <vector>

class QPainter;
class QStyleOptionViewItem;
class VeskoStyle;

// A small button at the card's right; the owner keeps its state current and
// checks State_Enabled before acting on a hit.
struct CardAction
{
    int id = 0;
    QIcon icon;
    QStyle::State state = QStyle::State_Enabled;
};

struct CardStyle
{
    enum Flag
    {
        HasIcon = 0x01,
        HasSubtitle = 0x02,
        HasDisclosureArrow = 0x04,
        HasLeftBand = 0x08,
        HasRightBand = 0x10,
        HasAlertDot = 0x20,
        SingleLineSubtitle = 0x40
    };
    enum Layout
    {
        Small = 0,
        Medium = 1,
        Large = 2,
        ExtraLarge = 3,
        Tile = 4
    };
    enum SubtitlePlacement
    {
        Beside = 1,
        Below = 2
    };

    CardStyle();

    int flags = 0;
    int layout = Large;
    QRectF rect;
    double devicePixelRatio = 1.0;
    // Needed for metrics and colours; without it those of the application's
    // style are used.
    const VeskoStyle* style = nullptr;
    double opacity = 1.0;
    QPalette palette;
    QColor frameColour;
    QColor backgroundColour;
    QColor titleColour;
    QColor subtitleColour;
    QColor focusFrameColour;
    QBrush leftBandBrush;
    QBrush rightBandBrush;
    QStyle::State state = QStyle::State_None;
    Qt::CheckState checkState = Qt::Unchecked;
    QIcon icon;
    QSize iconSize;
    QString title;
    QString subtitle;
    QFont titleFont;
    QFont subtitleFont;
    Qt::TextElideMode elideMode = Qt::ElideRight;
    int subtitlePlacement = Below;
    std::vector<CardAction> actions;
};

// The card of a view item: the option's rectangle, palette and state, the
// item's title (and icon and subtitle when the template's flags ask).
CardStyle fillCardStyle(const QStyleOptionViewItem& option, const QModelIndex& index, const CardStyle* templateCard,
                        int titleRole, int subtitleRole);
CardStyle makeCardStyle(const QStyleOptionViewItem& option, const QModelIndex& index, const CardStyle* templateCard,
                        int subtitleRole);

void paintCard(QPainter& painter, const CardStyle& card);
QSize cardSizeHint(const CardStyle& card);
// The height of cardSizeHint without measuring the title: what a list asks
// of every row.
int cardHeightHint(const CardStyle& card);

struct CardActionHit
{
    int id = -1;
    QRectF rect;
};
CardActionHit cardActionAt(const CardStyle& card, const QPointF& point);

constexpr int cardMargin() { return 4; }
constexpr int cardRadius() { return 6; }
constexpr int cardTextIndent() { return 20; }
QRectF cardContentRect(const QRectF& rect);
double cardTextLeft(const CardStyle& card);
double cardRightReserve(const CardStyle& card);
double cardHeaderOffset(const CardStyle& card);
