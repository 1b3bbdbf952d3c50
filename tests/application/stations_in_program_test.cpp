// Stations in the running application: the real engine and main window with
// the plan view, offscreen, on a project of two spaces. A touch panel chosen
// in the painter panel's list of station models is placed by a click through the view's viewport
// (Control held, so it is created at once rather than through the touch
// configuration helper) and appears on the plan; selected, it shows the
// station page of the properties panel, whose name field renames it in one
// undo step. The station's badge is grabbed from a virtual X display to see
// it drawn on the plan. The station library's cards arm the station painter;
// the station panel's sections and switches edit the selected stations. A
// touch station's preview, opened by "Preview interface" on a virtual
// display, shows its theme, and a press on one of its scene buttons starts
// that scene in the running project simulation.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "appengine/simulation/stations/station_simulation_device_type_widget.h"
#include "appengine/simulation/stations/station_simulation_widget.h"
#include "application/fixture_commands_project.h"
#include "application/picture_run.h"
#include "application/plan_key_recorder.h"
#include "archive/database.h"
#include "helpers/configure_touch_station/configure_touch_station_helper.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/stations/station.h"
#include "model/stations/touch_station.h"
#include "operations/station_operations.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/station_painter.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_station_item.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "property_models/remote_device_property_model.h"
#include "property_models/station_property_model.h"
#include "style/card_button.h"
#include "style/keyboard_modifiers.h"
#include "style/switch_control.h"
#include "support/built_path.h"
#include "support/wait_until.h"
#include "touch/app_engine.h"
#include "touch/scene_object_model.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"
#include "widgets/device_name_property_widget.h"
#include "widgets/device_property_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/properties_container_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/remote_device_property_widget.h"
#include "widgets/station_library/station_library_delegate.h"
#include "widgets/station_library/station_library_view.h"
#include "widgets/station_library/station_library_widget.h"
#include "widgets/station_property_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionViewItem>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace StationsInProgramTestFile {

const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));
const QUuid TouchApp(QStringLiteral("{F841592A-8796-40E8-9B11-23E4B75294DA}"));

// Asks the library's card painter how it draws a row.
class CardProbe : public StationLibraryDelegate
{
public:
    using StationLibraryDelegate::StationLibraryDelegate;
    bool drawnSelected(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        option.state = QStyle::State_HasFocus;
        initStyleOption(&option, index);
        EXPECT_FALSE(option.state & QStyle::State_HasFocus) << "no focus frame on cards";
        return option.state & QStyle::State_Selected;
    }
};
const QPointF Target(300, 200); // inside the hall, on the plan

