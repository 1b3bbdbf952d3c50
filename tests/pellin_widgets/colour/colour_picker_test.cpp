/*
 * Exercises the colour picker as a whole: its levels, its disc, slider and palette views, and the
 * controls that show the levels. A test sets a colour from outside or imitates input on one
 * control, then checks the composed colour, the other controls and the recorded signals. A level
 * that a selection leaves undecided is infinite in the picker and shows as -1 on the disc and
 * sliders and as empty text in a spin box. Palettes reach the picker through the model passed to
 * its constructor: the fixture passes the process-wide one, other tests a model of their own.
 */
#include "pellin_widgets/colour/colour_label.h"
#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/colour/colour_palette_editor_widget.h"
#include "pellin_widgets/colour/colour_palette_library_widget.h"
#include "pellin_widgets/colour/colour_palette_model.h"
#include "pellin_widgets/colour/colour_picker.h"
#include "pellin_widgets/colour/colour_spin_box.h"
#include "pellin_widgets/colour/hs_picker.h"
#include "pellin_widgets/colour/multiple_hs_overlay.h"

#include "../signal_recorder.h"
#include "colour_test_helpers.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace ColourPickerTestFile {

using namespace ColourTest;

using P = ColourPicker;

class ColourPickerTest : public ::testing::Test
{
protected:
    ColourPickerTest()
        : m_picker(*ColourPaletteModel::instance())
    {
        // The mover is set on the class, not on one disc, so this no-op would stay in place for
        // later tests if the destructor did not clear it.
        HSPicker::setCursorMover([](QScreen*, const QPoint&) {});
        m_picker.resize(600, 300);
        m_picker.show();
        QObject::connect(&m_picker, &ColourPicker::colourChanged, m_changed.slot());
        QObject::connect(&m_picker, &ColourPicker::viewChanged, m_views.slot());
        QObject::connect(&m_picker, &ColourPicker::colourModelChanged, m_models.slot());
    }
    ~ColourPickerTest() override { HSPicker::setCursorMover(nullptr); }

    // Replaces the text through the inner line edit, as typing would, and then emits
    // editingFinished by hand. Qt sends that signal on Return or loss of focus, neither of which
    // happens here, and the box reports its number on it.
    void typeInto(P::Level level, const QString& text)
    {
        ColourSpinBox* box = m_picker.spinBox(level);
        box->findChild<QLineEdit*>()->selectAll();
        box->findChild<QLineEdit*>()->clear();
        box->findChild<QLineEdit*>()->insert(text);
        emit box->editingFinished();
    }
    // setLevel moves the slider without a signal, so the component overload that a user's move
    // would send is emitted by hand; it carries the level to the picker.
    void slide(ColourSlider* slider, float level)
    {
        QObject::connect(slider, qOverload<ColourSlider::Component, float>(&ColourSlider::levelChanged), [] {});
        slider->setLevel(level);
        emit slider->levelChanged(slider->component(), level);
    }
    // Infinity marks a level without a value, so it cannot be confused with a real one from 0 to
    // 1.
    bool unset(P::Level level) const { return std::isinf(m_picker.level(level)); }

    // On the process-wide palettes, which palettes join by registering.
    ColourPicker m_picker;
    SignalRecorder<RGBData> m_changed;
    SignalRecorder<ColourPicker::View> m_views;
    SignalRecorder<ColourModel> m_models;
};

