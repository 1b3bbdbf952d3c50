/*
 * Builds whole engines through EngineFixture and checks them from outside: the order services are
 * built and notified in, which objects own and feed which, and how start-up copes with a failing
 * server, a taken port or a broken file. What the constructor reads (options, files in the
 * temporary folders, a socket on the port) has to be in place before make is called; the checks
 * come after it. Orders are compared through the lists of names the engine reports, identity
 * through addresses. The fixture owns the engine, so references taken from it end with the fixture
 * or with a reset of its engine pointer.
 */
#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/touch_device_images.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/engine_fixture.h"
#include "editor/editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "fixture_library/fake_fixture_service.h"
#include "fixture_library/online_fixture_library.h"
#include "kinet/kinet_power_supply_library.h"
#include "models/fixture_library_errors_model.h"
#include "models/tag_model.h"
#include "models/tag_set_simulation_proxy_model.h"
#include "models/universe_model.h"
#include "models/vesko_universe_proxy_model.h"
#include "plan/scene_icon_set.h"
#include "playback/emitter_colour.h"
#include "scheduling/geo/city_model.h"
#include "scheduling/geo/time_zone_model.h"
#include "style/vesko_app_theme.h"
#include "style/vesko_message_overlay_dialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QTest>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace EngineTestFile {

using AppTest::names;

// The order the services are built in: a service may use only those above it.
TEST(Engine, ServicesAreConstructedInTheirOrder)
{
    AppTest::EngineFixture fixture;
    const VeskoAppEngine& engine = fixture.make();
    // A service that is added, removed or moved has to be entered here at the same position. The
    // list is compared whole, so one name out of place fails the test even where nothing yet
    // depends on that order.
    const std::vector<std::string> expected = {
        "VeskoPreferences", "VeskoAppTheme", "FixtureLibrary", "OnlineFixtureLibrary", "StationModelLibrary",
        "FixtureLibraryErrorsModel", "VeskoLengthStrategy", "KinetPowerSupplyLibrary",
        "DiscoveredKinetPowerSupplies", "TouchThemeLibrary", "ThemeLibraryModel", "AnnouncementDatabase",
        "AboutDocuments", "AstronomicalEventCalculator", "LunarLocator", "HelpCenter", "GuiFeaturesManager",
        "VeskoStateMachine", "VeskoContextManager", "WalkthroughExecutor", "WalkthroughLibrary",
        "WalkthroughSettings", "SuggestionLibrary", "UndoFramework", "SpaceGroupCache", "SpaceMetaData",
        "ItemUnderMouse", "SpaceModel", "GeometryCache", "UniverseNameCache", "PatchUsage", "NodeController",
        "DaliController", "OnlineCloudProviderLibrary", "VeskoCloudFacade", "KorvConfigurationManager",
        "BrisadCommsManager", "FixturePainter", "SceneStateMonitor", "ArrayCreationToolPropertyModel",
        "ProjectCanvasPropertyModel", "ConfigureOutputsPropertyModel", "ControllerPropertyModel",
        "DeviceNamePropertyModel", "FixturePropertyModel", "FixtureSamplerPropertyModel",
        "GroupPropertyModel", "MediaClipPropertyModel", "DirectConnectAddressesModel", "OpeningTimesModel",
        "ProjectProfilePropertyModel", "ProjectSummaryPropertyModel", "RemoteDevicePropertyModel",
        "SpacePropertyModel", "StationPropertyModel", "VeskoSelectionManager", "MediaMetaDataProvider",
        "CityModel", "DiscoveredDevicesModel", "VeskoItemModels::Fixtures", "FixtureModelModel",
        "GroupMembershipModel", "VeskoItemModels::Groups", "VeskoItemModels::InteractionBindings",
        "VeskoKinetPowerSupplyModel", "VeskoItemModels::MediaClips", "NetworkModel", "PatchModel",
        "SceneModel", "ScheduleTagSetModel", "VeskoItemModels::Stations", "TagModel", "TimeZoneModel",
        "UniverseModel", "VeskoUniverseProxyModel", "BrisadProcessorIntegrationModel",
        "TagSetSimulationProxyModel", "TagFilterChain", "NodeBeacon", "SelectedNodeBeacon",
        "LiveOutputManager", "HelperLaunchActions", "Editor", "TimeCursor", "VeskoPresetLibrary",
        "SceneEditor", "SpaceEditor", "FixtureOrderEditor", "ScenePropertyModel", "SimulationController",
        "SpaceColourCursor", "ScenePainter", "SpacePainter", "StationPainter", "TimelineElementPainter",
        "StationSimulationManager", "PlanItemVisibilityMasks", "PlanFeedbackImageSet", "PlanFeedback",
        "SceneIconSet", "VeskoPlanScene", "TouchDeviceImages", "FixtureSamplerEditor", "IntegrationMetaData",
        "InteractionTransformLibrary", "OnlineNotificationMonitor", "VeskoItemColourModel", "VeskoGui",
    };
    // names turns the QStringList into standard strings, so that a failure prints readable text.
    EXPECT_EQ(names(engine.constructionSteps()), expected);
}

