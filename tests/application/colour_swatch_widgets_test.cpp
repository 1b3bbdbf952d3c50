// The colour widgets shared by the static-scene row and the colour picker:
// the colour-temperature widget with its slider, tiles and spin box; the
// palette widget's tiles and the swatch widget over a provider, first one
// made for the test over a real palette, then the static-scene provider over
// the real ICMY editor and scene editor of the real engine; and the palette
// kept in the project file across a save and an opening.

#include "appengine/app/vesko_life_cycle.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "application/modified_requests.h"
#include "application/static_scene_project.h"
#include "editors/icmy_editor.h"
#include "pellin_core/gui/black_body_colour.h"
#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "style/colour_swatch_button.h"
#include "support/temp_dir.h"
#include "widgets/colour/colour_swatch_data_provider.h"
#include "widgets/colour/colour_temperature_widget.h"
#include "widgets/colour/static_scene_colour_swatch_data_provider.h"
#include "widgets/colour/vesko_colour_palette_widget.h"
#include "widgets/colour/vesko_colour_swatch_widget.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace ColourSwatchWidgetsTestFile {

// Sets red, green, blue and the mask only; alpha and temperature keep what a default RGBData
// holds. With the default mask the colour is complete and can be saved; a test passes a smaller
// mask to leave a component out while its number is still filled in.
RGBData colourOf(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t mask = RGBData::MaskAll)
{
    RGBData colour;
    colour.red = r;
    colour.green = g;
    colour.blue = b;
    colour.mask = mask;
    return colour;
}

// Returns void because ASSERT_TRUE leaves its function with a plain return. A failure here
// therefore ends only this helper, and the calling test carries on. Waiting for exposure and then
// processing events lets the layout finish, so that tile centres, scroll ranges and focus read
// afterwards are those of a shown window.
void showWidget(QWidget& widget, QSize size)
{
    widget.resize(size);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QApplication::processEvents();
}

// ---- the colour-temperature widget ----

// The slider, the tiles and the box speak of one range: the slider's track
// and the tiles in the range's black-body colours, the box in kelvin with
// the range in its tool tip.
TEST(ColourTemperatureWidget, TheSliderTilesAndBoxShowTheRangeInKelvin)
{
    ColourTemperatureWidget widget;
    // A range other than the 2500 K to 7000 K the widget starts with, so stops, tiles and tool tip
    // have to be worked out again to pass.
    widget.setRange({2700, 6500});
    const QGradientStops stops = widget.slider()->stops();
    ASSERT_GE(stops.size(), 3);
    EXPECT_EQ(stops.front().second, Pellin::blackBodyColour(2700));
    EXPECT_EQ(stops.back().second, Pellin::blackBodyColour(6500));
    ASSERT_EQ(widget.tiles().size(), 7u);
    // Tiles run from the top of the range down, about a sixth of 0 to 255 apart, so index 0 is the
    // coolest. The payload of a tile is the level, not the kelvin.
    const int levels[] = {255, 214, 171, 128, 86, 43, 0};
    for (std::size_t i = 0; i < 7; ++i) {
        const auto level = std::uint8_t(levels[i]);
        EXPECT_EQ(widget.tiles()[i]->data.toInt(), levels[i]);
        EXPECT_EQ(widget.tiles()[i]->colour(), widget.levelColour(level));
        // 3800 is the width of the range, 6500 - 2700. Level 214 gives 2700 + 3800 x 214 / 255,
        // about 5889 K. The floating-point factor keeps the division from dropping the fraction.
        EXPECT_EQ(widget.tiles()[i]->colour(), Pellin::blackBodyColour(2700 + 3800.0 * levels[i] / 255));
        // Neither Tab nor a click gives a tile the focus, and the focus proxy makes the number box
        // the widget's one entry for it.
        EXPECT_EQ(widget.tiles()[i]->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(widget.focusProxy(), widget.spinBox());
    EXPECT_TRUE(widget.spinBox()->toolTip().contains(QStringLiteral("2700 K")));
    EXPECT_TRUE(widget.spinBox()->toolTip().contains(QStringLiteral("6500 K")));
    // The ends must come out exactly: level 255 is the upper bound and level 0 the lower, with no
    // rounding loss at either.
    widget.setValue(255);
    EXPECT_EQ(widget.spinBox()->value(), 6500);
    EXPECT_EQ(widget.spinBox()->text(), QStringLiteral("6500 K"));
    widget.setValue(0);
    EXPECT_EQ(widget.spinBox()->value(), 2700);
}

TEST(ColourTemperatureWidget, ADragTruncatesTheLevelAndTheTopEndGives255)
{
    ColourTemperatureWidget widget;
    // 1001 pixels: each pixel below the top is a thousandth.
    widget.slider()->setFixedHeight(1001);
    showWidget(widget, QSize(160, 1100));
    // The pixel arithmetic below holds only at this height: y = 1 means 1 - 1/1000 = 0.999 of the
    // track. The check stops the test if the layout gave the slider another height.
    ASSERT_EQ(widget.slider()->height(), 1001);
    QSignalSpy values(&widget, &ColourTemperatureWidget::valueChanged);
    ColourSlider* slider = widget.slider();
    const int x = slider->width() / 2;
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x, 1));
    // A press alone already sends a level. Taking the signal out of the spy empties it, so the
    // next count covers only what follows.
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values.takeFirst().at(0).value<std::uint8_t>(), 254) << "0.999 x 255 = 254.7 is truncated";
    EXPECT_EQ(widget.spinBox()->value(), 6982) << "level 254 of 2500 K to 7000 K";
    // The event is built by hand so that it carries the held button: for a move, the button that
    // caused it is NoButton, while the pressed ones are listed as LeftButton. Sent directly, it is
    // handled before sendEvent returns.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 0), slider->mapToGlobal(QPointF(x, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x, 0));
    // Move and release at the same pixel give one signal between them, so letting go does not send
    // the level a second time.
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values.takeFirst().at(0).value<std::uint8_t>(), 255);
    EXPECT_EQ(widget.spinBox()->value(), 7000);
}

