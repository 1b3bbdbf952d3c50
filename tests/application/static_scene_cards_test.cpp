// The cards of the static-scene row over the real live editor of the real
// engine, on a project of washes, dimmers, a cyan fixture and movers (see
// static_scene_project.h): the card base, the ICMY editor and its cards, the
// range buttons and the slider, the function cards, the extended functions
// and the static-scene context page, each shown offscreen.

#include "application/static_scene_project.h"
#include "editors/extended_function_editor.h"
#include "editors/icmy_editor.h"
#include "model/programming/fixture.h"
#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/colour/colour_palette_library_widget.h"
#include "pellin_widgets/colour/colour_palette_model.h"
#include "pellin_widgets/colour/colour_picker.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "style/colour_swatch_button.h"
#include "style/intensity_edit_widget.h"
#include "style/vertical_label.h"
#include "widgets/colour/colour_temperature_widget.h"
#include "widgets/scene/colour_temperature_editor_card_widget.h"
#include "widgets/scene/direct_colour_editor_widget.h"
#include "widgets/scene/editor_card_widget.h"
#include "widgets/scene/extended_function_editor_widget.h"
#include "widgets/scene/function_editor_widget.h"
#include "widgets/scene/function_range_button.h"
#include "widgets/scene/function_range_buttons.h"
#include "widgets/scene/function_slider.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/static_scene_context_widget.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>

namespace StaticSceneCardsTestFile {

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    // Counts on and is not reset. The tests note the number before a change and compare with it
    // after.
    int paints = 0;

protected:
    // Returning false passes the event on to the widget. With true the widget would be counted but
    // not painted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Ranges and values no fixture model gives, and the edits a card sends.
class ScriptedFunctions : public ExtendedFunctionEditor
{
public:
    // There is no live editor behind it, hence the null. What a card reads comes from the lists
    // below, and a test calls notifyValuesChanged() itself after changing them.
    ScriptedFunctions()
        : ExtendedFunctionEditor(nullptr)
    {
    }
    // The function id is ignored, so whichever function a card is set to sees the same ranges and
    // values.
    std::vector<Range> functionRanges(std::uint32_t) const override { return ranges; }
    std::vector<ValueSpec> functionValues(std::uint32_t) const override { return values; }
    // Notes the edit without changing values: the card goes on showing the scripted state until
    // the test replaces it.
    int setFunctionValue(std::uint32_t functionId, const ValueSpec& value) override
    {
        sent.emplace_back(functionId, value);
        return 0;
    }
    int releaseFunction(std::uint32_t functionId) override
    {
        released.push_back(functionId);
        return 2;
    }
    // fraction is the position within the range, from 0 to 65536 for its far end; 32768 is the
    // middle.
    static ValueSpec at(std::int32_t range, std::int32_t fraction)
    {
        ValueSpec value;
        value.rangeIndex = range;
        value.fraction = fraction;
        return value;
    }

    std::vector<Range> ranges;
    std::vector<ValueSpec> values;
    std::vector<std::pair<std::uint32_t, ValueSpec>> sent;
    std::vector<std::uint32_t> released;
};

class StaticSceneCards : public AppTest::StaticSceneProject
{
protected:
    // Gives the widget at least 300 by 400, so that small size hints don't squeeze the parts the
    // tests look at. The assertion ends this helper only, not the test that calls it.
    void show(QWidget& widget)
    {
        widget.resize(widget.sizeHint().expandedTo(QSize(300, 400)));
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        settle();
    }
    IcmyEditor& icmy() const { return *scenes().icmyEditor(); }
    ExtendedFunctionEditor& functions() const { return *scenes().extendedFunctionEditor(); }
};

TEST_F(StaticSceneCards, TheCardShowsClearAndItsBorderOnlyWhileItHasAValue)
{
    EditorCardWidget card;
    show(card);
    PaintCounter counter;
    // The border is painted by the card's content, so the paints are counted there and not on the
    // card.
    card.content()->installEventFilter(&counter);
    EXPECT_FALSE(card.clearAction()->isVisible());
    EXPECT_FALSE(card.clearButton()->isVisible());
    const QRect frame = card.content()->geometry();

    card.setHasValue(false);
    settle();
    EXPECT_EQ(counter.paints, 0) << "an unchanged flag repaints nothing";

    card.setHasValue(true);
    settle();
    // At least one and not exactly one, because how many repaints Qt joins is not fixed.
    EXPECT_GE(counter.paints, 1) << "the border changes colour";
    EXPECT_TRUE(card.clearAction()->isEnabled());
    EXPECT_TRUE(card.clearButton()->isVisible());
    EXPECT_EQ(card.clearAction()->text(), QStringLiteral("Clear"));
    EXPECT_FALSE(card.clearAction()->icon().isNull()) << "the knockout icon";
    const QImage picture = card.content()->grab().toImage();
    // The middle of the top row of pixels lies on the border. It has the palette's Button colour
    // while the card has a value, and AlternateBase once the value is gone, as checked further
    // down.
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, 0).rgb(),
              card.content()->palette().color(QPalette::Current, QPalette::Button).rgb());
    EXPECT_EQ(card.content()->geometry(), frame) << "the hidden button kept its place";

    const int shown = counter.paints;
    card.setHasValue(true);
    settle();
    EXPECT_EQ(counter.paints, shown) << "a repeated flag repaints nothing";
    card.setHasValue(false);
    settle();
    EXPECT_GT(counter.paints, shown);
    EXPECT_FALSE(card.clearAction()->isEnabled());
    EXPECT_FALSE(card.clearButton()->isVisible());
    EXPECT_EQ(card.content()->geometry(), frame);
    const QImage after = card.content()->grab().toImage();
    EXPECT_EQ(after.pixelColor(after.width() / 2, 0).rgb(),
              card.content()->palette().color(QPalette::Current, QPalette::AlternateBase).rgb());

    // The base card has nothing to clear: the action changes no look.
    openScene();
    // Watches the live editor: triggering Clear on the base card, though it claims a value, must
    // not reach the look.
    QSignalSpy edits(&liveEditor(), &Editor::lookModified);
    card.setHasValue(true);
    card.clearAction()->trigger();
    EXPECT_EQ(edits.count(), 0);
}

