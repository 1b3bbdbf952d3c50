#pragma once

// Where a reader of the screen and a magnifier are told an item of our own
// interfaces lies: in the screen's own pixels. Under a desktop scale factor
// (QT_SCALE_FACTOR 1.5 or 2, or one Qt derives from the screen's density)
// Qt's bridge to the desktop's accessibility bus (AT-SPI, on X11) passes on
// the rectangles the interfaces give in Qt's scaled-down coordinates, so a
// magnifier following the focus pointed to a place half as far from the
// screen's corner as the item. The items our interfaces expose (tabs, menu
// entries, list rows, the plan's items, the patch grid's channels, segments)
// are therefore given in the screen's pixels there, with the windows that
// hold them (WindowAccessible) and what a point finds, and so are Qt's own
// controls (fields, buttons, spin and combo boxes, sliders, scroll bars,
// labels, text edits), through interfaces of ours (ScreenPlacedControls).
// Only where this was seen to hold (the X11 and offscreen platforms of Qt
// 6.4) is anything changed: a Qt that scales itself must not be scaled twice.

#include <QPoint>
#include <QRect>

class QWidget;

namespace ScreenPixels {

// The scale between Qt's coordinates and the screen's pixels on the screen
// that shows the widget: 1 where nothing is to be changed.
qreal factorFor(const QWidget& widget);

// A rectangle in Qt's global coordinates on a screen whose top left corner
// is at the origin (where Qt's coordinates and the screen's pixels meet), in
// the screen's pixels at the factor.
QRect toScreen(const QRect& global, const QPoint& origin, qreal factor);
// A point in the screen's pixels, back in Qt's global coordinates.
QPoint fromScreen(const QPoint& pixel, const QPoint& origin, qreal factor);

// The same for the screen showing the widget.
QRect toScreen(const QWidget& widget, const QRect& global);
QPoint fromScreen(const QWidget& widget, const QPoint& pixel);

} // namespace ScreenPixels
