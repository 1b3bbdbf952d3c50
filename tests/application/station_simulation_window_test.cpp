// A touch station's preview window over an open project: the device view
// at the device's physical size with the loading text until the station's
// theme shows, the tool bar choosing device and orientation, input mapped
// into the device's scene; the manager keeping one window per touch station
// and asking before the simulation moves real lights.

#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulated_station_comms_interface.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "appengine/simulation/stations/station_simulation_device_type_widget.h"
#include "appengine/simulation/stations/station_simulation_widget.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/picture_run.h"
#include "application/playback_runtime.h"
#include "application/quick_items.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "editor/editor.h"
#include "helpers/helper_page.h"
#include "helpers/helper_widget.h"
#include "model/core/space.h"
#include "model/stations/page_set.h"
#include "model/stations/touch_station.h"
#include "models/station_simulation_device_type_model.h"
#include "plan/time_cursor.h"
#include "playback/playback_engine.h"
#include "style/vesko_message_overlay_dialog.h"
#include "support/built_path.h"
#include "support/temp_dir.h"
#include "touch/app_engine.h"
#include "touch/date_time_format.h"
#include "touch/mobile_device_model.h"
#include "touch/project_manager.h"
#include "touch/station_model_library.h"
#include "touch/system_time_monitor.h"
#include "touch/theme_library.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QOpenGLFramebufferObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace StationSimulationWindowTestFile {

using AppTest::OpenProject;

const QUuid StandardTheme(QStringLiteral("{3c9e7d52-1a4b-4f6e-8d2c-5b7a9e0f1c23}"));

// Records where presses reach the device's Quick window.
class PressRecorder : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            presses.push_back({event->type(), static_cast<QMouseEvent*>(event)->position()});
        return false;
    }
    std::vector<std::pair<QEvent::Type, QPointF>> presses;
};

// Where a click on the view at the point reaches the device's Quick window;
// none when no press reached it.
std::optional<QPointF> whereAPressLands(DeviceSimulationView& view, const QPointF& at)
{
    PressRecorder recorder;
    view.driver().quickWindow()->installEventFilter(&recorder);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &release);
    view.driver().quickWindow()->removeEventFilter(&recorder);
    if (recorder.presses.size() != 1)
        return std::nullopt;
    return recorder.presses[0].second;
}

class StationSimulationWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        themes.loadThemeFolder(TestSupport::builtPath(TOUCH_STANDARD_THEME));
        Archive::EditContext context(open->db());
        Archive::ObjectId top = 0, panelId = 1, otherId = 2;
        if (!Archive::get(45, top, open->db()).holdsObject())
            Archive::addObject(45, top, Archive::PointerBase(std::make_shared<Space>()), open->db());
        auto panel = std::make_shared<TouchStation>();
        panel->setModel(*modelNamed(QStringLiteral("Touch 8")));
        panel->setSpaceLocation(SpaceLocation{0, QPointF()});
        panel->setMobilePairingAllowed(true);
        panel->setSimulationUsesPhysicalOrientation(false);
        panel->setSimulationOrientation(Touch::Orientation::Landscape);
        panel->setTheme({StandardTheme, 1});
        Archive::addObject(50, panelId, Archive::PointerBase(panel), open->db());
        auto other = std::make_shared<Station>();
        other->setUserId(UserObjectId(2, QStringLiteral("Keypad")));
        Archive::addObject(50, otherId, Archive::PointerBase(other), open->db());
        context.commit();
        services.stateMachine().openProject();
        flushStateMachineEvents(&services.stateMachine());
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        open.reset();
    }
    const StationModel* modelNamed(const QString& name)
    {
        for (int i = 0; i < stationModels.count(); ++i) {
            if (stationModels.modelAt(i)->name == name)
                return stationModels.modelAt(i);
        }
        return nullptr;
    }
    StationSimulationWidget* makeWindow(std::uint32_t stationId, QWidget* parent = nullptr)
    {
        auto comms = std::make_shared<SimulatedStationCommsInterface>(services.stateMachine(),
                                                                      SimulatedStationCommsInterface::EngineLink());
        auto* window = new StationSimulationWidget(stationId, comms, &presets(), themes, {}, parent);
        window->show();
        return window;
    }
    Mobile::DeviceModel& presets() { return manager.deviceModel(); }
    // The main window shown, and station 1's preview opened over it as
    // "Preview interface" opens it; null when either was not shown.
    StationSimulationWindow* previewOverMain(QWidget& main)
    {
        main.setGeometry(40, 40, 900, 700);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            return nullptr;
        manager.setWindowFactory([&](std::uint32_t id) -> StationSimulationWindow* { return makeWindow(id, &main); });
        if (!manager.showStation(1))
            return nullptr;
        StationSimulationWindow* preview = manager.window(1);
        return preview && QTest::qWaitForWindowExposed(preview) ? preview : nullptr;
    }
    // Station 1 moved onto the theme, as the interface helper's finish writes it.
    void setStationTheme(const QUuid& theme)
    {
        Archive::EditContext context(open->db());
        Archive::editObject<TouchStation>(1)->setTheme({theme, 1});
        context.commit();
    }
    // Back on the standard theme, the preview loads it anew and says nothing
    // more; the window then closes.
    void backOnTheStandardTheme(StationSimulationWidget& window, QObject& banner, QSignalSpy& unloaded)
    {
        setStationTheme(StandardTheme);
        window.reloadProject();
        EXPECT_EQ(unloaded.count(), 1);
        EXPECT_NE(window.runtime().themeContent(), nullptr);
        EXPECT_TRUE(banner.property("text").toString().isEmpty());
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
    QTemporaryDir scratch;
    Touch::ThemeLibrary themes{false, scratch.path()};
    StationModelLibrary stationModels;
    TimeCursor cursor;
    SimulationController simulation{services.stateMachine(), cursor, PlaybackEngine::get(),
                                    [] { return Editor::instance(); }};
    StationSimulationManager manager{services.stateMachine(), simulation};
};

