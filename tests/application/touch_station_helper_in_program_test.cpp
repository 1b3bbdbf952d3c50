// "Configure Device Interface" in the running application: the real engine
// and main window offscreen, the engine's theme library given two test
// themes. Two touch stations selected on the station page of the properties
// panel open the helper from its "Configure..." action; the second theme
// and a default skin chosen, Finish writes both stations in one undo step.
// A touch panel placed with the station painter opens the helper on a new
// station, which Cancel removes. The theme and skin pages are grabbed from a
// virtual X display to see them drawn.

#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "application/picture_run.h"
#include "application/touch_station_helper_theme.h"
#include "commands/create_station_command.h"
#include "helpers/configure_touch_station/available_skins_widget.h"
#include "helpers/configure_touch_station/configure_touch_station_helper.h"
#include "helpers/configure_touch_station/preview_station_widget.h"
#include "helpers/configure_touch_station/select_theme_page.h"
#include "helpers/configure_touch_station/set_skin_main_page.h"
#include "helpers/configure_touch_station/theme_model_coordinator.h"
#include "model/stations/touch_station.h"
#include "operations/station_operations.h"
#include "plan/station_painter.h"
#include "property_models/station_property_model.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"
#include "touch/theme_library_model.h"
#include "widgets/properties_panel.h"
#include "widgets/station_property_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace TouchStationHelperInProgramTestFile {

using AppTest::GalleryTheme;
using AppTest::LobbyTheme;
const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));

class TouchHelperInProgram : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        const QDir root(themeFolder.path());
        Touch::ThemeLibrary& library = engine->touchThemeLibrary();
        ASSERT_TRUE(library.loadThemeFolder(AppTest::writeTouchTheme(root, QStringLiteral("Lobby"), LobbyTheme, Qt::red)));
        ASSERT_TRUE(
            library.loadThemeFolder(AppTest::writeTouchTheme(root, QStringLiteral("Gallery"), GalleryTheme, Qt::blue)));
        engine->themeLibraryModel().clear();
        engine->themeLibraryModel().populate(library);
        QApplication::processEvents();
    }
    // Created as the station painter creates one, with its remote device.
    std::uint32_t station(std::uint32_t number)
    {
        StationCreationContext creation;
        creation.models = &engine->stationModelLibrary();
        auto command = std::make_unique<CreateStationCommand>(
            Touch5, SpaceLocation{hall, QPointF(40.0 * number, 40)}, services(), creation);
        CreateStationCommand* creating = command.get();
        EXPECT_TRUE(push(std::move(command)));
        QApplication::processEvents();
        return creating->stationId();
    }
    static ConfigureTouchStationHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ConfigureTouchStationHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    QToolButton* configureButton()
    {
        PropertiesPanel& panel = *engine->gui().propertiesPanel();
        EXPECT_EQ(panel.currentIndex(), int(PropertiesPanel::StationPage));
        return panel.stations()->button(StationPropertyModel::EditInterfaceAction);
    }
    // Steps the theme carousel to the theme.
    static void stepToTheme(ConfigureTouchStationHelper& helper, const QUuid& theme)
    {
        PreviewStationWidget& carousel = *helper.selectThemePage()->carousel();
        for (int i = 0; i < 3 && carousel.currentIndex().data(ThemeLibraryModel::ThemeKeyRole).toUuid() != theme; ++i)
            QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
    }

    TestSupport::TempDir themeFolder;
};

TEST_F(TouchHelperInProgram, TwoSelectedStationsTakeTheChosenThemeAndSkinInOneStep)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint32_t a = station(1);
    const std::uint32_t b = station(2);
    Pellin::Bitvector both(100);
    both.set(a);
    both.set(b);
    engine->selectionManager().selectStations(both, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    QToolButton* configure = configureButton();
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(configure->isEnabled()) << engine->selectionManager().selection(50).count();
    const int steps = engine->undoFramework().baseStack()->count();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ConfigureTouchStationHelper* helper = shownHelper();
        ASSERT_NE(helper, nullptr);
        ran = true;
        EXPECT_EQ(helper->title(), QStringLiteral("Configure Device Interface"));
        EXPECT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::ConfigureFixturePagesPageId);
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
        ASSERT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
        stepToTheme(*helper, GalleryTheme);
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::SetSkinMainPageId);
        AvailableSkinsWidget& skins = *helper->setSkinMainPage()->skins();
        for (int i = 0; i < 4 && skins.currentSkinId() != 1; ++i)
            QTest::mouseClick(skins.carousel()->nextButton(), Qt::LeftButton);
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // pages
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // project pages
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton); // settings
        ASSERT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::StationSettingsPageId);
        // Delete in a text field edits the text, never the selected devices.
        QLineEdit* code = helper->accessCode();
        helper->accessCodeRequired()->setChecked(true);
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("12345"));
        QTest::keyClick(code, Qt::Key_Backspace);
        QTest::keyClick(code, Qt::Key_Home);
        QTest::keyClick(code, Qt::Key_Delete);
        EXPECT_EQ(code->text(), QStringLiteral("234"));
        QTest::keyClicks(code, QStringLiteral("9"));
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    });
    configure->click();
    QApplication::processEvents();
    ASSERT_TRUE(ran);
    EXPECT_EQ(shownHelper(), nullptr);
    for (std::uint32_t id : {a, b}) {
        const auto touch = Archive::findObject<TouchStation>(id);
        ASSERT_TRUE(touch) << "the Delete key deleted no device";
        EXPECT_EQ(touch->getTheme(), (TouchStation::ThemeReference{GalleryTheme, 3})) << id;
        EXPECT_EQ(touch->getDefaultSkin(), 1) << id;
        EXPECT_TRUE(touch->getAccessCodeRequired()) << id;
        EXPECT_EQ(touch->getAccessCode(), QStringLiteral("9234")) << id;
    }
    EXPECT_EQ(engine->undoFramework().baseStack()->count(), steps + 1) << "one undo step";
    EXPECT_EQ(engine->undoFramework().undoAction()->text(), QStringLiteral("Undo Configure Device Interface"));
    engine->undoFramework().undoAction()->trigger();
    EXPECT_NE(Archive::findObject<TouchStation>(a)->getTheme().first, GalleryTheme);
}

