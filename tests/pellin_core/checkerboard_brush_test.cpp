/*
 * Checks that checkerboard brushes with the same colours and cell size share one cached pixmap,
 * and what that pixmap looks like. Copying and assigning brushes moves their hold on the cache,
 * and an entry goes when its last brush does.
 */
#include "pellin_core/gui/checkerboard_brush.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace CheckerboardBrushTestFile {

TEST(CheckerboardBrush, BrushesOfOneKeyShareOnePixmapFreedWithTheLast)
{
    // The cache outlives a single test, so the counts are taken relative to what it held at the
    // start.
    const int before = CheckerboardBrush::cachedPixmapCount();
    {
        CheckerboardBrush a(Qt::black, Qt::white, 4);
        CheckerboardBrush b(Qt::black, Qt::white, 4);
        EXPECT_EQ(a.texture().cacheKey(), b.texture().cacheKey());
        EXPECT_EQ(CheckerboardBrush::cachedPixmapCount(), before + 1);
        {
            CheckerboardBrush other(Qt::black, Qt::white, 5);
            EXPECT_NE(other.texture().cacheKey(), a.texture().cacheKey());
            EXPECT_EQ(CheckerboardBrush::cachedPixmapCount(), before + 2);
            const CheckerboardBrush copy = other;
            other = a;
            EXPECT_EQ(CheckerboardBrush::cachedPixmapCount(), before + 2); // the copy holds size 5
        }
        EXPECT_EQ(CheckerboardBrush::cachedPixmapCount(), before + 1);
    }
    EXPECT_EQ(CheckerboardBrush::cachedPixmapCount(), before);
}

TEST(CheckerboardBrush, TextureHoldsTwoCellsOfTheSecondColourOnTheFirst)
{
    const CheckerboardBrush brush(3);
    const QImage image = brush.texture().toImage();
    ASSERT_EQ(image.size(), QSize(6, 6));
    const QColor grey(128, 128, 128);
    const QColor light(192, 192, 192);
    EXPECT_EQ(image.pixelColor(0, 0), light);
    // Pixel 2 is the last of a 3-pixel cell and pixel 3 the first of the next, so a cell of the
    // wrong size fails here.
    EXPECT_EQ(image.pixelColor(2, 2), light);
    EXPECT_EQ(image.pixelColor(3, 0), grey);
    EXPECT_EQ(image.pixelColor(0, 3), grey);
    EXPECT_EQ(image.pixelColor(5, 5), light);
}

} // namespace CheckerboardBrushTestFile