TEST_F(StationSimulationWindows, AWindowShowsLoadingUntilTheStationsThemeLoads)
{
    QWidget main;
    QPointer<StationSimulationWidget> window = makeWindow(1, &main);
    EXPECT_EQ(window->parentWidget(), &main);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->toolBar()->isVisible());
    EXPECT_TRUE(window->view()->isVisible());
    ASSERT_EQ(window->view()->status(), DeviceSimulationView::Ready);
    QObject* root = window->view()->rootObject();
    auto* loading = root->findChild<QObject*>(QStringLiteral("loadingLabel"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->property("text").toString(), QStringLiteral("Loading preview..."));
    auto* container = root->findChild<QQuickItem*>(QStringLiteral("contentContainer"));
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->isVisible());

    // The station's own panel is chosen: 1024 x 768 on its 8-inch screen.
    EXPECT_EQ(window->toolBar()->model().rowCount(), 15);
    EXPECT_EQ(window->toolBar()->deviceComboBox()->currentIndex(), 14);
    EXPECT_EQ(window->view()->driver().size(), QSize(1024, 768));

    QSignalSpy loaded(window.data(), &StationSimulationWidget::projectLoaded);
    QSignalSpy unloaded(window.data(), &StationSimulationWidget::projectUnloaded);
    ASSERT_TRUE(window->loadProject());
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_TRUE(container->isVisible());
    EXPECT_NE(window->runtime().themeContent(), nullptr);
    window->reloadProject();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(loaded.count(), 2);

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(StationSimulationWindows, TheToolBarSwitchesDeviceAndOrientation)
{
    QPointer<StationSimulationWidget> window = makeWindow(1);
    StationSimulationDeviceTypeWidget& bar = *window->toolBar();
    OffscreenDeviceWindowDriver& driver = window->view()->driver();
    EXPECT_TRUE(bar.rotateAction()->isEnabled());
    EXPECT_EQ(bar.rotateAction()->toolTip(), QStringLiteral("Rotate 90") + QChar(0x00B0));

    // A phone: its logical screen at its ratio, turned to the orientation.
    bar.deviceComboBox()->setCurrentIndex(0);
    EXPECT_TRUE(bar.isMobile());
    EXPECT_EQ(driver.size(), QSize(853, 393));
    EXPECT_DOUBLE_EQ(driver.devicePixelRatio(), 3.0);
    EXPECT_FALSE(bar.commitAction()->isEnabled());
    QSignalSpy turned(&bar, &StationSimulationDeviceTypeWidget::orientationChanged);
    bar.rotateAction()->trigger();
    EXPECT_EQ(turned.count(), 1);
    EXPECT_EQ(bar.orientation(), Touch::Orientation::Portrait);
    EXPECT_EQ(driver.size(), QSize(393, 853));
    bar.setOrientation(Touch::Orientation::Portrait);
    EXPECT_EQ(turned.count(), 1);

    // Rotation locked: the station's own panel cannot turn, a phone can.
    bar.setRotationLocked(true);
    bar.deviceComboBox()->setCurrentIndex(14);
    EXPECT_FALSE(bar.rotateAction()->isEnabled());
    bar.deviceComboBox()->setCurrentIndex(1);
    EXPECT_TRUE(bar.rotateAction()->isEnabled());

    // No row: the default screen is reported.
    QSignalSpy devices(&bar, &StationSimulationDeviceTypeWidget::deviceTypeChanged);
    bar.deviceComboBox()->setCurrentIndex(-1);
    ASSERT_EQ(devices.count(), 1);
    EXPECT_EQ(bar.currentScreen(), DeviceScreenProperties());
    EXPECT_FALSE(bar.isMobile());
    window->close();
}

TEST_F(StationSimulationWindows, TheViewKeepsThePhysicalSizeAndMapsInputIntoTheDevice)
{
    QPointer<StationSimulationWidget> window = makeWindow(1);
    DeviceSimulationView& view = *window->view();
    view.setDotsPerInchOverride(100.0);
    // A screen with room for the device: it is shown at its physical size.
    view.setAvailableAreaOverride(QSize(1600, 1200));
    view.setDeviceScreen({10.0, QSize(1280, 800), 2.0}, Touch::Orientation::Portrait);
    EXPECT_EQ(view.driver().size(), QSize(800, 1280));
    EXPECT_DOUBLE_EQ(view.scale(), 1.0);
    EXPECT_DOUBLE_EQ(view.driver().devicePixelRatio(), 2.0);
    EXPECT_EQ(view.driver().deviceSize(), QSize(1600, 2560));
    EXPECT_EQ(view.displaySize(), QSize(530, 848));
    EXPECT_EQ(view.size(), QSize(530, 848));
    // Turned to portrait, a press still lands where it shows on the device.
    EXPECT_EQ(whereAPressLands(view, QPointF(265, 212)), QPointF(400, 320));
    view.setOrientation(Touch::Orientation::Landscape);
    EXPECT_EQ(view.driver().size(), QSize(1280, 800));
    EXPECT_EQ(view.displaySize(), QSize(848, 530));

    PressRecorder recorder;
    view.driver().quickWindow()->installEventFilter(&recorder);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(424, 265), QPointF(424, 265), QPointF(424, 265),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(212, 0), QPointF(212, 0), QPointF(212, 0),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &twice);
    ASSERT_EQ(recorder.presses.size(), 3u);
    EXPECT_EQ(recorder.presses[0].second, QPointF(640, 400));
    EXPECT_EQ(recorder.presses[1].first, QEvent::MouseButtonPress);
    EXPECT_EQ(recorder.presses[2].first, QEvent::MouseButtonDblClick);
    EXPECT_EQ(recorder.presses[2].second, QPointF(320, 0));
    window->close();
}