class StationsInProgram : public AppTest::FixtureCommandsProject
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
        view = engine->gui().planView();
        ASSERT_NE(view, nullptr);
        view->setTransform(QTransform::fromScale(0.8, 0.8));
        view->centerOn(QPointF(500, 200));
        engine->planScene().setSnapToGridSpacing(false);
        // As the program does, the engine's after-commit step follows every
        // commit: without it the playback engine holds the recorded changes
        // as an edit still in progress and never takes up the spaces and
        // scenes made after activation. What the fixture committed so far
        // is released at once.
        Archive::Notifier notifier = Archive::getDb(open->db()).getNotifier();
        notifier.afterCommit = [this](int) { engine->onArchiveEdit(); };
        Archive::getDb(open->db()).setNotifier(notifier);
        engine->onArchiveEdit();
        QApplication::processEvents();
    }
    QPoint inView(const QPointF& plan) const { return view->mapFromScene(plan); }
    std::vector<std::uint32_t> stations() const
    {
        std::vector<std::uint32_t> found;
        auto it = Archive::ObjectIterator<Station>::begin();
        while (it.next())
            found.push_back(std::uint32_t(it.getObjectId()));
        return found;
    }
    std::uint32_t station(const QPointF& at, const QUuid& model = Touch5)
    {
        std::uint32_t id = 0;
        edit([&] {
            TarnelOperations::StationSpec spec;
            spec.model = *engine->stationModelLibrary().findModel(model);
            spec.userNumber = 1;
            spec.location = SpaceLocation{hall, at};
            id = TarnelOperations::createStation(spec);
        });
        return id;
    }
    // A touch panel placed as the user places one: its model armed, a click
    // on the plan with Control held (created at once, with its remote device
    // and the library's first theme).
    std::uint32_t placePanel(const QPointF& at)
    {
        held = Qt::ControlModifier;
        engine->stationPainter().chooseStationModel(Touch5);
        flushStateMachineEvents(&engine->services().stateMachine());
        QApplication::setActiveWindow(&engine->gui());
        QTest::mouseMove(view->viewport(), inView(at));
        QApplication::processEvents();
        const std::size_t before = stations().size();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, inView(at));
        QApplication::processEvents();
        held = Qt::NoModifier;
        engine->stationPainter().setStationModelKey(QUuid());
        flushStateMachineEvents(&engine->services().stateMachine());
        const std::vector<std::uint32_t> after = stations();
        EXPECT_EQ(after.size(), before + 1);
        return after.size() == before + 1 ? after.back() : 0;
    }

    // A static scene placed in the hall, by its name.
    std::uint32_t sceneInHall(const QString& name)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto content = std::make_shared<StaticScene>();
            content->setUserId(UserObjectId(7, name));
            Archive::ObjectId look = Archive::INVALID_OBJECT;
            Archive::addObject(StaticScene::_getArrayId(), look, Archive::PointerBase(content));
            auto made = std::make_shared<Scene>();
            made->setType(Scene::Static);
            made->setContentId(std::uint32_t(look));
            made->setUserId(UserObjectId(7, name));
            made->setLocation(SpaceLocation{hall, QPointF(50, 50)});
            Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
            Archive::addObject(Scene::_getArrayId(), sceneId, Archive::PointerBase(made));
            id = std::uint32_t(sceneId);
        });
        return id;
    }
    // The playback engine has taken up every commit: nothing recorded is
    // left for its pass, and the pass that took it has finished (a marker
    // is carried out after the pass's changes).
    static bool tookUpCommits(PlaybackEngine& playback)
    {
        for (int turn = 0; turn < 200 && playback.getChangeFlags() != 0; ++turn)
            QTest::qWait(10);
        PlaybackAPI::waitForCommands(playback);
        return playback.getChangeFlags() == 0;
    }
    static std::uint32_t spaceScene(PlaybackEngine& playback, std::uint32_t spaceId)
    {
        std::uint16_t flags = 0;
        return std::uint32_t(PlaybackAPI::getSpaceSceneState(playback, spaceId, flags) >> 32);
    }
    // The centre of the theme's button that shows the text, in the device
    // scene's coordinates.
    static QPointF sceneButton(QQuickItem* content, const QString& text)
    {
        // Through the visual children: list delegates have no QObject parent.
        std::vector<QQuickItem*> pending{content};
        while (!pending.empty()) {
            QQuickItem* item = pending.back();
            pending.pop_back();
            if (!item)
                continue;
            if (!item->isVisible())
                continue;
            // A theme's button carries its text itself, or holds a label that does.
            const bool button = item->objectName() == QStringLiteral("sceneButton");
            if (item->property("text").toString() == text && (button || item->parentItem())) {
                QQuickItem* shown = button ? item : item->parentItem();
                return shown->mapToScene(QPointF(shown->width() / 2, shown->height() / 2));
            }
            for (QQuickItem* child : item->childItems())
                pending.push_back(child);
        }
        return {-1, -1};
    }
    // A point of the device scene where the view shows it.
    static QPoint onView(const DeviceSimulationView& view, const QPointF& device)
    {
        const QSize logical = view.driver().size();
        if (logical.isEmpty())
            return {-1, -1};
        return QPointF(device.x() * view.width() / logical.width(), device.y() * view.height() / logical.height())
            .toPoint();
    }

    static ConfigureTouchStationHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ConfigureTouchStationHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // While the helper runs: wake on proximity on, a code of leading zeros
    // required, then Finish.
    void finishHelperWithCode(bool& ran)
    {
        QTimer::singleShot(0, [&ran] {
            ConfigureTouchStationHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            helper->goToCheckpoint(helper->page(ConfigureTouchStationHelper::StationSettingsPageId));
            helper->wakeOnProximity()->setChecked(true);
            helper->accessCodeRequired()->setChecked(true);
            helper->accessCode()->setText(QStringLiteral("0042"));
            ran = true;
            helper->finishButton()->click();
        });
    }

    VeskoPlanView* view = nullptr;
    Qt::KeyboardModifiers held = Qt::NoModifier;
    KeyboardModifiers::Scope modifiers{[this] { return held; }};
};

