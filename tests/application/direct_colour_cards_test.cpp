// The direct-colour editor and its card, and the colour-temperature and
// swatch cards, over the real live editor of the real engine on the project
// of tunable_scene_project.h, shown offscreen in the static-scene context
// page as the scene editor has it.

#include "application/tunable_scene_project.h"
#include "editors/direct_colour_editor.h"
#include "editors/icmy_editor.h"
#include "pellin_widgets/colour/colour_palette_model.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "playback/emitter_colour.h"
#include "style/colour_swatch_button.h"
#include "style/vertical_label.h"
#include "widgets/colour/colour_temperature_widget.h"
#include "widgets/colour/vesko_colour_swatch_widget.h"
#include "widgets/scene/colour_swatch_card_widget.h"
#include "widgets/scene/colour_temperature_editor_card_widget.h"
#include "widgets/scene/direct_colour_editor_widget.h"
#include "widgets/scene/direct_parameter_widget.h"
#include "widgets/scene/extended_function_editor_widget.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/static_scene_context_widget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace DirectColourCardsTestFile {

// Builds a static-scene page over the base fixture's scenes and live editor, so a test can drive
// the editors directly or through the cards and check both sides. Selections come from
// selectOnly() with the fixture groups; levels stored on the lights are read back with
// tunableFractions() or fractionsOf().
class DirectColourCards : public AppTest::TunableSceneProject
{
protected:
    void SetUp() override
    {
        TunableSceneProject::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the page would be built on a project that did not open.
        if (HasFatalFailure())
            return;
        openScene();
        context = std::make_unique<StaticSceneContextWidget>(scenes(), &liveEditor(), palettes, nullptr, &colours);
        context->resize(1500, 500);
        context->show();
        // Mouse clicks and isVisible() checks in the tests need a page that is really on show, so
        // set-up fails here instead of later in a test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(context.get()));
        settle();
    }
    void TearDown() override
    {
        // The page was built from the scenes and live editor of the base fixture, so it goes
        // before the base takes them down. TearDown also runs after a failed SetUp; resetting a
        // pointer that is still null does nothing.
        context.reset();
        TunableSceneProject::TearDown();
    }
    DirectColourEditor& direct() const { return *scenes().directColourEditor(); }
    IcmyEditor& icmy() const { return *scenes().icmyEditor(); }
    DirectColourEditorWidget& card() const { return *context->directColourCard(); }
    ColourTemperatureEditorCardWidget& temperatureCard() const { return *context->temperatureCard(); }
    // Looks a fader up by channel name and gives null when the card has none. The card owns the
    // fader and destroys it when a new selection drops the channel, so a pointer held across
    // selectOnly() may dangle; use a QPointer there.
    DirectParameterWidget* fader(const QString& name) const
    {
        const auto it = card().faders().find(name);
        return it == card().faders().end() ? nullptr : it->second.get();
    }
    // The faders as the card lays them out, left to right.
    QStringList laidOut() const
    {
        // Reads the order from the layout because that is what the user sees; the card's lookup by
        // name would not show a misplaced fader. The layout also holds a stretch, whose widget()
        // is null, and the cast passes over it.
        QStringList names;
        QHBoxLayout* layout = card().containerLayout();
        for (int i = 0; i < layout->count(); ++i)
            if (auto* f = qobject_cast<DirectParameterWidget*>(layout->itemAt(i)->widget()))
                names << f->name();
        return names;
    }
    // The distinct fractions of a tunable function on the selected fixtures.
    std::set<std::uint32_t> tunableFractions(std::uint32_t function) const
    {
        Editor::TunableValues values;
        liveEditor().getTunableValues(values);
        std::set<std::uint32_t> found;
        // The values are grouped by model, then by function. Collecting them in a set drops
        // repeats: an empty result means no selected fixture holds the function, one entry means
        // those that hold it agree. Fixtures without a value leave no trace here.
        for (const auto& [model, functions] : values) {
            const auto it = functions.find(function);
            if (it != functions.end())
                found.insert(it->second.begin(), it->second.end());
        }
        return found;
    }
    // Enters a number as a user would: the old text is selected so that the keys replace it, and
    // Return commits the entry. Without the Return the card would send nothing.
    void type(QSpinBox* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    }
    // The two tunable models together. Both have a White channel, but they keep it under different
    // functions, which is what the merging tests rely on.
    std::vector<std::uint32_t> both() const
    {
        std::vector<std::uint32_t> all = rgbws;
        all.insert(all.end(), warms.begin(), warms.end());
        return all;
    }