// A device larger than the room its screen leaves is shown scaled down to
// fit, keeping its shape; the window's title says the scale, and a press
// still lands where it shows on the device. Turned so that it fits, it is
// shown at its physical size again and the title says nothing more.
TEST_F(StationSimulationWindows, ADeviceLargerThanTheScreenIsScaledToFitAndSaysSo)
{
    QPointer<StationSimulationWidget> window = makeWindow(1);
    DeviceSimulationView& view = *window->view();
    view.setDotsPerInchOverride(100.0);
    view.setAvailableAreaOverride(QSize(1024, 768));
    view.setReservedSpace(QSize(0, 68));
    QSignalSpy scaled(&view, &DeviceSimulationView::scaleChanged);
    // 12.9 inches upright at 100 dpi: 774 x 1032 physically, on 700 of height.
    view.setDeviceScreen({12.9, QSize(2048, 2732), 2.0}, Touch::Orientation::Portrait);
    EXPECT_EQ(view.driver().size(), QSize(2048, 2732));
    EXPECT_EQ(view.displaySize(), QSize(525, 700));
    EXPECT_EQ(view.size(), QSize(525, 700));
    EXPECT_NEAR(view.scale(), 525.0 / 774.0, 0.01);
    ASSERT_GE(scaled.count(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Touch 8 0 - shown at 68 % of its size to fit the screen"));
    EXPECT_EQ(whereAPressLands(view, QPointF(262.5, 350)), QPointF(1024, 1366));
    // A smaller device fits: its physical size, and the plain title.
    view.setDeviceScreen({8.0, QSize(1024, 768), 1.0}, Touch::Orientation::Landscape);
    EXPECT_EQ(view.displaySize(), QSize(640, 480));
    EXPECT_DOUBLE_EQ(view.scale(), 1.0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Touch 8 0"));
    window->close();
}

// A device chosen in the tool bar that is too large for the screen is
// fitted with the whole window on it: the tool bar, the spacing below it and
// the window's frame (before the window manager measures it, the title bar
// and 8 px on each side) take room from the device, not from below the
// screen's edge.
TEST_F(StationSimulationWindows, AFittedDeviceAndItsWholeWindowLieOnTheScreen)
{
    QPointer<StationSimulationWidget> window = makeWindow(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    DeviceSimulationView& view = *window->view();
    view.setDotsPerInchOverride(100.0);
    const QSize screen(1024, 768);
    view.setAvailableAreaOverride(screen);
    QComboBox* devices = window->toolBar()->deviceComboBox();
    ASSERT_TRUE(devices->isVisible());
    devices->setFocus();
    QTest::keyClick(devices, Qt::Key_Home);
    while (devices->currentText() != QStringLiteral("Large Tablet") && devices->currentIndex() + 1 < devices->count())
        QTest::keyClick(devices, Qt::Key_Down);
    ASSERT_EQ(devices->currentText(), QStringLiteral("Large Tablet"));
    window->layout()->activate();
    ASSERT_LT(view.scale(), 1.0) << "the tablet is larger than the screen";
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const QSize framed = window->size() + QSize(16, title + 16);
    EXPECT_LE(framed.height(), screen.height()) << "the window with its frame reaches below the screen";
    EXPECT_LE(framed.width(), screen.width());
    window->close();
}

// A preview opened the first time leaves the main window's simulation
// controls in sight: where its usual place beside the main window would
// cover them it goes beside them, its device made smaller where the room
// there is smaller (the title says so); where they are clear of it, it
// opens at its usual place and size.
TEST_F(StationSimulationWindows, APreviewOpenedLeavesTheSimulationControlsInSight)
{
    struct Case
    {
        const char* name;
        // The controls' place, from the top left of the screen's part the
        // main window takes, as a share of its width and height.
        double left, top, width;
        bool covered;
    };
    const Case cases[] = {{"across the middle", 0.25, 0.45, 0.4, true},
                          {"at the right", 0.55, 0.5, 0.4, true},
                          {"at the left", 0.01, 0.5, 0.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget main;
        main.setGeometry(40, 40, 900, 700);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        const QRect area = main.geometry().intersected(main.screen()->availableGeometry());
        const QRect controls(area.left() + int(c.left * area.width()), area.top() + int(c.top * area.height()),
                             int(c.width * area.width()), 30);
        StationSimulationManager::Hooks hooks;
        hooks.controlsInSight = [&] { return controls; };
        StationSimulationManager placing{services.stateMachine(), simulation};
        placing.setHooks(hooks);
        placing.setWindowFactory([&](std::uint32_t id) -> StationSimulationWindow* { return makeWindow(id, &main); });
        ASSERT_TRUE(placing.showStation(1));
        QPointer<StationSimulationWindow> preview = placing.window(1);
        ASSERT_FALSE(preview.isNull());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
        QCoreApplication::processEvents();
        const QRect shown = preview->frameGeometry();
        EXPECT_FALSE(shown.intersects(controls))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        EXPECT_TRUE(area.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        auto* widget = qobject_cast<StationSimulationWidget*>(preview.data());
        ASSERT_NE(widget, nullptr);
        if (c.covered) {
            EXPECT_LT(widget->view()->scale(), 1.0) << "made smaller to fit beside the controls";
            EXPECT_TRUE(widget->windowTitle().contains(QStringLiteral("to fit the screen")));
        } else {
            EXPECT_DOUBLE_EQ(widget->view()->scale(), 1.0);
        }
        placing.closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        simulation.stop(true);
    }
}

// A preview turned so that it would reach over the simulation controls
// goes beside them, as an opening one does.
TEST_F(StationSimulationWindows, APreviewTurnedOverTheSimulationControlsGoesBesideThem)
{
    QWidget main;
    main.setGeometry(40, 40, 900, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QRect area = main.geometry().intersected(main.screen()->availableGeometry());
    QRect controls;
    StationSimulationManager::Hooks hooks;
    hooks.controlsInSight = [&] { return controls; };
    StationSimulationManager placing{services.stateMachine(), simulation};
    placing.setHooks(hooks);
    placing.setWindowFactory([&](std::uint32_t id) -> StationSimulationWindow* { return makeWindow(id, &main); });
    ASSERT_TRUE(placing.showStation(1));
    QPointer<StationSimulationWindow> preview = placing.window(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    QCoreApplication::processEvents();
    // The controls just below the landscape panel, across its width.
    const QRect opened = preview->frameGeometry();
    controls = QRect(opened.left(), opened.bottom() + 10, opened.width(), 30);
    ASSERT_TRUE(area.contains(controls));
    auto* widget = qobject_cast<StationSimulationWidget*>(preview.data());
    ASSERT_NE(widget, nullptr);
    widget->toolBar()->rotateAction()->trigger();
    QCoreApplication::processEvents();
    ASSERT_GT(widget->view()->height(), widget->view()->width()) << "turned upright";
    const QRect shown = preview->frameGeometry();
    EXPECT_FALSE(shown.intersects(controls))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();

    // The largest tablet chosen by keys grows over controls across the
    // middle of the main window (it is moved back onto the screen after it
    // grew): it goes beside them too.
    controls = QRect(area.left() + area.width() / 4, area.center().y(), area.width() / 2, 30);
    QComboBox* devices = widget->toolBar()->deviceComboBox();
    devices->setFocus();
    QTest::keyClick(devices, Qt::Key_Home);
    while (devices->currentText() != QStringLiteral("Large Tablet") && devices->currentIndex() + 1 < devices->count())
        QTest::keyClick(devices, Qt::Key_Down);
    ASSERT_EQ(devices->currentText(), QStringLiteral("Large Tablet"));
    QCoreApplication::processEvents();
    const QRect grown = preview->frameGeometry();
    EXPECT_FALSE(grown.intersects(controls))
        << grown.x() << "," << grown.y() << " " << grown.width() << "x" << grown.height();
    EXPECT_TRUE(area.contains(grown)) << grown.x() << "," << grown.y() << " " << grown.width() << "x" << grown.height();
    placing.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    simulation.stop(true);
}

// A Touch App station shown on each phone: its window is no wider than the
// phone, the tool bar fitting over it with the device list and Rotate on it
// (none of them pushed out of the bar), upright and turned.
TEST_F(StationSimulationWindows, ThePhonesToolBarFitsOverThePhone)
{
    {
        Archive::EditContext context(open->db());
        auto phone = std::make_shared<TouchStation>();
        phone->setModel(*modelNamed(QStringLiteral("Touch App")));
        phone->setSpaceLocation(SpaceLocation{0, QPointF()});
        phone->setSimulationUsesPhysicalOrientation(false);
        phone->setTheme({StandardTheme, 1});
        Archive::ObjectId phoneId = 3;
        Archive::addObject(50, phoneId, Archive::PointerBase(phone), open->db());
        context.commit();
    }
    QPointer<StationSimulationWidget> window = makeWindow(3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->view()->setDotsPerInchOverride(96.0);
    StationSimulationDeviceTypeWidget& bar = *window->toolBar();
    QComboBox* devices = bar.deviceComboBox();
    ASSERT_TRUE(devices->isVisible());
    QWidget* rotate = bar.widgetForAction(bar.rotateAction());
    ASSERT_NE(rotate, nullptr);
    // The open list is wide enough for the whole names.
    EXPECT_GE(devices->view()->minimumWidth(), devices->view()->sizeHintForColumn(0));
    devices->setFocus();
    QTest::keyClick(devices, Qt::Key_Home);
    for (int row = 0; row < devices->count(); ++row) {
        if (row > 0)
            QTest::keyClick(devices, Qt::Key_Down);
        if (devices->currentText().contains(QStringLiteral("Tablet")))
            continue;
        for (int turn = 0; turn < 2; ++turn) {
            SCOPED_TRACE(devices->currentText().toStdString() + (turn ? " turned" : " as opened"));
            window->layout()->activate();
            QCoreApplication::processEvents();
            const int phone = window->view()->width();
            EXPECT_EQ(window->width(), phone) << "the bar is " << bar.sizeHint().width() << " wide";
            EXPECT_LE(bar.width(), phone);
            for (QWidget* part : {static_cast<QWidget*>(devices), rotate}) {
                EXPECT_TRUE(part->isVisible());
                EXPECT_TRUE(bar.rect().contains(QRect(part->mapTo(&bar, QPoint(0, 0)), part->size())));
            }
            if (turn == 0)
                bar.rotateAction()->trigger();
        }
        bar.rotateAction()->trigger();
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StationSimulationWindows, TheManagerKeepsOneWindowPerTouchStationAndSkipsOthers)
{
    QStringList reports;
    std::function<void()> pendingStart;
    bool liveOutput = true;
    StationSimulationManager::Hooks hooks;
    hooks.liveOutputOn = [&] { return liveOutput; };
    hooks.confirmStart = [&](std::function<void()> start) { pendingStart = std::move(start); };
    hooks.report = [&](const QString& text) { reports << text; };
    manager.setHooks(hooks);
    int made = 0;
    manager.setWindowFactory([&](std::uint32_t id) -> StationSimulationWindow* {
        ++made;
        return makeWindow(id);
    });
    AppTest::PlaybackRuntime runtime;
    runtime.start(open->project.folderPath());
    simulation.onProjectActivated();

    // Not a touch station: reported, no window.
    EXPECT_FALSE(manager.showStation(2));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().contains(QStringLiteral("Keypad")));
    EXPECT_EQ(manager.windowCount(), 0u);

    // Live output on: the simulation waits for the user's answer.
    EXPECT_TRUE(manager.showStation(1));
    EXPECT_EQ(made, 1);
    EXPECT_NE(simulation.state(), SimulationController::State::Playing);
    ASSERT_TRUE(pendingStart);
    pendingStart();
    EXPECT_EQ(simulation.state(), SimulationController::State::Playing);

    // Again: the same window, raised and no longer minimised.
    QPointer<StationSimulationWindow> first = manager.window(1);
    first->showMinimized();
    EXPECT_TRUE(manager.showStation(1));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(manager.window(1), first.data());
    EXPECT_FALSE(first->isMinimized());

    manager.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    runtime.stop();
    simulation.onProjectDeactivated();
}

// Every preview opened finds the project simulation playing: a second one
// after the user stopped it, one opened while it was paused, one opened
// while a scene was simulated.
TEST_F(StationSimulationWindows, EveryOpenedPreviewStartsTheProjectSimulation)
{
    manager.setWindowFactory([&](std::uint32_t id) -> StationSimulationWindow* { return makeWindow(id); });
    AppTest::PlaybackRuntime runtime;
    runtime.start(open->project.folderPath());
    simulation.onProjectActivated();
    auto panel = std::make_shared<TouchStation>(*Archive::findObject<TouchStation>(1));
    {
        Archive::EditContext context(open->db());
        Archive::ObjectId secondId = 3;
        panel->setUserId(UserObjectId(3, QStringLiteral("Second")));
        Archive::addObject(50, secondId, Archive::PointerBase(panel), open->db());
        context.commit();
    }
    ASSERT_TRUE(manager.showStation(1));
    EXPECT_EQ(simulation.state(), SimulationController::State::Playing);
    simulation.stop(true);
    ASSERT_EQ(simulation.state(), SimulationController::State::Stopped);
    ASSERT_TRUE(manager.showStation(3));
    EXPECT_EQ(simulation.state(), SimulationController::State::Playing) << "the second preview starts it again";

    manager.window(3)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    simulation.pause();
    ASSERT_EQ(simulation.state(), SimulationController::State::Paused);
    ASSERT_TRUE(manager.showStation(3));
    EXPECT_EQ(simulation.state(), SimulationController::State::Playing) << "a paused simulation plays on";

    manager.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runtime.stop();
    simulation.onProjectDeactivated();
}

// Counts how often a window is brought to the front.
class RaiseCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raised;
        return false;
    }
    int raised = 0;
};

// A preview opens again where the user left it, and the window it was
// opened over, brought forward, does not bury it.
TEST_F(StationSimulationWindows, APreviewReopensWhereItWasLeftAndStaysAboveItsMainWindow)
{
    QWidget main;
    QPointer<StationSimulationWindow> first = previewOverMain(main);
    ASSERT_FALSE(first.isNull());
    first->move(QPoint(333, 222));
    QCoreApplication::processEvents();
    const QPoint left = first->pos();

    ASSERT_NE(first->windowHandle(), nullptr);
    EXPECT_EQ(first->windowHandle()->transientParent(), main.windowHandle()) << "kept above it by the window manager";
    RaiseCounter counter;
    first->installEventFilter(&counter);
    main.activateWindow();
    QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == main.windowHandle(); }, 2000);
    ASSERT_EQ(QGuiApplication::focusWindow(), main.windowHandle());
    EXPECT_GE(counter.raised, 1) << "raised above the main window once it came forward";
    first->removeEventFilter(&counter);

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first.isNull());
    ASSERT_TRUE(manager.showStation(1));
    StationSimulationWindow* again = manager.window(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pos(), left);
    manager.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closed and opened again and again, a preview comes back with its contents
// where they were each time, its frame on the screen: the place is never
// taken for the frame's one time and for the contents' the next.
TEST_F(StationSimulationWindows, APreviewReopenedAgainAndAgainStaysWhereItWas)
{
    QWidget main;
    QPointer<StationSimulationWindow> first = previewOverMain(main);
    ASSERT_FALSE(first.isNull());
    const QRect area = first->screen()->availableGeometry();
    first->move(area.left() + 150, area.top() + 40);
    QCoreApplication::processEvents();
    const QRect contents = first->geometry();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        QPointer<StationSimulationWindow> shown = manager.window(1);
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(shown.isNull());
        ASSERT_TRUE(manager.showStation(1));
        StationSimulationWindow* again = manager.window(1);
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
        QCoreApplication::processEvents();
        EXPECT_EQ(again->geometry().topLeft(), contents.topLeft());
        EXPECT_GE(again->frameGeometry().top(), area.top()) << "its title bar lies on the screen";
    }
    manager.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A preview left where no screen is now (one unplugged since) opens again
// at its first place, wholly on the screen: a remembered place is kept only
// where it lies on a screen.
TEST_F(StationSimulationWindows, APreviewLeftWhereNoScreenIsReopensWhollyOnTheScreen)
{
    QWidget main;
    QPointer<StationSimulationWindow> first = previewOverMain(main);
    ASSERT_FALSE(first.isNull());
    const QRect area = first->screen()->availableGeometry();
    for (const QPoint left : {QPoint(area.right() + 4000, area.top() + 100), QPoint(area.left() + 100, area.bottom() + 3000)}) {
        SCOPED_TRACE(std::to_string(left.x()) + "," + std::to_string(left.y()));
        QPointer<StationSimulationWindow> shown = manager.window(1);
        ASSERT_FALSE(shown.isNull());
        shown->move(left);
        QCoreApplication::processEvents();
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(shown.isNull());
        ASSERT_TRUE(manager.showStation(1));
        StationSimulationWindow* again = manager.window(1);
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
        QCoreApplication::processEvents();
        const QRect frame = again->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height() << " on " << area.width() << "x" << area.height();
    }
    manager.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The preview is a tool window of the main window it opens over, so the
// window manager keeps it above that window: it stays shown and above it
// while a helper opens over the main window and after the helper closes

// A preview closed and opened again shows the device it showed: the
// station's own panel after a tablet was chosen and left again, the tablet
// while it was chosen; closed with the main window's project, nothing of it
// is kept for the next project's station of the same number.
TEST_F(StationSimulationWindows, AReopenedPreviewKeepsItsDevice)
{
    QWidget main;
    QPointer<StationSimulationWindow> first = previewOverMain(main);
    ASSERT_FALSE(first.isNull());
    const auto devices = [&] {
        auto* widget = qobject_cast<StationSimulationWidget*>(manager.window(1));
        return widget ? widget->toolBar()->deviceComboBox() : nullptr;
    };
    const auto choose = [&](const QString& device) {
        QComboBox* list = devices();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        while (list->currentText() != device && list->currentIndex() + 1 < list->count())
            QTest::keyClick(list, Qt::Key_Down);
        return list->currentText() == device;
    };
    const auto reopen = [&] {
        QPointer<StationSimulationWindow> shown = manager.window(1);
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!shown.isNull() || !manager.showStation(1) || !devices())
            return QString();
        return devices()->currentText();
    };
    ASSERT_EQ(devices()->currentText(), QStringLiteral("Touch 8"));
    ASSERT_TRUE(choose(QStringLiteral("Large Tablet")));
    EXPECT_EQ(reopen(), QStringLiteral("Large Tablet"));
    ASSERT_TRUE(choose(QStringLiteral("Touch 8")));
    EXPECT_EQ(reopen(), QStringLiteral("Touch 8"));
    EXPECT_EQ(reopen(), QStringLiteral("Touch 8"));
    ASSERT_TRUE(choose(QStringLiteral("Small Tablet")));
    manager.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(manager.lastPreset(1).has_value()) << "a closed project's devices are not kept";
    EXPECT_FALSE(manager.lastPlace(1).has_value());
}

// and the main window comes forward again.
TEST_F(StationSimulationWindows, ThePreviewStaysAboveItsMainWindowAcrossAHelper)
{
    QWidget main;
    QPointer<StationSimulationWindow> preview = previewOverMain(main);
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview->windowType(), Qt::Tool);
    EXPECT_EQ(preview->parentWidget(), &main);
    ASSERT_NE(preview->windowHandle(), nullptr);
    EXPECT_EQ(preview->windowHandle()->transientParent(), main.windowHandle());

    auto* helper = new QDialog(&main);
    helper->setWindowTitle(QStringLiteral("Helper"));
    helper->setModal(true);
    helper->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(helper));
    EXPECT_TRUE(preview->isVisible());
    RaiseCounter counter;
    preview->installEventFilter(&counter);
    helper->accept();
    delete helper;
    main.activateWindow();
    QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == main.windowHandle(); }, 2000);
    ASSERT_EQ(QGuiApplication::focusWindow(), main.windowHandle());
    ASSERT_FALSE(preview.isNull()) << "the helper took the preview with it";
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isMinimized());
    EXPECT_EQ(preview->windowType(), Qt::Tool);
    EXPECT_EQ(preview->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_GE(counter.raised, 1) << "raised above the main window once it came forward";
    preview->removeEventFilter(&counter);
    manager.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The windows brought to the front (raised or lowered), in order.
class StackingRecorder : public QObject
{
public:
    void watch(QWidget& window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            order.push_back(watched);
        return false;
    }
    // The windows in the order they were last restacked.
    std::vector<QObject*> lastOrderOf(std::initializer_list<QObject*> windows) const
    {
        std::vector<QObject*> last;
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (std::find(windows.begin(), windows.end(), *it) != windows.end()
                && std::find(last.begin(), last.end(), *it) == last.end())
                last.insert(last.begin(), *it);
        return last;
    }
    std::vector<QObject*> order;
};

// The main window brought forward, as a click on it brings it.
bool focusMainWindow(QWidget& main)
{
    main.activateWindow();
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == main.windowHandle(); }, 2000);
}