TEST_F(StaticSceneCards, TheIcmyEditorConvertsLevelsAndNormalisesColours)
{
    // A level is scaled by 65536 / 255 and rounded to the nearest: 128 gives 32896.5 and a little,
    // so 32897, while 127 gives 32639.498, so 32639. 255 lands exactly on the full 65536.
    for (const auto& [level, fraction] : std::vector<std::pair<int, int>>{{0, 0}, {127, 32639}, {128, 32897}, {255, 65536}})
        EXPECT_EQ(IcmyEditor::levelToFraction(std::uint32_t(level)), fraction) << level;
    openScene();
    selectOnly(washes);
    EXPECT_EQ(icmy().editable(), IcmyEditor::IntensityPart | IcmyEditor::ColourPart);
    QSignalSpy edits(&liveEditor(), &Editor::lookModified);

    icmy().setIntensity(255);
    // One entry for several washes: fixtures with the same value are reported once, so the list
    // also shows that they agree.
    EXPECT_EQ(fractionsOf(FunctionIntensity), (std::vector<std::int32_t>{65536}));
    icmy().setIntensity(0);
    EXPECT_EQ(fractionsOf(FunctionIntensity), (std::vector<std::int32_t>{0}));

    RGBData black;
    black.red = black.green = black.blue = 0;
    // The colour is mixed by filters, so black is intensity 0 with cyan, magenta and yellow fully
    // in.
    icmy().setColour(black);
    EXPECT_EQ(fractionsOf(FunctionIntensity), (std::vector<std::int32_t>{0}));
    for (const std::uint32_t f : {FunctionCyan, FunctionMagenta, FunctionYellow})
        EXPECT_EQ(fractionsOf(f), (std::vector<std::int32_t>{65536})) << f;

    RGBData red = black;
    red.red = 255;
    // Red is full intensity with cyan out and the other two in. The intensity rises from 0 without
    // a call of setIntensity(), since setting a colour writes the brightness as well as the
    // filters.
    icmy().setColour(red);
    EXPECT_EQ(fractionsOf(FunctionIntensity), (std::vector<std::int32_t>{65536}));
    EXPECT_EQ(fractionsOf(FunctionCyan), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(fractionsOf(FunctionMagenta), (std::vector<std::int32_t>{65536}));
    EXPECT_EQ(fractionsOf(FunctionYellow), (std::vector<std::int32_t>{65536}));
    // Four edits were made above. A single one may be announced more than once, so only the lower
    // bound is fixed.
    EXPECT_GE(edits.count(), 4);

    // The scene editor has the front-end read back: one colour, pure red.
    ASSERT_EQ(icmy().colours().size(), 1u);
    // The way back: cyan 0 with magenta and yellow at full is read as red 255 and no green. The
    // mask says that all the components are known.
    EXPECT_EQ(icmy().colours()[0].red, 255);
    EXPECT_EQ(icmy().colours()[0].green, 0);
    EXPECT_EQ(icmy().colours()[0].mask, RGBData::MaskAll);
    ASSERT_TRUE(icmy().intensity().hasValue());
    EXPECT_EQ(icmy().intensity().value(), 255);
}

TEST_F(StaticSceneCards, RangeButtonsMarkTheirRangesAndSkipUnnamedOnes)
{
    FunctionRangeButtons buttons;
    using Range = ExtendedFunctionEditor::Range;
    // The middle range has no name but the flag 0x1, and so gets a button with "%" as its text.
    buttons.setRanges({Range{QStringLiteral("A"), 10, 0}, Range{QString(), 10, 0x1}, Range{QStringLiteral("B"), 10, 0}});
    ASSERT_EQ(buttons.buttonCount(), 3u);
    EXPECT_EQ(buttons.button(1)->text(), QStringLiteral("%"));

    // Without the flag the unnamed range gets no button. Button 1 then stands for range 2, and a
    // click must report the range and not the position of the button.
    buttons.setRanges({Range{QStringLiteral("A"), 10, 0}, Range{QString(), 10, 0}, Range{QStringLiteral("B"), 10, 0}});
    ASSERT_EQ(buttons.buttonCount(), 2u);
    EXPECT_EQ(buttons.button(1)->text(), QStringLiteral("B"));
    EXPECT_EQ(buttons.rangeOfButton(1), 2) << "the button carries its range";
    QSignalSpy clicked(&buttons, &FunctionRangeButtons::rangeClicked);
    buttons.show();
    // A press is enough, the release isn't waited for.
    QTest::mousePress(buttons.button(1), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);

    // This list goes by range, not by button. With range 2 alone in use its button is Common; once
    // range 0 is used too, the fixtures differ and both buttons turn Mixed.
    buttons.setUsedRanges({false, false, true});
    EXPECT_EQ(buttons.button(0)->state(), FunctionRangeButton::Unused);
    EXPECT_EQ(buttons.button(1)->state(), FunctionRangeButton::Common);
    buttons.setUsedRanges({true, false, true});
    EXPECT_EQ(buttons.button(0)->state(), FunctionRangeButton::Mixed);
    EXPECT_EQ(buttons.button(1)->state(), FunctionRangeButton::Mixed);
}

TEST_F(StaticSceneCards, TheSliderClampsPressesOutsideAndTellsOnePosition)
{
    FunctionSlider slider;
    slider.resize(20, 100);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy changed(&slider, &FunctionSlider::valueChanged);
    // The slider is 100 high and counts from the bottom: y = 25 leaves 75 of 100, and 0.75 * 65536
    // is 49152. Above the top edge, at -7, the value is held at 65536, and below the bottom, at
    // 130, at 0.
    for (const auto& [y, value] : std::vector<std::pair<int, std::uint32_t>>{{25, 49152}, {-7, 65536}, {130, 0}, {0, 65536}}) {
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(10, y));
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(10, y));
        EXPECT_EQ(slider.values(), std::vector<std::uint32_t>{value}) << y;
    }
    // Four presses with four releases tell four changes, so a release at the place of the press
    // adds none.
    EXPECT_EQ(changed.count(), 4);
    slider.setValues({100, 200});
    EXPECT_EQ(changed.count(), 5);
    // Two different positions have no common value, so the signal comes with an empty optional.
    EXPECT_FALSE(changed.last().at(0).value<std::optional<std::uint32_t>>().has_value());
    slider.setValues({100, 200});
    EXPECT_EQ(changed.count(), 5) << "the same list tells nothing";
}

