/*
 * Records the process's log messages and measures colours on rendered images. A LogCapture
 * installs a Qt message handler that appends to one file-level list and forwards each message to
 * the handler it replaced. That state is shared, so captures must not overlap: a nested one would
 * empty the list and save captureMessage as its own predecessor, which then calls itself without
 * end. The measuring functions first convert to ARGB32 so that scan lines can be read as QRgb.
 */
#include "application/look_test_support.h"


namespace LookTest {

namespace {

QStringList capturedMessages;
QtMessageHandler previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    capturedMessages.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// Antialiased edges on transparency come back from premultiplication a few
// steps off the colour.
bool nearColour(QRgb pixel, QRgb wanted)
{
    // Each channel may differ by 48 either way: a wanted red of 200 accepts 152 to 248.
    return qAlpha(pixel) > 0 && std::abs(qRed(pixel) - qRed(wanted)) <= 48
           && std::abs(qGreen(pixel) - qGreen(wanted)) <= 48 && std::abs(qBlue(pixel) - qBlue(wanted)) <= 48;
}

} // namespace

LogCapture::LogCapture()
{
    capturedMessages.clear();
    previousHandler = qInstallMessageHandler(captureMessage);
}

LogCapture::~LogCapture()
{
    // Reinstalled before the pointer is cleared, so a message arriving in between is still
    // forwarded.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

const QStringList& LogCapture::messages() const
{
    // Refers to the shared list, which the next capture empties.
    return capturedMessages;
}

int LogCapture::count(const QString& part) const
{
    int found = 0;
    for (const QString& message : capturedMessages)
        found += message.contains(part) ? 1 : 0;
    return found;
}

int countColour(const QImage& image, const QColor& colour)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // rgba() keeps the alpha, so a half-transparent red does not match an opaque one.
    const QRgb wanted = colour.rgba();
    int found = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            found += line[x] == wanted ? 1 : 0;
    }
    return found;
}

int countPainted(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int found = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            found += qAlpha(line[x]) ? 1 : 0;
    }
    return found;
}

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised until filled.
    image.fill(Qt::transparent);
    return image;
}

int colourBands(const QImage& image, const QColor& colour)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb wanted = colour.rgb();
    // A glyph's faint joins may leave a row without the colour: bands are
    // apart by three empty rows or more.
    constexpr int bandGap = 3;
    int bands = 0;
    // Starts at a full gap so that colour in row 0 opens a band. Colour in rows 0 and 3 makes one
    // band, in rows 0 and 4 two.
    int emptyRows = bandGap;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        bool has = false;
        for (int x = 0; x < argb.width() && !has; ++x)
            has = nearColour(line[x], wanted);
        if (has && emptyRows >= bandGap)
            ++bands;
        emptyRows = has ? 0 : emptyRows + 1;
    }
    return bands;
}

QRect colourBounds(const QImage& image, const QColor& colour)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb wanted = colour.rgb();
    // Stays null when nothing matches; pixels (2,3) and (5,4) give a 4 by 2 rectangle at (2,3).
    QRect bounds;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (nearColour(line[x], wanted))
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

} // namespace LookTest
