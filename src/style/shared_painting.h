#pragma once

// The drawing functions that give the whole interface its rounded, thin-lined
// look: rounded rectangles and frames whose stroke stays inside the caller's
// rectangle, chevrons instead of arrow glyphs, the check-box tick, alert dots,
// pill outlines, diagonal stripe brushes and elided text. The style, the
// cards, the delegates and the plan painters share them. Every function puts
// back the painter state it changes.

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;
class QPalette;
class VeskoStyle;

// Directions of chevrons and arrow icons; any other value draws nothing.
struct ArrowDirection
{
    enum Value : int
    {
        Up = 1,
        Down = 2,
        Left = 3,
        Right = 4
    };
};

// The pen is centred on the outline, so the rectangle is shrunk by half the
// pen's width (nothing without a pen); the radius is scaled and absolute.
void drawScaledRoundedRect(QPainter& painter, const QRect& rect, const QPen& pen, const QBrush& brush, int radius);
void drawInsetRoundedRect(QPainter& painter, const QRectF& rect, const QPen& pen, const QBrush& brush, double radius);
// An invalid pen colour draws no outline, an invalid brush colour no fill.
void drawRoundedFrame(QPainter& painter, const QRect& rect, const QColor& penColour, const QColor& brushColour,
                      int radius);

// The keyboard focus: a 2-pixel rounded ring inside the rectangle, in a
// colour that stands out by 3:1 or more from what lies under it (the accent
// where it does, else the palette's window text or base, whichever stands
// out more), so that the focus shows on any fill in either theme.
void drawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette, const QColor& behind, int radius);
QColor focusRingColour(const QPalette& palette, const QColor& behind);
// The outline of a field: the palette's AlternateBase (a quiet grey) where
// the theme's grey shows apart from its fields' fill, else the group's text
// colour (the high-contrast theme's grey is its black, and its fields showed
// no edge at all).
QColor outlineColour(const QPalette& palette, QPalette::ColorGroup group);

void drawChevron(QPainter& painter, int direction, const QRectF& rect, const QPen& pen);
// The tick of a checked box, centred in the rectangle, in ButtonText.
void drawCheckTick(QPainter& painter, const QPalette& palette, const QRect& rect, bool enabled);
// An 8-pixel dot.
void drawDot(QPainter& painter, const QPointF& centre, const QBrush& brush);
QPainterPath pillPath(const QRectF& rect);

// A tile of two stripe widths square with 45-degree bands; without a stripe
// colour the bands are the background colour on transparency.
QBrush stripedBrush(int stripe, const QColor& background, const QColor& stripeColour, double ratio);
// The band of a scene card for the scene's state code (1 on, 2 partly, 3 held;
// made in style_colour_painting.cpp, with the style).
QBrush stateBandBrush(const VeskoStyle* style, int state, double ratio);
// A transparent colour shows as the neutral card colour (AlternateBase).
QColor resolveTransparentColour(const QColor& colour);

// The text elided to the rectangle's width (plus one pixel) in the font and
// colour; the bounding rectangle of what was drawn when asked.
void drawElidedText(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font,
                    const QColor& colour, int flags, Qt::TextElideMode elideMode, QRectF* boundingRect = nullptr);
// The text wrapped at word boundaries into lines of the rectangle's width, in
// the painter's font and pen, at most `maximumLines` lines (0: as many as the
// rectangle's height holds, and always at least one); the last line shown is
// elided when text is left over. Horizontal and vertical alignment from
// `alignment`.
void drawWrappedText(QPainter& painter, const QString& text, const QRectF& rect, Qt::Alignment alignment,
                     int maximumLines = 0);
