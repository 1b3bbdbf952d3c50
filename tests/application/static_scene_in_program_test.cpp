// The static-scene row in the running application: the real engine and main
// window on the project of static_scene_project.h. With the two movers of
// the open scene selected, a click on a gobo range button and a number typed
// into the card's spin box become the scene's look at commit. A click in a
// number box of a function nothing sets yet takes the keys; a typed level
// stays through a typed or saved colour; with nothing selected the colour
// card shows none. On a virtual display the card row is drawn.

#include "application/picture_run.h"
#include "application/scene_editor_window.h"
#include "application/static_scene_project.h"
#include "appengine/services/vesko_preferences.h"
#include "editors/editable_fixture_selector.h"
#include "editors/extended_function_editor.h"
#include "editors/icmy_editor.h"
#include "pellin_widgets/colour/colour_picker.h"
#include "pellin_widgets/colour/colour_spin_box.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "style/colour_swatch_button.h"
#include "support/temp_dir.h"
#include "widgets/colour/vesko_colour_palette_widget.h"
#include "widgets/colour/vesko_colour_swatch_widget.h"
#include "widgets/scene/colour_swatch_card_widget.h"
#include "widgets/scene/extended_function_editor_widget.h"
#include "widgets/scene/function_editor_widget.h"
#include "widgets/scene/function_range_button.h"
#include "widgets/scene/function_range_buttons.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QFile>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>

namespace StaticSceneInProgramTestFile {

class StaticSceneInProgram : public AppTest::SceneEditorWindow<AppTest::StaticSceneProject>
{
protected:
    FunctionEditorWidget* cardOf(std::uint32_t function) const
    {
        for (FunctionEditorWidget* card : context()->extendedFunctions()->cards())
            if (card->functionId() == int(function))
                return card;
        return nullptr;
    }
    // R 255 G 160 B 64, complete.
    static RGBData orange()
    {
        RGBData colour;
        colour.red = 255;
        colour.green = 160;
        colour.blue = 64;
        colour.alpha = 255;
        colour.temperature = 128;
        colour.mask = RGBData::MaskAll;
        return colour;
    }
    // Opens the scene, selects the movers and opens their further functions.
    void openWithMovers()
    {
        openScene();
        ASSERT_EQ(engine->gui().sceneEditorContext()->pages()->currentIndex(),
                  SceneEditorContextWidget::StaticScenePage);
        ASSERT_NE(context(), nullptr);
        ASSERT_TRUE(context()->isVisible());
        selectOnly(movers);
        PellinToolButton* more = context()->extendedFunctions()->toggleButton();
        ASSERT_TRUE(more->isVisible());
        QTest::mouseClick(more, Qt::LeftButton);
        settle();
        ASSERT_TRUE(context()->extendedFunctions()->strip()->isVisible());
    }
};

TEST_F(StaticSceneInProgram, ARangeClickAndATypedPositionBecomeTheScenesLookAtCommit)
{
    openWithMovers();
    // The tool bar holds the quick selections.
    const QList<QAction*> tools = context()->toolBar()->actions();
    ASSERT_EQ(tools.size(), 11);
    EXPECT_EQ(tools[0], scenes().fixtureSelector()->selectNoneAction);
    EXPECT_EQ(tools[10], scenes().fixtureSelector()->invertSelectionAction);

    FunctionEditorWidget* gobo = cardOf(FunctionGobo);
    ASSERT_NE(gobo, nullptr);
    FunctionRangeButton* spin = gobo->rangeButtons()->button(1);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->text(), QStringLiteral("Spin"));
    QTest::mousePress(spin, Qt::LeftButton);
    settle();
    EXPECT_EQ(spin->state(), FunctionRangeButton::Common);
    ASSERT_TRUE(gobo->spinBox()->isEnabled());
    EXPECT_EQ(gobo->spinBox()->maximum(), 235.0);

    gobo->spinBox()->setFocus();
    gobo->spinBox()->selectAll();
    QTest::keyClicks(gobo->spinBox(), QStringLiteral("100"));
    QTest::keyClick(gobo->spinBox(), Qt::Key_Return);
    settle();
    std::vector<ValueSpec> values;
    liveEditor().getValues(FunctionGobo, values);
    ASSERT_EQ(values.size(), 1u) << "both movers alike";
    EXPECT_EQ(values[0].rangeIndex, 2);
    EXPECT_NEAR(values[0].fraction, 100 * 65536 / 235, 300);
    EXPECT_EQ(gobo->spinBox()->value(), 100.0);
    EXPECT_EQ(storedElementsOf(FunctionGobo), 0u) << "written at commit";