TEST_F(StaticSceneCards, AFixedValueRangeShowsAnEmptyButtonPageAndStillTheSpinBox)
{
    ScriptedFunctions scripted;
    // With the flag 0x4 the range offers no choice: neither the slider nor a button is shown for
    // it.
    scripted.ranges = {{QStringLiteral("Fixed"), 100, 0x4}};
    scripted.values = {ScriptedFunctions::at(0, 32768), ScriptedFunctions::at(0, 32768)};
    FunctionEditorWidget card(&scripted);
    card.setFunction(FunctionIris);
    show(card);
    // Nothing tells the card of the scripted lists by itself, so the notice is sent by hand.
    scripted.notifyValuesChanged();
    EXPECT_FALSE(card.sliderMode());
    EXPECT_EQ(card.stack()->currentIndex(), FunctionEditorWidget::ButtonPage);
    EXPECT_EQ(card.rangeButtons()->buttonCount(), 0u);
    EXPECT_TRUE(card.spinBox()->isVisible());
    EXPECT_TRUE(card.spinBox()->isEnabled());
    // Position 32768 of 65536 in a range up to 100 is shown as 50.
    EXPECT_EQ(card.spinBox()->value(), 50.0);
    EXPECT_EQ(card.caption()->text(), QStringLiteral("Iris"));
    EXPECT_TRUE(card.hasValue());

    card.spinBox()->setValue(100.0);
    // Two fixtures, but one edit for the function as a whole, with 100 turned back into the full
    // 65536.
    ASSERT_EQ(scripted.sent.size(), 1u);
    EXPECT_EQ(scripted.sent[0].second.rangeIndex, 0);
    EXPECT_EQ(scripted.sent[0].second.fraction, 65536);
    card.clearAction()->trigger();
    EXPECT_EQ(scripted.released, std::vector<std::uint32_t>{FunctionIris});
}