    // The page gets the address of this table and the palettes below by name, so both are declared
    // before it: members are destroyed in reverse order, and the page must go first.
    EmitterColour colours;
    ColourPaletteModel palettes;
    std::unique_ptr<StaticSceneContextWidget> context;
};

TEST_F(DirectColourCards, ChannelsMergeByNameAndFadersFollowTheEditorsOrder)
{
    selectOnly(both());
    ASSERT_TRUE(direct().capable());
    // Two models give four channels, since their White channels share one name and become one.
    ASSERT_EQ(direct().channels().size(), 4u);
    EXPECT_EQ(laidOut(), (QStringList{"Red", "Green", "Blue", "White"}));
    const DirectColourChannel& white = direct().channels()[3];
    EXPECT_EQ(white.functions.size(), 2u) << "one entry per model";
    // Six ids stand behind the four channels: intensity, the three functions that hold red, green
    // and blue inverted, and two for White, one for each model.
    EXPECT_EQ(direct().functionIds(),
              (std::vector<std::uint32_t>{FunctionIntensity, FunctionCyan, FunctionMagenta, FunctionYellow,
                                          FunctionAmber, FunctionWhite}));
    EXPECT_TRUE(card().isVisible());
    EXPECT_EQ(fader(QStringLiteral("Red"))->caption()->text(), QStringLiteral("Red"));
    EXPECT_EQ(fader(QStringLiteral("Red"))->slider()->colour(),
              EmitterColour::toQColor(*colours.find(QStringLiteral("Red"))));
    EXPECT_EQ(fader(QStringLiteral("Red"))->spinBox()->objectName(), QStringLiteral("hueTableParameterSpinBox"));

    // A selection that is not tunable: no channels, the faders destroyed.
    QPointer<DirectParameterWidget> old = fader(QStringLiteral("White"));
    // The QPointer above turns null when the fader is deleted. Had the card merely hidden it, the
    // pointer would still be set and the check further down would fail.
    selectOnly(washes);
    EXPECT_FALSE(direct().capable());
    EXPECT_TRUE(direct().channels().empty());
    EXPECT_TRUE(direct().functionIds().empty());
    EXPECT_EQ(direct().clear(), 0) << "nothing to release";
    EXPECT_FALSE(old) << "deleted, not hidden";
    EXPECT_TRUE(card().faders().empty());
    EXPECT_EQ(card().containerLayout()->count(), 1) << "only the stretch";
    EXPECT_FALSE(card().isVisible());

    // One model alone: its own order.
    selectOnly(warms);
    EXPECT_EQ(laidOut(), QStringList{"White"});
    selectOnly(rgbws);
    EXPECT_EQ(laidOut(), (QStringList{"Red", "Green", "Blue", "White"}));
}

