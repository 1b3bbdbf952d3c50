/*
 * Converts between Qt's global coordinates and the screen's pixels by scaling the distance from
 * the top left corner of the widget's screen. The functions taking a widget look up that corner
 * and the factor, then leave the arithmetic to those taking plain numbers.
 */
#include "pellin_widgets/accessibility/screen_pixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace ScreenPixels {

namespace {

// Where the bridge was seen to pass Qt's scaled-down coordinates on.
bool bridgeLeavesScaleOut()
{
    const QString platform = QGuiApplication::platformName();
    const bool unscaledPlatform = platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
    // The closing dot keeps a version such as 6.40 from matching.
    return unscaledPlatform && QLatin1String(qVersion()).startsWith(QLatin1String("6.4."));
}

QPoint originOf(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    return screen ? screen->geometry().topLeft() : QPoint();
}

} // namespace

qreal factorFor(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    if (!screen || !bridgeLeavesScaleOut())
        return 1.0;
    const qreal factor = screen->devicePixelRatio();
    // fromScreen divides by the factor, so zero must not get through.
    return factor > 0 ? factor : 1.0;
}

QRect toScreen(const QRect& global, const QPoint& origin, qreal factor)
{
    if (factor == 1.0)
        return global;
    // With the screen's corner at (1920, 0) and a factor of 2, a rectangle at (2020, 50) lies
    // (100, 50) from the corner and lands at (2120, 100), its size doubled.
    const QPoint corner = global.topLeft() - origin;
    const int left = static_cast<int>(std::lround(corner.x() * factor));
    const int top = static_cast<int>(std::lround(corner.y() * factor));
    const int width = static_cast<int>(std::lround(global.width() * factor));
    const int height = static_cast<int>(std::lround(global.height() * factor));
    return QRect(origin + QPoint(left, top), QSize(width, height));
}

QPoint fromScreen(const QPoint& pixel, const QPoint& origin, qreal factor)
{
    if (factor == 1.0)
        return pixel;
    // Rounded down so that the pixels of one Qt unit all lead back to it: at a factor of 2,
    // offsets 6 and 7 both give 3, where rounding to the nearest would turn 7 into 4.
    const QPoint offset = pixel - origin;
    return origin
           + QPoint(static_cast<int>(std::floor(offset.x() / factor)),
                    static_cast<int>(std::floor(offset.y() / factor)));
}

QRect toScreen(const QWidget& widget, const QRect& global)
{
    return toScreen(global, originOf(widget), factorFor(widget));
}

QPoint fromScreen(const QWidget& widget, const QPoint& pixel)
{
    return fromScreen(pixel, originOf(widget), factorFor(widget));
}

} // namespace ScreenPixels
