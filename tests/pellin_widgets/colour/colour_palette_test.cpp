/*
 * Covers palettes from their data up to their widgets: the editing operations, the swatch grid
 * that shows and edits one palette, and the library widget that keeps an editor for each palette
 * in a model. Mouse events go directly to the grid, whose hit testing turns a point into a swatch
 * index that is then selected, moved or deleted. The process-wide model is shared between tests,
 * so a palette registered there has to be gone by the end of its test, or the count of 0 expected
 * elsewhere no longer holds.
 */
#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/colour/colour_palette_editor_widget.h"
#include "pellin_widgets/colour/colour_palette_library_widget.h"
#include "pellin_widgets/colour/colour_palette_model.h"

#include "../signal_recorder.h"

#include <QMouseEvent>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace ColourPaletteTestFile {

RGBData grey(std::uint8_t level)
{
    return RGBData{level, level, level, 255, 128, RGBData::MaskAll};
}

// As Qt defines it, held is the button state after the event: a release names the left button in
// button but no longer in held.
void send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Equal points give a click, different ones a drag. The first move brings the pointer to the
// swatch with no button down, the second happens with the left button held.
void click(QWidget& widget, QPoint press, QPoint release)
{
    send(widget, QEvent::MouseMove, press, Qt::NoButton, Qt::NoButton);
    send(widget, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    send(widget, QEvent::MouseMove, release, Qt::NoButton, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton);
}

// A 200 pixel wide editor in a style with spacings of 6: 5 columns, pitch 36.
class PaletteEditorTest : public ::testing::Test
{
protected:
    PaletteEditorTest()
        : m_style(QStyleFactory::create("Fusion"))
    {
        m_editor.setStyle(m_style.get());
        for (int i = 0; i < 7; ++i)
            m_palette.addColour(grey(std::uint8_t(10 * i)));
        m_editor.setPalette(&m_palette);
        m_editor.resize(200, 100);
        QObject::connect(&m_editor, &ColourPaletteEditorWidget::colourSelected, m_selected.slot());
    }
    QPoint centreOf(int index) const { return m_editor.cellRect(index).center(); }

    // setStyle does not take ownership of the style, so m_style is declared before m_editor and
    // outlives it.
    std::unique_ptr<QStyle> m_style;
    ColourPalette m_palette;
    ColourPaletteEditorWidget m_editor;
    SignalRecorder<RGBData> m_selected;
};

TEST_F(PaletteEditorTest, GridGeometryFromSpacingAndWidth)
{
    ASSERT_EQ(m_style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing), 6);
    // Five columns of pitch 36 end at 6 + 5 * 36 = 186, and a sixth would need 222. Seven swatches
    // therefore fill two rows, and the height is 6 + 2 * 36 = 78.
    EXPECT_EQ(m_editor.columns(), 5);
    EXPECT_EQ(m_editor.heightForWidth(200), 78);
    EXPECT_EQ(m_editor.cellRect(6), QRect(6 + 36, 6 + 36, 30, 30));
    ColourPalette empty;
    m_editor.setPalette(&empty);
    EXPECT_EQ(m_editor.heightForWidth(200), 0);
}

TEST_F(PaletteEditorTest, HitTestingOfSwatchesGapsAndBadges)
{
    struct Case
    {
        QPoint at;
        bool clamp;
        int expected;
    };
    // Swatch 0 covers 6 to 35 in both directions. Point (120, 42) lies in column 3 of the second
    // row, index 5 + 3 = 8, past the last swatch 6: without clamping it is no hit, with clamping
    // it becomes 6.
    const Case cases[] = {
        {{6, 6}, false, 0},     {{35, 35}, false, 0}, {{36, 20}, false, -1}, // the gap after swatch 0
        {{42, 6}, false, 1},    {{5, 20}, false, -1}, {{20, 38}, false, -1}, {{20, 42}, false, 5},
        {{120, 42}, false, -1}, {{120, 42}, true, 6}, {{190, 20}, false, -1}, // past the fifth column
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_editor.indexAt(c.at, c.clamp), c.expected) << c.at.x() << "," << c.at.y();
    // The badge takes the top right 12 x 12 pixels of the 30 pixel swatch, so it begins 30 - 12 =
    // 18 from the left edge.
    EXPECT_EQ(m_editor.deleteBadgeAt(QPoint(6 + 18, 6)), 0);
    EXPECT_EQ(m_editor.deleteBadgeAt(QPoint(6 + 17, 6)), -1);
    EXPECT_EQ(m_editor.deleteBadgeAt(QPoint(6 + 18, 6 + 12)), -1);
}

TEST_F(PaletteEditorTest, ClickPicksASwatchAndNothingInAGap)
{
    click(m_editor, centreOf(3), centreOf(3));
    ASSERT_EQ(m_selected.count(), 1);
    EXPECT_EQ(std::get<0>(m_selected.calls[0]), grey(30));
    click(m_editor, QPoint(38, 20), QPoint(38, 20));
    EXPECT_EQ(m_selected.count(), 1);
    // Released elsewhere, the pressed swatch still counts.
    click(m_editor, centreOf(1), QPoint(500, 500));
    ASSERT_EQ(m_selected.count(), 2);
    EXPECT_EQ(std::get<0>(m_selected.calls[1]), grey(10));
}