TEST_F(DirectColourCards, AnEnteredNumberIsSentOnceAndTheSliderFollows)
{
    selectOnly(both());
    DirectParameterWidget* white = fader(QStringLiteral("White"));
    ASSERT_NE(white, nullptr);
    QSignalSpy levels(white, &DirectParameterWidget::levelChanged);
    QSignalSpy values(&direct(), &DirectColourEditor::valuesChanged);
    white->spinBox()->setFocus();
    white->spinBox()->selectAll();
    QTest::keyClicks(white->spinBox(), QStringLiteral("64"));
    // Typing must not emit before the commit, or entering 64 would first send 6 to the lights.
    EXPECT_EQ(levels.size(), 0) << "no keystroke reaches the lights";
    EXPECT_TRUE(tunableFractions(FunctionWhite).empty());
    QTest::keyClick(white->spinBox(), Qt::Key_Return);
    settle();
    EXPECT_EQ(levels.size(), 1);
    EXPECT_GE(values.size(), 1);
    // Levels run from 0 to 255 and stored fractions from 0 to 65536. Adding 127, half the divisor,
    // rounds to the nearest: 64 * 65536 / 255 is 16448.25, so 16448 is stored.
    const std::uint32_t expected = (64u * 65536u + 127u) / 255u;
    EXPECT_EQ(tunableFractions(FunctionWhite), std::set<std::uint32_t>{expected});
    EXPECT_EQ(tunableFractions(FunctionAmber), std::set<std::uint32_t>{expected}) << "both models' White";
    ASSERT_EQ(direct().values().count(QStringLiteral("White")), 1u);
    EXPECT_EQ(direct().values().at(QStringLiteral("White")), 64);
    EXPECT_EQ(white->spinBox()->value(), 64);
    EXPECT_FLOAT_EQ(white->slider()->level(), 64.0f / 255.0f);
    // The editor's refresh writes the value back into the fader. If that emitted levelChanged
    // again, one entry would be sent twice or go round in a loop.
    EXPECT_EQ(levels.size(), 1) << "the refresh sent nothing back";
    EXPECT_TRUE(direct().isActive());
    EXPECT_TRUE(card().hasValue());
}

TEST_F(DirectColourCards, SliderPositionsBecomeTheNearestLevelAndRedIsCyanInverted)
{
    selectOnly(rgbws);
    DirectParameterWidget* red = fader(QStringLiteral("Red"));
    ASSERT_NE(red, nullptr);
    ColourSlider* slider = red->slider();
    const int x = slider->width() / 2;
    // The top pixel of the slider is the full level and the bottom pixel is zero. Red is stored as
    // cyan, so full red is stored as 0 and no red as 65536.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, 0));
    settle();
    EXPECT_EQ(red->level(), 255);
    EXPECT_EQ(tunableFractions(FunctionCyan), std::set<std::uint32_t>{0}) << "a full red emitter is no cyan";
    EXPECT_EQ(direct().values().at(QStringLiteral("Red")), 255);

    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, slider->height() - 1));
    settle();
    EXPECT_EQ(red->level(), 0);
    EXPECT_EQ(tunableFractions(FunctionCyan), std::set<std::uint32_t>{65536});
    EXPECT_EQ(direct().values().at(QStringLiteral("Red")), 0) << "a stored 65536 for cyan shows as 0";

    // The middle of the track: 0.5 is 127.5, halves up.
    slider->setFixedHeight(201);
    settle();
    // A height of 201 pixels gives 200 steps from top to bottom, so y = 100 lies exactly halfway.
    // With an even height no pixel would hit the tie that this case is about.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, 100));
    settle();
    EXPECT_EQ(red->level(), 128);
    EXPECT_EQ(direct().values().at(QStringLiteral("Red")), 128);
}

TEST_F(DirectColourCards, DifferentLevelsLeaveTheChannelEmpty)
{
    // setLevel() acts on the current selection, so the two fixtures are selected one at a time to
    // get different levels, 100 and 200, before both are selected together.
    selectOnly({rgbws[0]});
    direct().setLevel(QStringLiteral("White"), 100);
    selectOnly({rgbws[1]});
    direct().setLevel(QStringLiteral("White"), 200);
    selectOnly(rgbws);
    // A channel whose levels differ has no entry in values(), rather than an average or the first
    // level found. The fader then shows an empty box and a negative slider level.
    EXPECT_EQ(direct().values().count(QStringLiteral("White")), 0u);
    DirectParameterWidget* white = fader(QStringLiteral("White"));
    ASSERT_NE(white, nullptr);
    EXPECT_TRUE(white->spinBox()->text().isEmpty());
    EXPECT_LT(white->slider()->level(), 0.0f) << "no marker";
    // level() gives 0 for a cleared fader as well as for a real zero, so it cannot tell them
    // apart; the spin box text or the slider's negative level can.
    EXPECT_EQ(white->level(), 0);
    // Clear depends on the fixtures being in direct colour, not on their levels agreeing.
    EXPECT_TRUE(card().hasValue()) << "both converted";
}

