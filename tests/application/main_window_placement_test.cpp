// A window size saved on a larger screen, or at a smaller scale factor, than
// the one the program starts on comes up fitted into that screen's
// available area, never partly off it.

#include "appengine/gui/vesko_gui.h"

#include <QRect>

#include <gtest/gtest.h>

#include <optional>

namespace MainWindowPlacementTestFile {

TEST(MainWindowPlacement, ASavedSizeLargerThanTheScreenIsFittedIntoIt)
{
    const struct
    {
        QRect area;
        QPoint position;
        QSize size;
        QRect expected;
    } cases[] = {
        // Larger both ways: the whole area.
        {QRect(0, 0, 1600, 1000), QPoint(10, 10), QSize(2000, 1400), QRect(0, 0, 1600, 1000)},
        {QRect(0, 25, 1440, 875), QPoint(100, 50), QSize(1500, 1200), QRect(0, 25, 1440, 875)},
        // Taller only: as tall as the area, where it was across.
        {QRect(0, 25, 1440, 875), QPoint(300, 40), QSize(900, 1200), QRect(300, 25, 900, 875)},
        // Wider only, saved far right: as wide as the area, where it was down.
        {QRect(0, 0, 1600, 1000), QPoint(900, 100), QSize(1800, 600), QRect(0, 100, 1600, 600)},
        // A size that fits stays where the user left it.
        {QRect(0, 0, 1600, 1000), QPoint(900, 100), QSize(600, 600), QRect(900, 100, 600, 600)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VeskoGui::placement({c.area}, c.area, c.position, c.size), c.expected)
            << c.size.width() << "x" << c.size.height();
    // On the second of two screens, the one holding most of the window.
    const QRect left(0, 0, 1000, 800);
    const QRect right(1000, 0, 1000, 800);
    EXPECT_EQ(VeskoGui::placement({left, right}, left, QPoint(1200, 100), QSize(1200, 900)), QRect(1000, 0, 1000, 800));
}

} // namespace MainWindowPlacementTestFile
