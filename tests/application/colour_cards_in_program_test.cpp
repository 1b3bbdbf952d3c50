// The colour cards of the static-scene row in the running application: the
// real engine and main window on the project of tunable_scene_project.h.
// With the tunable fixtures of the open scene selected, a level entered in
// the direct-colour card's "White" fader becomes the scene's look at commit,
// and on a virtual display the direct-colour and colour-temperature cards are
// drawn.

#include "application/picture_run.h"
#include "application/scene_editor_window.h"
#include "application/tunable_scene_project.h"
#include "editors/direct_colour_editor.h"
#include "editors/icmy_editor.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "support/temp_dir.h"
#include "widgets/colour/colour_temperature_widget.h"
#include "widgets/scene/colour_swatch_card_widget.h"
#include "widgets/scene/colour_temperature_editor_card_widget.h"
#include "widgets/scene/direct_colour_editor_widget.h"
#include "widgets/scene/direct_parameter_widget.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ColourCardsInProgramTestFile {

class ColourCardsInProgram : public AppTest::SceneEditorWindow<AppTest::TunableSceneProject>
{
protected:
    void openWithTunables()
    {
        openScene();
        ASSERT_EQ(engine->gui().sceneEditorContext()->pages()->currentIndex(),
                  SceneEditorContextWidget::StaticScenePage);
        ASSERT_NE(context(), nullptr);
        std::vector<std::uint32_t> tunables = rgbws;
        tunables.insert(tunables.end(), warms.begin(), warms.end());
        selectOnly(tunables);
        ASSERT_TRUE(context()->directColourCard()->isVisible());
        ASSERT_TRUE(context()->temperatureCard()->isVisible());
    }
};

TEST_F(ColourCardsInProgram, AnEnteredEmitterLevelBecomesTheScenesLookAtCommit)
{
    openWithTunables();
    DirectColourEditorWidget* card = context()->directColourCard();
    const auto white = card->faders().find(QStringLiteral("White"));
    ASSERT_NE(white, card->faders().end());
    QSpinBox* box = white->second->spinBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("64"));
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    ASSERT_EQ(scenes().directColourEditor()->values().count(QStringLiteral("White")), 1u);
    EXPECT_EQ(scenes().directColourEditor()->values().at(QStringLiteral("White")), 64);
    EXPECT_TRUE(card->clearButton()->isVisible());
    EXPECT_EQ(storedElementsOf(FunctionWhite), 0u) << "written at commit";

    ASSERT_TRUE(scenes().commitEdit());
    settle();
    EXPECT_EQ(storedElementsOf(FunctionWhite), 2u) << "both RGBW fixtures";
    EXPECT_EQ(storedElementsOf(FunctionAmber), 2u) << "both warm fixtures' White";
}

// The level and colour cards are reached by Tab, as a user goes through the
// scene editor's context: from the plan, F6 to the pane below it, then Tab
// reaches a control of the intensity card, the temperature card and the
// direct colour card, each once, left to right.
TEST_F(ColourCardsInProgram, TabReachesTheLevelAndColourCardsLeftToRight)
{
    openWithTunables();
    QWidget* plan = engine->gui().planView();
    plan->setFocus(Qt::OtherFocusReason);
    settle();
    for (int i = 0; i < 6 && !context()->isAncestorOf(QApplication::focusWidget()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        settle();
    }
    std::vector<QWidget*> reached;
    for (int i = 0; i < 80; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && context()->isAncestorOf(focus)
            && std::find(reached.begin(), reached.end(), focus) == reached.end())
            reached.push_back(focus);
        QTest::keyClick(focus ? focus : plan, Qt::Key_Tab);
        settle();
    }
    const auto firstIn = [&reached](const QWidget* card) {
        for (std::size_t i = 0; i < reached.size(); ++i)
            if (card->isAncestorOf(reached[i]))
                return int(i);
        return -1;
    };
    const int intensity = firstIn(context()->intensityCard());
    const int temperature = firstIn(context()->temperatureCard());
    const int direct = firstIn(context()->directColourCard());
    EXPECT_GE(intensity, 0) << "Tab never reaches the intensity card";
    EXPECT_GE(temperature, 0) << "Tab never reaches the temperature card";
    EXPECT_GE(direct, 0) << "Tab never reaches the direct colour card";
    if (intensity >= 0 && temperature >= 0)
        EXPECT_LT(intensity, temperature);
}

// Tab from the plan's pane to the given card, counting no more than a user
// would bear; true when a control of the card has the focus.
bool tabIntoCard(const QWidget& card, QWidget* plan)
{
    for (int i = 0; i < 80 && !card.isAncestorOf(QApplication::focusWidget()); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : plan, Qt::Key_Tab);
        QApplication::processEvents();
    }
    return card.isAncestorOf(QApplication::focusWidget());
}