TEST_F(DirectColourCards, ClearIsOfferedOnlyWhenEveryElementIsInDirectColour)
{
    selectOnly({rgbws[0]});
    direct().setLevel(QStringLiteral("White"), 90);
    settle();
    EXPECT_TRUE(card().hasValue());
    EXPECT_TRUE(card().clearButton()->isVisible());

    // One converted, one not: the values stay as they were and nothing is told.
    QSignalSpy values(&direct(), &DirectColourEditor::valuesChanged);
    const ValueLookup before = direct().values();
    // With one converted fixture and one that is not, the editor is inactive and Clear is
    // withdrawn. It emits no valuesChanged, so a listener must not count on that signal to learn
    // that the active state changed.
    selectOnly(rgbws);
    EXPECT_EQ(values.size(), 0);
    EXPECT_FALSE(direct().isActive());
    EXPECT_FALSE(card().hasValue());

    selectOnly({rgbws[0]});
    ASSERT_TRUE(card().hasValue());
    // Clear takes the stored value away instead of writing level 0, so the set of fractions read
    // back is empty and does not hold a zero.
    card().clearAction()->trigger();
    settle();
    EXPECT_TRUE(tunableFractions(FunctionWhite).empty());
    EXPECT_FALSE(direct().isActive());
    EXPECT_FALSE(card().hasValue());
}

TEST(DirectParameterWidgetTest, AnUnknownEmitterRunsFromBlackToWhite)
{
    EmitterColour colours;
    DirectParameterWidget known(&colours);
    known.setFunction(QStringLiteral("Blue"));
    EXPECT_EQ(known.slider()->colour(), EmitterColour::toQColor(*colours.find(QStringLiteral("Blue"))));
    EXPECT_EQ(known.slider()->component(), ColourSlider::Intensity);
    // The fader falls back to white when the table lacks the name, and also when it was given no
    // table at all, so neither case needs a check by the caller.
    DirectParameterWidget unknown(&colours);
    unknown.setFunction(QStringLiteral("Plasma"));
    EXPECT_EQ(unknown.slider()->colour(), QColor(Qt::white));
    DirectParameterWidget withoutTable(nullptr);
    withoutTable.setFunction(QStringLiteral("Blue"));
    EXPECT_EQ(withoutTable.slider()->colour(), QColor(Qt::white));
    QSignalSpy levels(&known, &DirectParameterWidget::levelChanged);
    // Setting or clearing the level from code is silent. The refresh from the editor depends on
    // this to show values without sending them back.
    known.setLevel(77);
    known.clearLevel();
    EXPECT_EQ(levels.size(), 0) << "showing never emits";
}