TEST_F(ColourPickerTest, NewPickerShowsOpaqueBlackInThePickerView)
{
    EXPECT_EQ(m_picker.view(), P::PickerView);
    EXPECT_EQ(m_picker.mode(), 0);
    EXPECT_EQ(m_picker.colour(), rgb(0, 0, 0));
    EXPECT_TRUE(m_picker.disc()->isVisible());
    EXPECT_TRUE(m_picker.verticalIntensitySlider()->isVisible());
    EXPECT_FALSE(m_picker.verticalAlphaSlider()->isVisible());
    EXPECT_FALSE(m_picker.verticalTemperatureSlider()->isVisible());
    for (int i = P::RedLevel; i <= P::IntensityLevel; ++i) {
        EXPECT_TRUE(m_picker.label(P::Level(i))->isVisible()) << i;
        EXPECT_TRUE(m_picker.spinBox(P::Level(i))->isVisible()) << i;
        EXPECT_FALSE(m_picker.slider(P::Level(i))->isVisible()) << i;
    }
    for (P::Level hidden : {P::TemperatureLevel, P::AlphaLevel}) {
        EXPECT_FALSE(m_picker.label(hidden)->isVisible());
        EXPECT_FALSE(m_picker.spinBox(hidden)->isVisible());
    }
    EXPECT_TRUE(m_picker.saveAction()->isEnabled());
    EXPECT_FALSE(m_picker.saveButton()->isVisible());
    EXPECT_FALSE(m_picker.palettesButton()->isVisible());
    EXPECT_EQ(m_picker.findChild<ColourSlider*>("temperatureslider"), m_picker.slider(P::TemperatureLevel));
}

TEST_F(ColourPickerTest, ChoosingCmyRelabelsAndInvertsTheFirstRows)
{
    // In CMY a row shows 255 minus its channel: red 255 gives C 0, green 51 gives M 204 and blue 0
    // gives Y 255. The rows keep their RGB index, so RedLevel still addresses the cyan controls.
    m_picker.setColour(rgb(255, 51, 0));
    m_picker.modeAction(2)->trigger();
    EXPECT_EQ(m_picker.label(P::RedLevel)->text(), "C");
    EXPECT_EQ(m_picker.label(P::GreenLevel)->text(), "M");
    EXPECT_EQ(m_picker.label(P::BlueLevel)->text(), "Y");
    EXPECT_EQ(m_picker.slider(P::RedLevel)->component(), ColourSlider::Cyan);
    EXPECT_FLOAT_EQ(m_picker.slider(P::RedLevel)->level(), 0.0f);
    EXPECT_EQ(m_picker.spinBox(P::GreenLevel)->value(), 204);
    EXPECT_EQ(m_picker.spinBox(P::BlueLevel)->value(), 255);
    ASSERT_EQ(m_models.count(), 1);
    EXPECT_EQ(std::get<0>(m_models.calls[0]), CmyModel);
    ASSERT_EQ(m_views.count(), 1);
    EXPECT_EQ(std::get<0>(m_views.calls[0]), P::SlidersView);
    EXPECT_TRUE(m_picker.slider(P::RedLevel)->isVisible());
    EXPECT_FALSE(m_picker.disc()->isVisible());
    EXPECT_EQ(m_picker.slidersButton()->defaultAction(), m_picker.modeAction(2));
    // Typing 200 into the first row in the CMY model stores red 55.
    typeInto(P::RedLevel, "200");
    EXPECT_EQ(m_picker.colour().red, 55);
}

TEST_F(ColourPickerTest, PaletteViewNeedsPalettes)
{
    // With no palettes the request is dropped without a signal and the current view stays.
    m_picker.setView(P::PaletteView);
    EXPECT_EQ(m_picker.view(), P::PickerView);
    EXPECT_EQ(m_views.count(), 0);
    {
        ColourPalette palette;
        ColourPaletteModel::registerPalette(&palette);
        EXPECT_TRUE(m_picker.palettesButton()->isVisible());
        EXPECT_TRUE(m_picker.saveButton()->isVisible());
        m_picker.setView(P::PaletteView);
        EXPECT_EQ(m_picker.view(), P::PaletteView);
        EXPECT_TRUE(m_picker.editButton()->isVisible());
        EXPECT_FALSE(m_picker.saveButton()->isVisible());
        m_picker.setView(P::PickerView);
        m_picker.setColour(rgb(1, 2, 3));
        m_picker.saveAction()->trigger();
        EXPECT_EQ(palette.count(), 1);
        EXPECT_EQ(palette.colourAt(0), rgb(1, 2, 3));
        m_picker.setView(P::PaletteView);
    }
    // The last palette gone while shown: back to the disc.
    EXPECT_EQ(m_picker.view(), P::PickerView);
    EXPECT_FALSE(m_picker.palettesButton()->isVisible());
}