TEST(ColourTemperatureWidget, ATileTellsItsLevelAndLeavesTheControlsAsTheyWere)
{
    ColourTemperatureWidget widget;
    showWidget(widget, QSize(160, 400));
    // Level 40 is 2500 + 4500 x 40 / 255 = 3205.9 K, which the box rounds to 3206. It is set
    // before the spy exists and differs from the level of the tile clicked, so a control that
    // followed the click would show.
    widget.setValue(40);
    QSignalSpy values(&widget, &ColourTemperatureWidget::valueChanged);
    ColourSwatchButton* tile = widget.tiles()[1];
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    ASSERT_EQ(values.size(), 1);
    // The tile only announces 214. Slider and box move when the owner answers with setValue, so an
    // owner that ignores the signal leaves them at the old value.
    EXPECT_EQ(values.takeFirst().at(0).value<std::uint8_t>(), 214);
    EXPECT_EQ(widget.spinBox()->value(), 3206) << "the owner shows the value it ends up with (level 40)";
    EXPECT_FLOAT_EQ(widget.slider()->level(), 40.0f / 255.0f);
}

TEST(ColourTemperatureWidget, ShowingAValueEmitsNothingAndAClearedBoxTakesATypedNumber)
{
    ColourTemperatureWidget widget;
    showWidget(widget, QSize(160, 400));
    QSignalSpy values(&widget, &ColourTemperatureWidget::valueChanged);
    widget.setValue(200);
    EXPECT_EQ(widget.spinBox()->value(), 6029) << "level 200 of 2500 K to 7000 K";
    EXPECT_FLOAT_EQ(widget.slider()->level(), 200.0f / 255.0f);
    // Cleared is a state of its own, not level 0: the box has no text and the slider's level is
    // negative, whereas setValue(0) would show the lower end of the range.
    widget.clearValue();
    EXPECT_TRUE(widget.spinBox()->text().isEmpty()) << "no unit either";
    EXPECT_LT(widget.slider()->level(), 0.0f) << "no mark";
    EXPECT_EQ(values.size(), 0);

    widget.spinBox()->setFocus();
    QTest::keyClicks(widget.spinBox(), QStringLiteral("4750"));
    EXPECT_EQ(values.size(), 0) << "no digit on its own goes to the lights";
    QTest::keyClick(widget.spinBox(), Qt::Key_Return);
    ASSERT_EQ(values.size(), 1);
    // (4750 - 2500) / 4500 x 255 = 127.5, rounded up to 128. Typed kelvin are rounded to the
    // nearest level, unlike a drag, which truncates.
    EXPECT_EQ(values.takeFirst().at(0).value<std::uint8_t>(), 128) << "4750 K, the middle of 2500 K to 7000 K";
    EXPECT_FLOAT_EQ(widget.slider()->level(), 128.0f / 255.0f);
}