TEST_F(StationsInProgram, AClickPlacesADeviceOnThePlanAndItsNameFieldRenamesItInOneStep)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    held = Qt::ControlModifier;
    // The model's entry in the painter panel starts the station painter.
    PainterWidget* painterPanel = engine->gui().painterPanel();
    painterPanel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(painterPanel));
    // The station models are on the panel's devices page.
    QTest::mouseClick(painterPanel->card(painterPanel->action("devicesAction")), Qt::LeftButton);
    QListView* models = painterPanel->stationModelList();
    ASSERT_TRUE(models->isVisible());
    QModelIndex touch5;
    for (int row = 0; row < models->model()->rowCount(); ++row)
        if (models->model()->index(row, 0).data(Qt::UserRole + 1).toUuid() == Touch5)
            touch5 = models->model()->index(row, 0);
    ASSERT_TRUE(touch5.isValid());
    QTest::mouseClick(models->viewport(), Qt::LeftButton, Qt::NoModifier, models->visualRect(touch5).center());
    flushStateMachineEvents(&engine->services().stateMachine());
    EXPECT_EQ(engine->stationPainter().stationModelKey(), Touch5);
    painterPanel->hide();
    QApplication::setActiveWindow(&engine->gui());
    QTest::qWait(50);
    QTest::mouseMove(view->viewport(), inView(Target));
    QApplication::processEvents();
    EXPECT_EQ(engine->planScene().getInteractionState(), VeskoPlanScene::PlacingStations);
    const std::size_t before = stations().size();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, inView(Target));
    QApplication::processEvents();
    const std::vector<std::uint32_t> after = stations();
    ASSERT_EQ(after.size(), before + 1);
    const std::uint32_t placed = after.back();
    const auto made = Archive::findObject<Station>(placed);
    EXPECT_EQ(made->getSpaceLocation().spaceId, hall);
    EXPECT_EQ(made->getModel().key, Touch5);
    VeskoPlanStationItem* item = engine->planScene().stationItem(int(placed));
    ASSERT_NE(item, nullptr) << "the plan shows it";
    EXPECT_LT(QLineF(item->scenePos(), Target).length(), 3.0);
    held = Qt::NoModifier;
    engine->stationPainter().setStationModelKey(QUuid());
    flushStateMachineEvents(&engine->services().stateMachine());

    // Selected, the properties panel shows the station page.
    engine->services().selectionManager().select(50, placed, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    PropertiesPanel& panel = *engine->gui().propertiesPanel();
    ASSERT_EQ(panel.currentIndex(), int(PropertiesPanel::DevicePage));
    QLineEdit* name = panel.devices()->name()->field();
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_FALSE(name->placeholderText().isEmpty()) << "the default name as placeholder";
    QToolButton* edit = panel.devices()->stations()->button(StationPropertyModel::EditInterfaceAction);
    EXPECT_EQ(edit->defaultAction(), engine->stationPropertyModel().action(StationPropertyModel::EditInterfaceAction));
    EXPECT_TRUE(edit->isEnabled());
    // The touch panel's remote device is selected with it: both panels show.
    EXPECT_TRUE(panel.devices()->stations()->isVisibleTo(&panel));
    EXPECT_TRUE(panel.devices()->remoteDevices()->isVisibleTo(&panel));
    // The view's tool bar: the station's actions first, the device's "Delete" last.
    // The view's container, on the page built as it first showed.
    auto* page = panel.widget(PropertiesPanel::DevicePage)->findChild<PropertiesContainerWidget*>();
    ASSERT_NE(page, nullptr);
    const QList<QAction*> tools = page->toolBar()->actions();
    ASSERT_FALSE(tools.isEmpty());
    EXPECT_EQ(tools.first(), engine->stationPropertyModel().action(StationPropertyModel::EditInterfaceAction));
    EXPECT_EQ(tools.last(), engine->remoteDevicePropertyModel().action(RemoteDevicePropertyModel::DeleteAction));
    engine->services().selectionManager().clearSelection(50);
    QApplication::processEvents();
    EXPECT_FALSE(panel.devices()->remoteDevices()->isVisibleTo(&panel)) << "the model counts none";
    engine->services().selectionManager().select(50, placed, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    ASSERT_EQ(panel.currentIndex(), int(PropertiesPanel::DevicePage));

    const int steps = engine->services().undoFramework().baseStack()->count();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Lobby"));
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Archive::findObject<Station>(placed)->getUserName(), QStringLiteral("Lobby"));
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Set device name"));
    EXPECT_EQ(name->text(), QStringLiteral("Lobby"));
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_TRUE(Archive::findObject<Station>(placed)->getUserName().isEmpty());
    EXPECT_TRUE(name->text().isEmpty());
}

// Return typed in a touch station's name field commits the field
// and stays there: the plan hears nothing of it (no key, no focus), nothing
// but the field's edit is done and no preview opens.
TEST_F(StationsInProgram, ReturnInAStationsNameFieldCommitsItAndNeverReachesThePlan)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint32_t placed = station(QPointF(100, 100));
    engine->services().selectionManager().select(50, placed, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    PropertiesPanel& panel = *engine->gui().propertiesPanel();
    ASSERT_EQ(panel.currentIndex(), int(PropertiesPanel::DevicePage));
    const auto typeAndReturn = [&](QWidget* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, text);
        AppTest::PlanKeyRecorder plan(*view);
        const int steps = engine->services().undoFramework().baseStack()->count();
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(plan.keys.empty()) << "the plan heard the Return";
        EXPECT_EQ(plan.focused, 0) << "the focus went to the plan";
        EXPECT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()))
            << "the field lost the focus";
        EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1) << "one step: the field's";
        EXPECT_EQ(engine->stationSimulationManager().windowCount(), 0u) << "a preview opened";
        EXPECT_EQ(engine->services().selectionManager().selection(VeskoSelectionManager::Stations).count(), 1u);
    };
    typeAndReturn(panel.devices()->name()->field(), QStringLiteral("Lobby"));
    EXPECT_EQ(Archive::findObject<Station>(placed)->getUserName(), QStringLiteral("Lobby"));
}