// The palettes of the model the picker is handed, whatever the process-wide
// list holds: none there, one of the picker's own here, and the reverse.
TEST(ColourPickerPalettes, ShowsThePalettesOfTheModelItIsHanded)
{
    struct Case
    {
        const char* name;
        int own;
        int processWide;
    };
    for (const Case& c :
         {Case{"one of its own", 1, 0}, Case{"two of its own", 2, 0}, Case{"only process-wide ones", 0, 1}}) {
        SCOPED_TRACE(c.name);
        // Destruction runs backwards: the picker goes first, then its model, then the palettes in
        // kept. Those registered process-wide leave that list as they are destroyed, so the count
        // after the loop is 0.
        std::vector<std::unique_ptr<ColourPalette>> kept;
        ColourPaletteModel own;
        for (int i = 0; i < c.own + c.processWide; ++i) {
            kept.push_back(std::make_unique<ColourPalette>());
            if (i < c.own)
                own.addPalette(kept.back().get());
            else
                ColourPaletteModel::registerPalette(kept.back().get());
        }
        ColourPicker picker(own);
        picker.resize(600, 300);
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        EXPECT_EQ(picker.palettesPresent(), c.own > 0);
        EXPECT_EQ(picker.palettesButton()->isVisible(), c.own > 0);
        ASSERT_EQ(picker.paletteLibrary()->editorCount(), c.own);
        if (c.own > 0) {
            QTest::mouseClick(picker.palettesButton(), Qt::LeftButton);
            EXPECT_EQ(picker.view(), P::PaletteView);
            EXPECT_EQ(picker.paletteLibrary()->editorAt(0)->palette(), kept.front().get());
        }
    }
    EXPECT_EQ(ColourPaletteModel::instance()->rowCount(), 0);
}

TEST(ColourPickerPalettes, APaletteJoiningItsModelShowsThePaletteButtons)
{
    ColourPalette palette;
    ColourPaletteModel own;
    ColourPicker picker(own);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    ASSERT_FALSE(picker.palettesButton()->isVisible());
    // The palette joins after the picker is built and shown, so the buttons have to follow changes
    // of the model and not a state read once in the constructor.
    own.addPalette(&palette);
    EXPECT_TRUE(picker.palettesButton()->isVisible());
    EXPECT_TRUE(picker.saveButton()->isVisible());
    picker.setColour(rgb(1, 2, 3));
    QTest::mouseClick(picker.saveButton(), Qt::LeftButton);
    ASSERT_EQ(palette.count(), 1);
    EXPECT_EQ(palette.colourAt(0), rgb(1, 2, 3));
    own.removePalette(&palette);
    EXPECT_FALSE(picker.palettesButton()->isVisible());
}

TEST_F(ColourPickerTest, PureRedHasHueOne)
{
    m_picker.setColour(rgb(255, 0, 0));
    // Pure red lies where the hue circle closes, and the picker gives it 1 rather than 0. The spin
    // box counts 0 to 359 degrees, so the same hue reads 0 there.
    EXPECT_FLOAT_EQ(m_picker.level(P::HueLevel), 1.0f);
    EXPECT_FLOAT_EQ(m_picker.slider(P::HueLevel)->level(), 1.0f);
    EXPECT_EQ(m_picker.spinBox(P::HueLevel)->value(), 0);
    EXPECT_EQ(m_picker.disc()->positionFor(m_picker.disc()->hue(), m_picker.disc()->saturation()).y(),
              m_picker.disc()->height() / 2 - m_picker.disc()->radius());
    ASSERT_EQ(m_changed.count(), 1);
    m_picker.setColour(rgb(255, 0, 0));
    EXPECT_EQ(m_changed.count(), 1);
}