// Typed kelvin become the nearest level, said when it is not the number
// typed; a temperature outside the range is refused in words and nothing is
// sent; a tile or the slider takes the words away.
TEST(ColourTemperatureWidget, TypedKelvinOutsideTheRangeAreRefusedInWords)
{
    ColourTemperatureWidget widget;
    widget.setRange({2700, 6500});
    showWidget(widget, QSize(200, 400));
    widget.setValue(128);
    QSignalSpy values(&widget, &ColourTemperatureWidget::valueChanged);
    // One row for each outcome: below the range, above it, either bound itself, and a number
    // between two levels. 4000 K gives 1300 / 3800 x 255 = 87.2, so level 87 is sent; that level
    // is 2700 + 3800 x 87 / 255 = 3996.5 K, shown as 3996, and the note names the difference.
    struct Case
    {
        const char* typed;
        int sent;   // -1: nothing
        int shown;  // the box afterwards
        const char* said;
    };
    for (const Case& c : {Case{"2000", -1, 4607, "2000 K is outside these fixtures' range of 2700 K to 6500 K"},
                          Case{"9000", -1, 4607, "9000 K is outside"}, Case{"2700", 0, 2700, ""},
                          Case{"4000", 87, 3996, "Set to 3996 K, the nearest to 4000 K"},
                          Case{"6500", 255, 6500, ""}}) {
        SCOPED_TRACE(c.typed);
        // Each row starts again from level 128, which is 4607 K here. A refused entry must bring
        // the box back to that number, and the call also clears any note left by the row before.
        // The spy is emptied afterwards so that it counts the typing alone.
        widget.setValue(128);
        values.clear();
        widget.spinBox()->setFocus();
        widget.spinBox()->selectAll();
        QTest::keyClicks(widget.spinBox(), QString::fromLatin1(c.typed));
        QTest::keyClick(widget.spinBox(), Qt::Key_Return);
        if (c.sent < 0) {
            EXPECT_EQ(values.size(), 0);
        } else {
            ASSERT_EQ(values.size(), 1);
            EXPECT_EQ(values.takeFirst().at(0).value<std::uint8_t>(), c.sent);
        }
        EXPECT_EQ(widget.spinBox()->value(), c.shown);
        // An empty text in the table means that no note may show. This line does the checking for
        // those rows, since the contains() below is true for an empty string whatever the note
        // says.
        EXPECT_EQ(widget.note()->isVisible(), *c.said != 0);
        EXPECT_TRUE(widget.note()->text().contains(QString::fromLatin1(c.said))) << widget.note()->text().toStdString();
    }
    widget.spinBox()->selectAll();
    QTest::keyClicks(widget.spinBox(), QStringLiteral("100"));
    QTest::keyClick(widget.spinBox(), Qt::Key_Return);
    // Without this check the test could pass with a note that never appeared. The same guard
    // stands before setValue; each way of dismissing the note needs a fresh refusal first.
    ASSERT_TRUE(widget.note()->isVisible());
    ColourSwatchButton* tile = widget.tiles()[0];
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    EXPECT_FALSE(widget.note()->isVisible());
    // A note of one scene's value is gone when another scene's is shown.
    widget.spinBox()->selectAll();
    QTest::keyClicks(widget.spinBox(), QStringLiteral("9000"));
    QTest::keyClick(widget.spinBox(), Qt::Key_Return);
    ASSERT_TRUE(widget.note()->isVisible());
    widget.setValue(40);
    EXPECT_FALSE(widget.note()->isVisible()) << widget.note()->text().toStdString();
    widget.spinBox()->selectAll();
    QTest::keyClicks(widget.spinBox(), QStringLiteral("9000"));
    QTest::keyClick(widget.spinBox(), Qt::Key_Return);
    widget.clearValue();
    EXPECT_FALSE(widget.note()->isVisible());
}

