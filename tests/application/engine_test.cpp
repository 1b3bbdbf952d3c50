#include "appengine/engine/touch_device_images.h"
#include "appengine/engine/undo_framework.h"
#include "appengine/engine/vesko_preferences.h"
#include "appengine/gui/vesko_gui.h"
#include "application/engine_fixture.h"
#include "models/fixture_library_errors_model.h"
#include "plan/vesko_state_machine.h"
#include "style/vesko_app_theme.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The order the services are built in: a service may use only those above it.
TEST(Engine, ServicesAreConstructedInTheirOrder)
{
    AppTest::EngineFixture fixture;
    const VeskoAppEngine& engine = fixture.make();
    const QStringList expected = {
        "VeskoPreferences",      "VeskoAppTheme",       "FixtureLibrary",  "FixtureLibraryErrorsModel",
        "VeskoLengthStrategy",   "AstronomicalEventCalculator", "HelpCenter", "VeskoStateMachine",
        "VeskoContextManager",   "WalkthroughSettings", "UndoFramework", "GroupMembershipCache",
        "NodeController",        "MediaMetaDataProvider", "HelperLaunchActions", "SpaceColourCursor", "TouchDeviceImages", "VeskoGui",
    };
    EXPECT_EQ(engine.constructionSteps(), expected);
}

TEST(Engine, AfterConstructionTheModesRunAndDiscoveryHasStarted)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    EXPECT_TRUE(engine.stateMachine().isRunning());
    EXPECT_EQ(engine.stateMachine().currentStateName(), "Select");
    EXPECT_TRUE(engine.nodeController().isStarted());
    EXPECT_EQ(engine.nodeController().datagramPort(), fixture.port);
    EXPECT_TRUE(engine.undoFramework().isEnabled());
    EXPECT_EQ(engine.touchDeviceImages().reloadCount(), 1);
    EXPECT_EQ(engine.gui().parent(), nullptr);

    fixture.engine.reset();
    // Discovery's port is free again once the engine is gone.
    QUdpSocket again;
    EXPECT_TRUE(again.bind(QHostAddress::LocalHost, fixture.port));
}

TEST(Engine, DiscoveryOnABusyPortIsReportedAndStartUpGoesOn)
{
    AppTest::EngineFixture fixture;
    QUdpSocket taken;
    ASSERT_TRUE(taken.bind(QHostAddress::LocalHost, fixture.port));
    VeskoAppEngine& engine = fixture.make();
    EXPECT_TRUE(engine.nodeController().isStarted());
    EXPECT_EQ(engine.nodeController().datagramPort(), 0);
}

TEST(Engine, ABrokenFixtureLibraryFileBecomesARowAndStartUpGoesOn)
{
    AppTest::EngineFixture fixture;
    QDir().mkpath(fixture.folders.file(QStringLiteral("user/Fixtures")));
    QFile broken(fixture.folders.file(QStringLiteral("user/Fixtures/broken.txt")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x01\x02 this is no fixture definition {{{ ]]]\n");
    broken.close();
    VeskoAppEngine& engine = fixture.make();
    const FixtureLibraryErrorsModel& errors = engine.fixtureLibraryErrorsModel();
    ASSERT_GE(errors.rowCount(), 1);
    EXPECT_FALSE(errors.index(0).data().toString().isEmpty());
    EXPECT_TRUE(errors.index(0).data(FixtureLibraryErrorsModel::AnnotationRole).isValid());
    EXPECT_TRUE(engine.stateMachine().isRunning());
}

TEST(Engine, ASwitchOfThemeReloadsPicturesAndIconsWithoutNewServices)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    engine.preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
    const TouchDeviceImages* images = &engine.touchDeviceImages();
    const QAction* snap = engine.preferences().actionFor(VeskoPreferences::SnapToGrid);
    const VeskoGui* gui = &engine.gui();
    const int reloads = images->reloadCount();
    const qint64 darkIcon = snap->icon().cacheKey();
    EXPECT_FALSE(snap->icon().isNull());
    // A checked toggle shows the theme's active variant.
    EXPECT_NE(snap->icon().pixmap(24, QIcon::Normal, QIcon::On).toImage(),
              snap->icon().pixmap(24, QIcon::Normal, QIcon::Off).toImage());
    const QIcon undo = engine.undoFramework().undoAction()->icon();
    EXPECT_NE(undo.pixmap(24, QIcon::Disabled).toImage(), undo.pixmap(24, QIcon::Normal).toImage());

    engine.preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::lightThemeName);
    EXPECT_EQ(engine.theme().currentTheme(), "light");
    EXPECT_EQ(images->reloadCount(), reloads + 1);
    EXPECT_EQ(&engine.touchDeviceImages(), images);
    EXPECT_EQ(engine.preferences().actionFor(VeskoPreferences::SnapToGrid), snap);
    EXPECT_NE(snap->icon().cacheKey(), darkIcon);
    EXPECT_EQ(&engine.gui(), gui);
    engine.preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
}

} // namespace
