// The Schedule page of a touch station's preview in the running program: a
// Touch 5 in the hall of a London project, whose day of scenes is
// scheduled. The page opens on the simulated date (not this computer's),
// lists that day's events of the station's spaces with their times in the
// project's clock format, follows the simulated clock across midnight,
// names an event whose scene was deleted, says when a day holds nothing,
// and suspends the schedule, which then changes nothing on the plan.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "appengine/simulation/stations/station_simulation_widget.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/engine_news.h"
#include "application/quick_items.h"
#include "application/static_scene_project.h"
#include "archive/access.h"
#include "archive/database.h"
#include "archive/typed_access.h"
#include "model/core/project_properties.h"
#include "model/core/scheduling_event.h"
#include "model/stations/page_set.h"
#include "model/stations/touch_station.h"
#include "operations/scheduling_event_creation.h"
#include "operations/station_operations.h"
#include "pellin_widgets/pellin_state.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "property_models/station_property_model.h"
#include "support/built_path.h"
#include "support/wait_until.h"
#include "touch/app_engine.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace StationScheduleInProgramTestFile {

const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));
const QUuid StandardTheme(QStringLiteral("{3c9e7d52-1a4b-4f6e-8d2c-5b7a9e0f1c23}"));
constexpr int WaitMs = 10000;

