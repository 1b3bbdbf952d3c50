/*
 * Checks how a list of recent colours feeds the row of buttons that shows it and the picker dialog
 * that records into it. Colours flow in a loop: a swatch's entries appear as buttons, a click on
 * one reaches the dialog through its picker, and accepting the dialog puts a colour at the front
 * of the active swatch. That active swatch is static state shared by the tests of one process, so
 * a test that expects none depends on earlier ones having destroyed theirs. Signal counts show
 * which changes are reported and which are not.
 */
#include "pellin_widgets/colour/colour_button.h"
#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/colour/colour_palette_library_widget.h"
#include "pellin_widgets/colour/colour_palette_model.h"
#include "pellin_widgets/colour/colour_picker.h"
#include "pellin_widgets/colour/colour_picker_dialog.h"
#include "pellin_widgets/colour/colour_spin_box.h"
#include "pellin_widgets/colour/colour_swatch.h"
#include "pellin_widgets/colour/colour_swatch_widget.h"

#include "../signal_recorder.h"
#include "colour_test_helpers.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace ColourSwatchTestFile {

using namespace ColourTest;

// Both calls to colours() have to refer to the same container, as begin and end are taken from
// separate calls.
std::vector<RGBData> listOf(const ColourSwatch& swatch) { return {swatch.colours().begin(), swatch.colours().end()}; }

TEST(ColourSwatchTest, KeepsTheMostRecentColoursFirst)
{
    ColourSwatch swatch;
    // A new swatch is already full: its three places hold default colours, which later additions
    // push out at the end.
    EXPECT_EQ(listOf(swatch), std::vector<RGBData>(3, RGBData()));
    SignalRecorder<> changed;
    QObject::connect(&swatch, &ColourSwatch::swatchChanged, changed.slot());
    swatch.addColour(rgb(1, 0, 0));
    swatch.addColour(rgb(2, 0, 0));
    swatch.addColour(rgb(3, 0, 0));
    swatch.addColour(rgb(4, 0, 0));
    EXPECT_EQ(listOf(swatch), (std::vector<RGBData>{rgb(4, 0, 0), rgb(3, 0, 0), rgb(2, 0, 0)}));
    // A colour already in the list moves to the front instead of appearing twice, so 4, 3, 2
    // becomes 2, 4, 3.
    swatch.addColour(rgb(2, 0, 0));
    EXPECT_EQ(listOf(swatch), (std::vector<RGBData>{rgb(2, 0, 0), rgb(4, 0, 0), rgb(3, 0, 0)}));
    EXPECT_EQ(changed.count(), 5);
    // Adding the colour that is already first is not reported: the count stays at four additions
    // plus one move.
    swatch.addColour(rgb(2, 0, 0));
    EXPECT_EQ(changed.count(), 5);
    swatch.setCapacity(5);
    EXPECT_EQ(swatch.colours().size(), 5u);
    EXPECT_EQ(swatch.colours().back(), RGBData());
}

TEST(ColourSwatchTest, ActiveSwatchIsClearedWhenDestroyed)
{
    auto* swatch = new ColourSwatch;
    SignalRecorder<> activeChanged;
    QObject::connect(swatch, &ColourSwatch::activeSwatchChanged, activeChanged.slot());
    // Two calls and the deletion may give just two signals in total. The count is read after the
    // deletion, so the recorder has to outlive the swatch.
    swatch->makeActive();
    swatch->makeActive();
    EXPECT_EQ(ColourSwatch::activeSwatch(), swatch);
    delete swatch;
    EXPECT_EQ(ColourSwatch::activeSwatch(), nullptr);
    EXPECT_EQ(activeChanged.count(), 2);
}

TEST(ColourSwatchTest, SwatchWidgetShowsButtonsAndReportsClicks)
{
    ColourSwatchWidget widget;
    widget.show();
    SignalRecorder<RGBData> selected;
    QObject::connect(&widget, &ColourSwatchWidget::colourSelected, selected.slot());
    {
        // The inner scope ends the swatch's life while the widget is still showing it.
        ColourSwatch swatch;
        widget.setSwatch(&swatch);
        ASSERT_EQ(widget.count(), 3);
        EXPECT_TRUE(widget.isVisible());
        EXPECT_EQ(widget.widgetAt(0)->colour(), RGBData());
        swatch.addColour(rgb(9, 8, 7));
        EXPECT_EQ(widget.widgetAt(0)->colour(), rgb(9, 8, 7));
        QTest::mouseClick(widget.widgetAt(0), Qt::LeftButton);
        ASSERT_EQ(selected.count(), 1);
        EXPECT_EQ(std::get<0>(selected.calls[0]), rgb(9, 8, 7));
    }
    // The destroyed swatch empties the row.
    EXPECT_EQ(widget.count(), 0);
    EXPECT_FALSE(widget.isVisible());
}