TEST_F(ColourPickerTest, AlphaIsOpaqueWhileTheComponentIsOff)
{
    // With alpha switched off the given 128 is not let through: colour() and the signal both carry
    // 255.
    m_picker.setColour(rgb(10, 20, 30, 128));
    EXPECT_EQ(m_picker.colour().alpha, 255);
    ASSERT_EQ(m_changed.count(), 1);
    EXPECT_EQ(std::get<0>(m_changed.calls[0]).alpha, 255);

    m_picker.setOptionalComponent(P::Alpha, true);
    EXPECT_TRUE(m_picker.spinBox(P::AlphaLevel)->isVisible());
    EXPECT_TRUE(m_picker.verticalAlphaSlider()->isVisible());
    typeInto(P::AlphaLevel, "128");
    EXPECT_EQ(m_picker.colour().alpha, 128);
    const int before = m_changed.count();
    m_picker.setOptionalComponent(P::Alpha, false);
    EXPECT_EQ(m_picker.colour().alpha, 255);
    EXPECT_EQ(m_changed.count(), before + 1);
}

TEST_F(ColourPickerTest, SelectionDifferingInBlueLeavesBlueUnset)
{
    const int changes = m_changed.count();
    // Channels equal in both colours keep their level and differing ones lose it: red 10 and green
    // 20 stay, blue 30 against 40 goes. Hue depends on all three channels, so the disc has no hue
    // to show either. Showing a selection is not an edit and emits nothing.
    m_picker.setColours({rgb(10, 20, 30), rgb(10, 20, 40)});
    EXPECT_EQ(m_changed.count(), changes);
    EXPECT_FALSE(unset(P::RedLevel));
    EXPECT_FALSE(unset(P::GreenLevel));
    EXPECT_TRUE(unset(P::BlueLevel));
    EXPECT_FALSE(unset(P::AlphaLevel));
    EXPECT_FALSE(unset(P::TemperatureLevel));
    EXPECT_FALSE(m_picker.saveAction()->isEnabled());
    EXPECT_EQ(m_picker.multipleOverlay()->colours().size(), 2u);
    EXPECT_EQ(m_picker.disc()->hue(), -1.0f);
    EXPECT_EQ(m_picker.slider(P::BlueLevel)->level(), -1.0f);
    EXPECT_TRUE(m_picker.spinBox(P::BlueLevel)->text().isEmpty());
    EXPECT_EQ(m_picker.spinBox(P::RedLevel)->value(), 10);
    EXPECT_FALSE(m_picker.colour().isComplete());
    EXPECT_FALSE(m_picker.previewLabel()->colour().isComplete());
}

TEST_F(ColourPickerTest, EmptyOrIncompleteSelectionLeavesEveryLevelUnset)
{
    RGBData incomplete = rgb(1, 2, 3);
    // 0x18 has none of the three low bits, which stand for red, green and blue. One such colour in
    // the selection is enough to unset all levels, including those the complete colour has.
    incomplete.mask = 0x18;
    for (const std::vector<RGBData>& colours : {std::vector<RGBData>{}, std::vector<RGBData>{rgb(1, 2, 3), incomplete}}) {
        m_picker.setColours(colours);
        for (int i = 0; i < P::LevelCount; ++i)
            EXPECT_TRUE(unset(P::Level(i))) << i;
        EXPECT_EQ(m_picker.colour(), RGBData());
    }
}

TEST_F(ColourPickerTest, HueChosenWhileHsiUnsetGivesWhite)
{
    m_picker.setColours({});
    // Saturation and intensity were unset too, and the result is white, which is saturation 0 at
    // intensity 1, so the typed hue has no visible effect yet.
    typeInto(P::HueLevel, "120");
    EXPECT_EQ(m_picker.colour(), rgb(255, 255, 255));
    m_picker.setColours({});
    slide(m_picker.slider(P::HueLevel), 0.5f);
    EXPECT_EQ(m_picker.colour(), rgb(255, 255, 255));
    // Black stays black: its saturation and intensity are 0.
    m_picker.setColour(rgb(0, 0, 0));
    slide(m_picker.slider(P::HueLevel), 0.5f);
    EXPECT_EQ(m_picker.colour(), rgb(0, 0, 0));
}