// A helper drawn inside the main window is worked beside a preview that
// lies clear of it: the preview stays above it and shows its edits as they
// are made. A question (the
// address asked for over "Select a Kivorra Control" is one) veils it: while
// it waits for its answer the preview steps behind the main window, no
// longer kept above it (mapped again, as a window manager reads that as it
// maps a window), and coming forward again does not raise the preview over
// it; once it goes, the preview is above the main window again, where it
// was.
TEST_F(StationSimulationWindows, APreviewStaysAboveAHelperAndStepsBehindWhileAQuestionVeilsIt)
{
    QWidget main;
    QPointer<StationSimulationWindow> preview = previewOverMain(main);
    ASSERT_FALSE(preview.isNull());
    ASSERT_EQ(preview->windowHandle()->transientParent(), main.windowHandle());
    // Beside the main window, clear of any helper drawn inside it.
    preview->move(main.frameGeometry().topRight() + QPoint(40, 0));
    QCoreApplication::processEvents();
    StackingRecorder stacking;
    stacking.watch(*preview);

    auto* helper = new HelperWidget(&main);
    helper->setWindowTitle(QStringLiteral("Select a Kivorra Control"));
    helper->addPage(1, new HelperPage(*helper));
    helper->goToPage(1);
    helper->show();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(preview->windowHandle()->transientParent(), main.windowHandle()) << "stepped behind the helper";
    EXPECT_TRUE(preview->isVisible());
    const QPoint place = preview->pos();

    auto* question = new VeskoMessageOverlayDialog(helper);
    question->setTitle(QStringLiteral("Find by IP address"));
    question->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    question->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->windowHandle()->transientParent() == nullptr; }, 2000))
        << "still kept above the main window over its question";
    EXPECT_TRUE(preview->isVisible()) << "behind, not closed";
    stacking.order.clear();
    ASSERT_TRUE(focusMainWindow(main));
    QCoreApplication::processEvents();
    EXPECT_TRUE(stacking.order.empty()) << "raised over the question as the main window came forward";
    EXPECT_EQ(preview->windowHandle()->transientParent(), nullptr);

    question->hide();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return preview->windowHandle()->transientParent() == main.windowHandle(); }, 2000))
        << "not kept above the main window again";
    EXPECT_FALSE(stacking.order.empty()) << "not raised";
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->pos(), place) << "moved as it came back";

    // A question over the main window itself, deleted while it shows, lets
    // the preview come back too.
    auto* another = new VeskoMessageOverlayDialog(&main);
    another->setTitle(QStringLiteral("Start the simulation?"));
    another->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->windowHandle()->transientParent() == nullptr; }, 2000));
    delete another;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return preview->windowHandle()->transientParent() == main.windowHandle(); }, 2000));
    delete helper;
    manager.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A preview that lies over a helper drawn inside the main window would hide