    ASSERT_TRUE(scenes().commitEdit());
    settle();
    EXPECT_EQ(storedElementsOf(FunctionGobo), 2u);
    EXPECT_EQ(storedElementsOf(FunctionPan), 0u);
}

// In a new scene nothing sets Pan yet: a click in the Pan card's number box
// gives it the keys all the same, and "30" typed there sets Pan on the
// selected movers instead of reaching the list that had the keys before.
TEST_F(StaticSceneInProgram, AClickInTheNumberBoxOfANewScenesPanTakesTheTypedNumber)
{
    openWithMovers();
    ASSERT_TRUE(fractionsOf(FunctionPan).empty() || fractionsOf(FunctionPan) == std::vector<std::int32_t>{-1})
        << "a new scene holds no Pan";
    FunctionEditorWidget* pan = cardOf(FunctionPan);
    ASSERT_NE(pan, nullptr);
    ASSERT_TRUE(pan->sliderMode());
    PellinDoubleSpinBox* box = pan->spinBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->text().isEmpty()) << "no number while it holds none";
    engine->gui().planView()->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_TRUE(box->isEnabled()) << "a box that takes no click takes no keys";
    QLineEdit* text = box->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
    settle();
    ASSERT_TRUE(box->hasFocus()) << "the click gives the box the keys";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    std::vector<ValueSpec> values;
    liveEditor().getValues(FunctionPan, values);
    ASSERT_EQ(values.size(), 1u) << "both movers alike";
    EXPECT_EQ(values[0].rangeIndex, 0);
    EXPECT_NEAR(values[0].fraction, 30 * 65536 / 255, 300);
    EXPECT_EQ(box->value(), 30.0);
    EXPECT_EQ(engine->services().selectionManager().selectedCount(VeskoSelectionManager::Fixtures), movers.size())
        << "the selection stays";
}