TEST_F(StaticSceneCards, AContinuousRangeShowsTheSliderAndSpinBoxWhenPositionsDiffer)
{
    ScriptedFunctions scripted;
    // A maximum of 360 with the flag 0x2 is shown centred on 0, which is why the spin box runs
    // from -180 to 180 below.
    scripted.ranges = {{QStringLiteral("Pan"), 360, 0x2}};
    scripted.values = {ScriptedFunctions::at(0, 0), ScriptedFunctions::at(0, 65536), ScriptedFunctions::at(0, 0)};
    FunctionEditorWidget card(&scripted);
    card.setFunction(FunctionPan);
    show(card);
    scripted.notifyValuesChanged();
    EXPECT_TRUE(card.sliderMode());
    EXPECT_EQ(card.stack()->currentIndex(), FunctionEditorWidget::SliderPage);
    EXPECT_TRUE(card.spinBox()->isVisible());
    // The three values share range 0, so the box stays visible, but as they stand at both ends of
    // it there is no one number to show. The slider gets each position, the repeated 0 included.
    EXPECT_TRUE(card.spinBox()->isCleared()) << "the positions differ";
    EXPECT_EQ(card.spinBox()->minimum(), -180.0);
    EXPECT_EQ(card.spinBox()->maximum(), 180.0);
    EXPECT_EQ(card.slider()->values(), (std::vector<std::uint32_t>{0, 65536, 0}));
    EXPECT_TRUE(scripted.sent.empty()) << "showing values sends nothing";

    // Bad input: many ranges, empty names, a display maximum of 0.
    scripted.ranges.clear();
    // Each third range, starting with 0, has no name but carries the flag 0x1, so it becomes a "%"
    // button and the count stays at 70. Ranges with an odd number have a maximum of 0.
    for (int r = 0; r < 70; ++r)
        scripted.ranges.push_back({r % 3 ? QStringLiteral("R%1").arg(r) : QString(), r % 2 ? 0u : 255u,
                                   std::uint8_t(r % 3 ? 0 : 1)});
    // The values lie in two different ranges, 69 and 1, so no number would fit both and the spin
    // box goes. 70000 is beyond the end of the scale.
    scripted.values = {ScriptedFunctions::at(69, 5000), ScriptedFunctions::at(1, 70000)};
    card.setFunction(FunctionGobo);
    scripted.notifyValuesChanged();
    ASSERT_EQ(card.rangeButtons()->buttonCount(), 70u);
    for (std::size_t b = 0; b < 70; ++b)
        EXPECT_FALSE(card.rangeButtons()->button(b)->text().isEmpty()) << b;
    EXPECT_FALSE(card.spinBox()->isVisible());
    // Now range 1 alone is in use, so the box is back in question; its number is odd and its
    // maximum therefore 0.
    scripted.values = {ScriptedFunctions::at(1, 5000)};
    scripted.notifyValuesChanged();
    EXPECT_FALSE(card.spinBox()->isEnabled()) << "a maximum of 0 leaves nothing to type";
    card.spinBox()->stepBy(1);
    // As no range was skipped, button 68 stands for range 68. Just the last edit sent is looked
    // at, so it doesn't matter whether the step above sent one.
    QTest::mousePress(card.rangeButtons()->button(68), Qt::LeftButton);
    ASSERT_FALSE(scripted.sent.empty());
    EXPECT_EQ(scripted.sent.back().second.rangeIndex, 68);
}

// A range without a name and without "%" gets no button; the buttons after
// it still choose their own ranges.
TEST_F(StaticSceneCards, AGoboButtonAfterAnUnnamedRangeChoosesItsOwnRange)
{
    openScene();
    selectOnly(movers);
    FunctionEditorWidget card(&functions());
    card.setFunction(FunctionGobo);
    show(card);
    // The card was made after the selection, so it is told to read the values now.
    functions().notifyValuesChanged();
    ASSERT_EQ(card.rangeButtons()->buttonCount(), 2u);
    EXPECT_EQ(card.rangeButtons()->button(1)->text(), QStringLiteral("Spin"));
    QTest::mousePress(card.rangeButtons()->button(1), Qt::LeftButton);
    settle();
    std::vector<ValueSpec> values;
    // Asks the live editor and not the card, so the press has to have changed the look itself. The
    // card's own state is checked after that.
    liveEditor().getValues(FunctionGobo, values);
    ASSERT_EQ(values.size(), 1u) << "both movers alike";
    EXPECT_EQ(values[0].rangeIndex, 2) << "the Spin range, not the unnamed one";
    EXPECT_EQ(card.rangeButtons()->button(1)->state(), FunctionRangeButton::Common);
    EXPECT_TRUE(card.hasValue());
}

TEST_F(StaticSceneCards, TheExtendedFunctionsFollowTheSelectionAndKeepTheStripAsLeft)
{
    openScene();
    ExtendedFunctionEditorWidget strip(&functions());
    show(strip);
    selectOnly(movers);
    EXPECT_TRUE(strip.showMoreAction()->isVisible());
    std::vector<int> shown;
    for (const FunctionEditorWidget* card : strip.cards())
        shown.push_back(card->functionId());
    // The cards stand in the order of the function categories: position, gobo, beam.
    EXPECT_EQ(shown, (std::vector<int>{FunctionPan, FunctionGobo, FunctionIris}));
    EXPECT_FALSE(strip.strip()->isVisible());
    QTest::mouseClick(strip.toggleButton(), Qt::LeftButton);
    EXPECT_TRUE(strip.strip()->isVisible());
    EXPECT_EQ(strip.showMoreAction()->text(), QStringLiteral("Show less"));

    // The dimmers have no extended functions, so the cards and the toggle go. The action keeps its
    // checked state while hidden, and that is what opens the strip again when the movers come
    // back.
    selectOnly(dimmers);
    EXPECT_FALSE(strip.showMoreAction()->isVisible());
    EXPECT_FALSE(strip.toggleButton()->isVisible());
    EXPECT_TRUE(strip.cards().empty());

    selectOnly(movers);
    EXPECT_TRUE(strip.toggleButton()->isVisible());
    EXPECT_TRUE(strip.showMoreAction()->isChecked()) << "as the user left it";
    EXPECT_TRUE(strip.strip()->isVisible());
    EXPECT_EQ(strip.cards().size(), 3u);

    // Categories: 8 and 9 position, 15 gobo, 22 beam; none before all.
    std::uint32_t plain = 0;
    edit([&] {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        // The id goes in as INVALID_OBJECT and comes back as that of the new function, which
        // belongs to no category.
        Archive::addObject(Function::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<Function>(QStringLiteral("Plain"), 0)));
        plain = std::uint32_t(id);
    });
    // The ids are handed over in the opposite order, so the result can't be the input passed
    // through: the function without a category moves from last to first, and 8 comes before 9
    // within the same category.
    EXPECT_EQ(ExtendedFunctionEditorWidget::orderedFunctions({22, 15, 9, 8, plain}),
              (std::vector<std::uint32_t>{plain, 8, 9, 15, 22}));
}