// The zone the program runs in for one test: London's, as the site's.
class LondonZone
{
public:
    LondonZone()
        : m_before(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", "Europe/London");
        tzset();
    }
    ~LondonZone()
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

class StationScheduleInProgram : public AppTest::StaticSceneProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        StaticSceneProject::SetUp();
        if (HasFatalFailure())
            return;
        news = std::make_unique<AppTest::EngineNews>(*engine);
        Archive::Notifier notifier = Archive::getDb(open->db()).getNotifier();
        notifier.afterCommit = [this](int) { engine->onArchiveEdit(); };
        Archive::getDb(open->db()).setNotifier(notifier);
        // The project writes its times on the 24-hour clock, day first.
        edit([] {
            auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId);
            LocaleData locale = properties->getLocaleData();
            locale.dateFormat = QStringLiteral("dd/MM/yyyy");
            locale.twelveHourClock = false;
            properties->setLocaleData(locale);
        });
        engine->touchThemeLibrary().loadThemeFolder(TestSupport::builtPath(TOUCH_STANDARD_THEME));
        station = placeStation();
        engine->onArchiveEdit();
        settle();
    }
    void TearDown() override
    {
        if (engine) {
            engine->simulationController().stop(true);
            engine->stationSimulationManager().closeAllWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        news.reset();
        StaticSceneProject::TearDown();
    }

    // A Touch 5 in the hall showing the hall's scenes and the schedule.
    std::uint32_t placeStation()
    {
        std::uint32_t id = 0;
        edit([&] {
            TarnelOperations::StationSpec spec;
            spec.model = *engine->stationModelLibrary().findModel(Touch5);
            spec.userNumber = 1;
            spec.userName = QStringLiteral("Reception");
            spec.location = SpaceLocation{hall, QPointF(380, 280)};
            PageSet pages;
            pages.fixturePages[Touch::PageObject{0, hall}] = {
                PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0}};
            pages.projectPages = {PageTemplateEntry{Touch::PageTemplateType::Schedule, 0}};
            pages.pageIdentifier.templateType = Touch::PageTemplateType::Schedule;
            spec.pages = {pages};
            id = TarnelOperations::createStation(spec);
            Archive::editObject<TouchStation>(Archive::ObjectId(id))->setTheme({StandardTheme, 1});
        });
        return id;
    }
    // A scene event at the date and time for the minutes; its id.
    std::uint32_t schedule(std::uint32_t scene, const QDateTime& start, int minutes)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto made = VeskoOperations::createSchedulingEvent();
            id = std::uint32_t(made->getObjectId());
            made->setDataObjectArray(Scene::_getArrayId());
            made->setDataObjectId(scene);
            UsageTracker::addEventToScene(id, scene);
            Scheduling::Extent extent;
            extent.setStartDate(start.date());
            extent.setStartTime(start.time());
            extent.setDuration(std::int64_t(minutes) * 60);
            made->setFirstExtent(extent);
        });
        return id;
    }
    std::uint32_t namedScene(const QString& name)
    {
        const std::uint32_t scene = createScene();
        edit([&] { Archive::editObject<Scene>(scene)->setUserName(name); });
        return scene;
    }

    // The preview as "Preview interface" opens it, on its Schedule page.
    StationSimulationWidget* openPreview()
    {
        EXPECT_TRUE(engine->stationSimulationManager().showStation(station));
        auto* window = qobject_cast<StationSimulationWidget*>(engine->stationSimulationManager().window(station));
        if (!window)
            return nullptr;
        QSignalSpy loaded(window, &StationSimulationWidget::projectLoaded);
        if (!window->runtime().themeContent() && !loaded.wait(WaitMs)) {
            ADD_FAILURE() << "the preview never showed the station's theme";
            return nullptr;
        }
        PellinState* simulating = engine->stateMachine().state(QStringLiteral("ProjectSimulationActive"));
        if (!TestSupport::waitUntil([&] { return simulating->active(); }, WaitMs)) {
            ADD_FAILURE() << "the preview did not start the project simulation";
            return nullptr;
        }
        return window;
    }
    SimulatedAbsoluteTime& clock() { return engine->simulationController().clock(); }

    static QQuickItem* shown(QQuickItem* content, const QString& name, const QString& withText = QString())
    {
        for (QQuickItem* item : AppTest::namedItems(content, name))
            if (withText.isNull() || item->property("text").toString() == withText)
                return item;
        return nullptr;
    }
    static QString textOf(StationSimulationWidget& window, const QString& name)
    {
        QQuickItem* item = shown(window.runtime().themeContent(), name);
        return item ? item->property("text").toString() : QStringLiteral("(no %1)").arg(name);
    }
    // The rows of the day's list, top to bottom.
    static QStringList listed(StationSimulationWidget& window)
    {
        window.view()->driver().renderControl()->polishItems();
        std::vector<QQuickItem*> rows =
            AppTest::namedItems(window.runtime().themeContent(), QStringLiteral("scheduleEvent"));
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        QStringList texts;
        for (QQuickItem* row : rows)
            texts << row->property("text").toString();
        return texts;
    }
    static bool comesToList(StationSimulationWidget& window, const QStringList& rows)
    {
        return TestSupport::waitUntil([&] { return listed(window) == rows; }, WaitMs);
    }
    // A press on the view where it shows the item's middle, as the mouse presses it.
    static void press(StationSimulationWidget& window, QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        window.view()->driver().renderControl()->polishItems();
        const QPointF device = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const DeviceSimulationView& view = *window.view();
        const QSize logical = view.driver().size();
        ASSERT_FALSE(logical.isEmpty());
        const QSize display = view.displaySize().isValid() ? view.displaySize() : view.size();
        const QPoint at =
            QPointF(device.x() * display.width() / logical.width(), device.y() * display.height() / logical.height())
                .toPoint();
        QTest::mouseClick(window.view(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    static void pressNamed(StationSimulationWidget& window, const QString& name)
    {
        press(window, shown(window.runtime().themeContent(), name));
    }

    LondonZone london;
    std::unique_ptr<AppTest::EngineNews> news;
    std::uint32_t station = 0;
};

// Opened at 06:30 on a simulated 3 January 2027, the page shows that day
// and its four events in time order, on the 24-hour clock; the day after
// holds its one event; the day before says it holds nothing. Set at 23:59
// and run at 60 times real time, the page turns to 4 January at midnight.
TEST_F(StationScheduleInProgram, ThePageListsTheSimulatedDaysEventsAndFollowsItsMidnight)
{
    const std::uint32_t morning = namedScene(QStringLiteral("Morning"));
    const std::uint32_t lunch = namedScene(QStringLiteral("Lunch"));
    const std::uint32_t evening = namedScene(QStringLiteral("Evening"));
    const std::uint32_t night = namedScene(QStringLiteral("Night"));
    const QDate day(2027, 1, 3);
    schedule(evening, QDateTime(day, QTime(18, 0)), 180);
    schedule(morning, QDateTime(day, QTime(7, 0)), 60);
    schedule(lunch, QDateTime(day, QTime(12, 0)), 90);
    schedule(night, QDateTime(day, QTime(22, 0)), 60);
    schedule(morning, QDateTime(day.addDays(1), QTime(7, 30)), 30);
    clock().setDateTime(day, QTime(6, 30));

    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(textOf(*window, QStringLiteral("scheduleDay")), QStringLiteral("Sunday, 3 January 2027"));
    EXPECT_TRUE(
        comesToList(*window, {QStringLiteral("07:00 - 08:00  Morning"), QStringLiteral("12:00 - 13:30  Lunch"),
                              QStringLiteral("18:00 - 21:00  Evening"), QStringLiteral("22:00 - 23:00  Night")}))
        << listed(*window).join(QLatin1Char('|')).toStdString();

    pressNamed(*window, QStringLiteral("nextDay"));
    EXPECT_TRUE(comesToList(*window, {QStringLiteral("07:30 - 08:00  Morning")}))
        << listed(*window).join(QLatin1Char('|')).toStdString();
    pressNamed(*window, QStringLiteral("previousDay"));
    pressNamed(*window, QStringLiteral("previousDay"));
    EXPECT_TRUE(comesToList(*window, {})) << listed(*window).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textOf(*window, QStringLiteral("scheduleCount")), QStringLiteral("Nothing is scheduled for this day"));

    // Back on today, the page follows the clock over midnight.
    pressNamed(*window, QStringLiteral("nextDay"));
    ASSERT_TRUE(
        comesToList(*window, {QStringLiteral("07:00 - 08:00  Morning"), QStringLiteral("12:00 - 13:30  Lunch"),
                              QStringLiteral("18:00 - 21:00  Evening"), QStringLiteral("22:00 - 23:00  Night")}));
    clock().setDateTime(day, QTime(23, 59, 0));
    clock().setRate(60);
    clock().start();
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return textOf(*window, QStringLiteral("scheduleDay")) == QStringLiteral("Monday, 4 January 2027"); },
        WaitMs))
        << textOf(*window, QStringLiteral("scheduleDay")).toStdString();
    EXPECT_TRUE(comesToList(*window, {QStringLiteral("07:30 - 08:00  Morning")}))
        << listed(*window).join(QLatin1Char('|')).toStdString();
}

