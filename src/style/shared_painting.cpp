/*
 * Draws shapes and text through the caller's painter and picks colours by measured contrast. The
 * rounded rectangles form a chain: frames and focus rings choose pen and brush,
 * drawScaledRoundedRect() scales the radius, and drawInsetRoundedRect() does the drawing. A radius
 * passed as int is therefore unscaled, while one passed as double is used as it is. Functions that
 * set pen, brush or antialiasing for a shape hold a PainterStateKeeper, which undoes this when
 * they return.
 */
#include "style/shared_painting.h"

#include "pellin_core/gui/interface_scale.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using Pellin::dpiScaled;

namespace {

// Pen, brush and antialiasing as the caller had them.
class PainterStateKeeper
{
public:
    // Must be created before the first change, since it records what it finds. Font, transform and
    // clipping are not covered.
    explicit PainterStateKeeper(QPainter& painter)
        : m_painter(painter)
        , m_pen(painter.pen())
        , m_brush(painter.brush())
        , m_antialiased(painter.testRenderHint(QPainter::Antialiasing))
    {
    }
    ~PainterStateKeeper()
    {
        m_painter.setPen(m_pen);
        m_painter.setBrush(m_brush);
        m_painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
    }
    // A copy would restore the same painter a second time, so copying is ruled out.
    PainterStateKeeper(const PainterStateKeeper&) = delete;
    PainterStateKeeper& operator=(const PainterStateKeeper&) = delete;

private:
    QPainter& m_painter;
    QPen m_pen;
    QBrush m_brush;
    bool m_antialiased;
};

// Converts an sRGB component from 0 to 1 into linear light, with a straight segment near black and
// a power curve above it: 0.5 becomes about 0.214.
double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
double luminance(const QColor& colour)
{
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The order of the two colours does not matter. Results run from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black against white.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QColor focusRingColour(const QPalette& palette, const QColor& behind)
{
    const QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
    // On white, an accent of luminance 0.2 gives 1.05 / 0.25 = 4.2 and is used. One of 0.4 gives
    // about 2.3, so black text at 21 would win over a white base at 1. A tie goes to the text
    // colour.
    if (contrast(accent, behind) >= 3.0)
        return accent;
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    return contrast(text, behind) >= contrast(base, behind) ? text : base;
}

QColor outlineColour(const QPalette& palette, QPalette::ColorGroup group)
{
    // The light and dark themes' quiet greys stand 1.25:1 and more from
    // their fields' fill; a theme whose grey stands less has no quiet
    // outline. The test is the theme's, not the group's: a disabled light
    // field keeps its look.
    constexpr double Seen = 1.2;
    const QColor grey = palette.color(QPalette::Active, QPalette::AlternateBase);
    // On a white base, a grey of luminance 0.8 gives 1.05 / 0.85, about 1.24, and passes; 0.85
    // gives about 1.17 and falls through to the text colour.
    if (contrast(grey, palette.color(QPalette::Active, QPalette::Base)) >= Seen)
        return palette.color(group, QPalette::AlternateBase);
    return palette.color(group, QPalette::Text);
}

void drawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette, const QColor& behind, int radius)
{
    drawScaledRoundedRect(painter, rect, QPen(focusRingColour(palette, behind), dpiScaled(2)), Qt::NoBrush, radius);
}

void drawInsetRoundedRect(QPainter& painter, const QRectF& rect, const QPen& pen, const QBrush& brush, double radius)
{
    const PainterStateKeeper keep(painter);
    // A pen with style NoPen still reports a width, so the style is tested first; otherwise a fill
    // without outline would shrink. With a pen of 2, a rectangle from 0 to 100 is outlined at 1 to
    // 99 and the stroke reaches exactly 0 and 100.
    const double inset = pen.style() == Qt::NoPen ? 0.0 : pen.widthF() / 2.0;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius, Qt::AbsoluteSize);
}

void drawScaledRoundedRect(QPainter& painter, const QRect& rect, const QPen& pen, const QBrush& brush, int radius)
{
    // QRect's width is x2 - x1 + 1: the rectangle covers its last pixels.
    drawInsetRoundedRect(painter, QRectF(rect.x(), rect.y(), rect.width(), rect.height()), pen, brush,
                         dpiScaled(radius));
}

void drawRoundedFrame(QPainter& painter, const QRect& rect, const QColor& penColour, const QColor& brushColour,
                      int radius)
{
    // The pen width is cut to whole pixels here, whereas the focus ring keeps any fraction.
    const QPen pen = penColour.isValid() ? QPen(penColour, int(dpiScaled(2))) : QPen(Qt::NoPen);
    const QBrush brush = brushColour.isValid() ? QBrush(brushColour) : QBrush(Qt::NoBrush);
    drawScaledRoundedRect(painter, rect, pen, brush, radius);
}

// The tip lies midway along one edge and the two ends in the opposite corners. These points sit on
// the rectangle itself, so the stroke reaches past it by about half the pen's width and the caller
// must leave room.
void drawChevron(QPainter& painter, int direction, const QRectF& rect, const QPen& pen)
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    QPainterPath path;
    switch (direction) {
    case ArrowDirection::Up:
        path.moveTo(x, y + h), path.lineTo(x + w / 2, y), path.lineTo(x + w, y + h);
        break;
    case ArrowDirection::Down:
        path.moveTo(x, y), path.lineTo(x + w / 2, y + h), path.lineTo(x + w, y);
        break;
    case ArrowDirection::Left:
        path.moveTo(x + w, y), path.lineTo(x, y + h / 2), path.lineTo(x + w, y + h);
        break;
    case ArrowDirection::Right:
        path.moveTo(x, y), path.lineTo(x + w, y + h / 2), path.lineTo(x, y + h);
        break;
    default:
        // Leaves before the painter is touched.
        return;
    }
    const PainterStateKeeper keep(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(path, pen);
}