TEST(ColourButtonTest, ShowsCheckerboardBehindTransparencyAndNothingWhenUnset)
{
    ColourButton button;
    button.resize(60, 30);
    SignalRecorder<RGBData> clicked;
    QObject::connect(&button, qOverload<RGBData>(&ColourButton::clicked), clicked.slot());
    button.setColour(rgb(255, 0, 0, 128));
    // The tool tip gives red, green and blue but leaves out the alpha of 128.
    EXPECT_EQ(button.toolTip(), "rgb(255,0,0)");
    QImage image = rendered(button);
    // Two neighbouring checkerboard cells show through differently.
    EXPECT_NE(image.pixel(8, 8), image.pixel(15, 8));
    EXPECT_GT(qRed(image.pixel(8, 8)), qGreen(image.pixel(8, 8)));

    button.setColour(rgb(255, 0, 0));
    image = rendered(button);
    EXPECT_EQ(image.pixelColor(8, 8), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 8), QColor(255, 0, 0));

    RGBData unset = rgb(255, 0, 0);
    // One missing mask bit makes the colour count as unset, although its channels still hold 255,
    // 0, 0.
    unset.mask &= ~RGBData::MaskBlue;
    button.setColour(unset);
    image = rendered(button);
    EXPECT_NE(image.pixelColor(15, 12), QColor(255, 0, 0));

    // A click reports the colour as it was set, cleared mask bit included, even though the button
    // does not paint it.
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(std::get<0>(clicked.calls[0]), unset);
}

TEST(ColourPickerDialogTest, WithoutActiveSwatchThereIsNoRowAndOkRecordsNothing)
{
    ASSERT_EQ(ColourSwatch::activeSwatch(), nullptr);
    ColourPaletteModel palettes;
    ColourPickerDialog dialog(palettes);
    EXPECT_EQ(dialog.swatchWidget(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Colour Picker");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ColourPickerDialogTest, OkRecordsTheColourInTheActiveSwatch)
{
    ColourSwatch swatch;
    // The swatch is made active before the dialog is built, which is what gives this dialog its
    // row.
    swatch.makeActive();
    ColourPaletteModel palettes;
    ColourPickerDialog dialog(palettes);
    ASSERT_NE(dialog.swatchWidget(), nullptr);
    SignalRecorder<RGBData> changed;
    QObject::connect(&dialog, &ColourPickerDialog::colourChanged, changed.slot());

    // Picking a recent colour reports it once, through the picker.
    swatch.addColour(rgb(10, 20, 30));
    QTest::mouseClick(dialog.swatchWidget()->widgetAt(0), Qt::LeftButton);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(std::get<0>(changed.calls[0]), rgb(10, 20, 30));

    // Two different colours have no single value to record, so accepting puts a default colour in
    // front of rgb(10, 20, 30).
    dialog.setColours({rgb(1, 2, 3), rgb(4, 5, 6)});
    dialog.accept();
    EXPECT_EQ(swatch.colours().front(), RGBData());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ColourPickerDialogTest, ThePaletteViewShowsThePalettesOfTheModelTheDialogIsGiven)
{
    // With the shared model empty, the one editor counted below can come only from the model
    // passed to the dialog.
    ASSERT_EQ(ColourPaletteModel::instance()->rowCount(), 0);
    ColourPalette palette;
    palette.addColour(rgb(10, 20, 30));
    ColourPaletteModel palettes;
    palettes.addPalette(&palette);
    ColourPickerDialog dialog(palettes);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ColourPicker* picker = dialog.picker();
    ASSERT_TRUE(picker->palettesButton()->isVisible());
    QTest::mouseClick(picker->palettesButton(), Qt::LeftButton);
    EXPECT_EQ(picker->view(), ColourPicker::PaletteView);
    ASSERT_EQ(picker->paletteLibrary()->editorCount(), 1);
    dialog.reject();
    // The model was given the address of a local palette, so the palette is taken out before the
    // scope ends.
    palettes.removePalette(&palette);
}

TEST(ColourPickerDialogTest, EnterInASpinBoxDoesNotAcceptTheDialog)
{
    ColourPaletteModel palettes;
    ColourPickerDialog dialog(palettes);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // In a QDialog, Enter presses a default or auto-default push button, and push buttons there
    // are auto-default unless told otherwise. Both properties have to be off.
    for (QAbstractButton* button : dialog.buttonBox()->buttons()) {
        auto* push = qobject_cast<QPushButton*>(button);
        ASSERT_NE(push, nullptr);
        EXPECT_FALSE(push->isDefault());
        EXPECT_FALSE(push->autoDefault());
    }
    ColourSpinBox* red = dialog.picker()->spinBox(ColourPicker::RedLevel);
    red->setFocus();
    // With the old number selected, the typed digits replace it instead of being inserted into it.
    red->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(red, "120");
    QTest::keyClick(red, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // Zero is also the value of QDialog::Rejected, so it is the visibility check that shows the
    // dialog is still open.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.colour().red, 120);
}

} // namespace ColourSwatchTestFile