// the helper's buttons: it steps behind the main window while the helper is
// open (coming forward again does not raise it over the helper), and comes
// back above it, where it was, once the helper goes.
TEST_F(StationSimulationWindows, APreviewOverAHelperStepsBehindUntilTheHelperGoes)
{
    QWidget main;
    QPointer<StationSimulationWindow> preview = previewOverMain(main);
    ASSERT_FALSE(preview.isNull());
    ASSERT_EQ(preview->windowHandle()->transientParent(), main.windowHandle());
    auto* helper = new HelperWidget(&main);
    helper->setWindowTitle(QStringLiteral("Configure Schedule"));
    helper->addPage(1, new HelperPage(*helper));
    helper->goToPage(1);
    helper->show();
    const QRect helperArea(helper->mapToGlobal(QPoint(0, 0)), helper->size());
    // Over the middle of the helper, where its page and buttons are.
    preview->move(helperArea.center() - QPoint(preview->width() / 2, preview->height() / 2));
    QCoreApplication::processEvents();
    const QPoint place = preview->pos();
    ASSERT_TRUE(preview->frameGeometry().intersects(helperArea));
    // The helper opened again, as the user opens it over the preview.
    helper->hide();
    QCoreApplication::processEvents();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return preview->windowHandle()->transientParent() == main.windowHandle(); }, 2000));
    StackingRecorder stacking;
    stacking.watch(*preview);
    helper->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->windowHandle()->transientParent() == nullptr; }, 2000))
        << "still kept above the main window over its helper";
    EXPECT_TRUE(preview->isVisible()) << "behind, not closed";
    stacking.order.clear();
    ASSERT_TRUE(focusMainWindow(main));
    QCoreApplication::processEvents();
    EXPECT_TRUE(stacking.order.empty()) << "raised over the helper as the main window came forward";

    helper->hide();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return preview->windowHandle()->transientParent() == main.windowHandle(); }, 2000))
        << "not kept above the main window again";
    EXPECT_FALSE(stacking.order.empty()) << "not raised";
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->pos(), place) << "moved as it came back";
    delete helper;
    manager.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two previews: the one opened last is in front, and stays in front when