// Previewing a station opens its preview window over the main window, once; the page's switches write when fully
// checked. A preview opened, and turned, leaves the simulation's transport and clock on the main window's bar in sight,
// whichever of Play and Pause shows.
TEST_F(StationsInProgram, APreviewLeavesTheSimulationControlsInSight)
{
    QWidget& main = *engine->gui().window();
    main.setGeometry(0, 0, 1024, 768);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const std::uint32_t placed = station(Target);
    StationSimulationManager& previews = engine->stationSimulationManager();
    ASSERT_TRUE(previews.showStation(placed));
    QPointer<StationSimulationWindow> window = previews.window(placed);
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* clock = main.findChild<QWidget*>(QStringLiteral("simulatedTimeWidget"));
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return clock->isVisible(); }, 10000)) << "the preview plays the project";
    const auto covered = [&] {
        QStringList under;
        const QRect shown = window->frameGeometry();
        for (const char* name : {"simulationPlayButton", "simulationPauseButton", "simulationForwardButton",
                                 "simulationStopButton", "simulatedTimeWidget"}) {
            const QWidget* part = main.findChild<QWidget*>(QString::fromLatin1(name));
            if (part && part->isVisible() && shown.intersects(QRect(part->mapToGlobal(QPoint(0, 0)), part->size())))
                under << QString::fromLatin1(name);
        }
        return under.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(covered(), "") << "as it opened";
    auto* widget = qobject_cast<StationSimulationWidget*>(window.data());
    ASSERT_NE(widget, nullptr);
    for (int turn = 0; turn < 2; ++turn) {
        widget->toolBar()->rotateAction()->trigger();
        QApplication::processEvents();
        EXPECT_EQ(covered(), "") << "turned " << turn + 1 << " times";
    }
    // The largest tablet, chosen by keys, fitted to the screen.
    QComboBox* devices = widget->toolBar()->deviceComboBox();
    if (devices->isVisible()) {
        devices->setFocus();
        QTest::keyClick(devices, Qt::Key_Home);
        while (devices->currentText() != QStringLiteral("Large Tablet")
               && devices->currentIndex() + 1 < devices->count())
            QTest::keyClick(devices, Qt::Key_Down);
        ASSERT_EQ(devices->currentText(), QStringLiteral("Large Tablet"));
        QApplication::processEvents();
        EXPECT_EQ(covered(), "") << "on the Large Tablet";
        widget->toolBar()->rotateAction()->trigger();
        QApplication::processEvents();
        EXPECT_EQ(covered(), "") << "on the Large Tablet turned";
    }
    previews.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// At 1024 x 768 a panel on its remote device, clicked on the plan, offers
// "Preview interface"
// where the properties panel shows it: in the view's tool bar (not behind
// its overflow) and as the station panel's button, which Tab reaches and
// scrolls into sight, and whose Space opens the preview.
TEST_F(StationsInProgram, PreviewInterfaceIsReachedAt1024x768ByMouseAndKeys)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // A panel with its remote device, as the program places one.
    const std::uint32_t placed = station(Target);
    edit([&] {
        TarnelOperations::StationSpec spec;
        spec.model = *engine->stationModelLibrary().findModel(Touch5);
        spec.userNumber = 1;
        TarnelOperations::createStationRemoteDevice(spec, placed);
    });
    QWidget& main = *engine->gui().window();
    main.setGeometry(0, 0, 1024, 768);
    QApplication::processEvents();
    // The plan scrolled to the panel, as the user scrolls it.
    view->centerOn(Target);
    QApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inView(Target));
    QApplication::processEvents();
    ASSERT_TRUE(engine->services().selectionManager().isSelected(50, placed));
    PropertiesPanel& panel = *engine->gui().propertiesPanel();
    ASSERT_EQ(panel.currentIndex(), int(PropertiesPanel::DevicePage));
    QAction* action = engine->stationPropertyModel().action(StationPropertyModel::PreviewInterfaceAction);
    ASSERT_TRUE(action->isVisible() && action->isEnabled())
        << action->isVisible() << action->isEnabled() << " devices " << engine->services().selectionManager().selection(20).count()
        << " stations " << engine->services().selectionManager().selection(50).count();

    // The view's container, on the page built as it first showed.
    auto* page = panel.widget(PropertiesPanel::DevicePage)->findChild<PropertiesContainerWidget*>();
    ASSERT_NE(page, nullptr);
    QWidget* tool = page->toolBar()->widgetForAction(action);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isVisible()) << "in the tool bar, not behind its overflow";
    EXPECT_TRUE(page->toolBar()->rect().contains(tool->geometry()));
    EXPECT_EQ(action->text(), QStringLiteral("Preview interface"));

    // By keys: Tab from the station's name field reaches the button, scrolled into sight.
    StationPropertyWidget* stations = panel.devices()->stations();
    QToolButton* button = stations->button(StationPropertyModel::PreviewInterfaceAction);
    ASSERT_NE(button, nullptr);
    QLineEdit* name = panel.devices()->name()->field();
    QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, name->rect().center());
    ASSERT_TRUE(name->hasFocus());
    for (int tab = 0; tab < 40 && QApplication::focusWidget() != button; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button) << "Tab reaches Preview interface";
    QApplication::processEvents();
    QWidget* viewport = page->scrollArea() ? page->scrollArea()->viewport() : page;
    const QRect seen(button->mapTo(viewport, QPoint(0, 0)), button->size());
    EXPECT_TRUE(viewport->rect().contains(seen)) << seen.y() << "+" << seen.height() << " in " << viewport->height();
    StationSimulationManager& previews = engine->stationSimulationManager();
    QTest::keyClick(button, Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_EQ(previews.windowCount(), 1u) << "Space opens the preview";
    previews.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // By mouse: the button where it lies now, then the tool bar's.
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(previews.windowCount(), 1u) << "a click on the panel's button";
    previews.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(tool, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(previews.windowCount(), 1u) << "a click on the tool bar's";
    previews.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StationsInProgram, PreviewInterfaceOpensOneWindowOverTheMainWindow)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const std::uint32_t placed = station(Target);
    engine->services().selectionManager().select(50, placed, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    PropertiesPanel& panel = *engine->gui().propertiesPanel();
    ASSERT_EQ(panel.currentIndex(), int(PropertiesPanel::DevicePage));
    StationPropertyWidget* page = panel.devices()->stations();

    // What "Preview interface" and activating the station on the plan call.
    const auto preview = [&] { engine->stationSimulationManager().showStation(placed); };
    preview();
    QApplication::processEvents();
    StationSimulationManager& previews = engine->stationSimulationManager();
    ASSERT_EQ(previews.windowCount(), 1u);
    QPointer<StationSimulationWindow> window = previews.window(placed);
    ASSERT_NE(qobject_cast<StationSimulationWidget*>(window.data()), nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), engine->gui().window()) << "over the main window, not the active one";
    preview();
    QApplication::processEvents();
    EXPECT_EQ(previews.windowCount(), 1u);
    EXPECT_EQ(previews.window(placed), window.data());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(previews.windowCount(), 0u);

    // A wall panel: all three sections, the switches write when fully checked.
    EXPECT_TRUE(page->pairingSection()->isVisibleTo(page));
    EXPECT_TRUE(page->simulationSection()->isVisibleTo(page));
    QCheckBox* pairing = page->pairingBox();
    ASSERT_EQ(page->findChild<QCheckBox*>(QStringLiteral("stationMobilePairing")), pairing);
    const bool allowed = Archive::findObject<TouchStation>(placed)->allowsMobilePairing();
    QTest::mouseClick(pairing, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_NE(Archive::findObject<TouchStation>(placed)->allowsMobilePairing(), allowed);
    QCheckBox* physical = page->physicalOrientationBox();
    const auto usesPhysical = [&] { return Archive::findObject<TouchStation>(placed)->simulationUsesPhysicalOrientation(); };
    const bool followed = usesPhysical();
    QTest::mouseClick(physical, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_NE(usesPhysical(), followed);
    EXPECT_EQ(physical->isChecked(), usesPhysical());
    // A partly checked switch (a mixed selection stepped on) is not on.
    for (QCheckBox* box : {pairing, physical}) {
        box->setTristate(true);
        box->setCheckState(Qt::Checked);
        QApplication::processEvents();
        box->setCheckState(Qt::PartiallyChecked);
        QApplication::processEvents();
    }
    EXPECT_FALSE(Archive::findObject<TouchStation>(placed)->allowsMobilePairing());
    EXPECT_FALSE(usesPhysical());

    // The orientation chosen for the simulation, while the panel's own is not used.
    QComboBox* orientation = page->orientationBox();
    ASSERT_TRUE(orientation->isEnabled());
    const Touch::Orientation was = Archive::findObject<TouchStation>(placed)->getSimulationOrientation();
    const bool toPortrait = was != Touch::Orientation::Portrait;
    const int other = orientation->findText(toPortrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
    ASSERT_GE(other, 0);
    orientation->setCurrentIndex(other);
    emit orientation->activated(other);
    QApplication::processEvents();
    EXPECT_EQ(Archive::findObject<TouchStation>(placed)->getSimulationOrientation(),
              toPortrait ? Touch::Orientation::Portrait : Touch::Orientation::Landscape);

    // The station's space is offered and shown; a typed X is whole millimetres.
    EXPECT_TRUE(page->spaceBox()->isVisibleTo(page));
    ASSERT_GE(page->spaceBox()->currentIndex(), 0);
    EXPECT_EQ(page->spaceBox()->currentData(Qt::UserRole + 1).toUInt(), hall);
    emit page->xBox()->valueChanged(120.4);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(Archive::findObject<Station>(placed)->getSpaceLocation().position.x(), 120.0);

    // A station only on mobile devices: no pairing and no simulation sections.
    const std::uint32_t mobile = station(Target + QPointF(40, 0), TouchApp);
    engine->services().selectionManager().select(50, mobile, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    EXPECT_FALSE(page->pairingSection()->isVisibleTo(page));
    EXPECT_FALSE(page->simulationSection()->isVisibleTo(page));
    // Both kinds selected: mixed, neither.
    engine->services().selectionManager().select(50, placed, SelectionManager::Select);
    QApplication::processEvents();
    EXPECT_FALSE(page->pairingSection()->isVisibleTo(page));
    EXPECT_FALSE(page->simulationSection()->isVisibleTo(page));
}

TEST(StationPropertyPanel, TypedPositionsAreWholeMillimetresHalvesAwayFromZero)
{
    const std::vector<std::pair<double, qint64>> cases{{12.5, 13}, {12.4, 12}, {0.5, 1}, {0.0, 0}, {1999.6, 2000}};
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(StationPropertyWidget::roundedMillimetres(typed), stored) << typed;
}

// The devices page lists the station models by name as cards; a card's
// click arms the station painter and marks the card, a second click
// disarms it, another card switches the painter to its model.
TEST_F(StationsInProgram, TheStationLibrarysCardsArmTheStationPainter)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    PainterWidget* painterPanel = engine->gui().painterPanel();
    painterPanel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(painterPanel));
    QTest::mouseClick(painterPanel->card(painterPanel->action("devicesAction")), Qt::LeftButton);
    StationLibraryWidget* library = painterPanel->stationLibrary();
    ASSERT_NE(library, nullptr);
    StationLibraryView* cards = library->view();
    ASSERT_TRUE(cards->isVisible());
    QAbstractItemModel& rows = *cards->model();
    ASSERT_GE(rows.rowCount(), 3);
    for (int row = 1; row < rows.rowCount(); ++row)
        EXPECT_LE(rows.index(row - 1, 0).data().toString(), rows.index(row, 0).data().toString()) << "by name";
    const auto rowOf = [&](const QUuid& key) {
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.index(row, 0).data(Qt::UserRole + 1).toUuid() == key)
                return rows.index(row, 0);
        return QModelIndex();
    };
    const QModelIndex touch5 = rowOf(Touch5);
    const QModelIndex app = rowOf(TouchApp);
    ASSERT_TRUE(touch5.isValid() && app.isValid());
    EXPECT_TRUE(rows.flags(touch5) & Qt::ItemIsDragEnabled);
    StationPainter& painter = engine->stationPainter();
    CardProbe probe(painter);
    const auto click = [&](const QModelIndex& index) {
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, Qt::NoModifier, cards->visualRect(index).center());
        flushStateMachineEvents(&engine->services().stateMachine());
    };

    click(touch5);
    EXPECT_EQ(painter.stationModelKey(), Touch5);
    EXPECT_TRUE(probe.drawnSelected(touch5));
    EXPECT_FALSE(probe.drawnSelected(app));
    click(app);
    EXPECT_EQ(painter.stationModelKey(), TouchApp);
    EXPECT_FALSE(probe.drawnSelected(touch5));
    EXPECT_TRUE(probe.drawnSelected(app));
    click(app);
    EXPECT_TRUE(painter.stationModelKey().isNull());
    EXPECT_FALSE(probe.drawnSelected(app));
    painterPanel->hide();
}