// ---- the palette and swatch widgets over a provider made for the test ----

// A current colour set by the test, saved into a real palette as the
// scene editor's palette operations do (never twice).
class TestSwatchProvider : public ColourSwatchDataProvider
{
public:
    ColourPalette* palette() const override { return stored; }
    // Only records the call and leaves the current colour alone, so a test sees exactly what the
    // widget handed over and how often.
    void setColour(const RGBData& colour) override { chosen.push_back(colour); }
    bool canSaveColour() const override { return current.isComplete(); }
    void saveColour() override
    {
        // An incomplete colour is dropped without a signal, even if the call does not come through
        // the disabled action.
        if (!canSaveColour())
            return;
        if (!stored->contains(current))
            stored->addColour(current);
        // Sent also when the palette held the colour already: the swatch widget relies on it to
        // focus the tile, whether that tile is new or old.
        emit colourSavedToPalette(current);
    }
    // Goes by colour and not by position, so every equal entry leaves the palette, not just the
    // one whose tile was used.
    void deleteColour(const RGBData& colour) override { stored->removeColour(colour); }
    void makeCurrent(const RGBData& colour)
    {
        // The colour is stored before the signal goes out, so a listener that asks canSaveColour()
        // in its slot gets the answer for the new colour.
        current = colour;
        emit colourChanged();
    }

    // Borrowed, not owned. The ColourSwatch fixture points it at its own palette in SetUp; until
    // then it is null, and saving or deleting would dereference null.
    ColourPalette* stored = nullptr;
    RGBData current;
    std::vector<RGBData> chosen;
};

class ColourSwatch : public ::testing::Test
{
protected:
    void SetUp() override { provider.stored = &palette; }
    void fill(int count)
    {
        // The red value wraps at 256, yet the colours stay distinct for the counts used here:
        // entry 26 has 260 - 256 = 4 and entry 29 has 34, neither a multiple of ten. Looking up a
        // tile by its colour therefore finds the right one even after fill(30).
        for (int i = 0; i < count; ++i)
            palette.addColour(colourOf(std::uint8_t(10 * i), 20, 30));
    }
    // Declared before the provider, so it is destroyed after it; the widgets are locals of the
    // tests and are gone before either.
    ColourPalette palette;
    TestSwatchProvider provider;
};