TEST_F(PaletteEditorTest, DragPastTheLastSwatchDropsLast)
{
    m_editor.setEditEnabled(true);
    // The drop at (160, 60) falls in column 4 of the second row, index 9, which is clamped to 6;
    // the colours after the dragged one move down one place.
    click(m_editor, centreOf(1), QPoint(6 + 4 * 36 + 10, 60));
    ASSERT_EQ(m_palette.count(), 7);
    EXPECT_EQ(m_palette.colourAt(6), grey(10));
    EXPECT_EQ(m_palette.colourAt(1), grey(20));
    EXPECT_EQ(m_selected.count(), 0);
}

TEST_F(PaletteEditorTest, BadgeDeletesOnlyInEditMode)
{
    const QPoint badge = m_editor.cellRect(2).topRight() + QPoint(-3, 3);
    click(m_editor, badge, badge);
    EXPECT_EQ(m_palette.count(), 7);
    m_editor.setEditEnabled(true);
    click(m_editor, badge, badge);
    ASSERT_EQ(m_palette.count(), 6);
    EXPECT_FALSE(m_palette.contains(grey(20)));
}

TEST(ColourPaletteTest, EditingOperations)
{
    ColourPalette palette;
    SignalRecorder<> changed;
    QObject::connect(&palette, &ColourPalette::changed, changed.slot());
    palette.clear();
    EXPECT_EQ(changed.count(), 1);
    for (std::uint8_t level : {1, 2, 1, 3, 1})
        palette.addColour(grey(level));
    EXPECT_EQ(changed.count(), 6);
    // All three copies of level 1 go in a single call with a single signal, which leaves levels 2
    // and 3.
    palette.removeColour(grey(1));
    EXPECT_EQ(changed.count(), 7);
    EXPECT_EQ(palette.count(), 2);
    // None of these changes the palette: an absent colour, two indexes out of range, a move onto
    // itself and a move to 2, one past the last index. The signal count stays at 7.
    palette.removeColour(grey(9));
    palette.removeAt(5);
    palette.removeAt(-1);
    palette.moveColour(0, 0);
    palette.moveColour(0, 2);
    EXPECT_EQ(changed.count(), 7);
    palette.moveColour(0, 1);
    EXPECT_EQ(palette.colourAt(0), grey(3));
    EXPECT_EQ(palette.colourAt(7), RGBData());
}

TEST(ColourPaletteLibraryTest, FollowsTheModelAndSavesIntoTheFirstPalette)
{
    ColourPaletteLibraryWidget library(*ColourPaletteModel::instance());
    const int before = ColourPaletteModel::instance()->rowCount();
    ASSERT_EQ(before, 0);
    library.saveColour(grey(5)); // no palettes: nothing, and no crash
    SignalRecorder<RGBData> selected;
    QObject::connect(&library, &ColourPaletteLibraryWidget::colourSelected, selected.slot());
    {
        ColourPalette first;
        ColourPalette second;
        ColourPaletteModel::registerPalette(&first);
        ColourPaletteModel::registerPalette(&second);
        // A second registration of the same palette adds no row, so it gets no second editor.
        ColourPaletteModel::registerPalette(&first);
        EXPECT_EQ(library.editorCount(), 2);
        library.saveColour(grey(5));
        EXPECT_EQ(first.count(), 1);
        EXPECT_EQ(second.count(), 0);
        library.setPaletteEditEnabled(true);
        EXPECT_TRUE(library.editorAt(1)->editEnabled());
        EXPECT_EQ(library.editorAt(0)->palette(), &first);
    }
    // Destroyed palettes unregister and take their editors with them.
    EXPECT_EQ(ColourPaletteModel::instance()->rowCount(), 0);
    EXPECT_EQ(library.editorCount(), 0);
}

TEST(ColourPaletteLibraryTest, ShowsAndSavesIntoThePalettesOfTheModelItIsGiven)
{
    ColourPalette processWide;
    ColourPalette own;
    ColourPaletteModel::registerPalette(&processWide);
    ColourPaletteModel model;
    model.addPalette(&own);
    {
        ColourPaletteLibraryWidget library(model);
        ASSERT_EQ(library.editorCount(), 1);
        EXPECT_EQ(library.editorAt(0)->palette(), &own);
        library.saveColour(grey(7));
        EXPECT_EQ(own.count(), 1);
        EXPECT_EQ(processWide.count(), 0);
        // Changes of the process-wide list leave it alone.
        ColourPaletteModel::unregisterPalette(&processWide);
        EXPECT_EQ(library.editorCount(), 1);
        model.removePalette(&own);
        EXPECT_EQ(library.editorCount(), 0);
    }
}

} // namespace ColourPaletteTestFile