TEST_F(StaticSceneCards, TheIntensityControlsShowWhatIsCommonAndEchoNothing)
{
    IntensityEditWidget widget;
    QSignalSpy changed(&widget, &IntensityEditWidget::valueChanged);
    // 256 is one above the highest level and stands for "no common value": the box goes empty and
    // the slider gets a level below 0.
    widget.setValue(256);
    EXPECT_EQ(widget.value(), 256);
    EXPECT_TRUE(widget.spinBox()->text().isEmpty());
    EXPECT_LT(widget.slider()->level(), 0.0f);
    // Setting the value from code tells nothing, and neither does entering the number already
    // there. Otherwise showing a value would send it back to the editor as an edit.
    widget.setValue(100);
    widget.spinBox()->setValue(100);
    EXPECT_EQ(changed.count(), 0) << "the spin box's own value";
    widget.spinBox()->setValue(101);
    EXPECT_EQ(changed.count(), 1);

    openScene();
    IntensityEditorCardWidget intensity(&icmy());
    // Declared before the card that takes it by reference, so that it is destroyed after the card.
    ColourPaletteModel palettes;
    IcmyEditorWidget colour(&icmy(), palettes);
    show(intensity);
    show(colour);
    selectOnly(dimmers);
    EXPECT_TRUE(icmy().colours().empty());
    EXPECT_FALSE(colour.hasValue());
    EXPECT_FALSE(colour.clearButton()->isVisible());

    // Each tile shows only its grey: a reader hears the level it sets.
    const char* levels[] = {"100 %", "75 %", "50 %", "25 %", "0 %"};
    ASSERT_EQ(intensity.tiles().size(), std::size(levels));
    for (std::size_t i = 0; i < std::size(levels); ++i)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(intensity.tiles()[i])->text(QAccessible::Name).toStdString(),
                  levels[i]);

    selectOnly(washes);
    // Tile 1 is the 75 % tile: 0.75 * 255 is 191.25, stored as level 191.
    QTest::mouseClick(intensity.tiles()[1], Qt::LeftButton);
    settle();
    ASSERT_TRUE(icmy().intensity().hasValue());
    EXPECT_EQ(icmy().intensity().value(), 191);
    EXPECT_EQ(intensity.spinBox()->value(), 191);
    RGBData green;
    green.red = 0;
    green.green = 255;
    green.blue = 0;
    icmy().setColour(green);
    settle();
    EXPECT_TRUE(colour.hasValue());
    EXPECT_TRUE(intensity.hasValue());

    // Clear releases intensity and colour together.
    colour.clearAction()->trigger();
    settle();
    // Empty lists, not zeros: a released function has no value in the look any more, whereas 0
    // would be a value like any other.
    EXPECT_TRUE(fractionsOf(FunctionIntensity).empty());
    EXPECT_TRUE(fractionsOf(FunctionCyan).empty());
    EXPECT_FALSE(intensity.hasValue());
    EXPECT_FALSE(colour.hasValue());

    // And the colour temperature.
    selectOnly(whites);
    // The whites have a temperature in place of a colour, so the colour bit is missing here.
    EXPECT_EQ(icmy().editable(), IcmyEditor::IntensityPart | IcmyEditor::TemperaturePart);
    icmy().setIntensity(255);
    icmy().setColourTemperature(255);
    settle();
    EXPECT_EQ(fractionsOf(FunctionColourTemperature), std::vector<std::int32_t>{65536});
    ASSERT_TRUE(icmy().temperature().hasValue());
    EXPECT_EQ(icmy().temperature().value(), 255);
    ASSERT_TRUE(intensity.hasValue());
    // This time the intensity card's action is used. It must release the temperature too, just as
    // the colour card's released the intensity.
    intensity.clearAction()->trigger();
    settle();
    EXPECT_TRUE(fractionsOf(FunctionIntensity).empty());
    EXPECT_TRUE(fractionsOf(FunctionColourTemperature).empty());
}

