#pragma once

// Interface scale: lengths in logical pixels, the screen's logical resolution
// in steps of 96 dots per inch, the choice of double-resolution image files
// ("open@2x.png" beside "open.png") and pixmap helpers over them. Needs a
// QGuiApplication for everything that touches screens or pixmaps.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QPainter;
class QPointF;
class QRectF;

namespace Pellin {

// The length to draw for a length in logical pixels. Qt scales device pixels
// itself, so these return their argument; painters pass their lengths through
// them so that one place decides.
inline double dpiScaled(double length) { return length; }
inline unsigned dpiScaledInt(unsigned length) { return length; }

// A resolution in whole steps of 96 dots per inch, rounded half away from zero
// (72 -> 96, 144 -> 192), never below 96.
int steppedDpi(double dpi);
// 96 with Qt::AA_Use96Dpi or without a primary screen; otherwise the primary
// screen's logical resolution, stepped (X, Y) or rounded (logicalDpi).
int logicalDpiX();
int logicalDpiY();
int logicalDpi();

// "@2x." when the resolution, rounded, is above 1.5 times 96; "." otherwise.
QString highResolutionInfix(double logicalDpi);
// The file's folder, "/", its name up to the first dot, the infix and the rest
// of the name: "icons/open@2x.png" for "icons/open.png".
QString highResolutionCandidate(const QString& file, const QString& infix);
// The double-resolution variant of the file when it exists, else the file. The
// infix is fixed from the primary screen at the first call of the process.
QString highResolutionPath(const QString& file);

// Every existing file and its double-resolution variant; missing files are skipped.
QIcon iconFromFiles(const QStringList& files);
QPixmap pixmapFromFile(const QString& file, int size);
QPixmap pixmapFromFile(const QString& file, int width, int height);
QPixmap highResolutionPixmap(const QString& file);

// The whole pixmap at that point, its width and height in pixels.
void drawPixmapAt(QPainter& painter, const QPixmap& pixmap, double x, double y);
void drawPixmapAt(QPainter& painter, const QPointF& point, const QPixmap& pixmap);
// The whole pixmap scaled into the target.
void drawPixmapInto(QPainter& painter, const QRectF& target, const QPixmap& pixmap);

} // namespace Pellin