void drawCheckTick(QPainter& painter, const QPalette& palette, const QRect& rect, bool enabled)
{
    // Centres a shape 8 wide and 6 high. In a 16 by 16 box at the origin this gives (4, 5), so the
    // tick runs from (4, 9) through (6, 11) to (12, 5).
    const QPointF o(rect.x() + (rect.width() - 8) / 2.0, rect.y() + (rect.height() - 6) / 2.0);
    QPainterPath path;
    path.moveTo(o + QPointF(0, 4));
    path.lineTo(o + QPointF(2, 6));
    path.lineTo(o + QPointF(8, 0));
    const QColor colour = palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    // strokePath() takes its pen as an argument and leaves the painter's own alone, so no state
    // needs keeping. Antialiasing is whatever the caller has set.
    painter.strokePath(path, QPen(colour, dpiScaled(2)));
}

void drawDot(QPainter& painter, const QPointF& centre, const QBrush& brush)
{
    const PainterStateKeeper keep(painter);
    const double radius = dpiScaled(4);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
}

// Two straight edges joined by half circles as high as the rectangle; a 40 by 10 one has its top
// edge from 5 to 35. The width must be at least the height, or the straight edges would run
// backwards.
QPainterPath pillPath(const QRectF& rect)
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height(), r = h / 2;
    QPainterPath path;
    path.moveTo(x + r, y);
    path.lineTo(x + w - r, y);
    // Angles grow anticlockwise, so a sweep of -180 from 90 goes down the right side; the later
    // one from 270 climbs the left side back to the starting point.
    path.arcTo(QRectF(x + w - h, y, h, h), 90, -180);
    path.lineTo(x + r, y + h);
    path.arcTo(QRectF(x, y, h, h), 270, -180);
    return path;
}

QBrush stripedBrush(int stripe, const QColor& background, const QColor& stripeColour, double ratio)
{
    const int s = stripe;
    // The pixmap is sized in device pixels, but drawing below uses logical units: a stripe of 4 at
    // ratio 2 gives a 16-pixel tile drawn as 8 by 8.
    const int side = int(2 * s * ratio);
    QPixmap tile(side, side);
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    if (stripeColour.isValid()) {
        painter.fillRect(QRectF(0, 0, 2 * s, 2 * s), background);
        painter.setBrush(stripeColour);
    } else {
        painter.setBrush(background);
    }
    painter.drawPolygon(QPolygonF({QPointF(s, 0), QPointF(2 * s, 0), QPointF(0, 2 * s), QPointF(0, s)}));
    // The corner triangle continues the band of the neighbouring tiles. With a stripe of 4, the
    // first band covers x + y from 4 to 8 and this one 12 to 16, one tile further on, so repeats
    // join without a seam.
    painter.drawPolygon(QPolygonF({QPointF(2 * s, s), QPointF(2 * s, 2 * s), QPointF(s, 2 * s)}));
    // Painting has to finish before the brush takes the pixmap.
    painter.end();
    return QBrush(tile);
}

QColor resolveTransparentColour(const QColor& colour)
{
    // Matches only the exact transparent constant; another colour with zero alpha passes
    // unchanged, as does an invalid one. The default-constructed palette is the application's, not
    // a widget's.
    if (colour.isValid() && colour == QColor(Qt::transparent))
        return QPalette().color(QPalette::AlternateBase);
    return colour;
}

void drawElidedText(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font,
                    const QColor& colour, int flags, Qt::TextElideMode elideMode, QRectF* boundingRect)
{
    // The extra pixel keeps the cut to int from eliding text that just fits: a width of 49.6
    // allows 50 rather than 49.
    const QString elided = QFontMetricsF(font).elidedText(text, elideMode, int(rect.width() + 1));
    painter.setFont(font);
    painter.setPen(QPen(colour));
    painter.drawText(rect, flags, elided, boundingRect);
}

// Works in two passes: the text is first broken into strings, then the block is placed and drawn
// line by line. The number of lines has to be known before vertical alignment can be worked out.
void drawWrappedText(QPainter& painter, const QString& text, const QRectF& rect, Qt::Alignment alignment,
                     int maximumLines)
{
    const QFontMetricsF metrics(painter.font());
    const double lineHeight = metrics.height();
    int lines = maximumLines;
    if (lines <= 0)
        lines = std::max(1, int(rect.height() / std::max(lineHeight, 1.0)));
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList shown;
    layout.beginLayout();
    while (int(shown.size()) < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // A line has no length until its width is set, so this must come before textLength() is
        // read and before the next line is created.
        line.setLineWidth(rect.width());
        const QString part = text.mid(line.textStart(), line.textLength());
        if (int(shown.size()) == lines - 1 && line.textStart() + line.textLength() < text.size())
            shown << metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, rect.width());
        else
            shown << part.trimmed();
    }
    layout.endLayout();
    const double total = lineHeight * double(shown.size());
    double y = rect.top();
    if (alignment & Qt::AlignVCenter)
        y += (rect.height() - total) / 2;
    else if (alignment & Qt::AlignBottom)
        y += rect.height() - total;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : shown) {
        painter.drawText(QRectF(rect.left(), y, rect.width(), lineHeight), int(horizontal | Qt::AlignVCenter), line);
        y += lineHeight;
    }
}
