// The colour picker of the preset panels and the colour chase that opens it,
// offscreen in a shown window: a colour without red, green and blue shows
// zeros and no hue mark and a hue still gives black; a number typed into a
// box counts when entered, and the hue box shows the degrees typed; hiding
// calls the close function only for a complete colour and always drops
// both functions; the swatch saves only complete colours; the chase opens
// the one picker under the clicked step, closing the last step's popover
// first, keeps a step's temperature when temperature is not offered, and
// the colour property writes each step's colour under its index.

#include "application/recording_preset_editor.h"
#include "pellin_widgets/colour/colour_button.h"
#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "pellin_widgets/colour/hs_picker.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover/popover_widget.h"
#include "programming/presets/preset_template_values.h"
#include "widgets/colour/colour_temperature_widget.h"
#include "widgets/colour/picker_colour_components.h"
#include "widgets/colour/vesko_colour_chase_editor.h"
#include "widgets/colour/vesko_colour_palette_widget.h"
#include "widgets/colour/vesko_colour_picker_widget.h"
#include "widgets/colour/vesko_colour_swatch_widget.h"
#include "widgets/scene/colour_property_editor_widget.h"
#include "widgets/scene/preset_property_editor_factory.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace VeskoColourPickerWidgetTestFile {

using Components = PickerColourComponents;
using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

constexpr RGBData Red{255, 0, 0, 255, 128, RGBData::MaskAll};
constexpr RGBData Yellow{255, 255, 0, 255, 128, RGBData::MaskAll};
// The mask says which components are set, apart from their bytes. The three zeros here mean "no
// red, green or blue", which differs from black, where the same zeros have their mask bits. The
// fifth value is the temperature level, here 90.
constexpr RGBData NoRgb{0, 0, 0, 255, 90, RGBData::MaskAlpha | RGBData::MaskTemperature};

using RecordingEditor = AppTest::RecordingPresetEditor;

// Enters a number as a user would: the selection makes the digits replace the old number, and
// Return commits it, since the picker reports nothing while digits are still being typed.
void typeInto(QSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Holds one picker that is lent to popovers and taken back when they close. The palette is
// declared before the picker that points to it, so it outlives it. Changes and closes record what
// the picker reports, in order, and stay empty until open() has handed over the two recording
// functions.
class VeskoColourPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        auto* layout = new QVBoxLayout(&window);
        anchor = new ColourButton(&window);
        layout->addWidget(anchor);
        layout->addStretch();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Closes what a test left open while the picker and the recording vectors still exist, because
    // hiding the picker can call the close function.
    void TearDown() override { Popover::closeAll(); }

    // The start colour travels on the anchor button, so it must be set before the popover opens;
    // showInPopover() gets no colour of its own.
    Popover::Handle open(const RGBData& colour, bool temperature = true)
    {
        anchor->setColour(colour);
        return picker.showInPopover(
            *anchor, Qt::BottomEdge, [this](const RGBData& c) { changes.push_back(c); },
            [this](const RGBData& c) { closes.push_back(c); }, temperature);
    }
    // Reads texts rather than values because a spin box has a value even when it shows nothing; a
    // blank box and a zero differ only in the text.
    std::vector<QString> boxTexts() const
    {
        std::vector<QString> texts;
        for (int row = 0; row < Components::RowCount; ++row)
            texts.push_back(picker.spinBox(row)->text());
        return texts;
    }

    QWidget window;
    ColourButton* anchor = nullptr;
    ColourPalette palette;
    VeskoColourPickerWidget picker{&palette};
    std::vector<RGBData> changes;
    std::vector<RGBData> closes;
};

