#pragma once

// Picture files for the tests of image layers and plan backgrounds.

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace TestSupport {

// A PNG of one colour at that path; returns the path.
inline QString writeImageFile(const QString& path, int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

} // namespace TestSupport