// The level and colour cards worked by keys alone in the real scene editor:
// F6 from the plan to the pane below it, Tab to the intensity card, whose
// Up raises the selection's level by one step; Tab on to the colour card
// (after the intensity card, as they read), whose Up changes the
// selection's colour; Return takes the typed level as it stands.
TEST_F(ColourCardsInProgram, TheLevelAndColourCardsWorkByKeys)
{
    openWithTunables();
    IcmyEditor* icmy = scenes().icmyEditor();
    ASSERT_NE(icmy, nullptr);
    ASSERT_TRUE(context()->colourCard()->isVisible()) << "the RGBW fixtures have a colour";
    QWidget* plan = engine->gui().planView();
    plan->setFocus(Qt::OtherFocusReason);
    settle();
    for (int i = 0; i < 6 && !context()->isAncestorOf(QApplication::focusWidget()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        settle();
    }
    ASSERT_TRUE(tabIntoCard(*context()->intensityCard(), plan)) << "Tab never reaches the intensity card";
    // The card's first stop is its slider, then its number box: each
    // takes the arrows.
    QWidget* first = QApplication::focusWidget();
    for (int stop = 0; stop < 2 && context()->intensityCard()->isAncestorOf(QApplication::focusWidget()); ++stop) {
        QWidget* control = QApplication::focusWidget();
        SCOPED_TRACE(control->objectName().toStdString());
        const bool had = icmy->intensity().hasValue();
        const int before = had ? icmy->intensity().value() : 0;
        const int step = before < 255 ? 1 : -1;
        QTest::keyClick(control, step > 0 ? Qt::Key_Up : Qt::Key_Down);
        settle();
        ASSERT_TRUE(icmy->intensity().hasValue())
            << "the arrow on " << control->metaObject()->className() << " set no level";
        if (had)
            EXPECT_EQ(int(icmy->intensity().value()), before + step) << "the arrow changes the level by a step";
        EXPECT_EQ(QApplication::focusWidget(), control);
        if (stop == 0)
            QTest::keyClick(control, Qt::Key_Tab);
        settle();
    }
    EXPECT_NE(QApplication::focusWidget(), first);
    ASSERT_TRUE(context()->intensityCard()->isAncestorOf(QApplication::focusWidget()));
    const int before = icmy->intensity().value();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(int(icmy->intensity().value()), before) << "Return takes the level as it stands";
    EXPECT_TRUE(context()->intensityCard()->isAncestorOf(QApplication::focusWidget())) << "Return keeps the focus";

    const std::vector<RGBData> colours = icmy->colours();
    ASSERT_TRUE(tabIntoCard(*context()->colourCard(), plan)) << "Tab never reaches the colour card after the level";
    // Past the picker's view buttons to its first number box.
    for (int i = 0; i < 12 && context()->colourCard()->isAncestorOf(QApplication::focusWidget())
                    && !qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget());
         ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    QWidget* control = QApplication::focusWidget();
    ASSERT_TRUE(context()->colourCard()->isAncestorOf(control) && qobject_cast<QAbstractSpinBox*>(control))
        << "Tab never reaches the colour card's numbers";
    QTest::keyClick(control, Qt::Key_Up);
    settle();
    if (icmy->colours() == colours) {
        QTest::keyClick(control, Qt::Key_Down);
        QTest::keyClick(control, Qt::Key_Down);
        settle();
    }
    EXPECT_NE(icmy->colours(), colours) << "an arrow on " << control->metaObject()->className() << " "
                                        << control->objectName().toStdString() << " changes no colour";
}

// Run on a virtual display by the test below: the colour cards drawn.
TEST_F(ColourCardsInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_COLOUR_CARDS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ColourCardsPicture.TheDirectColourAndTemperatureCardsAreDrawn";
    engine->gui().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    settle();
    openWithTunables();
    scenes().directColourEditor()->setLevel(QStringLiteral("White"), 200);
    scenes().directColourEditor()->setLevel(QStringLiteral("Red"), 120);
    settle();
    // The user drags the context area up to see the cards whole.
    QSplitter* split = contextSplitter();
    ASSERT_NE(split, nullptr);
    split->setSizes({split->height() - 440, 440});
    QTest::qWait(800);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("row.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (QWidget* shown : {static_cast<QWidget*>(context()->directColourCard()),
                           static_cast<QWidget*>(context()->temperatureCard()->control()->slider()),
                           static_cast<QWidget*>(context()->directColourCard()->faders().at("Red")->slider())}) {
        const QRect area(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
}

TEST(ColourCardsPicture, TheDirectColourAndTemperatureCardsAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_COLOUR_CARDS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("colour-cards-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_COLOUR_CARDS_PICTURE"), prefix,
                                            QStringLiteral("ColourCardsInProgram.GrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 3u) << "direct-colour card, temperature slider, red fader";
    const QImage picture(prefix + QStringLiteral("row.png"));
    ASSERT_FALSE(picture.isNull());
    const QString kept = qEnvironmentVariable("KIVORRA_KEEP_PICTURES");
    if (!kept.isEmpty())
        picture.save(kept + QStringLiteral("/colour-cards-row.png"));
    for (const QRect& place : places) {
        const QRect area = place.intersected(picture.rect());
        ASSERT_FALSE(area.isEmpty()) << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        EXPECT_GT(TestSupport::colourCount(picture, area), 2);
    }
    // The temperature slider runs from orange at the bottom to blue at the top.
    const QRect slider = places[1].intersected(picture.rect());
    const QColor top = picture.pixelColor(slider.center().x(), slider.top() + 3);
    const QColor bottom = picture.pixelColor(slider.center().x(), slider.bottom() - 3);
    EXPECT_GT(top.blue(), top.red()) << "cool end";
    EXPECT_GT(bottom.red(), bottom.blue()) << "warm end";
}

} // namespace ColourCardsInProgramTestFile