TEST_F(StaticSceneCards, TheContextShowsTheCardsTheSelectionCanUse)
{
    openScene();
    // The colour card's picker shows the palettes the context is handed.
    ColourPalette palette;
    // The palette is handed over by its address and the model by reference. Both are declared
    // before the context, so that they are still there while it is taken down.
    ColourPaletteModel palettes;
    palettes.addPalette(&palette);
    StaticSceneContextWidget context(scenes(), &liveEditor(), palettes);
    show(context);
    ASSERT_NE(context.intensityCard(), nullptr);
    ASSERT_NE(context.colourCard(), nullptr);
    // One editor in the library for the one palette, so the model has come through the context and
    // the card down to the picker.
    ASSERT_EQ(context.colourCard()->picker()->paletteLibrary()->editorCount(), 1);
    EXPECT_TRUE(context.colourCard()->picker()->palettesPresent());
    ASSERT_NE(context.extendedFunctions(), nullptr);
    EXPECT_EQ(context.toolBar()->actions().size(), 11);
    EXPECT_EQ(context.toolBar()->orientation(), Qt::Vertical);

    selectOnly(dimmers);
    EXPECT_TRUE(context.intensityCard()->isVisible());
    // The dimmers have an intensity alone, so the other parts are hidden and not merely disabled.
    EXPECT_FALSE(context.colourCard()->isVisible());
    EXPECT_FALSE(context.extendedFunctions()->isVisible());
    EXPECT_TRUE(context.intensityCard()->isEnabled());

    selectOnly(cyans);
    EXPECT_TRUE(context.colourCard()->isVisible()) << "cyan is a colour category";
    EXPECT_FALSE(context.colourCard()->isEnabled()) << "without magenta and yellow nothing mixes";

    selectOnly(movers);
    EXPECT_TRUE(context.intensityCard()->isVisible());
    EXPECT_FALSE(context.colourCard()->isVisible());
    EXPECT_TRUE(context.extendedFunctions()->isVisible());

    // With nothing selected there is nothing to edit, and the intensity card, shown for each
    // selection above but the cyan one, which doesn't check it, goes as well.
    selectOnly({});
    EXPECT_FALSE(context.intensityCard()->isVisible());
    EXPECT_FALSE(context.colourCard()->isVisible());
    EXPECT_FALSE(context.extendedFunctions()->isVisible());
}

} // namespace StaticSceneCardsTestFile