// An event whose scene is gone from the project (as a file written by an
// older program may hold one) stays on the page, saying so.
TEST_F(StationScheduleInProgram, AnEventOfADeletedSceneIsNamedAsSuch)
{
    const std::uint32_t gone = namedScene(QStringLiteral("Gala"));
    const QDate day(2027, 1, 3);
    schedule(gone, QDateTime(day, QTime(20, 0)), 60);
    // The scene object alone goes; its event stays behind.
    edit([&] {
        Archive::removeObject(Scene::_getArrayId(),
                              Archive::getFromContext(Scene::_getArrayId(), Archive::ObjectId(gone)));
    });
    engine->onArchiveEdit();
    settle();
    clock().setDateTime(day, QTime(9, 0));
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(comesToList(*window, {QStringLiteral("20:00 - 21:00  Its scene has been deleted: nothing happens")}))
        << listed(*window).join(QLatin1Char('|')).toStdString();
}

// Suspend on the page suspends the project's schedule: the scene scheduled
// at 12:00 does not start in the hall, and the page says the schedule is
// suspended; Resume lets it run again.
TEST_F(StationScheduleInProgram, SuspendOnThePageStopsTheScheduleChangingTheHall)
{
    const std::uint32_t lunch = namedScene(QStringLiteral("Lunch"));
    const QDate day(2027, 1, 3);
    schedule(lunch, QDateTime(day, QTime(12, 0)), 60);
    clock().setDateTime(day, QTime(11, 59, 50));
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(comesToList(*window, {QStringLiteral("12:00 - 13:00  Lunch")}));
    EXPECT_EQ(textOf(*window, QStringLiteral("suspendSchedule")), QStringLiteral("Suspend schedule"));

    pressNamed(*window, QStringLiteral("suspendSchedule"));
    PlaybackEngine& playback = PlaybackEngine::get();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return PlaybackAPI::isScheduleSuppressed(playback); }, WaitMs));
    EXPECT_EQ(textOf(*window, QStringLiteral("scheduleStatus")),
              QStringLiteral("The schedule is suspended: no scheduled change happens"));
    EXPECT_EQ(textOf(*window, QStringLiteral("suspendSchedule")), QStringLiteral("Resume schedule"));

    // Past 12:00 the hall has not taken up the lunch scene.
    clock().setRate(60);
    clock().start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return clock().currentDateTime().time() >= QTime(12, 1); }, WaitMs));
    PlaybackAPI::waitForPass(playback);
    std::uint16_t flags = 0;
    EXPECT_NE(std::uint32_t(PlaybackAPI::getSpaceSceneState(playback, hall, flags) >> 32), lunch)
        << "the suspended schedule started the scene";

    pressNamed(*window, QStringLiteral("suspendSchedule"));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !PlaybackAPI::isScheduleSuppressed(playback); }, WaitMs));
    EXPECT_EQ(textOf(*window, QStringLiteral("scheduleStatus")), QStringLiteral("The schedule runs"));
}