// A single click of a touch panel opens the touch configuration helper; its
// Finish creates the device with the settings chosen, in one undo step.
// "Edit interface..." on the station page runs it again over the device.
TEST_F(StationsInProgram, TheHelperCreatesTheDeviceAndEditsItsInterface)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    engine->stationPainter().chooseStationModel(Touch5);
    flushStateMachineEvents(&engine->services().stateMachine());
    QTest::mouseMove(view->viewport(), inView(Target));
    const std::size_t before = stations().size();
    const int steps = engine->services().undoFramework().baseStack()->count();
    bool ran = false;
    finishHelperWithCode(ran);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inView(Target));
    QApplication::processEvents();
    ASSERT_TRUE(ran);
    ASSERT_EQ(stations().size(), before + 1);
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 1) << "creation and settings are one step";
    const std::uint32_t made = stations().back();
    auto touch = Archive::findObject<TouchStation>(made);
    ASSERT_TRUE(touch);
    EXPECT_TRUE(touch->getWakeOnProximityDetection());
    EXPECT_TRUE(touch->getAccessCodeRequired());
    EXPECT_EQ(touch->getAccessCode(), QStringLiteral("0042"));
    EXPECT_EQ(shownHelper(), nullptr);
    flushStateMachineEvents(&engine->services().stateMachine());

    // Edit interface on the selected device.
    engine->services().selectionManager().selectStations(Pellin::makeBitvector(100, made), SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    PropertiesPanel& panel = *engine->gui().propertiesPanel();
    ASSERT_EQ(panel.currentIndex(), int(PropertiesPanel::DevicePage));
    QToolButton* edit = panel.devices()->stations()->button(StationPropertyModel::EditInterfaceAction);
    ASSERT_TRUE(edit->isEnabled());
    QTimer::singleShot(0, [] {
        ConfigureTouchStationHelper* helper = shownHelper();
        ASSERT_NE(helper, nullptr);
        helper->goToCheckpoint(helper->page(ConfigureTouchStationHelper::StationSettingsPageId));
        EXPECT_TRUE(helper->wakeOnProximity()->isChecked()) << "the device's own settings";
        EXPECT_EQ(helper->accessCode()->text(), QStringLiteral("0042"));
        helper->wakeOnProximity()->setChecked(false);
        helper->finishButton()->click();
    });
    edit->click();
    QApplication::processEvents();
    EXPECT_FALSE(Archive::findObject<TouchStation>(made)->getWakeOnProximityDetection());
    EXPECT_EQ(engine->services().undoFramework().baseStack()->count(), steps + 2);
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_TRUE(Archive::findObject<TouchStation>(made)->getWakeOnProximityDetection());
}