TEST_F(ColourSwatch, SevenColoursAskForThreeRowsOfThreeTiles)
{
    VeskoColourPaletteWidget widget;
    EXPECT_EQ(widget.count(), 0);
    // The width of three tiles is asked for even when empty, while the height falls to nothing.
    // Seven tiles need three rows, and 144 / 3 makes each tile 48 pixels square.
    EXPECT_EQ(widget.sizeHint(), QSize(144, 0));
    fill(7);
    widget.setPalette(&palette);
    EXPECT_EQ(widget.count(), 7);
    EXPECT_EQ(widget.sizeHint(), QSize(144, 144));
    EXPECT_EQ(widget.minimumSizeHint(), QSize(144, 144));
    EXPECT_EQ(widget.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(widget.sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    for (int i = 0; i < 7; ++i) {
        ColourSwatchButton* tile = widget.buttonAt(i);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->colour(), QColor(10 * i, 20, 30));
        // The payload is the whole RGBData with temperature and mask, which the QColor on show
        // cannot carry. This is what a click hands to the provider.
        EXPECT_EQ(tile->data.value<RGBData>(), palette.colourAt(i));
        EXPECT_EQ(tile->focusPolicy(), Qt::StrongFocus);
    }
    EXPECT_EQ(widget.buttonForColour(palette.colourAt(3)), widget.buttonAt(3));
    EXPECT_EQ(widget.buttonForColour(colourOf(1, 2, 3)), nullptr);
}

TEST_F(ColourSwatch, TilesFollowThePaletteAndRemovedOnesAreDestroyed)
{
    fill(5);
    VeskoColourPaletteWidget widget;
    widget.setPalette(&palette);
    // A QPointer turns null when its object is destroyed, which tells a deleted tile from one
    // merely hidden or dropped from the list.
    QPointer<ColourSwatchButton> last = widget.buttonAt(4);
    ASSERT_TRUE(last);
    palette.removeAt(4);
    palette.removeAt(0);
    EXPECT_EQ(widget.buttonAt(3), nullptr);
    // The tile leaves the list at once but is destroyed through a deferred delete. That event has
    // to be delivered explicitly here, as no event loop runs to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(last) << "deleted, not hidden";
    EXPECT_EQ(widget.buttonAt(0)->colour(), QColor(10, 20, 30)) << "each tile shows its entry again";

    // Another palette: the old one's changes no longer reach the widget.
    ColourPalette other;
    other.addColour(colourOf(1, 2, 3));
    widget.setPalette(&other);
    EXPECT_EQ(widget.count(), 1);
    palette.addColour(colourOf(4, 5, 6));
    EXPECT_EQ(widget.buttonAt(1), nullptr);
    // Null is a valid palette and means no tiles. It also detaches the widget from the second
    // palette, which, as the later local, is destroyed before the widget.
    widget.setPalette(nullptr);
    EXPECT_EQ(widget.count(), 0);
    EXPECT_EQ(widget.buttonAt(0), nullptr);
}

TEST_F(ColourSwatch, AColourWithoutOneOfItsFourComponentsShowsTheCardsBase)
{
    // Blue is missing here, so the number 10 given for it must not be shown. The next entry lacks
    // only the temperature and keeps its colour: a tile needs fewer components than saving does.
    palette.addColour(colourOf(200, 10, 10, RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskAlpha));
    palette.addColour(colourOf(200, 10, 10, 0x0F));
    VeskoColourPaletteWidget widget;
    widget.setPalette(&palette);
    EXPECT_FALSE(widget.buttonAt(0)->colour().isValid());
    EXPECT_EQ(widget.buttonAt(1)->colour(), QColor(200, 10, 10));
}

// A tile shows only its colour: a reader hears it named by the colour in
// words and described by its code, again when the palette changes it.
TEST_F(ColourSwatch, EachTileIsNamedForAReaderByItsColour)
{
    palette.addColour(colourOf(0xEE, 0x1C, 0x25));
    palette.addColour(colourOf(0x04, 0x65, 0xB2));
    palette.addColour(colourOf(200, 10, 10, RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskAlpha));
    VeskoColourPaletteWidget widget;
    widget.setPalette(&palette);
    const struct
    {
        const char* name;
        const char* description;
    } heard[] = {{"Red", "#EE1C25"}, {"Blue", "#0465B2"}, {"No colour", ""}};
    for (int i = 0; i < 3; ++i) {
        // The interface belongs to Qt's accessibility cache and must not be deleted by the test.
        QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(widget.buttonAt(i));
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->text(QAccessible::Name).toStdString(), heard[i].name) << i;
        EXPECT_EQ(tile->text(QAccessible::Description).toStdString(), heard[i].description) << i;
    }
    palette.removeAt(0);
    // Removing the first entry moves the blue one to position 0, and the name read there has to
    // follow the colour shown.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget.buttonAt(0))->text(QAccessible::Name).toStdString(), "Blue");
}

TEST_F(ColourSwatch, AClickedTileBecomesTheProvidersColour)
{
    fill(3);
    VeskoColourSwatchWidget swatch(&provider);
    showWidget(swatch, QSize(200, 300));
    ColourSwatchButton* tile = swatch.paletteWidget()->buttonAt(2);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    ASSERT_EQ(provider.chosen.size(), 1u);
    EXPECT_EQ(provider.chosen[0], palette.colourAt(2));
}