// The station's Orientation property turned while the panel shows its
// Schedule page: the preview turns upright and the page stays in use.
TEST_F(StationScheduleInProgram, TurningTheStationKeepsThePageInUse)
{
    edit([&] {
        auto touch = Archive::editObject<TouchStation>(Archive::ObjectId(station));
        std::vector<PageSet> pages = touch->getPageSets();
        pages.at(0).pageIdentifier.templateType = Touch::PageTemplateType::SceneRecall;
        pages.at(0).pageIdentifier.object = Touch::PageObject{0, hall};
        touch->setPageSets(pages);
        touch->setSimulationUsesPhysicalOrientation(false);
        touch->setSimulationOrientation(Touch::Orientation::Landscape);
    });
    const QDate day(2027, 1, 3);
    clock().setDateTime(day, QTime(9, 0));
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(shown(window->runtime().themeContent(), QStringLiteral("schedulePage")), nullptr)
        << "the station opens on its space";
    press(*window, shown(window->runtime().themeContent(), QStringLiteral("pageTab"), QStringLiteral("Schedule")));
    ASSERT_NE(shown(window->runtime().themeContent(), QStringLiteral("schedulePage")), nullptr);
    QSignalSpy reloaded(window, &StationSimulationWidget::projectLoaded);

    Pellin::Bitvector one(engine->selectionManager().capacity(VeskoSelectionManager::Stations));
    one.set(station);
    engine->selectionManager().selectStations(one, SelectionManager::ClearAndSelect);
    settle();
    StationPropertyModel& properties = engine->stationPropertyModel();
    ASSERT_TRUE(
        properties.setValue(StationPropertyModel::Orientation, QVariant::fromValue(Touch::Orientation::Portrait)));
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            const QSize device = window->view()->driver().size();
            return device.height() > device.width();
        },
        WaitMs))
        << "the preview turned upright";
    settle();
    EXPECT_GE(reloaded.count(), 1) << "the turned station is loaded again";
    EXPECT_NE(shown(window->runtime().themeContent(), QStringLiteral("schedulePage")), nullptr)
        << "the Schedule page is still in use";
}

// A phone app's station opens its preview upright, as a phone is held;
// the wall panel of the project opens as it hangs.
TEST_F(StationScheduleInProgram, APhoneAppsPreviewOpensUpright)
{
    const StationModelLibrary& models = engine->stationModelLibrary();
    const StationModel* app = nullptr;
    for (int i = 0; i < models.count(); ++i)
        if (models.modelAt(i)->name == QStringLiteral("Touch App"))
            app = models.modelAt(i);
    ASSERT_NE(app, nullptr);
    std::uint32_t phone = 0;
    edit([&] {
        TarnelOperations::StationSpec spec;
        spec.model = *app;
        spec.userNumber = 2;
        spec.userName = QStringLiteral("Manager's phone");
        spec.location = SpaceLocation{hall, QPointF(300, 280)};
        PageSet pages;
        pages.projectPages = {PageTemplateEntry{Touch::PageTemplateType::Schedule, 0}};
        pages.pageIdentifier.templateType = Touch::PageTemplateType::Schedule;
        spec.pages = {pages};
        phone = TarnelOperations::createStation(spec);
        Archive::editObject<TouchStation>(Archive::ObjectId(phone))->setTheme({StandardTheme, 1});
    });
    settle();
    EXPECT_EQ(Archive::findObject<TouchStation>(Archive::ObjectId(phone))->getSimulationOrientation(),
              Touch::Orientation::Portrait);
    EXPECT_EQ(Archive::findObject<TouchStation>(Archive::ObjectId(station))->getSimulationOrientation(),
              Touch::Orientation::Landscape);
    station = phone;
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    const QSize device = window->view()->driver().size();
    EXPECT_GT(device.height(), device.width()) << device.width() << " x " << device.height();
}

} // namespace StationScheduleInProgramTestFile
