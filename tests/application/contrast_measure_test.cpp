// The contrast arithmetic of the look tests: luminance and ratio against the
// values WCAG 2.1 gives, and the background and ink found in drawn images.

#include "application/contrast_measure.h"

#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace ContrastMeasureTestFile {

using AppTest::ContrastMeasure;

// The two colours are names that QColor parses. Their order does not change the expected ratio:
// the first two rows swap black and white and both expect 21.
struct RatioRow
{
    const char* first;
    const char* second;
    double ratio;
};

TEST(ContrastMeasure, RatiosMatchTheStandardsValues)
{
    // Two rows sit on either side of TextRatio, 4.5: #767676 on white reaches 4.54 and #777777,
    // one step lighter, only 4.48. #959595 on white lies at MinimumRatio, 3.0.
    const RatioRow rows[] = {
        {"#000000", "#ffffff", 21.0},  {"#ffffff", "#000000", 21.0}, {"#767676", "#ffffff", 4.54},
        {"#777777", "#ffffff", 4.48},  {"#959595", "#ffffff", 3.0}, {"#ff0000", "#ffffff", 4.0},
        {"#0080ff", "#ffffff", 3.8},  {"#123456", "#123456", 1.0},  {"#fcfcfc", "#0080ff", 3.7},
    };
    for (const RatioRow& row : rows)
        EXPECT_NEAR(ContrastMeasure::contrastRatio(QColor(row.first), QColor(row.second)), row.ratio, 0.01)
            << row.first << " on " << row.second;
    EXPECT_DOUBLE_EQ(ContrastMeasure::relativeLuminance(Qt::white), 1.0);
    EXPECT_DOUBLE_EQ(ContrastMeasure::relativeLuminance(Qt::black), 0.0);
    // The sRGB curve has to be undone first: 128 / 255 is 0.502, and ((0.502 + 0.055) / 1.055) to
    // the power 2.4 is 0.2159. Taking the channel value as the luminance would give 0.502.
    EXPECT_NEAR(ContrastMeasure::relativeLuminance(QColor(128, 128, 128)), 0.2159, 0.0001);
}

struct InkRow
{
    const char* name;
    const char* background;
    // Invalid for an image with nothing drawn on its background.
    const char* ink;
    // Gets a painter already open on an image filled with the background, so it draws only the
    // ink.
    std::function<void(QPainter&)> draw;
    double ratio;
};

// The rectangle is the size of the image the test creates, 120 by 30, so the two change together.
// A size in pixels keeps the text the same height whatever the screen's resolution.
void drawText(QPainter& painter, const QColor& colour)
{
    QFont font;
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(0, 0, 120, 30), Qt::AlignCenter, QStringLiteral("Channel 12"));
}

TEST(ContrastMeasure, TheBackgroundAndInkOfDrawnImages)
{
    const InkRow rows[] = {
        {"black text on white", "#ffffff", "#000000", [](QPainter& p) { drawText(p, Qt::black); }, 21.0},
        {"faint text on light grey", "#e6e6e6", "#c0c0c0", [](QPainter& p) { drawText(p, QColor("#c0c0c0")); },
         1.46},
        {"white text on white", "#ffffff", "", [](QPainter& p) { drawText(p, Qt::white); }, 1.0},
        {"grey-blue title on blue", "#2c6899", "#58575b", [](QPainter& p) { drawText(p, QColor("#58575b")); },
         1.21},
        {"an arrow of thick strokes", "#f7f7f7", "#0f0f0f",
         [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing);
             p.setPen(QPen(QColor("#0f0f0f"), 2));
             p.drawPolyline(QPolygonF({QPointF(70, 5), QPointF(60, 15), QPointF(70, 25)}));
         },
         17.9},
        {"faint text with two stray dark pixels", "#ffffff", "#c0c0c0",
         [](QPainter& p) {
             drawText(p, QColor("#c0c0c0"));
             p.setPen(Qt::black);
             p.drawPoint(1, 1);
             p.drawPoint(118, 28);
         },
         1.82},
    };
    for (const InkRow& row : rows) {
        QImage image(120, 30, QImage::Format_ARGB32);
        image.fill(QColor(row.background));
        QPainter painter(&image);
        row.draw(painter);
        // Ended before the image is read, so that no painter is still active on it while its
        // pixels are measured.
        painter.end();
        const ContrastMeasure::Inks inks = ContrastMeasure::dominantInks(image, image.rect());
        EXPECT_EQ(inks.background, QColor(row.background)) << row.name;
        EXPECT_EQ(inks.ink, QColor(row.ink)) << row.name;
        EXPECT_NEAR(inks.ratio, row.ratio, 0.01) << row.name;
        EXPECT_EQ(inks.ink.isValid(), inks.inkPixels > 0) << row.name;
    }
}

TEST(ContrastMeasure, AnAreaIsCutToTheImageAndTransparentPixelsAreNotDrawn)
{
    // The format needs an alpha channel: without one the transparent fill could not be told from a
    // drawn colour.
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    EXPECT_FALSE(ContrastMeasure::dominantInks(image, image.rect()).background.isValid());
    image.fill(Qt::white);
    // The area starts at x = 30 and the image is 20 wide, so nothing is left after the cut and
    // there is no background to report.
    EXPECT_FALSE(ContrastMeasure::dominantInks(image, QRect(30, 0, 10, 10)).background.isValid());
    // Cut to the image this is the whole 20 by 10, all white, so a background is found but no ink.
    const ContrastMeasure::Inks inks = ContrastMeasure::dominantInks(image, QRect(-5, -5, 100, 100));
    EXPECT_EQ(inks.background, QColor(Qt::white));
    EXPECT_EQ(inks.inkPixels, 0);
}

} // namespace ContrastMeasureTestFile
