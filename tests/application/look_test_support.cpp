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

} // namespace

LogCapture::LogCapture()
{
    capturedMessages.clear();
    previousHandler = qInstallMessageHandler(captureMessage);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

const QStringList& LogCapture::messages() const
{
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
    image.fill(Qt::transparent);
    return image;
}

int colourBands(const QImage& image, const QColor& colour)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb wanted = colour.rgba();
    int bands = 0;
    bool previous = false;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        bool has = false;
        for (int x = 0; x < argb.width() && !has; ++x)
            has = line[x] == wanted;
        bands += has && !previous ? 1 : 0;
        previous = has;
    }
    return bands;
}

QRect colourBounds(const QImage& image, const QColor& colour)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb wanted = colour.rgba();
    QRect bounds;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (line[x] == wanted)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

} // namespace LookTest
