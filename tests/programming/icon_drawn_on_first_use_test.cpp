// An icon drawn on first use: nothing is drawn until a pixmap or a paint is
// asked for (its size is known before), then once for the icon and all its copies, and what it shows is
// what the drawn icon shows.

#include "programming/presets/icon_drawn_on_first_use.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QIcon square(QColor colour)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

TEST(IconDrawnOnFirstUse, DrawsOnceWhenFirstAskedAndCopiesShareTheDrawing)
{
    int draws = 0;
    const QIcon icon = IconDrawnOnFirstUse::make(QSize(64, 64), [&draws] {
        ++draws;
        return square(Qt::red);
    });
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    // Its size is known without drawing it, as the drawn icon gives it.
    const QIcon drawn = square(Qt::red);
    for (const QSize wanted : {QSize(64, 64), QSize(128, 100), QSize(32, 48), QSize(20, 10), QSize(0, 0)})
        EXPECT_EQ(icon.actualSize(wanted), drawn.actualSize(wanted)) << wanted.width() << "x" << wanted.height();
    EXPECT_EQ(draws, 0);
    const QImage shown = icon.pixmap(QSize(64, 64)).toImage();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(shown.size(), QSize(64, 64));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(copy.pixmap(QSize(32, 32)).size(), QSize(32, 32));
    EXPECT_EQ(copy.actualSize(QSize(128, 128)), QSize(64, 64));
    EXPECT_EQ(draws, 1);
}

TEST(IconDrawnOnFirstUse, PaintsWhatTheDrawnIconPaints)
{
    const QIcon drawn = square(QColor(20, 200, 90));
    const QIcon icon = IconDrawnOnFirstUse::make(QSize(64, 64), [drawn] { return drawn; });
    QImage expected(80, 80, QImage::Format_ARGB32);
    QImage painted(80, 80, QImage::Format_ARGB32);
    for (QImage* image : {&expected, &painted})
        image->fill(Qt::transparent);
    {
        QPainter painter(&expected);
        drawn.paint(&painter, QRect(4, 8, 70, 60));
    }
    {
        QPainter painter(&painted);
        icon.paint(&painter, QRect(4, 8, 70, 60));
    }
    EXPECT_EQ(painted, expected);
    EXPECT_EQ(icon.pixmap(QSize(64, 64), QIcon::Disabled).toImage(),
              drawn.pixmap(QSize(64, 64), QIcon::Disabled).toImage());
}

} // namespace