namespace StaticSceneCardsTestFile {

// Where every card of the row stands in the context, and how large it is.
std::vector<QRect> cardPlaces(const StaticSceneContextWidget& context)
{
    // Cards that are missing or hidden are left out. A card that comes or goes during a drag
    // therefore changes the length of the list, and the comparison fails just as it does for one
    // that moves. The places are taken relative to the context, so they don't depend on how deep a
    // card is nested.
    std::vector<QRect> places;
    for (const QWidget* card :
         {static_cast<const QWidget*>(context.intensityCard()), static_cast<const QWidget*>(context.colourCard()),
          static_cast<const QWidget*>(context.directColourCard())})
        if (card && card->isVisible())
            places.emplace_back(card->mapTo(&context, QPoint(0, 0)), card->size());
    return places;
}

// A press, a drag in steps and a release on the intensity slider and on the
// colour picker, as the pointer gives them: the cards keep their places
// through every event, whichever value and text the drag leaves on them.
TEST_F(StaticSceneCards, TheCardsKeepTheirPlacesUnderThePointerThroughAPressDragAndRelease)
{
    openScene();
    ColourPaletteModel palettes;
    StaticSceneContextWidget context(scenes(), &liveEditor(), palettes);
    // A fixed size, so that a change of place can come only from the cards' own layout and not
    // from the window following its size hint.
    context.resize(1000, 330);
    context.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&context));
    selectOnly(washes);
    ASSERT_TRUE(context.intensityCard()->isVisible());
    ASSERT_TRUE(context.colourCard()->isVisible());
    const std::vector<QRect> places = cardPlaces(context);
    // The intensity and the colour card must both be in the list; an empty list would equal itself
    // at each step.
    ASSERT_GE(places.size(), 2u);

    struct Case
    {
        const char* name;
        QWidget* target;
        QPointF from, to; // fractions of the target's size
    };
    QWidget* slider = context.intensityCard()->findChild<QWidget*>(QStringLiteral("intensitySlider"));
    ASSERT_NE(slider, nullptr);
    QWidget* picker = context.colourCard()->picker();
    const std::vector<Case> cases{
        {"intensity slider up from dark", slider, {0.5, 0.95}, {0.5, 0.02}},
        {"intensity slider down to off", slider, {0.5, 0.3}, {0.5, 1.0}},
        {"colour picker across", picker, {0.3, 0.3}, {0.7, 0.6}},
    };
    for (const Case& c : cases) {
        // Turns fractions into a pixel of the target. Taking one off the size keeps 1.0 on the
        // last pixel inside: a height of 100 gives 99.
        const auto at = [&](QPointF f) {
            return QPoint(int(f.x() * (c.target->width() - 1)), int(f.y() * (c.target->height() - 1)));
        };
        // The events are handled before the places are read, because a new layout caused by the
        // edit comes only with them.
        const auto unmoved = [&](const char* step) {
            settle();
            EXPECT_EQ(cardPlaces(context), places) << c.name << ", " << step;
        };
        QTest::mousePress(c.target, Qt::LeftButton, {}, at(c.from));
        unmoved("press");
        for (int i = 1; i <= 8; ++i) {
            // Eight equal steps. On the picker the fourth is halfway, at 0.5 across and 0.45 down.
            const QPointF f = c.from + (c.to - c.from) * (i / 8.0);
            // The event names no button as its cause but the left one as held, which is how a move
            // looks during a drag. It is sent directly, so the target has handled it when the call
            // returns.
            QMouseEvent move(QEvent::MouseMove, at(f), c.target->mapToGlobal(at(f)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(c.target, &move);
            unmoved("drag");
        }
        QTest::mouseRelease(c.target, Qt::LeftButton, {}, at(c.to));
        unmoved("release");
    }
    // Had the pointer missed the controls, nothing would have been edited and the places would
    // have stayed the same for the wrong reason.
    EXPECT_TRUE(context.intensityCard()->hasValue()) << "the drags reached the editor";
}

TEST(ColourSwatchButtonTest, ATileTellsItsPayloadOnlyForALeftReleaseOverIt)
{
    ColourSwatchButton tile;
    tile.data = 42;
    tile.resize(48, 48);
    tile.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    EXPECT_EQ(tile.sizeHint(), QSize(48, 48));
    // Without a colour the card takes the palette's own Base.
    const QImage plain = tile.grab().toImage();
    // The pixel in the middle of the tile, away from its edge, shows the fill.
    EXPECT_EQ(plain.pixelColor(24, 24).rgb(), tile.palette().color(QPalette::Active, QPalette::Base).rgb());

    QSignalSpy clicked(&tile, &ColourSwatchButton::clicked);
    // The tile is 48 wide, so x = 80 is beyond it: a press that is dragged off the tile is called
    // off.
    QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&tile, Qt::LeftButton, {}, QPoint(80, 10));
    EXPECT_EQ(clicked.count(), 0) << "released outside";
    QTest::mousePress(&tile, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&tile, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 0) << "not the left button";
    // 47 is the last pixel of 48 in both directions.
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(47, 47));
    ASSERT_EQ(clicked.count(), 1) << "the edge is inside";
    EXPECT_EQ(clicked.at(0).at(0).value<QVariant>().toInt(), 42);

    PaintCounter counter;
    tile.installEventFilter(&counter);
    tile.setColour(QColor(200, 10, 10));
    // The tile is repainted by way of the event loop, so the paint is counted only after the
    // events have run.
    QApplication::processEvents();
    const int once = counter.paints;
    EXPECT_GE(once, 1);
    // An equal colour, though another QColor object: the tile compares the values before it asks
    // for a repaint.
    tile.setColour(QColor(200, 10, 10));
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, once) << "the same colour repaints nothing";
    const QImage red = tile.grab().toImage();
    EXPECT_EQ(red.pixelColor(24, 24).rgb(), QColor(200, 10, 10).rgb());
}

} // namespace StaticSceneCardsTestFile