TEST_F(VeskoColourPickerTest, AColourWithoutRgbShowsZerosNoHueMarkAndAHueStillGivesBlack)
{
    // Red is shown first so that numbers or a hue mark left over from it would be noticed when the
    // colour without components follows.
    ASSERT_FALSE(open(Red).isNull());
    Popover::closeAll(&picker);
    const Popover::Handle handle = open(NoRgb);
    ASSERT_FALSE(handle.isNull());
    EXPECT_EQ(handle.widget(), &picker);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(boxTexts(), std::vector<QString>(6, QStringLiteral("0")));
    EXPECT_LT(picker.hsPicker()->hue(), 0.0f) << "no hue/saturation mark";
    // 90 / 255 of the 4500 K span is 1588, which added to 2500 K gives 4088.
    EXPECT_EQ(picker.temperatureWidget()->spinBox()->value(), 4088) << "level 90 of 2500 K to 7000 K";
    EXPECT_FALSE(picker.temperatureWidget()->spinBox()->text().isEmpty());
    EXPECT_TRUE(changes.empty());

    // Emitting the signal stands in for a drag in the hue and saturation field. Intensity is still
    // 0, so the bytes stay black, but the red, green and blue mask bits are now added to alpha and
    // temperature.
    emit picker.hsPicker()->colourSelectInProgress(120, 200);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.back(), (RGBData{0, 0, 0, 255, 90, RGBData::MaskAll})) << "black, now with its components";
    EXPECT_EQ(picker.spinBox(Components::Hue)->text(), QStringLiteral("120"));
    EXPECT_GE(picker.hsPicker()->hue(), 0.0f) << "red, green and blue are set now";
    // Black bytes carry no hue, so the picker has to remember the 120 degrees chosen above.
    // Raising the intensity to 255 then yields green at full strength; a hue worked out again from
    // 0, 0, 0 would have lost it.
    typeInto(picker.spinBox(Components::Intensity), QStringLiteral("255"));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.back().green, 255);
}

TEST_F(VeskoColourPickerTest, GreenTypedCountsWhenEnteredAndUpdatesHueSaturationAndIntensity)
{
    open(RGBData{200, 0, 100, 255, 128, RGBData::MaskAll});
    QSpinBox* green = picker.spinBox(Components::Green);
    green->setFocus();
    green->selectAll();
    QTest::keyClicks(green, QStringLiteral("128"));
    // Without waiting for Return, the digits would report 1, 12 and 128 as three separate colours.
    EXPECT_TRUE(changes.empty()) << "nothing while typing";
    QTest::keyClick(green, Qt::Key_Return);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (RGBData{200, 128, 100, 255, 128, RGBData::MaskAll}));
    EXPECT_EQ(picker.colour(), changes[0]);
    // Hue 28/600 of a turn, saturation a half, intensity 200/255.
    EXPECT_EQ(picker.spinBox(Components::Hue)->text(), QStringLiteral("17"));
    // The largest component is 200 and the smallest 100, so saturation is 100 / 200; half of 255
    // is 127.5, shown as 128. The hue above is 28 / 600 of 360 degrees, 16.8, shown as 17.
    EXPECT_EQ(picker.spinBox(Components::Saturation)->text(), QStringLiteral("128"));
    EXPECT_EQ(picker.spinBox(Components::Intensity)->text(), QStringLiteral("200"));
    EXPECT_FLOAT_EQ(picker.slider(Components::Green)->level(), 128.0f / 255.0f);
    // The red slider holds the whole colour, not just its own component, so an edit to green has
    // to reach the other sliders too.
    EXPECT_EQ(picker.slider(Components::Red)->colour(), QColor(200, 128, 100));

    // The same number again changes no byte: nothing is told.
    typeInto(green, QStringLiteral("128"));
    EXPECT_EQ(changes.size(), 1u);
}

// The hue box counts degrees of 360: what is typed comes back, and 359 is
// a degree short of a full turn rather than shown as 0.
TEST_F(VeskoColourPickerTest, TheHueBoxShowsTheDegreesTyped)
{
    open(Red);
    QSpinBox* hue = picker.spinBox(Components::Hue);
    EXPECT_EQ(hue->maximum(), 359);
    EXPECT_TRUE(hue->wrapping());
    for (const char* degrees : {"180", "359", "1", "90"}) {
        typeInto(hue, QString::fromLatin1(degrees));
        EXPECT_EQ(hue->text(), QString::fromLatin1(degrees));
    }
    typeInto(hue, QStringLiteral("180"));
    // Red has full saturation and intensity, so half a turn of hue gives its opposite, cyan. The
    // slider level is 180 / 360, exactly 0.5; dividing by the box's maximum of 359 would miss it.
    EXPECT_EQ(picker.colour(), (RGBData{0, 255, 255, 255, 128, RGBData::MaskAll}));
    EXPECT_FLOAT_EQ(picker.slider(Components::Hue)->level(), 0.5f);
    // The field can report 360, one past the box's maximum, and this has to come out as 0 rather
    // than be held at 359.
    emit picker.hsPicker()->colourSelectInProgress(360, 255);
    EXPECT_EQ(hue->text(), QStringLiteral("0")) << "a full turn";
}