// the main window comes forward, whatever the stations' numbers; the one
// the user brought forward since is in front after that. The main window's
// own tool windows and dialogs stay above both.
TEST_F(StationSimulationWindows, TheLastPreviewBroughtForwardStaysInFrontUnderTheMainWindowsOwnWindows)
{
    {
        auto second = std::make_shared<TouchStation>(*Archive::findObject<TouchStation>(1));
        second->setUserId(UserObjectId(3, QStringLiteral("Second")));
        Archive::EditContext context(open->db());
        Archive::ObjectId secondId = 3;
        Archive::addObject(50, secondId, Archive::PointerBase(second), open->db());
        context.commit();
    }
    QWidget main;
    main.setGeometry(40, 40, 900, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    manager.setWindowFactory([&](std::uint32_t id) -> StationSimulationWindow* { return makeWindow(id, &main); });
    // The higher number first: the stations' order is not the windows'.
    ASSERT_TRUE(manager.showStation(3));
    QPointer<StationSimulationWindow> first = manager.window(3);
    ASSERT_TRUE(first && QTest::qWaitForWindowExposed(first));
    StackingRecorder stacking;
    stacking.watch(*first);
    ASSERT_TRUE(manager.showStation(1));
    QPointer<StationSimulationWindow> second = manager.window(1);
    ASSERT_TRUE(second && QTest::qWaitForWindowExposed(second));
    stacking.watch(*second);
    EXPECT_EQ(second->windowHandle()->transientParent(), main.windowHandle());

    auto* log = new QWidget(&main, Qt::Tool);
    log->setWindowTitle(QStringLiteral("Controller log"));
    log->show();
    auto* box = new QDialog(&main);
    box->setWindowTitle(QStringLiteral("A question"));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(log) && QTest::qWaitForWindowExposed(box));
    stacking.watch(*log);
    stacking.watch(*box);
    stacking.order.clear();
    ASSERT_TRUE(focusMainWindow(main));
    const std::vector<QObject*> newestInFront{first.data(), second.data()};
    EXPECT_EQ(stacking.lastOrderOf({first.data(), second.data()}), newestInFront) << "the new preview went behind";
    const auto last = stacking.lastOrderOf({first.data(), second.data(), log, box});
    ASSERT_EQ(last.size(), 4u);
    EXPECT_TRUE((last[2] == log && last[3] == box) || (last[2] == box && last[3] == log))
        << "a preview was raised over the main window's own windows";

    // The first brought forward by the user: it is in front from then on.
    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == first->windowHandle(); }, 2000));
    stacking.order.clear();
    ASSERT_TRUE(focusMainWindow(main));
    const std::vector<QObject*> chosenInFront{second.data(), first.data()};
    EXPECT_EQ(stacking.lastOrderOf({first.data(), second.data()}), chosenInFront);
    delete box;
    delete log;
    manager.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList g_debugLines;
std::mutex g_debugLinesLock;

void keepDebugLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    const std::lock_guard<std::mutex> hold(g_debugLinesLock);
    g_debugLines << text;
}

// Opening a preview asks for no frame before the device's scene can be
// drawn, so the log holds no complaint about a missing context.
TEST_F(StationSimulationWindows, OpeningAPreviewDrawsNothingBeforeItsSceneCanBe)
{
    g_debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepDebugLine);
    QPointer<StationSimulationWidget> window = makeWindow(1);
    window->toolBar()->rotateAction()->trigger();
    window->toolBar()->deviceComboBox()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    for (const QString& line : g_debugLines)
        EXPECT_FALSE(line.contains(QStringLiteral("no context"))) << line.toStdString();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Run on a virtual display by the test below: the station's own panel and
// every phone and tablet, each in both orientations, drawn at its size with
// the theme over the whole device, the loading text gone.
TEST_F(StationSimulationWindows, EveryDeviceAndOrientationIsDrawnOnTheDisplay)
{
    if (qEnvironmentVariable("KIVORRA_TEST_DEVICE_SIZES").isEmpty())
        GTEST_SKIP() << "run by StationSimulationPictures.EveryDeviceAndOrientationIsDrawn";
    QPointer<StationSimulationWidget> window = makeWindow(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->runtime().themeContent() != nullptr; }, 5000));
    DeviceSimulationView& view = *window->view();
    StationSimulationDeviceTypeWidget& bar = *window->toolBar();
    QQuickItem* container = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("contentContainer"));
    ASSERT_NE(container, nullptr);
    const auto drawn = [&] {
        QQuickItem* content = window->runtime().themeContent();
        const QSize device = view.driver().size();
        return content && container->isVisible() && !view.frame().isNull() && view.displaySize().isValid() &&
               view.frame().size() == view.displaySize() && view.driver().framebufferObject() &&
               view.driver().framebufferObject()->size() == view.driver().deviceSize() &&
               QSizeF(content->width(), content->height()) == QSizeF(device);
    };
    for (int row = 0; row < bar.model().rowCount(); ++row) {
        bar.deviceComboBox()->setCurrentIndex(row);
        for (int turn = 0; turn < 2; ++turn) {
            if (turn == 1)
                bar.rotateAction()->trigger();
            const QString name = bar.deviceComboBox()->currentText() + (turn ? QStringLiteral(" turned") : QString());
            const int renders = view.driver().renderCount();
            ASSERT_TRUE(QTest::qWaitFor([&] { return view.driver().renderCount() > renders && drawn(); }, 5000))
                << name.toStdString() << " " << view.driver().size().width() << "x" << view.driver().size().height();
            const QSize device = view.driver().size();
            const QSize shown = view.displaySize();
            // Shown at the device's own proportions, not stretched.
            EXPECT_NEAR(double(shown.width()) / shown.height(), double(device.width()) / device.height(), 0.02)
                << name.toStdString();
            // The theme's bar and its page drawn: more than the loading text's two colours.
            EXPECT_GE(TestSupport::colourCount(view.frame(), view.frame().rect()), 3) << name.toStdString();
        }
    }
    window->close();
}

TEST(StationSimulationPictures, EveryDeviceAndOrientationIsDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_DEVICE_SIZES").isEmpty())
        GTEST_SKIP() << "inside the display run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_DEVICE_SIZES"),
                                            pictures.file(QStringLiteral("sizes-")),
                                            QStringLiteral("StationSimulationWindows.EveryDeviceAndOrientationIsDrawnOnTheDisplay")));
}