TEST_F(ColourSwatch, ATilePayloadThatIsNoColourGivesTheDefaultColour)
{
    fill(1);
    VeskoColourSwatchWidget swatch(&provider);
    showWidget(swatch, QSize(200, 300));
    ColourSwatchButton* tile = swatch.paletteWidget()->buttonAt(0);
    // A QVariant that cannot be converted yields a default-constructed value. The click is still
    // passed on, once, with that default and not with the colour the tile shows.
    tile->data = QStringLiteral("no colour");
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    ASSERT_EQ(provider.chosen.size(), 1u);
    EXPECT_EQ(provider.chosen[0], RGBData()) << "black, only alpha and temperature set";
}

TEST_F(ColourSwatch, SaveFollowsWhetherTheCurrentColourCanBeSaved)
{
    VeskoColourSwatchWidget swatch(&provider);
    QAction* save = swatch.saveAction();
    EXPECT_EQ(save->text(), QStringLiteral("Save"));
    EXPECT_TRUE(save->toolTip().contains(QStringLiteral("Save the current colour to the swatch")));
    // A new widget does not ask the provider about the current colour; the action changes state
    // only on colourChanged.
    EXPECT_TRUE(save->isEnabled()) << "until the provider first tells";
    provider.makeCurrent(colourOf(1, 2, 3, 0x0F));
    EXPECT_FALSE(save->isEnabled()) << "no temperature: incomplete";
    provider.makeCurrent(colourOf(1, 2, 3));
    EXPECT_TRUE(save->isEnabled());
}

TEST_F(ColourSwatch, SavingAHeldColourAddsNothingAndFocusesItsTile)
{
    fill(30);
    VeskoColourSwatchWidget swatch(&provider);
    showWidget(swatch, QSize(200, 150));
    // Thirty tiles make ten rows of 48 pixels, 480 in all, far more than a window 150 high can
    // show. Without something to scroll, the check that the tile came into view would prove
    // nothing.
    ASSERT_GT(swatch.scrollArea()->verticalScrollBar()->maximum(), 0);
    QSignalSpy saved(&provider, &ColourSwatchDataProvider::colourSavedToPalette);
    QSignalSpy changed(&palette, &ColourPalette::changed);
    const RGBData held = palette.colourAt(29);
    provider.makeCurrent(held);
    swatch.saveAction()->trigger();
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(palette.count(), 30);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.takeFirst().at(0).value<RGBData>(), held);
    // The tile is found after the queued hand-over.
    QApplication::processEvents();
    // The save signal reaches the palette widget through a queued call, so the events have to run
    // first. For a newly added colour, its tile has to exist by then to take the focus.
    ColourSwatchButton* tile = swatch.paletteWidget()->buttonAt(29);
    EXPECT_TRUE(tile->hasFocus());
    // The tile's position is translated into the viewport's coordinates, and the whole tile must
    // lie inside, not just an edge of it.
    const QRect shown(tile->mapTo(swatch.scrollArea()->viewport(), QPoint(0, 0)), tile->size());
    EXPECT_TRUE(swatch.scrollArea()->viewport()->rect().contains(shown)) << "scrolled into view";

    swatch.scrollToTop();
    EXPECT_EQ(swatch.scrollArea()->verticalScrollBar()->value(), 0);

    // A new colour joins at the end and its new tile takes the focus.
    provider.makeCurrent(colourOf(7, 7, 7));
    swatch.saveAction()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(palette.count(), 31);
    EXPECT_TRUE(swatch.paletteWidget()->buttonAt(30)->hasFocus());
}

