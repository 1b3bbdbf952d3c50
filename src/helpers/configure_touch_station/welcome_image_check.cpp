#include "helpers/configure_touch_station/welcome_image_check.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace WelcomeImageCheck {

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("WelcomeImageCheck", source);
}

} // namespace

QString problem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return text("The image file does not exist.");
    if (!info.isReadable())
        return text("The image file cannot be read.");
    if (info.size() > LargestFileBytes)
        return text("The image file is larger than 16 MB.");
    QImageReader reader(path);
    // The size is read from the header before anything is decoded.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return text("The file is not a PNG, JPEG or BMP image.");
    if (size.width() > LargestSide || size.height() > LargestSide)
        return text("The image is larger than 4096 by 4096 pixels.");
    if (QByteArray format = reader.format(); format != "png" && format != "jpeg" && format != "bmp")
        return text("The file is not a PNG, JPEG or BMP image.");
    // A truncated file decodes with an error, or into a picture of the wrong size.
    const QImage image = reader.read();
    if (image.isNull() || image.size() != size)
        return text("The image file is damaged or incomplete.");
    return {};
}

} // namespace WelcomeImageCheck