TEST_F(VeskoColourPickerTest, HidingCallsTheCloseFunctionOnlyForACompleteColourAndDropsBoth)
{
    // All components but temperature are set. The byte 128 is there, yet without its mask bit the
    // colour counts as incomplete.
    open(RGBData{10, 20, 30, 255, 128, RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue |
                                            RGBData::MaskAlpha});
    EXPECT_TRUE(picker.hasColourCallback());
    Popover::closeAll(&picker);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(closes.empty()) << "no temperature bit: incomplete";
    EXPECT_FALSE(picker.hasColourCallback());
    typeInto(picker.spinBox(Components::Red), QStringLiteral("99"));
    EXPECT_TRUE(changes.empty()) << "a change while hidden reaches nobody";

    open(Yellow);
    // Opening puts the keyboard focus in the first box, so a number can be typed at once.
    EXPECT_EQ(QApplication::focusWidget(), picker.spinBox(Components::Red));
    Popover::closeAll(&picker);
    // One entry in total: the incomplete colour closed earlier added none, and this colour has
    // every mask bit.
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], Yellow);
}

TEST_F(VeskoColourPickerTest, TheTemperatureSetsItsByteAndBitAndTheSwatchSavesOnlyCompleteColours)
{
    open(RGBData{1, 2, 3, 255, 128, RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue |
                                         RGBData::MaskAlpha});
    QAction* save = picker.swatchWidget()->saveAction();
    EXPECT_FALSE(save->isEnabled()) << "no temperature: incomplete";
    EXPECT_TRUE(picker.temperatureWidget()->spinBox()->text().isEmpty());
    // Stands in for the user moving the temperature. The level replaces 128 and the missing mask
    // bit is set, which completes the colour and so enables saving. In kelvin, 214 / 255 of 4500
    // is 3776, giving 6276.
    emit picker.temperatureWidget()->valueChanged(214);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (RGBData{1, 2, 3, 255, 214, RGBData::MaskAll}));
    EXPECT_EQ(picker.temperatureWidget()->spinBox()->value(), 6276) << "level 214 of 2500 K to 7000 K";
    EXPECT_TRUE(save->isEnabled());
    save->trigger();
    // The second save finds an equal colour already in the palette and leaves the count at 1.
    save->trigger();
    ASSERT_EQ(palette.count(), 1) << "never stored twice";
    EXPECT_EQ(palette.colourAt(0), changes[0]);

    // A stored colour clicked: equal to the picker's, nothing happens.
    VeskoColourPaletteWidget* tiles = picker.swatchWidget()->paletteWidget();
    emit tiles->colourClicked(changes[0]);
    EXPECT_EQ(changes.size(), 1u);
    // Red differs from the current colour in its bytes, so this click is reported as a change and
    // refills the boxes.
    emit tiles->colourClicked(Red);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], Red);
    EXPECT_EQ(picker.spinBox(Components::Green)->text(), QStringLiteral("0"));
}

TEST_F(VeskoColourPickerTest, TheCaptionsAreTheComponentsAbbreviations)
{
    // The order must match the picker's rows: the three colour components first, then hue,
    // saturation and intensity. The loop indexes this array up to RowCount, so a further row needs
    // a caption here.
    const char* captions[] = {"R", "G", "B", "H", "S", "I"};
    for (int row = 0; row < Components::RowCount; ++row)
        EXPECT_EQ(picker.caption(row)->text(), QString::fromLatin1(captions[row]));
    EXPECT_EQ(picker.slider(Components::Intensity)->component(), ColourSlider::Intensity);
    EXPECT_EQ(picker.slider(Components::Hue)->focusPolicy(), Qt::NoFocus);
}