TEST_F(ColourSwatch, DeleteInATilesMenuRemovesEveryCopyOfItsColour)
{
    const RGBData twice = colourOf(9, 8, 7);
    palette.addColour(twice);
    palette.addColour(colourOf(1, 1, 1));
    palette.addColour(twice);
    VeskoColourSwatchWidget swatch(&provider);
    showWidget(swatch, QSize(200, 300));
    ColourSwatchButton* tile = swatch.paletteWidget()->buttonAt(2);
    // The request signal is sent directly in place of a right click, so the test does not depend
    // on how the platform turns a mouse button into a menu.
    emit tile->customContextMenuRequested(tile->rect().center());
    auto* menu = swatch.paletteWidget()->findChild<QMenu*>(QStringLiteral("paletteTileMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Delete"));
    // Triggering the action does not close the menu as a click on it would, hence the explicit
    // close. The menu belongs to the third tile, yet the equal first entry goes too and only the
    // middle colour is left.
    menu->actions()[0]->trigger();
    menu->close();
    ASSERT_EQ(palette.count(), 1);
    EXPECT_EQ(palette.colourAt(0), colourOf(1, 1, 1));
    EXPECT_EQ(swatch.paletteWidget()->count(), 1);
}

// ---- the static-scene provider over the real engine ----

class StaticSceneSwatch : public AppTest::StaticSceneProject
{
protected:
    void SetUp() override
    {
        StaticSceneProject::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the lines below would use a scene editor that may not have been set up.
        if (HasFatalFailure())
            return;
        // Empties the palette before the scene opens, so the tests can count stored colours from
        // zero.
        scenes().setCustomColours({});
        openScene();
    }
    IcmyEditor& icmy() const { return *scenes().icmyEditor(); }
};

using AppTest::ModifiedRequests;

TEST_F(StaticSceneSwatch, SaveIsOfferedForOneColourAndStoresItOnce)
{
    StaticSceneColourSwatchDataProvider provider(&icmy(), &scenes());
    VeskoColourSwatchWidget swatch(&provider);
    showWidget(swatch, QSize(200, 300));
    EXPECT_EQ(provider.palette(), &scenes().palette());
    EXPECT_FALSE(swatch.saveAction()->icon().isNull()) << "the theme's add icon";

    selectOnly(washes);
    ASSERT_GE(icmy().setColour(colourOf(255, 0, 0)), 0);
    settle();
    // Turning one wash blue after all were made red leaves the whole selection with two distinct
    // colours. colours() lists each distinct colour once, not one entry for each fixture.
    selectOnly({washes[0]});
    icmy().setColour(colourOf(0, 0, 255));
    settle();
    selectOnly(washes);
    ASSERT_EQ(icmy().colours().size(), 2u);
    EXPECT_FALSE(swatch.saveAction()->isEnabled()) << "two colours";

    // This wash was not touched by the blue step and is still red, so the selection is back to a
    // single colour and saving is offered again.
    selectOnly({washes[1]});
    ASSERT_EQ(icmy().colours().size(), 1u);
    EXPECT_TRUE(swatch.saveAction()->isEnabled());
    const RGBData red = icmy().colours().front();
    EXPECT_EQ(red.red, 255);
    EXPECT_EQ(red.green, 0);

    // Created only now, after the colour edits above, so its count covers what the palette
    // operations ask for.
    ModifiedRequests modified;
    QSignalSpy saved(&provider, &ColourSwatchDataProvider::colourSavedToPalette);
    swatch.saveAction()->trigger();
    settle();
    ASSERT_EQ(scenes().palette().count(), 1);
    EXPECT_EQ(scenes().palette().colourAt(0), red);
    EXPECT_EQ(modified.count, 1);
    swatch.saveAction()->trigger();
    settle();
    EXPECT_EQ(scenes().palette().count(), 1) << "held already";
    EXPECT_EQ(modified.count, 1);
    EXPECT_EQ(saved.size(), 2) << "told both times";
    EXPECT_TRUE(swatch.paletteWidget()->buttonAt(0)->hasFocus());

    // A stored colour clicked becomes the selection's colour.
    selectOnly({washes[0]});
    ColourSwatchButton* tile = swatch.paletteWidget()->buttonAt(0);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    settle();
    ASSERT_EQ(icmy().colours().size(), 1u);
    EXPECT_EQ(icmy().colours().front().red, 255);
    EXPECT_EQ(icmy().colours().front().blue, 0);

    provider.deleteColour(red);
    settle();
    EXPECT_EQ(scenes().palette().count(), 0);
    // Two requests in all: one for the colour added and one for the colour removed. The second
    // save and the second delete change no entry, so they must not mark the project as modified.
    EXPECT_EQ(modified.count, 2);
    provider.deleteColour(red);
    settle();
    EXPECT_EQ(modified.count, 2) << "nothing removed, nothing modified";
}