TEST_F(TouchHelperInProgram, APlacedStationOpensTheHelperAndCancelRemovesIt)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    VeskoPlanView* view = engine->gui().planView();
    ASSERT_NE(view, nullptr);
    engine->stationPainter().chooseStationModel(Touch5);
    flushStateMachineEvents(&engine->stateMachine());
    const QPoint target = view->mapFromScene(QPointF(300, 200));
    QTest::mouseMove(view->viewport(), target);
    const int steps = engine->undoFramework().baseStack()->count();
    std::int64_t created = -1;
    QTimer::singleShot(0, [&] {
        ConfigureTouchStationHelper* helper = shownHelper();
        ASSERT_NE(helper, nullptr);
        created = helper->createdStation();
        EXPECT_TRUE(Archive::findObject<TouchStation>(std::uint32_t(created))) << "exists while the helper runs";
        EXPECT_EQ(helper->pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, target);
    QApplication::processEvents();
    ASSERT_GE(created, 0);
    EXPECT_FALSE(Archive::findObject<TouchStation>(std::uint32_t(created))) << "cancelled";
    EXPECT_EQ(engine->undoFramework().baseStack()->count(), steps);
    engine->stationPainter().setStationModelKey(QUuid());
    flushStateMachineEvents(&engine->stateMachine());
}

// Started by the picture test below on a virtual display: the helper's theme
// page and skin page grabbed from the screen, with the carousel's place.
TEST_F(TouchHelperInProgram, PagesGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_TOUCH_HELPER_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by TouchHelperPicture.TheThemeAndSkinPagesAreDrawn";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint32_t a = station(1);
    engine->selectionManager().selectStation(a, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    QToolButton* configure = configureButton();
    ASSERT_NE(configure, nullptr);
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ConfigureTouchStationHelper* helper = shownHelper();
        ASSERT_NE(helper, nullptr);
        ran = true;
        const auto grab = [&](const QString& name, QWidget& shown) {
            QTest::qWait(1200);
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(engine->gui().winId()).toImage();
            EXPECT_TRUE(!picture.isNull() && picture.convertToFormat(QImage::Format_RGB32).save(prefix + name));
            const QRect place(shown.mapTo(&engine->gui(), QPoint(0, 0)), shown.size());
            QFile places(prefix + name + QStringLiteral(".place"));
            EXPECT_TRUE(places.open(QIODevice::WriteOnly));
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(place.x())
                             .arg(place.y())
                             .arg(place.width())
                             .arg(place.height())
                             .toLatin1());
        };
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
        stepToTheme(*helper, LobbyTheme);
        grab(QStringLiteral("theme.png"), *helper->selectThemePage()->carousel());
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        AvailableSkinsWidget& skins = *helper->setSkinMainPage()->skins();
        for (int i = 0; i < 4 && skins.currentSkinId() != 1; ++i)
            QTest::mouseClick(skins.carousel()->nextButton(), Qt::LeftButton);
        grab(QStringLiteral("skin.png"), skins);
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    });
    configure->click();
    QApplication::processEvents();
    ASSERT_TRUE(ran);
}

TEST(TouchHelperPicture, TheThemeAndSkinPagesAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_TOUCH_HELPER_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("touch-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_TOUCH_HELPER_PICTURE"), prefix,
                                            QStringLiteral("TouchHelperInProgram.PagesGrabbedFromTheScreen")));
    for (const QString name : {QStringLiteral("theme.png"), QStringLiteral("skin.png")}) {
        const QImage picture(prefix + name);
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        const std::vector<QRect> places = TestSupport::readPlaces(prefix + name + QStringLiteral(".place"));
        ASSERT_EQ(places.size(), 1u);
        const QRect place = places[0].intersected(picture.rect());
        ASSERT_GT(place.width(), 40) << name.toStdString();
        ASSERT_GT(place.height(), 40) << name.toStdString();
        // The preview's stripes and the arrows: many colours, and the
        // theme's red or blue preview among them.
        EXPECT_GE(TestSupport::colourCount(picture, place), 4) << name.toStdString();
        int tinted = 0;
        for (int y = place.top(); y <= place.bottom(); y += 2)
            for (int x = place.left(); x <= place.right(); x += 2) {
                const QColor colour = picture.pixelColor(x, y);
                tinted += colour.red() > 2 * colour.blue() + 40 && colour.red() > 2 * colour.green() + 40 ? 1 : 0;
            }
        EXPECT_GT(tinted, 50) << name.toStdString() << ": the red preview is drawn";
    }
}

} // namespace TouchStationHelperInProgramTestFile