TEST_F(ColourPickerTest, DiscClickOnBlackSetsFullIntensityAndKeepsADimOne)
{
    HSPicker* disc = m_picker.disc();
    const QPoint centre(disc->width() / 2, disc->height() / 2);
    const QPoint right = centre + QPoint(disc->radius() / 2, 0);
    m_picker.setColour(rgb(0, 0, 0));
    QTest::mousePress(disc, Qt::LeftButton, Qt::NoModifier, right);
    QTest::mouseRelease(disc, Qt::LeftButton, Qt::NoModifier, right);
    // The disc picks hue and saturation. With intensity left at 0 the choice would still be black,
    // so the click raises it to 1.
    EXPECT_FLOAT_EQ(m_picker.level(P::IntensityLevel), 1.0f);
    EXPECT_EQ(m_picker.colour().red, 255);

    m_picker.setColour(rgb(51, 51, 51));
    QTest::mousePress(disc, Qt::LeftButton, Qt::NoModifier, right);
    QTest::mouseRelease(disc, Qt::LeftButton, Qt::NoModifier, right);
    // Grey 51 has intensity 51 / 255 = 0.2. That is not 0, so the click leaves it alone, and the
    // largest channel of the new colour is still 51.
    EXPECT_NEAR(m_picker.level(P::IntensityLevel), 0.2f, 1e-6);
    EXPECT_EQ(std::max({m_picker.colour().red, m_picker.colour().green, m_picker.colour().blue}), 51);
}

TEST_F(ColourPickerTest, SlidersAndSpinBoxesFollowEachOther)
{
    m_picker.setView(P::SlidersView);
    slide(m_picker.slider(P::GreenLevel), 1.0f);
    EXPECT_EQ(m_picker.colour(), rgb(0, 255, 0));
    EXPECT_EQ(m_picker.spinBox(P::GreenLevel)->value(), 255);
    EXPECT_EQ(m_picker.spinBox(P::HueLevel)->value(), 120);
    EXPECT_FLOAT_EQ(m_picker.slider(P::IntensityLevel)->level(), 1.0f);
    // The hue box wraps from 359 to 0 with the arrow.
    ColourSpinBox* hue = m_picker.spinBox(P::HueLevel);
    // showValue sets the starting point, and one step past 359 comes round to 0. The level becomes
    // 0 here, while pure red given as a colour has hue 1.
    hue->showValue(359);
    hue->stepBy(1);
    EXPECT_EQ(hue->value(), 0);
    EXPECT_FLOAT_EQ(m_picker.level(P::HueLevel), 0.0f);
}

TEST_F(ColourPickerTest, ClearedSpinBoxLeftEmptyReportsNothing)
{
    ColourSpinBox* red = m_picker.spinBox(P::RedLevel);
    red->showValue(40);
    SignalRecorder<ColourSlider::Component, int> reported;
    QObject::connect(red, &ColourSpinBox::colourChanged, reported.slot());
    // Clearing also forgets the 40 that was shown. An empty box therefore reports nothing and
    // typing 40 again counts as new, but finishing once more without a change does not.
    red->clear();
    emit red->editingFinished();
    EXPECT_EQ(reported.count(), 0);
    // Typing the value it had before the clear reports it.
    red->findChild<QLineEdit*>()->insert("40");
    emit red->editingFinished();
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(std::get<1>(reported.calls[0]), 40);
    emit red->editingFinished();
    EXPECT_EQ(reported.count(), 1);
}