// A station item pressed and dragged through the view moves into the space
// it is dropped in, one undo step.
TEST_F(StationsInProgram, AStationDraggedOnThePlanMovesIntoTheRoom)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    VeskoPlanScene& plan = engine->planScene();
    const std::uint32_t id = station(QPointF(100, 100));
    QApplication::processEvents();
    ASSERT_NE(plan.stationItem(int(id)), nullptr);
    const QPointF from = plan.stationItem(int(id))->scenePos();
    const QPointF to(750, 200); // in the room
    QWidget* viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, inView(from));
    QTest::mouseMove(viewport, inView(from + QPointF(30, 20)));
    EXPECT_EQ(plan.getInteractionState(), VeskoPlanScene::MovingStations);
    QTest::mouseMove(viewport, inView(to));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, inView(to));
    flushStateMachineEvents(&engine->services().stateMachine());
    EXPECT_EQ(plan.getInteractionState(), VeskoPlanScene::Idle);
    const auto moved = Archive::findObject<Station>(id);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->getSpaceLocation().spaceId, room);
    EXPECT_EQ(engine->services().undoFramework().undoAction()->text(), QStringLiteral("Undo Move Device"));
}

// Started by the picture test below on a virtual display: the plan without
// and with a station in the hall, grabbed from the screen, and the badge's
// place in the window.
TEST_F(StationsInProgram, BadgeGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_STATION_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by StationsPicture.TheBadgeIsDrawnOnThePlan";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    const auto grab = [&](const QString& name) {
        QTest::qWait(1200); // painting follows within a few turns of the loop
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(engine->gui().winId()).toImage();
        return !picture.isNull() && picture.convertToFormat(QImage::Format_RGB32).save(prefix + name);
    };
    ASSERT_TRUE(grab(QStringLiteral("plain.png")));
    const std::uint32_t id = station(Target - QPointF(100, 50));
    VeskoPlanStationItem* item = engine->planScene().stationItem(int(id));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(grab(QStringLiteral("badge.png")));
    const QRect inViewport = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    const QRect place(view->viewport()->mapTo(&engine->gui(), inViewport.topLeft()), inViewport.size());
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    places.write(
        QStringLiteral("%1 %2 %3 %4\n").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()).toLatin1());
}