TEST_F(StaticSceneSwatch, AColourStoredTwiceInTheProjectIsDeletedWhole)
{
    // Loading keeps duplicates as they stand, unlike saving from the swatch, so the palette must
    // cope with equal entries.
    scenes().setCustomColours({0xFF102030u, 0xFF405060u, 0xFF102030u});
    ASSERT_EQ(scenes().palette().count(), 3);
    // The project stores 32-bit colours, which have no room for a temperature or a mask.
    // paletteEntry fills in 128 and all components, and the delete below has to be given a colour
    // completed the same way to match.
    EXPECT_EQ(scenes().palette().colourAt(0), SceneEditor::paletteEntry(0xFF102030u));
    EXPECT_EQ(scenes().palette().colourAt(0).temperature, 128);
    EXPECT_EQ(scenes().palette().colourAt(0).mask, RGBData::MaskAll);
    StaticSceneColourSwatchDataProvider provider(&icmy(), &scenes());
    VeskoColourSwatchWidget swatch(&provider);
    EXPECT_EQ(swatch.paletteWidget()->count(), 3);
    emit swatch.paletteWidget()->deleteColourRequested(SceneEditor::paletteEntry(0xFF102030u));
    EXPECT_EQ(scenes().customColours(), std::vector<std::uint32_t>{0xFF405060u});
    EXPECT_EQ(swatch.paletteWidget()->count(), 1);
}

// ---- the palette in the project file ----

class ProjectPalette : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs = &shell.script();
        AppTest::hookShellToEngine(shell, *engine);
        // A lambda cannot capture a data member by value, only this. The local copy lets it hold
        // the engine pointer without holding the test object; the hook may be called only while
        // that engine lives.
        VeskoAppEngine* e = engine;
        shell.product.prepareSave = [&shell, e](int kind, const QString& path, TarnelEditorProject& target,
                                                MessageHandler& handler) {
            return VeskoLifeCycle::prepareSave(shell, e, kind, path, target, handler);
        };
    }
    void TearDown() override
    {
        ShellTest::TestApp& shell = ShellTest::app();
        // Answers the question about unsaved changes in advance, so closing the project needs no
        // user. It happens in TearDown because the engine, owned by the fixture member, still
        // exists then.
        dialogs->answers = {QMessageBox::Discard};
        shell.closeProject();
        shell.script();
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    TestSupport::TempDir files;
};

TEST_F(ProjectPalette, SavedColoursAreThereWhenTheProjectIsOpenedAgain)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ASSERT_TRUE(shell.newProject());
    SceneEditor& scenes = *engine->sceneEditor();
    // A new project may bring colours of its own, so the test counts from here and expects the
    // saved colour at the end, at index initial.
    const int initial = scenes.palette().count();
    const RGBData saved = colourOf(12, 34, 56);
    ASSERT_TRUE(scenes.addPaletteColour(saved));
    const QString path = files.file(QStringLiteral("Palette.kvproj"));
    // The path the scripted file dialog will return, since a project that has never been saved has
    // to ask for one.
    dialogs->paths = {path};
    ASSERT_TRUE(shell.saveProject());
    ASSERT_TRUE(shell.closeProject());
    // The same scene editor serves both projects. Only because its palette is empty here does
    // finding the colour later prove that it came from the file and was not left over in memory.
    EXPECT_EQ(scenes.palette().count(), 0) << "emptied with the project";

    ASSERT_TRUE(shell.openFile(path));
    ASSERT_EQ(scenes.palette().count(), initial + 1);
    // Compares the whole RGBData, so temperature and mask must also come back equal, although the
    // 32-bit form carries neither.
    EXPECT_EQ(scenes.palette().colourAt(initial), saved);
}

} // namespace ColourSwatchWidgetsTestFile