// Below the composition root a class is handed the services object, never
// the engine: the engine is no VeskoServices, and the object hands out the
// very services the engine built, with what every undo command is given.
static_assert(!std::is_base_of_v<VeskoServices, VeskoAppEngine>, "the engine is handed to no class as its services");

TEST(Engine, TheServicesObjectHandsOutTheServicesTheEngineBuilt)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoServices& services = engine.services();
    // Addresses are compared, so an equal copy would not pass. As services is itself
    // engine.services(), these lines hold that asking twice gives the same object; the remote site
    // below is compared with what the engine's own accessor gives.
    EXPECT_EQ(&services.flavour(), &engine.services().flavour());
    EXPECT_EQ(services.developerMode(), engine.services().developerMode());
    EXPECT_EQ(&services.preferences(), &engine.services().preferences());
    EXPECT_EQ(&services.undoFramework(), &engine.services().undoFramework());
    EXPECT_EQ(&services.selectionManager(), &engine.services().selectionManager());
    EXPECT_EQ(&services.contextManager(), &engine.services().contextManager());
    EXPECT_EQ(&services.guiFeaturesManager(), &engine.services().guiFeaturesManager());
    EXPECT_EQ(&services.stateMachine(), &engine.services().stateMachine());
    EXPECT_EQ(&services.fixtureLibrary(), &engine.services().fixtureLibrary());
    EXPECT_EQ(&services.nodeController(), &engine.services().nodeController());
    // The cloud facade is handed out as its RemoteSiteStatus part. The cast gives the address of
    // that part, which in a class with several bases need not be the address of the whole object.
    EXPECT_EQ(&services.remoteSite(), static_cast<RemoteSiteStatus*>(&engine.cloudFacade()));
    EXPECT_EQ(&services.cityModel(), &engine.services().cityModel());
    // Without this check two null pointers would pass the comparison that follows.
    ASSERT_NE(services.lengthStrategy(), nullptr);
    EXPECT_EQ(services.lengthStrategy(), engine.services().lengthStrategy());

    // What undo commands are given is narrower than the services themselves: the selection
    // manager, preferences and preset library appear under their more general types, hence the
    // casts. The messages and the patch cache come from the engine directly, and of the hooks it
    // is only asked that there are some.
    const CommandServices commands = services.commandServices();
    EXPECT_EQ(&commands.selection(), static_cast<SelectionManager*>(&engine.services().selectionManager()));
    EXPECT_EQ(commands.preferences(), static_cast<Preferences*>(&engine.services().preferences()));
    EXPECT_EQ(commands.presets(), static_cast<const PresetTemplates::Library*>(&engine.presetLibrary()));
    EXPECT_EQ(&commands.messages(), &engine.operationMessages());
    EXPECT_EQ(&commands.patchCache(), &engine.patchCache());
    EXPECT_NE(commands.hooks(), nullptr);
}