TEST(DirectColourEditorTest, LevelsAndFractionsRoundTheWayTheyShould)
{
    // 128 * 65536 / 255 is just over 32896.5 and rounds up to 32897. Going back, 32897 * 255 /
    // 65536 is 128.002, which gives 128 again, so the level survives the round trip.
    EXPECT_EQ(DirectColourEditor::levelToFraction(128, FunctionWhite), 32897u);
    EXPECT_EQ(DirectColourEditor::levelToFraction(255, FunctionCyan), 0u);
    EXPECT_EQ(DirectColourEditor::levelToFraction(0, FunctionYellow), 65536u);
    EXPECT_EQ(DirectColourEditor::fractionToLevel(65536, FunctionCyan), 0);
    EXPECT_EQ(DirectColourEditor::fractionToLevel(32897, FunctionWhite), 128);
    // 65536 is the whole range; a larger fraction is held at level 255 instead of wrapping round
    // to a small one.
    EXPECT_EQ(DirectColourEditor::fractionToLevel(0xFFFFFFFFu, FunctionWhite), 255) << "beyond the whole range";
    EXPECT_TRUE(DirectColourEditor::isInverted(FunctionMagenta));
    EXPECT_FALSE(DirectColourEditor::isInverted(FunctionIntensity));
    EXPECT_FALSE(DirectColourEditor::isInverted(FunctionAmber));
    // Without a live editor the calls are harmless: there are no channels, and setLevel() and
    // clear() report 0 changes.
    DirectColourEditor none(nullptr);
    none.updateEditableFunctions();
    EXPECT_FALSE(none.capable());
    EXPECT_EQ(none.setLevel(QStringLiteral("Red"), 10), 0);
    EXPECT_EQ(none.clear(), 0);
    // The lookup travels in variants under its registered name.
    EXPECT_TRUE(QMetaType::fromName("std::map<QString,uchar>").isValid());
}

TEST_F(DirectColourCards, AnEditorWithNoChannelsLeavesAnEmptyCard)
{
    DirectColourEditor lone(&liveEditor());
    // Declared after the editor it shows, so that it is destroyed first.
    DirectColourEditorWidget empty(&lone, &colours);
    selectOnly(washes);
    // This editor is separate from the one behind the page, so the test drives it by hand: first
    // the channels are worked out from the selection, then their values are read.
    lone.updateEditableFunctions();
    lone.refreshValues();
    EXPECT_TRUE(empty.faders().empty());
    EXPECT_EQ(empty.containerLayout()->count(), 1);
    EXPECT_FALSE(empty.hasValue());
}

// ---- the colour-temperature and swatch cards ----

TEST_F(DirectColourCards, TheTemperatureCardShowsTheCommonLevelAndOffersClear)
{
    selectOnly(whites);
    ASSERT_EQ(whites.size(), 2u);
    EXPECT_TRUE(temperatureCard().isVisible());
    EXPECT_TRUE(temperatureCard().isEnabled());
    icmy().setColourTemperature(128);
    settle();
    // 2500 + 128 / 255 * 4500 is 4758.8, shown as 4759.
    EXPECT_EQ(temperatureCard().control()->spinBox()->value(), 4759) << "level 128 of 2500 K to 7000 K";
    EXPECT_TRUE(temperatureCard().hasValue());

    // Moves one of the two whites to level 30 while the other stays at 128, so the pair no longer
    // has a common temperature to show.
    selectOnly({whites[1]});
    icmy().setColourTemperature(30);
    selectOnly(whites);
    EXPECT_TRUE(temperatureCard().control()->spinBox()->text().isEmpty()) << "different levels";
    EXPECT_LT(temperatureCard().control()->slider()->level(), 0.0f);
    EXPECT_TRUE(temperatureCard().hasValue()) << "Clear still offered";

    selectOnly(dimmers);
    EXPECT_TRUE(temperatureCard().control()->spinBox()->text().isEmpty());
    EXPECT_FALSE(temperatureCard().hasValue()) << "no fixture with a temperature";
    EXPECT_FALSE(temperatureCard().isVisible());
}