namespace StaticSceneCardsTestFile {

// Where the level is typed the card says its range and the level in
// percent: 255 is full, so 128 typed is 50 %, not 128 of something.
TEST_F(StaticSceneCards, TheIntensityCardSaysTheRangeAndThePercentOfTheTypedLevel)
{
    openScene();
    IntensityEditorCardWidget intensity(&icmy());
    show(intensity);
    selectOnly(washes);
    settle();
    ASSERT_NE(intensity.rangeLabel(), nullptr);
    EXPECT_TRUE(intensity.rangeLabel()->isVisible());
    // The washes have no intensity yet, so there is no level to give a percentage for and the
    // label names the range instead.
    EXPECT_EQ(intensity.rangeLabel()->text(), QStringLiteral("0 to 255")) << "no common value yet";
    EXPECT_FALSE(intensity.spinBox()->toolTip().isEmpty());
    intensity.spinBox()->setFocus();
    intensity.spinBox()->selectAll();
    QTest::keyClicks(intensity.spinBox(), QStringLiteral("128"));
    // Enter finishes the edit, so the editor has the level 128 once the events have been handled.
    QTest::keyClick(intensity.spinBox(), Qt::Key_Enter);
    settle();
    EXPECT_EQ(icmy().intensity().value(), 128);
    // 128 * 100 / 255 is 50.2 and is shown as 50.
    EXPECT_EQ(intensity.rangeLabel()->text(), QStringLiteral("of 255 · 50 %"));
    QTest::mouseClick(intensity.tiles()[0], Qt::LeftButton);
    settle();
    EXPECT_EQ(intensity.rangeLabel()->text(), QStringLiteral("of 255 · 100 %"));
    EXPECT_EQ(IntensityEditorCardWidget::percentOf(0), 0);
    // The percentage is rounded to the nearest: level 1 is 0.39 % and gives 0, level 3 is 1.18 %
    // and gives 1, and 191 is 74.9 % and gives 75. A level just above 0 can thus read as 0 %.
    EXPECT_EQ(IntensityEditorCardWidget::percentOf(1), 0);
    EXPECT_EQ(IntensityEditorCardWidget::percentOf(3), 1);
    EXPECT_EQ(IntensityEditorCardWidget::percentOf(191), 75);
}

// The colour-temperature card in kelvin across the selected fixtures' own
// range: 2700 and 6500 typed reach the range's two ends exactly, a number
// outside it is refused in words and nothing stored changes, and fixtures
// of different ranges are said to differ.
TEST_F(StaticSceneCards, TheTemperatureCardTakesKelvinInTheFixturesRangeAndRefusesOthersInWords)
{
    const auto setRange = [&](std::uint32_t id, std::uint32_t warmest, std::uint32_t coolest) {
        edit([&] {
            const auto fixture = Archive::editObject<Fixture>(Archive::ObjectId(id));
            // The properties are read, changed in two places and set as a whole, so that the
            // fixture's other properties stay as they are.
            DaliFixtureProperties properties = fixture->getDaliProperties();
            properties.minimumColourTemperature = warmest;
            properties.maximumColourTemperature = coolest;
            fixture->setDaliProperties(properties);
        });
    };
    setRange(whites.at(0), 2700, 6500);
    // Another fixture with the range 3000 to 5000, which lies within the first one's but isn't
    // equal to it.
    const std::vector<std::uint32_t> other = addFixtures(FixtureModelKey(41, 6, 1), hall, {QPoint(260, 220)});
    setRange(other.at(0), 3000, 5000);
    // A range whose ends were entered the wrong way round.
    const std::vector<std::uint32_t> reversed = addFixtures(FixtureModelKey(41, 6, 1), hall, {QPoint(320, 220)});
    setRange(reversed.at(0), 6500, 2700);
    openScene();
    ColourTemperatureEditorCardWidget card(&icmy());
    show(card);
    selectOnly(whites);
    settle();
    QSpinBox* box = card.control()->spinBox();
    EXPECT_TRUE(box->text().isEmpty()) << "no temperature yet";
    // The tool tip names both ends, so the range can be read before a number is typed.
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("2700 K"))) << box->toolTip().toStdString();
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("6500 K"))) << box->toolTip().toStdString();
    // Types as a user would. selectAll() on a spin box leaves its suffix out, so the digits
    // replace the number and " K" stays.
    const auto type = [&](const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Enter);
        settle();
    };
    type(QStringLiteral("2700"));
    // The warm end of the range is position 0 and the cool end 65536. The box must then show the
    // typed number again, with no loss on the way through the position.
    EXPECT_EQ(fractionsOf(FunctionColourTemperature), std::vector<std::int32_t>{0});
    EXPECT_EQ(box->value(), 2700);
    EXPECT_EQ(box->text(), QStringLiteral("2700 K"));
    type(QStringLiteral("6500"));
    EXPECT_EQ(fractionsOf(FunctionColourTemperature), std::vector<std::int32_t>{65536});
    EXPECT_EQ(box->value(), 6500);
    EXPECT_FALSE(card.control()->note()->isVisible());
    // One number below the range, one above it, and 128, which would be good as a level of 0 to
    // 255 but is far too low in kelvin. The look keeps the 65536 of the last accepted entry, the
    // box goes back to 6500 and the note repeats the number that was refused.
    for (const QString& outside : {QStringLiteral("2000"), QStringLiteral("128"), QStringLiteral("7000")}) {
        SCOPED_TRACE(outside.toStdString());
        type(outside);
        EXPECT_EQ(fractionsOf(FunctionColourTemperature), std::vector<std::int32_t>{65536}) << "nothing changed";
        EXPECT_EQ(box->value(), 6500);
        EXPECT_TRUE(card.control()->note()->isVisible());
        EXPECT_TRUE(card.control()->note()->text().contains(outside + QStringLiteral(" K is outside")))
            << card.control()->note()->text().toStdString();
    }
    EXPECT_FALSE(card.rangeNote()->isVisible());

    // A second white of another range: the card says the ranges differ.
    selectOnly({whites.at(0), other.at(0)});
    settle();
    // With 2700 to 6500 and 3000 to 5000 selected together, the same kelvin is a different
    // position in each, so the card has to say so.
    EXPECT_TRUE(card.rangeNote()->isVisible());
    EXPECT_TRUE(card.rangeNote()->text().contains(QStringLiteral("different colour-temperature ranges")));
    selectOnly(other);
    settle();
    // A single range again: the note goes and the tool tip changes to the range of this fixture.
    EXPECT_FALSE(card.rangeNote()->isVisible());
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("3000 K"))) << box->toolTip().toStdString();

    // No range at all: said, and the standard range shown meanwhile.
    selectOnly(reversed);
    settle();
    EXPECT_TRUE(card.rangeNote()->isVisible());
    // The note quotes the two ends as they are stored, 6500 before 2700, and doesn't swap them.
    EXPECT_TRUE(card.rangeNote()->text().contains(QStringLiteral("(6500 K to 2700 K) is not a range")))
        << card.rangeNote()->text().toStdString();
    // Until the fixture has a usable range the box works with 2500 to 7000.
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("2500 K"))) << box->toolTip().toStdString();
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("7000 K"))) << box->toolTip().toStdString();
}

} // namespace StaticSceneCardsTestFile