// Run on a virtual display by the test below: a touch station's preview
// opened by its "Preview interface" button, grabbed once its theme shows;
// then a press on a scene button of the simulated panel, while the project
// simulation that the first preview started plays, puts that scene into
// the station's space in the playback engine.
TEST_F(StationsInProgram, PreviewGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PREVIEW_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by StationsPicture.ThePreviewShowsTheStationsInterface";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // The application's own theme, as an installation has it; a new panel
    // gets the library's first theme.
    engine->touchThemeLibrary().loadThemeFolder(TestSupport::builtPath(TOUCH_STANDARD_THEME));
    const std::uint32_t scene = sceneInHall(QStringLiteral("Evening"));
    const std::uint32_t id = placePanel(Target);
    ASSERT_TRUE(Archive::findObject<TouchStation>(id));
    // The hall's scenes on the panel, as the interface helper turns them on...
    edit([&] {
        auto station = Archive::editObject<TouchStation>(Archive::ObjectId(id));
        std::vector<PageSet> pages = station->getPageSets();
        if (pages.empty())
            pages.emplace_back();
        pages[0].fixturePages[Touch::PageObject{0, hall}] = {PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0}};
        // ...and the page the panel opens on.
        pages[0].pageIdentifier.templateType = Touch::PageTemplateType::SceneRecall;
        pages[0].pageIdentifier.object = Touch::PageObject{0, hall};
        station->setPageSets(pages);
    });
    engine->services().selectionManager().select(50, id, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    PropertiesPanel& panel = *engine->gui().propertiesPanel();
    ASSERT_EQ(panel.currentIndex(), int(PropertiesPanel::DevicePage));
    StationPropertyWidget* page = panel.devices()->stations();
    QToolButton* preview = page->button(StationPropertyModel::PreviewInterfaceAction);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isEnabled());
    EXPECT_TRUE(preview->isVisibleTo(page));
    QTest::mouseClick(preview, Qt::LeftButton);
    QApplication::processEvents();
    auto* window = qobject_cast<StationSimulationWidget*>(engine->stationSimulationManager().window(id));
    ASSERT_NE(window, nullptr);
    QSignalSpy loaded(window, &StationSimulationWidget::projectLoaded);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The station's data loads as soon as the window has shown its loading
    // text: it may have loaded already.
    const auto shown = [window] {
        QObject* root = window->view()->rootObject();
        QObject* label = root ? root->findChild<QObject*>(QStringLiteral("loadingLabel")) : nullptr;
        return label ? label->property("text").toString().toStdString() : std::string("no label");
    };
    ASSERT_TRUE(window->runtime().themeContent() != nullptr || loaded.count() > 0 || loaded.wait(8000)) << shown();
    ASSERT_NE(window->runtime().themeContent(), nullptr);
    QTest::qWait(500); // the first frames of the theme
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("preview.png")));
    const QRect place(window->view()->mapTo(window, QPoint(0, 0)), window->view()->size());
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    places.write(
        QStringLiteral("%1 %2 %3 %4\n").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()).toLatin1());

    // Live output is off: the first preview started the project simulation.
    EXPECT_EQ(engine->simulationController().state(), SimulationController::State::Playing);
    PlaybackEngine& playback = PlaybackEngine::get();
    ASSERT_TRUE(tookUpCommits(playback)) << "the engine applies what was committed";
    ASSERT_TRUE(playback.getSpaceEngine().hasSpace(hall)) << "the hall, made after activation, is in the engine";
    EXPECT_NE(spaceScene(playback, hall), scene);
    const QPoint button = onView(*window->view(), sceneButton(window->runtime().themeContent(), QStringLiteral("Evening")));
    ASSERT_TRUE(QRect(QPoint(0, 0), window->view()->size()).contains(button)) << button.x() << "," << button.y();
    QSignalSpy pressed(&window->sceneObjectModel(), &Touch::SceneObjectModel::sceneActivated);
    QTest::mouseClick(window->view(), Qt::LeftButton, Qt::NoModifier, button);
    ASSERT_EQ(pressed.count(), 1) << "the panel's button takes the press";
    EXPECT_EQ(pressed.first().at(0).toUInt(), scene);
    EXPECT_TRUE(engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"))->active());
    bool started = false;
    for (int turn = 0; turn < 50 && !started; ++turn) {
        QTest::qWait(50);
        PlaybackAPI::waitForCommands(playback);
        started = spaceScene(playback, hall) == scene;
    }
    EXPECT_TRUE(started) << "the panel's scene is the hall's scene in the engine";
    engine->simulationController().stop(true);
    window->close();
}