TEST_F(DirectColourCards, TheTemperatureControlSendsEachLevelAndClearReleasesIntensityToo)
{
    selectOnly(whites);
    // Gives the whites an intensity first, so that the end of the test can see Clear release it
    // along with the temperature.
    icmy().setIntensity(200);
    settle();
    ColourTemperatureWidget* control = temperatureCard().control();
    QSignalSpy sent(control, &ColourTemperatureWidget::valueChanged);
    // 3859 K is level 77 of the whites' 2500 K to 7000 K.
    type(control->spinBox(), QStringLiteral("3859"));
    EXPECT_EQ(sent.size(), 1) << "the refresh sent nothing back";
    // 3859 K lies 1359 K above the bottom of a 4500 K span: 1359 / 4500 * 255 is 77.01, so level
    // 77 is sent. Shown again, level 77 is 3858.8 K, which rounds to the number typed.
    EXPECT_EQ(fractionsOf(FunctionColourTemperature), std::vector<std::int32_t>{IcmyEditor::levelToFraction(77)});
    EXPECT_EQ(control->spinBox()->value(), 3859);

    ColourSwatchButton* warmest = control->tiles().back();
    QTest::mouseClick(warmest, Qt::LeftButton, {}, warmest->rect().center());
    settle();
    // The last tile is the warm end, level 0. The fraction 0 is a stored value, unlike the empty
    // list after Clear, which means that nothing is stored.
    EXPECT_EQ(fractionsOf(FunctionColourTemperature), std::vector<std::int32_t>{0});
    EXPECT_EQ(control->spinBox()->value(), 2500) << "shown once the editor has it";

    temperatureCard().clearAction()->trigger();
    settle();
    EXPECT_TRUE(fractionsOf(FunctionColourTemperature).empty());
    EXPECT_TRUE(fractionsOf(FunctionIntensity).empty()) << "released together";
    EXPECT_FALSE(temperatureCard().hasValue());
}

TEST_F(DirectColourCards, TheSwatchCardNeverOffersClearAndFollowsColourEditing)
{
    ColourSwatchCardWidget& swatch = *context->swatchCard();
    selectOnly(washes);
    EXPECT_TRUE(swatch.isVisible());
    EXPECT_TRUE(swatch.isEnabled());
    icmy().setColour(RGBData{200, 100, 50, 255, 128, RGBData::MaskAll});
    settle();
    // A colour has just been set, yet the card reports no value; that keeps its Clear button
    // hidden while saving the colour as a swatch is possible.
    EXPECT_FALSE(swatch.hasValue());
    EXPECT_FALSE(swatch.clearButton()->isVisible());
    EXPECT_TRUE(swatch.swatch()->saveAction()->isEnabled());
    // Showing and enabling follow different rules: the card shows when the selection has the
    // colour category, but is enabled when the colour can be mixed.
    selectOnly(cyans);
    EXPECT_TRUE(swatch.isVisible()) << "cyan is a colour category";
    EXPECT_FALSE(swatch.isEnabled()) << "but nothing mixes";
    EXPECT_FALSE(swatch.hasValue());
    selectOnly(dimmers);
    EXPECT_FALSE(swatch.isVisible());
}

TEST_F(DirectColourCards, TheRowHoldsTheCardsInItsOrder)
{
    QLayout* row = context->scrollArea()->widget()->layout();
    std::vector<QWidget*> cards;
    // Walks the layout items, which include cards that are hidden, so the order can be checked
    // without a selection. Items that hold no widget are passed over.
    for (int i = 0; i < row->count(); ++i)
        if (QWidget* w = row->itemAt(i)->widget())
            cards.push_back(w);
    // Stops the test here on a wrong count, since the lines below index the vector without a
    // check.
    ASSERT_EQ(cards.size(), 6u);
    EXPECT_EQ(cards[0], static_cast<QWidget*>(context->intensityCard()));
    EXPECT_EQ(cards[1], static_cast<QWidget*>(context->temperatureCard()));
    EXPECT_EQ(cards[2], static_cast<QWidget*>(context->swatchCard()));
    EXPECT_EQ(cards[3], static_cast<QWidget*>(context->colourCard()));
    EXPECT_EQ(cards[4], static_cast<QWidget*>(context->directColourCard()));
    EXPECT_EQ(cards[5], static_cast<QWidget*>(context->extendedFunctions()));
}

} // namespace DirectColourCardsTestFile