// Adds a preset of three colours to the picker fixture. The count is stored under its own kind at
// index 0 and each colour under the colour kind with its step as index. Step index 1 has
// temperature 40, unlike the 128 of the others, so a mixed-up step would show.
class ColourChase : public VeskoColourPickerTest
{
protected:
    void SetUp() override
    {
        VeskoColourPickerTest::SetUp();
        editor.values[PropertyKey{PropertyKind::ColourCount, 0}.mergeId()] = QVariant(3);
        editor.values[PropertyKey{PropertyKind::Colour, 0}.mergeId()] = QVariant::fromValue(Red);
        editor.values[PropertyKey{PropertyKind::Colour, 1}.mergeId()] =
            QVariant::fromValue(RGBData{0, 0, 255, 255, 40, RGBData::MaskAll});
        editor.values[PropertyKey{PropertyKind::Colour, 2}.mergeId()] = QVariant::fromValue(Yellow);
    }
    // Builds the property editor on the shared picker. Ownership passes from the unique_ptr to the
    // window through setParent(), so callers must not delete the result. refresh() loads the steps
    // from the stored values, and the events are processed so that the step buttons are laid out
    // before a test clicks them.
    ColourPropertyEditorWidget* make(bool temperatureAllowed)
    {
        auto made = std::make_unique<ColourPropertyEditorWidget>(
            &editor, PresetTemplates::ColourProperty{PropertyKind::Colour, temperatureAllowed}, &picker);
        ColourPropertyEditorWidget* shown = made.release();
        shown->setParent(&window);
        window.layout()->addWidget(shown);
        shown->show();
        shown->refresh();
        QApplication::processEvents();
        return shown;
    }
    // The index counts from 0, while the remarks in the tests count steps from 1: "step 1" there
    // is index 0 here.
    ColourButton* step(ColourPropertyEditorWidget* colour, unsigned index)
    {
        return colour->chase()->stepButton(index);
    }

    // Plays the preset: tests put into values what refresh() is to read, and find in writes each
    // key and value the property editor sent back, in order.
    RecordingEditor editor;
};

TEST_F(ColourChase, ThreeColoursShowThreeStepsAndAPickedColourIsWrittenUnderItsStep)
{
    ColourPropertyEditorWidget* colour = make(true);
    EXPECT_EQ(colour->placement(), AbstractPropertyEditor::CaptionAbove);
    ASSERT_EQ(colour->chase()->stepCount(), 3u);
    EXPECT_EQ(colour->chase()->stepColour(2), Yellow);
    EXPECT_TRUE(editor.writes.empty()) << "a refresh writes nothing";

    QTest::mouseClick(step(colour, 1), Qt::LeftButton);
    ASSERT_TRUE(picker.isVisible());
    EXPECT_EQ(colour->chase()->pickerStep(), 1u);
    EXPECT_EQ(picker.colour(), colour->chase()->stepColour(1));
    EXPECT_TRUE(picker.temperatureWidget()->isVisibleTo(&picker));
    // The step is blue with temperature 40; red at 255 makes it magenta, and the other bytes must
    // come through unchanged.
    typeInto(picker.spinBox(Components::Red), QStringLiteral("255"));
    ASSERT_EQ(editor.writes.size(), 1u);
    EXPECT_EQ(editor.writes[0].first, (PropertyKey{PropertyKind::Colour, 1}));
    const RGBData magenta{255, 0, 255, 255, 40, RGBData::MaskAll};
    EXPECT_EQ(editor.writes[0].second.value<RGBData>(), magenta);
    // The step's button takes the new colour from the edit itself, with no refresh() in between.
    EXPECT_EQ(step(colour, 1)->colour(), magenta);

    // A value set from outside for the open step reaches the picker without echo.
    editor.writes.clear();
    editor.values[PropertyKey{PropertyKind::Colour, 1}.mergeId()] = QVariant::fromValue(Red);
    // Refreshing passes the stored value on to the open picker. If the picker reported that as a
    // user's change, the value would be written straight back to the preset.
    colour->refresh();
    EXPECT_EQ(picker.colour(), Red);
    EXPECT_TRUE(editor.writes.empty());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ColourChase, AClickOnAnotherStepClosesTheOpenPopoverFirstAndEditsThatStep)
{
    ColourPropertyEditorWidget* colour = make(true);
    QTest::mouseClick(step(colour, 0), Qt::LeftButton);
    // The handle is kept so that the first popover can still be asked about after the picker has
    // moved to the second.
    const Popover::Handle first = colour->chase()->pickerHandle();
    ASSERT_TRUE(first.isOpen());
    step(colour, 2)->click();
    // Step 1's popover closed and gave the picker back (it goes later).
    EXPECT_EQ(first.widget(), nullptr);
    // Deletion comes later, so both states are accepted: no popover once it is gone, or one that
    // is hidden but still waiting to be deleted.
    EXPECT_TRUE(!first.popover() || first.popover()->isHidden());
    const Popover::Handle second = colour->chase()->pickerHandle();
    ASSERT_TRUE(second.isOpen());
    EXPECT_EQ(second.widget(), &picker);
    EXPECT_EQ(Popover::openCount(), 1);
    EXPECT_EQ(picker.colour(), Yellow);
    // Yellow without its green is exactly Red, as both constants share alpha 255 and temperature
    // 128.
    typeInto(picker.spinBox(Components::Green), QStringLiteral("0"));
    ASSERT_EQ(editor.writes.size(), 1u);
    EXPECT_EQ(editor.writes[0].first, (PropertyKey{PropertyKind::Colour, 2}));
    EXPECT_EQ(editor.writes[0].second.value<RGBData>(), Red);
    EXPECT_EQ(colour->chase()->stepColour(0), Red) << "step 1 untouched";

    // Closed: a change in the picker reaches no step.
    Popover::closeAll(&picker);
    editor.writes.clear();
    // Changes the picker's colour from code after it was hidden. Hiding dropped the change
    // function, so nothing leads back to the step last edited.
    picker.swatchProvider().setColour(Yellow);
    EXPECT_TRUE(editor.writes.empty());
}