int differingPixels(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

TEST(StationsPicture, TheBadgeIsDrawnOnThePlan)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_STATION_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("station-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_STATION_PICTURE"), prefix,
                                            QStringLiteral("StationsInProgram.BadgeGrabbedFromTheScreen")));
    const QImage plain(prefix + QStringLiteral("plain.png"));
    const QImage badge(prefix + QStringLiteral("badge.png"));
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(plain.size(), badge.size());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QRect place = places[0];
    ASSERT_TRUE(plain.rect().contains(place)) << place.x() << "," << place.y() << " " << place.width();
    ASSERT_GT(place.width(), 8);
    // Where the badge is, the plan looks different from the plan alone, and
    // not blank.
    EXPECT_GT(differingPixels(plain, badge, place), place.width() * place.height() / 10);
    EXPECT_GE(TestSupport::colourCount(badge, place), 3);
}

TEST(StationsPicture, ThePreviewShowsTheStationsInterface)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_PREVIEW_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("preview-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PREVIEW_PICTURE"), prefix,
                                            QStringLiteral("StationsInProgram.PreviewGrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("preview.png"));
    ASSERT_FALSE(picture.isNull());
    const QString kept = qEnvironmentVariable("KIVORRA_KEEP_PICTURES");
    if (!kept.isEmpty())
        picture.save(kept + QStringLiteral("/preview.png"));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QRect area = places[0].intersected(picture.rect());
    ASSERT_GT(area.width(), 100);
    ASSERT_GT(area.height(), 60);
    // The device's scene, rendered offscreen with OpenGL, is on the screen:
    // not one blank colour.
    EXPECT_GE(TestSupport::colourCount(picture, area), 3);
}

} // namespace StationsInProgramTestFile