// A level typed into the intensity card stays when a colour is then typed
// into the colour card (R 255) or a saved colour is clicked: the colour
// card sets the colour, the intensity card the level.
TEST_F(StaticSceneInProgram, ATypedLevelStaysWhenAColourIsTypedOrASavedColourClicked)
{
    openScene();
    selectOnly(washes);
    QSpinBox* level = context()->intensityCard()->spinBox();
    QTest::mouseClick(level, Qt::LeftButton, {}, level->rect().center());
    QTest::keyClick(level, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(level, QStringLiteral("200"));
    QTest::keyClick(level, Qt::Key_Return);
    settle();
    const std::vector<std::int32_t> typed = fractionsOf(FunctionIntensity);
    ASSERT_EQ(typed.size(), 1u);
    ASSERT_EQ(IcmyEditor::fractionToLevel(typed[0]), 200);

    ColourPicker& picker = *context()->colourCard()->picker();
    picker.setColourModel(RgbModel);
    settle();
    ColourSpinBox* red = picker.spinBox(ColourPicker::RedLevel);
    ASSERT_TRUE(red->isVisible());
    QTest::mouseClick(red, Qt::LeftButton, {}, red->rect().center());
    QTest::keyClick(red, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(red, QStringLiteral("255"));
    QTest::keyClick(red, Qt::Key_Return);
    settle();
    EXPECT_EQ(fractionsOf(FunctionCyan), std::vector<std::int32_t>{0}) << "the red typed";
    EXPECT_EQ(fractionsOf(FunctionIntensity), typed);
    EXPECT_EQ(level->value(), 200);
    EXPECT_EQ(red->value(), 255) << "the colour card shows the colour typed";
    // Its own intensity would ask for a level the card does not set: off,
    // and it says where the level is.
    ColourSpinBox* brightness = picker.spinBox(ColourPicker::IntensityLevel);
    EXPECT_FALSE(brightness->isEnabled());
    EXPECT_EQ(brightness->toolTip(), QStringLiteral("The level of these fixtures is set on the intensity card."));

    ASSERT_TRUE(scenes().addPaletteColour(orange()));
    settle();
    ColourSwatchButton* saved = context()->swatchCard()->swatch()->paletteWidget()->buttonAt(0);
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->isVisible());
    QTest::mouseClick(saved, Qt::LeftButton, {}, saved->rect().center());
    settle();
    const std::vector<std::int32_t> yellow = fractionsOf(FunctionYellow);
    ASSERT_EQ(yellow.size(), 1u);
    EXPECT_EQ(IcmyEditor::fractionToLevel(yellow[0]), 255 - 64) << "the saved colour's blue";
    EXPECT_EQ(fractionsOf(FunctionIntensity), typed);
    EXPECT_EQ(level->value(), 200);
}

// With nothing selected the colour card shows no colour: not the one of the
// fixtures selected before, nor of the scene open before.
TEST_F(StaticSceneInProgram, WithNothingSelectedTheColourCardShowsNoColour)
{
    openScene();
    selectOnly(washes);
    ASSERT_GE(scenes().icmyEditor()->setColour(orange()), 0);
    settle();
    ColourPicker& picker = *context()->colourCard()->picker();
    picker.setColourModel(RgbModel);
    ASSERT_EQ(picker.spinBox(ColourPicker::RedLevel)->value(), 255);
    selectOnly({});
    for (const ColourPicker::Level part : {ColourPicker::RedLevel, ColourPicker::GreenLevel, ColourPicker::BlueLevel,
                                           ColourPicker::HueLevel, ColourPicker::SaturationLevel}) {
        EXPECT_TRUE(std::isinf(picker.level(part))) << int(part);
        EXPECT_TRUE(picker.spinBox(part)->findChild<QLineEdit*>()->text().isEmpty()) << int(part);
    }
}

// The main window at a first start's 1024 x 768 and at 1600 x 1000, the
// context area as tall as it opens: with the washes selected, each number
// box of the colour card (R, G, B, H, S and I) is tall enough for its digits
// with at least half the padding the style gives them above and below, wide
// enough for the widest number it takes, and whole inside the card.
TEST_F(StaticSceneInProgram, TheColourCardsNumbersAreReadableAt1024And1600Wide)
{
    openScene();
    selectOnly(washes);
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        engine->gui().showNormal();
        engine->gui().resize(size);
        settle();
        QTest::qWait(50);
        settle();
        IcmyEditorWidget* card = context()->colourCard();
        ASSERT_TRUE(card->isVisible());
        ColourPicker& picker = *card->picker();
        const QRect inCard = card->rect();
        for (const ColourPicker::Level level : {ColourPicker::RedLevel, ColourPicker::GreenLevel, ColourPicker::BlueLevel,
                                                ColourPicker::HueLevel, ColourPicker::SaturationLevel,
                                                ColourPicker::IntensityLevel}) {
            ColourSpinBox& box = *picker.spinBox(level);
            ASSERT_TRUE(box.isVisible()) << int(level);
            const QLineEdit& text = *box.findChild<QLineEdit*>();
            const int digits = text.fontMetrics().height();
            const int padding = text.minimumSizeHint().height() - digits;
            const QString where = QStringLiteral("%1 x %2, box %3: %4 x %5 for digits %6 high, padded %7")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(picker.label(level)->text())
                                      .arg(text.width())
                                      .arg(text.height())
                                      .arg(digits)
                                      .arg(padding);
            EXPECT_GE(text.height(), digits + padding / 2) << where.toStdString();
            EXPECT_GE(text.width(), text.fontMetrics().horizontalAdvance(QString::number(box.maximum())))
                << where.toStdString();
            const QRect placed(box.mapTo(card, QPoint(0, 0)), box.size());
            EXPECT_TRUE(inCard.contains(placed)) << where.toStdString();
        }
    }
}

// Run on a virtual display by the test below: the card row drawn.
TEST_F(StaticSceneInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_STATIC_SCENE_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by StaticScenePicture.TheCardRowIsDrawn";
    engine->gui().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    settle();
    openWithMovers();
    selectOnly({washes[0], washes[1], movers[0], movers[1]});
    // The user drags the context area up to see the cards whole.
    QSplitter* split = contextSplitter();
    ASSERT_NE(split, nullptr);
    split->setSizes({split->height() - 440, 440});
    QTest::qWait(800);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("row.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (QWidget* shown : {static_cast<QWidget*>(context()->toolBar()),
                           static_cast<QWidget*>(context()->intensityCard()),
                           static_cast<QWidget*>(context()->colourCard()),
                           static_cast<QWidget*>(context()->extendedFunctions()->strip())}) {
        const QRect area(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
}

TEST(StaticScenePicture, TheCardRowIsDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_STATIC_SCENE_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("static-scene-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_STATIC_SCENE_PICTURE"), prefix,
                                            QStringLiteral("StaticSceneInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 4u) << "tool bar, intensity card, colour card, function strip";
    const QImage picture(prefix + QStringLiteral("row.png"));
    ASSERT_FALSE(picture.isNull());
    const QString kept = qEnvironmentVariable("KIVORRA_KEEP_PICTURES");
    if (!kept.isEmpty())
        picture.save(kept + QStringLiteral("/static-scene-row.png"));
    for (const QRect& place : places) {
        const QRect area = place.intersected(picture.rect());
        ASSERT_FALSE(area.isEmpty()) << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        EXPECT_GT(TestSupport::colourCount(picture, area), 2);
    }
}

} // namespace StaticSceneInProgramTestFile