TEST_F(ColourChase, WithoutTemperatureAPickedColourKeepsTheStepsTemperatureByteAndBit)
{
    // The byte is 77 although the temperature bit is missing, so the test can tell whether each of
    // the two survives an edit.
    const RGBData noTemperature{0, 0, 255, 255, 77, RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue |
                                                        RGBData::MaskAlpha};
    editor.values[PropertyKey{PropertyKind::Colour, 1}.mergeId()] = QVariant::fromValue(noTemperature);
    ColourPropertyEditorWidget* colour = make(false);
    QTest::mouseClick(step(colour, 1), Qt::LeftButton);
    ASSERT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.temperatureWidget()->isVisibleTo(&picker));
    typeInto(picker.spinBox(Components::Green), QStringLiteral("255"));
    ASSERT_EQ(editor.writes.size(), 1u);
    const RGBData written = editor.writes[0].second.value<RGBData>();
    EXPECT_EQ(written.temperature, 77);
    // The picker sets the temperature bit when a temperature is chosen; here none is offered, so
    // the bit must stay clear after an edit to green.
    EXPECT_EQ(written.mask, noTemperature.mask);
    EXPECT_EQ(written.green, 255);
}

TEST_F(ColourChase, WithoutAPickerAClickOpensNothingAndWithoutACountOneStepShows)
{
    editor.values.erase(PropertyKey{PropertyKind::ColourCount, 0}.mergeId());
    // The unique_ptr keeps ownership even though the window becomes the parent: the widget is
    // destroyed when the test ends, before the window, and takes itself off the window's child
    // list.
    auto lone = std::make_unique<ColourPropertyEditorWidget>(
        &editor, PresetTemplates::ColourProperty{PropertyKind::Colour, true}, nullptr);
    lone->setParent(&window);
    lone->show();
    lone->refresh();
    // With the count missing from the stored values, the chase falls back to a single step, which
    // still reads its colour from index 0.
    EXPECT_EQ(lone->chase()->stepCount(), 1u);
    EXPECT_EQ(lone->chase()->stepColour(0), Red);
    QTest::mouseClick(lone->chase()->stepButton(0), Qt::LeftButton);
    EXPECT_EQ(Popover::openCount(), 0);
    EXPECT_FALSE(picker.isVisible());

    // A count beyond all reason is bounded, and a value that is no colour shows the default.
    editor.values[PropertyKey{PropertyKind::ColourCount, 0}.mergeId()] = QVariant(4000000000u);
    editor.values[PropertyKey{PropertyKind::Colour, 0}.mergeId()] = QVariant(QStringLiteral("red"));
    lone->refresh();
    EXPECT_EQ(lone->chase()->stepCount(), 256u);
    EXPECT_EQ(lone->chase()->stepColour(0), RGBData());
    EXPECT_TRUE(editor.writes.empty());
}

TEST_F(ColourChase, TheFactoryGivesAColourPropertyTheChaseOverThePanelsPicker)
{
    std::unique_ptr<AbstractPropertyEditor> made =
        makePresetPropertyEditor(editor, PresetTemplates::ColourProperty{PropertyKind::Colour, false}, &picker);
    // The factory returns the common base type, so the cast proves which editor it chose. The
    // object stays owned by made.
    auto* colour = dynamic_cast<ColourPropertyEditorWidget*>(made.get());
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->chase()->colourPicker(), &picker);
    // The false given in the property as its temperature flag arrives at the chase as its picker
    // option.
    EXPECT_FALSE(colour->chase()->pickerOption());
}

} // namespace VeskoColourPickerWidgetTestFile