// A device chosen larger than the room left on the screen, or turned, moves
// the window back onto the screen as far as it fits.
TEST_F(StationSimulationWindows, AGrownOrTurnedDeviceMovesTheWindowBackOntoItsScreen)
{
    QPointer<StationSimulationWidget> window = makeWindow(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    const QRect area = window->screen()->availableGeometry();
    window->move(area.right() - window->frameGeometry().width() - 2, area.top() + 10);
    QCoreApplication::processEvents();
    StationSimulationDeviceTypeWidget& bar = *window->toolBar();
    const int larger = bar.deviceComboBox()->findText(QStringLiteral("Large Tablet"));
    ASSERT_GE(larger, 0);
    const auto onScreen = [&] {
        const QRect frame = window->frameGeometry();
        return frame.left() >= area.left() && frame.top() >= area.top() &&
               (frame.right() <= area.right() || frame.left() == area.left()) &&
               (frame.bottom() <= area.bottom() || frame.top() == area.top());
    };
    bar.deviceComboBox()->setCurrentIndex(larger);
    QCoreApplication::processEvents();
    EXPECT_TRUE(onScreen()) << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
                            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    bar.rotateAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(onScreen()) << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
                            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A station whose theme goes missing keeps its last look in the preview and
// says why; with its theme back it loads again.
TEST_F(StationSimulationWindows, AMissingThemeKeepsTheLastLookAndSaysWhy)
{
    QPointer<StationSimulationWidget> window = makeWindow(1);
    ASSERT_TRUE(window->loadProject());
    QPointer<QQuickItem> shown = window->runtime().themeContent();
    ASSERT_FALSE(shown.isNull());
    QObject* banner = window->view()->rootObject()->findChild<QObject*>(QStringLiteral("problemBanner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->property("text").toString().isEmpty());
    setStationTheme(QUuid::createUuid());
    QSignalSpy unloaded(window.data(), &StationSimulationWidget::projectUnloaded);
    window->reloadProject();
    EXPECT_EQ(unloaded.count(), 0);
    EXPECT_EQ(window->runtime().themeContent(), shown.data()) << "the last look stays";
    EXPECT_TRUE(banner->property("text").toString().contains(QStringLiteral("theme of this station is missing")))
        << banner->property("text").toString().toStdString();

    backOnTheStandardTheme(*window, *banner, unloaded);
}

// The preview's title names the station as the device list does: a station
// without a name of its own is its model and number, never the program's
// name; renamed, the title follows at the next reload.
TEST_F(StationSimulationWindows, ThePreviewIsTitledWithTheStationsName)
{
    {
        Archive::EditContext context(open->db());
        Archive::editObject<TouchStation>(1)->setUserNumber(4);
        context.commit();
    }
    QPointer<StationSimulationWidget> window = makeWindow(1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Touch 8 4"));
    {
        Archive::EditContext context(open->db());
        Archive::editObject<TouchStation>(1)->setUserId(UserObjectId(4, QStringLiteral("Foyer panel")));
        context.commit();
    }
    window->reloadProject();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Foyer panel"));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A theme folder of the manifest's name and id in the folder: the resource
// file written by `write`.
QUuid brokenThemeFolder(const QString& folder, const QString& name, const std::function<QByteArray()>& write)
{
    const QUuid id = QUuid::createUuid();
    EXPECT_TRUE(QDir().mkpath(folder));
    QFile manifest(folder + QStringLiteral("/theme.json"));
    EXPECT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QStringLiteral(R"({"status": "release", "uuid": "%1", "name": "%2"})")
                       .arg(id.toString(), name)
                       .toUtf8());
    QFile resources(folder + QStringLiteral("/theme.rcc"));
    EXPECT_TRUE(resources.open(QIODevice::WriteOnly));
    resources.write(write());
    return id;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A station moved onto a theme that is installed but broken keeps its last
// look in the preview and says why in words: a window that does not compile
// (its file and line), a resource file that is no resource file, and one cut
// short, whose header points past its end. A preview opened on a broken
// theme says why instead of its loading text. Nothing crashes.
TEST_F(StationSimulationWindows, ABrokenThemeKeepsTheLastLookAndSaysWhy)
{
    QTemporaryDir folders;
    ASSERT_TRUE(themes.loadThemeFolder(TestSupport::builtPath(TOUCH_TEST_THEME_BROKEN)));
    const QUuid notCompiling = QUuid::fromString(QStringLiteral("{8f2a4b31-6c7d-4e9f-8012-3456789abcde}"));
    const QUuid noResources = brokenThemeFolder(folders.filePath(QStringLiteral("garbage")), QStringLiteral("Garbage"),
                                                [] { return QByteArray("this is no resource file at all"); });
    const QByteArray standard =
        fileBytes(TestSupport::builtPath(TOUCH_STANDARD_THEME) + QStringLiteral("/theme.rcc"));
    ASSERT_GT(standard.size(), 200);
    const QUuid cutShort = brokenThemeFolder(folders.filePath(QStringLiteral("cut")), QStringLiteral("Cut"),
                                             [&] { return standard.left(64); });
    for (const QString& name : {QStringLiteral("garbage"), QStringLiteral("cut")})
        ASSERT_TRUE(themes.loadThemeFolder(folders.filePath(name))) << name.toStdString();

    QPointer<StationSimulationWidget> window = makeWindow(1);
    ASSERT_TRUE(window->loadProject());
    QPointer<QQuickItem> shown = window->runtime().themeContent();
    ASSERT_FALSE(shown.isNull());
    QObject* banner = window->view()->rootObject()->findChild<QObject*>(QStringLiteral("problemBanner"));
    ASSERT_NE(banner, nullptr);
    QSignalSpy unloaded(window.data(), &StationSimulationWidget::projectUnloaded);
    struct Case
    {
        QUuid theme;
        QString says;
    };
    const Case cases[] = {
        {notCompiling, QStringLiteral("The theme \"Broken Test Theme\" cannot be used: ProjectWindow.qml, line 5")},
        {noResources, QStringLiteral("The theme \"Garbage\" cannot be used: its file theme.rcc is damaged")},
        {cutShort, QStringLiteral("The theme \"Cut\" cannot be used: its file theme.rcc is damaged")},
    };
    for (const Case& c : cases) {
        setStationTheme(c.theme);
        window->reloadProject();
        const QString text = banner->property("text").toString();
        EXPECT_TRUE(text.startsWith(c.says)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("The preview keeps its last look until the theme is mended or "
                                                 "another one is chosen.")))
            << text.toStdString();
        EXPECT_EQ(window->runtime().themeContent(), shown.data()) << "the last look stays";
    }
    EXPECT_EQ(unloaded.count(), 0);

    // A preview opened on a broken theme has no look to keep: it says why.
    QPointer<StationSimulationWidget> fresh = makeWindow(1);
    EXPECT_FALSE(fresh->loadProject());
    QObject* loading = fresh->view()->rootObject()->findChild<QObject*>(QStringLiteral("loadingLabel"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->property("text").toString(),
              QStringLiteral("The interface of this station could not be loaded. The theme \"Cut\" cannot be used: "
                             "its file theme.rcc is damaged or is no theme file."));
    fresh->close();

    backOnTheStandardTheme(*window, *banner, unloaded);
}

// A theme folder copied from the standard theme under a new id, so that its
// resource file can be written over while a preview shows it.
QUuid copiedStandardTheme(const QString& folder)
{
    const QUuid id = QUuid::createUuid();
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString from = TestSupport::builtPath(TOUCH_STANDARD_THEME);
    QByteArray manifest = fileBytes(from + QStringLiteral("/theme.json"));
    manifest.replace("3c9e7d52-1a4b-4f6e-8d2c-5b7a9e0f1c23", id.toString(QUuid::WithoutBraces).toLatin1());
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("theme.json"), manifest},
                                      std::pair{QStringLiteral("theme.rcc"), fileBytes(from + QStringLiteral("/theme.rcc"))}}) {
        QFile file(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    return id;
}

// The theme's resource file written over in place (cut short, then
// garbage) while a preview shows it: the preview goes on working on what
// it loaded, through every page; the next reload keeps that look and says
// that the file is damaged; the file mended, the preview loads it again.
TEST_F(StationSimulationWindows, AThemeFileReplacedWhileItsPreviewIsOpenKeepsThePreviewWorking)
{
    QTemporaryDir folders;
    const QString folder = folders.filePath(QStringLiteral("copied"));
    const QUuid copied = copiedStandardTheme(folder);
    ASSERT_TRUE(themes.loadThemeFolder(folder));
    setStationTheme(copied);
    {
        Archive::EditContext context(open->db());
        PageSet pages;
        pages.projectPages = {PageTemplateEntry{Touch::PageTemplateType::Welcome, 0},
                              PageTemplateEntry{Touch::PageTemplateType::Schedule, 0}};
        pages.fixturePages[Touch::PageObject{0, 0}] = {PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0},
                                                       PageTemplateEntry{Touch::PageTemplateType::ColourOverride, 0}};
        Archive::editObject<TouchStation>(1)->setPageSets({pages});
        context.commit();
    }
    QPointer<StationSimulationWidget> window = makeWindow(1);
    QSignalSpy opened(window.data(), &StationSimulationWidget::projectLoaded);
    // The window loads the station on the turn of the event loop after it opens.
    ASSERT_TRUE(opened.wait(5000));
    QPointer<QQuickItem> shown = window->runtime().themeContent();
    ASSERT_FALSE(shown.isNull());
    QObject* banner = window->view()->rootObject()->findChild<QObject*>(QStringLiteral("problemBanner"));
    ASSERT_NE(banner, nullptr);

    const QString resources = folder + QStringLiteral("/theme.rcc");
    const QByteArray whole = fileBytes(resources);
    for (const QByteArray& over : {whole.left(64), QByteArray(whole.size(), 'x')}) {
        {
            QFile file(resources);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(over);
        }
        // Every page of the bar once: what they draw is what was loaded.
        const QVariantList pages = shown->property("pages").toList();
        ASSERT_GE(pages.size(), 2);
        for (const QVariant& page : pages) {
            ASSERT_TRUE(QMetaObject::invokeMethod(shown, "showPage", Q_ARG(QVariant, page.toMap().value("key"))));
            window->view()->driver().renderControl()->polishItems();
            EXPECT_EQ(shown->property("currentKey"), page.toMap().value("key"));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(window->runtime().themeContent(), shown.data());
        window->reloadProject();
        EXPECT_EQ(window->runtime().themeContent(), shown.data()) << "the last look stays";
        EXPECT_TRUE(banner->property("text").toString().contains(QStringLiteral("theme.rcc is damaged")))
            << banner->property("text").toString().toStdString();
    }
    {
        QFile file(resources);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(whole);
    }
    QSignalSpy loaded(window.data(), &StationSimulationWidget::projectLoaded);
    window->reloadProject();
    EXPECT_EQ(loaded.count(), 1) << "the mended theme loads again";
    EXPECT_NE(window->runtime().themeContent(), nullptr);
    EXPECT_TRUE(banner->property("text").toString().isEmpty()) << banner->property("text").toString().toStdString();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The zone the panel's readings are formatted in, for one test.
class ZoneForTest
{
public:
    explicit ZoneForTest(const char* zone)
        : m_before(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneForTest()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_before;
    bool m_had;
};

QString shownText(QQuickItem* content, const QString& name)
{
    const std::vector<QQuickItem*> found = AppTest::namedItems(content, name, false);
    return found.empty() ? QStringLiteral("(no %1)").arg(name) : found.front()->property("text").toString();
}

// The panel's clock and date read the simulation's site time: at 20:13 on
// a simulated 15 June while this computer's clock says otherwise, then
// running at 60 times real time (a real second is a simulated minute), then
// set on by the user to the next day, and frozen while the clock stops.
TEST_F(StationSimulationWindows, ThePanelsClockShowsTheSimulatedSiteTime)
{
    const ZoneForTest zone("Europe/Berlin");
    SimulatedAbsoluteTime clock;
    auto steady = std::chrono::steady_clock::time_point(std::chrono::hours(1000));
    clock.setSteadyClock([&steady] { return steady; });
    clock.setDateTime(QDate(2026, 6, 15), QTime(20, 13, 0));
    QPointer<StationSimulationWidget> window = makeWindow(1);
    window->followClock(clock, {});
    // The station loads as a window opened by the user loads it.
    QSignalSpy loaded(window.data(), &StationSimulationWidget::projectLoaded);
    ASSERT_TRUE(loaded.wait(10000));
    QQuickItem* content = window->runtime().themeContent();
    ASSERT_NE(content, nullptr);
    const QString dateFormat = window->runtime().projectManager().dateTimeFormat().dateFormat();
    const auto shownDate = [&](const QDate& date) { return QLocale::c().toString(date, dateFormat); };
    EXPECT_EQ(shownText(content, QStringLiteral("clockTime")), QStringLiteral("20:13"));
    EXPECT_EQ(shownText(content, QStringLiteral("clockDate")), shownDate(QDate(2026, 6, 15)));

    QSignalSpy stepped(&clock, &SimulatedAbsoluteTime::timeChanged);
    clock.setRate(60);
    clock.start();
    struct Step
    {
        int realSeconds;
        const char* time;
    };
    for (const Step step : {Step{1, "20:14"}, Step{2, "20:16"}, Step{44, "21:00"}}) {
        steady += std::chrono::seconds(step.realSeconds);
        stepped.clear();
        ASSERT_TRUE(stepped.wait(5000)) << "the simulated clock steps";
        EXPECT_EQ(shownText(content, QStringLiteral("clockTime")), QString::fromLatin1(step.time));
    }
    // A jump the user sets: the same minute of the next day shows at once.
    clock.setDateTime(QDate(2026, 6, 16), QTime(21, 0, 30));
    EXPECT_EQ(shownText(content, QStringLiteral("clockTime")), QStringLiteral("21:00"));
    EXPECT_EQ(shownText(content, QStringLiteral("clockDate")), shownDate(QDate(2026, 6, 16)));
    // Stopped, the clock holds its time however long the computer runs on.
    clock.stop();
    steady += std::chrono::seconds(600);
    window->runtime().projectManager().systemTimeMonitor().check();
    EXPECT_EQ(shownText(content, QStringLiteral("clockTime")), QStringLiteral("21:00"));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Once the simulation stops, the panel's clock is the site's clock again:
// not the simulated time left standing at its Stop, nor one running on.
TEST_F(StationSimulationWindows, AfterStopThePanelsClockIsTheSitesClockAgain)
{
    const ZoneForTest zone("Europe/Berlin");
    SimulatedAbsoluteTime clock;
    clock.setUtcClock([] { return QDateTime(QDate(2026, 3, 2), QTime(7, 45, 10), Qt::UTC); });
    clock.setDateTime(QDate(2026, 6, 15), QTime(20, 13, 0));
    bool simulating = true;
    QPointer<StationSimulationWidget> window = makeWindow(1);
    window->followClock(clock, [&simulating] { return simulating; });
    QSignalSpy loaded(window.data(), &StationSimulationWidget::projectLoaded);
    ASSERT_TRUE(loaded.wait(10000));
    QQuickItem* content = window->runtime().themeContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(shownText(content, QStringLiteral("clockTime")), QStringLiteral("20:13"));

    clock.stop();
    simulating = false;
    window->clockSourceChanged();
    // 07:45 UTC is 08:45 in Berlin in March.
    EXPECT_EQ(shownText(content, QStringLiteral("clockTime")), QStringLiteral("08:45"));
    const QString dateFormat = window->runtime().projectManager().dateTimeFormat().dateFormat();
    EXPECT_EQ(shownText(content, QStringLiteral("clockDate")), QLocale::c().toString(QDate(2026, 3, 2), dateFormat));

    simulating = true;
    window->clockSourceChanged();
    EXPECT_EQ(shownText(content, QStringLiteral("clockTime")), QStringLiteral("20:13"));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace StationSimulationWindowTestFile
