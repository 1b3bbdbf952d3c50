/*
 * Reads the primary screen's logical resolution and uses it for two things: stepped or rounded
 * numbers for callers, and the choice between plain and "@2x" image files. File lookups go from
 * highResolutionPath to the infix and candidate helpers, and the icon and pixmap loaders build on
 * it. With no measurable screen the resolution falls back to 96 dots per inch.
 */
#include "pellin_core/gui/interface_scale.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace Pellin {

namespace {

constexpr int BaseDpi = 96;

// Null without an application object or a primary screen, or with Qt::AA_Use96Dpi.
QScreen* measuredScreen()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return nullptr;
    return QGuiApplication::primaryScreen();
}

} // namespace

int steppedDpi(double dpi)
{
    // 120 is 1.25 steps and gives 96; 240 is 2.5 steps and gives 288.
    const double steps = std::round(dpi / BaseDpi);
    // A resolution below half a step would read as 0 and break every division by it.
    return std::max(1, static_cast<int>(steps)) * BaseDpi;
}

int logicalDpiX()
{
    const QScreen* screen = measuredScreen();
    return screen ? steppedDpi(screen->logicalDotsPerInchX()) : BaseDpi;
}

int logicalDpiY()
{
    const QScreen* screen = measuredScreen();
    return screen ? steppedDpi(screen->logicalDotsPerInchY()) : BaseDpi;
}

int logicalDpi()
{
    const QScreen* screen = measuredScreen();
    return screen ? static_cast<int>(std::round(screen->logicalDotsPerInch())) : BaseDpi;
}

QString highResolutionInfix(double logicalDpi)
{
    // Rounding comes first, so 144.4 counts as 144, exactly 1.5, and stays with the plain files,
    // while 145 takes the double ones.
    const double scale = std::round(logicalDpi) / BaseDpi;
    return scale > 1.5 ? QStringLiteral("@2x.") : QStringLiteral(".");
}

QString highResolutionCandidate(const QString& file, const QString& infix)
{
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + info.baseName() + infix + info.completeSuffix();
}

QString highResolutionPath(const QString& file)
{
    // Fixed once: a later change of screens does not change which files are chosen.
    static const QString infix = [] {
        // Without an application object at the first call, 96 is used and the plain infix holds
        // for the rest of the process.
        const QScreen* screen = measuredScreen();
        return highResolutionInfix(screen ? screen->logicalDotsPerInch() : BaseDpi);
    }();
    const QString candidate = highResolutionCandidate(file, infix);
    return QFileInfo::exists(candidate) ? candidate : file;
}

QIcon iconFromFiles(const QStringList& files)
{
    QIcon icon;
    for (const QString& file : files) {
        if (!QFileInfo::exists(file))
            continue;
        icon.addFile(file, QSize(), QIcon::Normal, QIcon::Off);
        const QString high = highResolutionPath(file);
        // With the plain infix "icons/open.png" rebuilds to itself, and this test keeps it from
        // being added twice.
        if (high != file)
            icon.addFile(high, QSize(), QIcon::Normal, QIcon::Off);
    }
    return icon;
}

QPixmap pixmapFromFile(const QString& file, int size)
{
    return pixmapFromFile(file, size, size);
}

QPixmap pixmapFromFile(const QString& file, int width, int height)
{
    return iconFromFiles({file}).pixmap(QSize(width, height));
}

QPixmap highResolutionPixmap(const QString& file)
{
    return QPixmap(highResolutionPath(file));
}

void drawPixmapAt(QPainter& painter, const QPixmap& pixmap, double x, double y)
{
    // The target size is in the pixmap's own pixels: 32 pixels cover 32 painter units even when
    // its device pixel ratio is 2.
    painter.drawPixmap(QRectF(x, y, pixmap.width(), pixmap.height()), pixmap, QRectF(pixmap.rect()));
}

void drawPixmapAt(QPainter& painter, const QPointF& point, const QPixmap& pixmap)
{
    drawPixmapAt(painter, pixmap, point.x(), point.y());
}

void drawPixmapInto(QPainter& painter, const QRectF& target, const QPixmap& pixmap)
{
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

} // namespace Pellin