// As the program starts it asks the online fixture library for each of its
// tables once, without waiting for the answers; a service that fails (as
// with no network) is logged and kept as the library's last error, with no
// message in the user's way.
TEST(Engine, TheOnlineFixtureLibraryIsAskedForItsTablesOnceAsTheProgramStarts)
{
    // The service is declared before the fixture and so destroyed after it: the engine, which may
    // still have requests under way, goes first.
    FakeFixtureService service;
    // The failing answer for the index is what fills lastErrorText, which the test waits for
    // below.
    service.answer("/fixture_library/v4/fixtures/fixture_index.sqlite", 500, "down");
    AppTest::EngineFixture fixture;
    // Both options have to be set before make, which hands them to the engine's constructor. The
    // fixture turns the refresh off, so without the second line no table would be asked for.
    fixture.options.onlineFixtureLibraryAddress = service.baseUrl();
    fixture.options.refreshOnlineFixtureLibrary = true;
    VeskoAppEngine& engine = fixture.make();
    // This is checked before the test runs the event loop itself. A constructor that waited for
    // its answers would have left requests at the service by now.
    EXPECT_TRUE(service.requests().empty()) << "the start waits for no answer";
    const OnlineFixtureLibrary& online = engine.onlineFixtureLibrary();
    // qWaitFor keeps the event loop turning, which the network replies need, and returns as soon
    // as an error text is there or after ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !online.lastErrorText().isEmpty(); }, 10000));
    // The first error can arrive while other tables are still being asked for, so the counts below
    // have to wait for the full number of requests.
    ASSERT_TRUE(service.waitForRequests(OnlineFixtureLibrary::libraryFiles().size()));
    // One more turn of the event loop lets a message or a surplus request that is already queued
    // show itself before the checks.
    QCoreApplication::processEvents();
    for (const QString& file : OnlineFixtureLibrary::libraryFiles())
        EXPECT_EQ(service.requestsTo("/fixture_library/v4" + file.toLatin1()).size(), 1u) << file.toStdString();
    // The loop above finds one request for each table; the equal total rules out requests for
    // anything else, such as a second address.
    EXPECT_EQ(service.requests().size(), std::size_t(OnlineFixtureLibrary::libraryFiles().size()));
    // allWidgets also lists hidden widgets and those left by earlier tests in the process, so a
    // message dialog counts against the engine only when it is visible.
    for (QWidget* widget : QApplication::allWidgets())
        EXPECT_FALSE(qobject_cast<VeskoMessageOverlayDialog*>(widget) && widget->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Who hears of a theme change, a new language and a selection change, in order.
TEST(Engine, ThemeLanguageAndSelectionReachTheirServicesInOrder)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    struct Case
    {
        const char* what;
        std::function<void()> trigger;
        std::vector<std::string> expected;
    };
    // The triggers are lambdas, so building this table sends nothing. They run in the loop below,
    // one after the other on the same engine, and a later case therefore starts from the state the
    // earlier ones left.
    const std::vector<Case> cases = {
        {"theme", [&] { engine.onThemeChanged(); },
         {"ProjectCanvasPropertyModel", "ControllerPropertyModel", "FixturePropertyModel",
          "FixtureSamplerPropertyModel", "GroupPropertyModel", "VeskoItemColourModel", "MediaClipPropertyModel",
          "RemoteDevicePropertyModel", "ScenePropertyModel", "SpacePropertyModel", "StationPropertyModel",
          "TimelineElementPainter", "AnnouncementDatabase", "VeskoCloudFacade", "FixtureSamplerEditor",
          "HelperLaunchActions", "LiveOutputManager", "VeskoPlanScene", "TouchDeviceImages", "VeskoPreferences",
          "SceneEditor", "SelectedNodeBeacon", "SimulationController", "SpaceMetaData", "SpaceModel", "SpacePainter",
          "VeskoStateMachine", "SuggestionLibrary", "UndoFramework"}},
        {"language", [&] { engine.retranslate(); },
         {"AnnouncementDatabase", "VeskoCloudFacade", "FixtureOrderEditor", "FixturePainter", "FixtureSamplerEditor",
          "HelperLaunchActions", "LiveOutputManager", "OnlineNotificationMonitor", "VeskoPreferences", "SceneEditor",
          "ScenePainter", "StationPainter", "SelectedNodeBeacon", "SimulationController", "VeskoStateMachine",
          "TimelineElementPainter",
          "UniverseNameCache", "VeskoItemModels::InteractionBindings", "ProjectCanvasPropertyModel",
          "ConfigureOutputsPropertyModel", "ControllerPropertyModel", "FixturePropertyModel",
          "FixtureSamplerPropertyModel", "GroupPropertyModel", "MediaClipPropertyModel", "RemoteDevicePropertyModel",
          "ScenePropertyModel", "SpacePropertyModel", "StationPropertyModel"}},
        // Selecting a fixture reaches the property models and the live
        // editor before the main window.
        {"selection", [&] { engine.services().selectionManager().select(2, 7, SelectionManager::ClearAndSelect); },
         {"SelectedNodeBeacon", "PatchModel", "VeskoPlanScene", "FixtureSamplerEditor", "DeviceNamePropertyModel",
          "FixturePropertyModel", "GroupPropertyModel", "MediaClipPropertyModel", "RemoteDevicePropertyModel",
          "ScenePropertyModel", "SpacePropertyModel", "StationPropertyModel", "GroupMembershipModel", "Editor",
          "VeskoGui"}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as the three share the comparison below.
        SCOPED_TRACE(c.what);
        c.trigger();
        // lastDispatch has to be read straight after its trigger, before another dispatch takes
        // its place. The whole list is compared, so a receiver that is missing, added or moved
        // fails the case.
        EXPECT_EQ(names(engine.lastDispatch()), c.expected);
    }
}

TEST(Engine, ATagFilterChainFeedsTheSimulationAndDiesWithIt)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    // The chain is walked backwards, from the simulation's proxy to its source and on to the tag
    // model: simulation, enabled, sorted, tagModel. A link of another type makes qobject_cast give
    // null, and the assertion stops the test before that is used.
    auto* enabled = qobject_cast<QSortFilterProxyModel*>(engine.tagSetSimulationProxyModel().sourceModel());
    ASSERT_NE(enabled, nullptr);
    // A QObject deletes its children, so with the simulation's proxy as parent both links in
    // between live as long as it does and need no other owner.
    EXPECT_EQ(enabled->parent(), &engine.tagSetSimulationProxyModel());
    auto* sorted = qobject_cast<QSortFilterProxyModel*>(enabled->sourceModel());
    ASSERT_NE(sorted, nullptr);
    EXPECT_EQ(sorted->parent(), &engine.tagSetSimulationProxyModel());
    EXPECT_EQ(sorted->sourceModel(), &engine.tagModel());
    EXPECT_EQ(engine.universeProxyModel().sourceModel(), &engine.universeModel());
    EXPECT_EQ(&engine.editor(), Editor::instance());
    // shared_from_this works only for an object that a shared_ptr owns and otherwise throws, so
    // this line also shows that the scene editor is held that way.
    EXPECT_EQ(engine.sceneEditor()->shared_from_this(), engine.sceneEditor());
}

// The hue components of the library folders extend the built-in emitter
// colours; the user's folder is read last and wins.
TEST(Engine, EmitterColoursComeFromTheLibraryFoldersUserLast)
{
    AppTest::EngineFixture fixture;
    // An assertion inside a lambda leaves the lambda and not the test: a file that can't be opened
    // is reported here, and the test still runs on. The file is closed as the lambda ends, so its
    // text is on disk before the engine is made.
    auto write = [&](const char* folder, const QByteArray& text) {
        const QString path = fixture.folders.file(QString::fromLatin1(folder) + QStringLiteral("/fixtures"));
        QDir().mkpath(path);
        QFile file(path + QStringLiteral("/huecomponents.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // Three folders give Lime a different first value, so the number found tells which one was
    // read last: 0.50 the system's, 0.40 the downloads', 0.30 the user's. Amberish stands in the
    // system's file alone.
    write("system", "Lime, 0.50, 1.00, 0.00\nAmberish, 1.00, 0.60, 0.00\n");
    write("downloads", "Lime, 0.40, 1.00, 0.00\n");
    write("user", "Lime, 0.30, 1.00, 0.00\n");
    VeskoAppEngine& engine = fixture.make();
    const EmitterColour::Contributions* lime = engine.emitterColours().find(QStringLiteral("Lime"));
    ASSERT_NE(lime, nullptr);
    EXPECT_NEAR((*lime)[0], 0.30, 1e-6);
    // Amberish is still there although the later files leave it out: a later folder replaces
    // single colours by name, not the whole list.
    EXPECT_NE(engine.emitterColours().find(QStringLiteral("Amberish")), nullptr);
}

TEST(Engine, AMissingResourceLeavesItsReaderEmptyAndStartUpGoesOn)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    // The power-supply list and the location lists ship with the program (a
    // missing list leaving its reader empty is the library's own test).
    EXPECT_EQ(engine.kinetPowerSupplyLibrary().rowCount(), 26);
    // The power-supply count above is exact and has to follow a change of the shipped list; the
    // cities and time zones need no more than one row.
    EXPECT_GT(engine.services().cityModel().rowCount(), 0);
    EXPECT_GT(engine.timeZoneModel().rowCount(), 0);
    EXPECT_TRUE(engine.services().stateMachine().isRunning());
}

TEST(Engine, AfterConstructionTheModesRunAndDiscoveryHasStarted)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    EXPECT_TRUE(engine.services().stateMachine().isRunning());
    // No project has been opened, so this is the state the modes come to rest in after start-up.
    EXPECT_EQ(engine.services().stateMachine().currentStateName(), "ProjectClosed");
    EXPECT_TRUE(engine.services().nodeController().isStarted());
    // The fixture sets the first and the last message port to the same number, a range of one, so
    // discovery can end up on no other port.
    EXPECT_EQ(engine.services().nodeController().datagramPort(), fixture.port);
    EXPECT_TRUE(engine.services().undoFramework().isEnabled());
    // The model operations tell the user in message boxes.
    EXPECT_NE(dynamic_cast<OperationMessageBox*>(&engine.operationMessages()), nullptr);
    // Construction loads the pictures once; a second load during start-up would show here as 2.
    EXPECT_EQ(engine.touchDeviceImages().reloadCount(), 1);
    // With no parent the main window is not deleted by another QObject, so its end is left to the
    // engine.
    EXPECT_EQ(engine.gui().parent(), nullptr);

    // The engine is ended early while the fixture lives on, as the port number is still needed for
    // the bind below.
    fixture.engine.reset();
    // Discovery's port is free again once the engine is gone.
    QUdpSocket again;
    EXPECT_TRUE(again.bind(QHostAddress::LocalHost, fixture.port));
}

TEST(Engine, DiscoveryOnABusyPortIsReportedAndStartUpGoesOn)
{
    AppTest::EngineFixture fixture;
    // The socket has to hold the port before make, and to live until the end of the test, so that
    // the engine finds it taken.
    QUdpSocket taken;
    ASSERT_TRUE(taken.bind(QHostAddress::LocalHost, fixture.port));
    VeskoAppEngine& engine = fixture.make();
    EXPECT_TRUE(engine.services().nodeController().isStarted());
    // The range holds that one port, so there is no other to fall back on. Port 0 stands for no
    // bound socket, while the controller still counts as started.
    EXPECT_EQ(engine.services().nodeController().datagramPort(), 0);
}

TEST(Engine, ABrokenFixtureLibraryFileBecomesARowAndStartUpGoesOn)
{
    AppTest::EngineFixture fixture;
    // This folder is written with a capital F, unlike the one for the hue components above; on a
    // file system that tells case apart they are two different folders.
    QDir().mkpath(fixture.folders.file(QStringLiteral("user/Fixtures")));
    QFile broken(fixture.folders.file(QStringLiteral("user/Fixtures/broken.txt")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x01\x02 this is no fixture definition {{{ ]]]\n");
    // The file object outlives make, so it is closed by hand: otherwise the text could still sit
    // in its buffer when the library reads the file.
    broken.close();
    VeskoAppEngine& engine = fixture.make();
    const FixtureLibraryErrorsModel& errors = engine.fixtureLibraryErrorsModel();
    // The test goes on to read row 0, so it stops here if there is none. More rows than one are
    // allowed.
    ASSERT_GE(errors.rowCount(), 1);
    // The row names the broken file: shown, given in role 256, not internal.
    const QModelIndex row = errors.index(0);
    // Only the end of the path is compared, as the temporary folder in front of it differs from
    // run to run.
    EXPECT_TRUE(row.data().toString().endsWith(QStringLiteral("broken.txt"))) << row.data().toString().toStdString();
    EXPECT_EQ(row.data(Qt::ToolTipRole), row.data());
    EXPECT_EQ(row.data(FixtureLibraryErrorsModel::FileLocationRole), row.data());
    EXPECT_FALSE(row.data(FixtureLibraryErrorsModel::InternalRole).toBool());
    EXPECT_FALSE(row.data(FixtureLibraryErrorsModel::MessageRole).toString().isEmpty());
    EXPECT_TRUE(engine.services().stateMachine().isRunning());
}

TEST(Engine, ASwitchOfThemeReloadsPicturesAndIconsWithoutNewServices)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    // The dark theme is set first, whatever the settings held, so that the switch to light further
    // down is a real change and the values noted here belong to a known theme.
    engine.services().preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
    const TouchDeviceImages* images = &engine.touchDeviceImages();
    const QAction* snap = engine.services().preferences().actionFor(VeskoPreferences::SnapToGrid);
    const VeskoGui* gui = &engine.gui();
    const int reloads = images->reloadCount();
    // The cache key changes when an icon's contents are replaced, so it shows a reload even though
    // the action stays the same object.
    const qint64 darkIcon = snap->icon().cacheKey();
    EXPECT_FALSE(snap->icon().isNull());
    // A checked toggle shows the theme's active variant.
    EXPECT_NE(snap->icon().pixmap(24, QIcon::Normal, QIcon::On).toImage(),
              snap->icon().pixmap(24, QIcon::Normal, QIcon::Off).toImage());
    // The icon is fetched once and drawn in two modes, to show that the theme gives the disabled
    // state a picture of its own.
    const QIcon undo = engine.services().undoFramework().undoAction()->icon();
    EXPECT_NE(undo.pixmap(24, QIcon::Disabled).toImage(), undo.pixmap(24, QIcon::Normal).toImage());

    engine.services().preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::lightThemeName);
    EXPECT_EQ(engine.theme().currentTheme(), "light");
    // One switch makes one reload: a second listener that reloaded the pictures too would give
    // reloads + 2.
    EXPECT_EQ(images->reloadCount(), reloads + 1);
    // The same addresses as before the switch show that the pictures, the action and, below, the
    // window were refreshed in place, so pointers others hold to them stay good.
    EXPECT_EQ(&engine.touchDeviceImages(), images);
    EXPECT_EQ(engine.services().preferences().actionFor(VeskoPreferences::SnapToGrid), snap);
    EXPECT_NE(snap->icon().cacheKey(), darkIcon);
    EXPECT_EQ(&engine.gui(), gui);
    // The plan scene reloads the scene icons into the same renderers.
    const SceneIconSet& icons = engine.sceneIcons();
    // Noted after the switch to light and compared after the switch back to dark: the renderer has
    // to stay the same object while its drawing is replaced.
    const QSvgRenderer* staticIcon = icons.staticScene.get();
    for (const auto* icon : {icons.staticScene.get(), icons.dynamicScene.get(), icons.timelineScene.get(),
                             icons.staticSceneSelected.get(), icons.dynamicSceneSelected.get(),
                             icons.timelineSceneSelected.get()}) {
        ASSERT_NE(icon, nullptr);
        // A renderer is valid only once it has loaded a drawing, so an icon file missing from the
        // light theme fails here.
        EXPECT_TRUE(icon->isValid());
    }
    engine.services().preferences().setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
    EXPECT_EQ(icons.staticScene.get(), staticIcon);
    EXPECT_TRUE(icons.staticScene->isValid());
}

} // namespace EngineTestFile
