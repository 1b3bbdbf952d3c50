#pragma once

// Helpers the colour widget tests share: an opaque-by-default colour with
// every channel set, and a widget painted into an image with its children.

#include "model/core/rgb_data.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <cstdint>

namespace ColourTest {

inline RGBData rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
{
    return RGBData{r, g, b, a, 128, RGBData::MaskAll};
}

inline QImage rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace ColourTest