TEST_F(ColourPickerTest, TemperatureComponentComposesItsByte)
{
    m_picker.setOptionalComponent(P::Temperature, true);
    typeInto(P::TemperatureLevel, "200");
    EXPECT_EQ(m_picker.colour().temperature, 200);
    m_picker.setOptionalComponent(P::Temperature, false);
    EXPECT_EQ(m_picker.colour().temperature, 128);
}

TEST_F(ColourPickerTest, AnyStoredColourShowsWithoutFault)
{
    // Colours from a project may carry any byte and any mask.
    m_picker.setOptionalComponent(P::Alpha | P::Temperature, true);
    // A step of 7 visits 37 masks, and since 7 and 8 have no common factor, eight in a row show
    // all combinations of the three low bits. The casts keep the low byte of the products: 252 * 3
    // = 756 becomes 244.
    for (int mask = 0; mask < 256; mask += 7) {
        const RGBData colour{std::uint8_t(mask * 3), std::uint8_t(255 - mask), std::uint8_t(mask), std::uint8_t(mask),
                             std::uint8_t(mask * 5), std::uint8_t(mask)};
        m_picker.setColour(colour);
        EXPECT_EQ(m_picker.saveAction()->isEnabled(), colour.isComplete()) << mask;
        // Hue needs red, green and blue together: mask 7 has them, while 14 & 7 is 6 and lacks
        // one.
        const bool rgbSet = (mask & 7) == 7;
        EXPECT_EQ(std::isinf(m_picker.level(P::HueLevel)), !rgbSet) << mask;
        m_picker.setColours({colour, rgb(1, 2, 3)});
        m_picker.setColours({colour});
    }
    QImage image(m_picker.size(), QImage::Format_ARGB32);
    m_picker.render(&image);
}

TEST_F(ColourPickerTest, ChainTabOrderRunsThroughTheSpinBoxesAndButtons)
{
    // Both are children of the picker, so the whole chain lies in one window, which Qt's tab order
    // needs. As locals they are destroyed before the fixture's picker, which then no longer owns
    // them.
    QWidget before(&m_picker), after(&m_picker);
    before.setFocusPolicy(Qt::TabFocus);
    after.setFocusPolicy(Qt::TabFocus);
    // The return value is the end of the chain, from which a caller can go on: after when it is
    // given, otherwise the palettes button.
    EXPECT_EQ(m_picker.chainTabOrder(&before, &after), &after);
    EXPECT_EQ(before.nextInFocusChain(), m_picker.spinBox(P::RedLevel));
    EXPECT_EQ(m_picker.chainTabOrder(nullptr, nullptr), m_picker.palettesButton());
}

TEST(ColourLabelTest, ReportsCompleteColoursOnRelease)
{
    ColourLabel label;
    label.resize(40, 40);
    SignalRecorder<RGBData> clicked;
    QObject::connect(&label, &ColourLabel::clicked, clicked.slot());
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0); // the default colour lacks red, green and blue
    label.setColour(rgb(1, 2, 3));
    QTest::mouseClick(&label, Qt::RightButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(std::get<0>(clicked.calls[0]), rgb(1, 2, 3));
}

TEST_F(ColourPickerTest, ColourModelSetInTheSlidersViewMovesTheActionGroup)
{
    m_picker.setView(P::SlidersView);
    ASSERT_EQ(m_picker.mode(), 1);
    // In the sliders view the mode goes with the model, 1 for RGB and 2 for CMY, so setting the
    // model also has to check the matching action. Setting the same model again emits nothing.
    m_picker.setColourModel(CmyModel);
    EXPECT_EQ(m_picker.mode(), 2);
    EXPECT_TRUE(m_picker.modeAction(2)->isChecked());
    EXPECT_EQ(m_models.count(), 1);
    m_picker.setColourModel(CmyModel);
    EXPECT_EQ(m_models.count(), 1);
    m_picker.setColourModel(RgbModel);
    EXPECT_EQ(m_picker.mode(), 1);
    EXPECT_EQ(m_picker.label(P::RedLevel)->text(), "R");
}

} // namespace ColourPickerTestFile
