/*
 * Checks the free helper functions for window placement, colour blending, tool tips, fonts,
 * layouts and spin boxes. The tests share no state besides the running application. Expected
 * positions are worked out from the primary screen's available area, so they hold for different
 * screen sizes.
 */
#include "pellin_widgets/action_tool_tip.h"
#include "pellin_widgets/window_utilities.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace WindowUtilitiesTestFile {

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(WindowUtilities, EnsureOnScreenLeavesVisibleRectanglesAlone)
{
    const QRect a = available();
    // QRect's right() is the last column inside, so 11 columns and 11 rows are still visible,
    // which is enough to be left alone.
    QRect partly(a.right() - 10, a.bottom() - 10, 400, 300);
    const QRect before = partly;
    ensureOnScreen(partly);
    EXPECT_EQ(partly, before);

    // The odd size makes the halves exact: 401 wide spans 400 from left to right, so left is the
    // screen's middle minus 200. On columns 0 to 799 that is 399 - 200 = 199.
    QRect off(a.right() + 5000, a.bottom() + 5000, 401, 301);
    ensureOnScreen(off);
    EXPECT_EQ(off.size(), QSize(401, 301));
    EXPECT_TRUE(a.contains(off));
    EXPECT_EQ(off.left(), (a.left() + a.right()) / 2 - 400 / 2);
    EXPECT_EQ(off.top(), (a.top() + a.bottom()) / 2 - 300 / 2);
}

TEST(WindowUtilities, FitAndCentreOnScreen)
{
    const QRect a = available();
    // Both sides exceed the screen, so the size is cut to the available area and centring leaves
    // exactly that area.
    QRect huge(-100, -100, a.width() * 3, a.height() * 2);
    fitAndCentreOnScreen(huge);
    EXPECT_EQ(huge, a);

    QRect small(a.right() + 999, 0, 100, 50);
    QWidget widget;
    fitAndCentreOnScreen(small, &widget);
    EXPECT_EQ(small.size(), QSize(100, 50));
    EXPECT_EQ(small.center(), a.center());
}

TEST(WindowUtilities, BlendColours)
{
    const QColor mid = blendColours(Qt::black, Qt::white, 0.5);
    // QColor keeps 16 bits a channel.
    EXPECT_NEAR(mid.redF(), 0.5, 1e-4);
    EXPECT_NEAR(mid.greenF(), 0.5, 1e-4);
    EXPECT_NEAR(mid.blueF(), 0.5, 1e-4);
    EXPECT_EQ(mid.alphaF(), 1.0f);

    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    EXPECT_EQ(blendColours(red, blue, 0.0), red);
    // A share below 0 counts as 0 and gives the first colour.
    EXPECT_EQ(blendColours(red, blue, -3.0), red);
    EXPECT_EQ(blendColours(red, blue, 1.0), blue);
    EXPECT_EQ(blendColours(red, red, 0.7), red);

    // A default QColor is invalid and stands for no colour: the other colour keeps its RGB and its
    // alpha takes the blend. A share of 0.25 gives alpha 0.25 fading in and 1 - 0.25 = 0.75 fading
    // out.
    const QColor fadingIn = blendColours(QColor(), blue, 0.25);
    EXPECT_EQ(fadingIn.rgb(), blue.rgb());
    EXPECT_NEAR(fadingIn.alphaF(), 0.25, 1e-4); 
    const QColor fadingOut = blendColours(red, QColor(), 0.25);
    EXPECT_EQ(fadingOut.rgb(), red.rgb());
    EXPECT_NEAR(fadingOut.alphaF(), 0.75, 1e-4);
    EXPECT_FALSE(blendColours(QColor(), QColor(), 0.5).isValid());
}

TEST(WindowUtilities, ShortcutToolTips)
{
    QAction action;
    action.setToolTip("Play");
    action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    setActionToolTip(&action, QKeySequence(), QString());
    // The key names differ between platforms, so the expected text is built with NativeText too.
    EXPECT_EQ(action.toolTip(), "Play   " + QKeySequence(Qt::CTRL | Qt::Key_P).toString(QKeySequence::NativeText));

    QAction bare;
    bare.setToolTip("Stop");
    // Without a shortcut the tip stays as it was, with no trailing spaces.
    setActionToolTip(&bare, QKeySequence(), QString());
    EXPECT_EQ(bare.toolTip(), "Stop");
}

TEST(WindowUtilities, FontsAndLayouts)
{
    QLabel label;
    setFontPointSize(&label, 17);
    EXPECT_EQ(label.font().pointSize(), 17);

    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    auto* inside = new QLabel(&host);
    layout->addWidget(inside);
    QLabel outside;
    setLayoutItemAlignment(layout, inside, Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(layout->itemAt(0)->alignment(), Qt::AlignRight | Qt::AlignTop);
    // A widget that is not in the layout must be ignored, not added.
    setLayoutItemAlignment(layout, &outside, Qt::AlignLeft);
    EXPECT_EQ(layout->count(), 1);

    const int families = QFontDatabase::families().size();
    loadApplicationFont("/nonexistent/font.ttf");
    loadApplicationFont(QCoreApplication::applicationFilePath()); // not a font
    EXPECT_EQ(QFontDatabase::families().size(), families);
    // Nothing is compared after this load, so the outcome does not depend on the font being
    // installed.
    loadApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST(WindowUtilities, SpecialValueTextSelectorOnSpinBoxesOnly)
{
    QSpinBox box;
    box.setSpecialValueText("Auto");
    // QSpinBox shows its special text at the minimum value, so 0 in the range 0 to 10 displays
    // "Auto".
    box.setRange(0, 10);
    box.setValue(0);
    installSpecialValueTextSelector(&box);
    QLabel notABox;
    installSpecialValueTextSelector(&notABox);
    installSpecialValueTextSelector(nullptr);
    EXPECT_TRUE(notABox.children().isEmpty());

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QLineEdit* edit = box.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // Clears an existing selection, so that the one checked below comes from the click.
    edit->deselect();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(edit->selectedText(), "Auto");
}

TEST(WindowUtilities, FontsScaleInTheirOwnUnit)
{
    QFont pixels;
    pixels.setPixelSize(13);
    QFont points;
    points.setPointSizeF(10);
    EXPECT_EQ(scaledFont(pixels, 2.0).pixelSize(), 26);
    // 13 * 1.5 = 19.5 rounds up to 20; below, 13 * 0.01 = 0.13 is raised to 1, as a font needs a
    // pixel size above zero.
    EXPECT_EQ(scaledFont(pixels, 1.5).pixelSize(), 20);
    EXPECT_EQ(scaledFont(pixels, 0.01).pixelSize(), 1);
    EXPECT_DOUBLE_EQ(scaledFont(points, 1.5).pointSizeF(), 15.0);
    // QFont reports -1 for pixels when its size is set in points, so the scaled font has kept its
    // unit.
    EXPECT_EQ(scaledFont(points, 1.5).pixelSize(), -1);
}

} // namespace WindowUtilitiesTestFile
