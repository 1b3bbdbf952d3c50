// The Schedule page of a touch station's preview in the running program: a
// Touch 5 in the hall of a London project, whose day of scenes is
// scheduled. The page opens on the simulated date (not this computer's),
// lists that day's events of the station's spaces with their times in the
// project's clock format, follows the simulated clock across midnight,
// names an event whose scene was deleted, says when a day holds nothing,
// and suspends the schedule, which then changes nothing on the plan.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "appengine/simulation/stations/station_simulation_widget.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/context_tabs.h"
#include "application/engine_news.h"
#include "application/quick_items.h"
#include "application/static_scene_project.h"
#include "archive/access.h"
#include "archive/database.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/move_scheduled_event_instance_command.h"
#include "commands/remove_scheduled_event_command.h"
#include "helpers/schedule/schedule_helper.h"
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
#include "scheduling/scoped_default_locale.h"
#include "support/built_path.h"
#include "support/foreign_digits.h"
#include "support/scoped_time_zone.h"
#include "support/site_locations.h"
#include "support/wait_until.h"
#include "touch/app_engine.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace StationScheduleInProgramTestFile {

const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));
const QUuid StandardTheme(QStringLiteral("{3c9e7d52-1a4b-4f6e-8d2c-5b7a9e0f1c23}"));
constexpr int WaitMs = 10000;

using Listing = QStringList;

// The site stands in London, on London's clock; the computer running the
// program is in London too unless a test says otherwise.
class StationScheduleInProgram : public AppTest::StaticSceneProject
{
protected:
    explicit StationScheduleInProgram(const char* computerZone = "Europe/London")
        : computerZone(computerZone)
    {
    }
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
            properties->setLocationData(TestSupport::londonLocation());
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
    std::uint32_t placeStation(std::uint32_t number = 1)
    {
        std::uint32_t id = 0;
        edit([&] {
            TarnelOperations::StationSpec spec;
            spec.model = *engine->stationModelLibrary().findModel(Touch5);
            spec.userNumber = number;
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
        PellinState* simulating = engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"));
        if (!TestSupport::waitUntil([&] { return simulating->active(); }, WaitMs)) {
            ADD_FAILURE() << "the preview did not start the project simulation";
            return nullptr;
        }
        return window;
    }
    SimulatedAbsoluteTime& clock() { return engine->simulationController().clock(); }
    // The schedule helper "Configure Schedule..." opened.
    static ScheduleHelper* shownScheduleHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* shown = qobject_cast<ScheduleHelper*>(widget); shown && shown->isVisible())
                return shown;
        return nullptr;
    }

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
    // A property of each row of the day's list, top to bottom.
    static QStringList ofRows(StationSimulationWidget& window, const char* property)
    {
        window.view()->driver().renderControl()->polishItems();
        std::vector<QQuickItem*> rows =
            AppTest::namedItems(window.runtime().themeContent(), QStringLiteral("scheduleEvent"));
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        QStringList values;
        for (QQuickItem* row : rows)
            values << row->property(property).toString();
        return values;
    }
    // The rows of the day's list, top to bottom.
    static QStringList listed(StationSimulationWidget& window) { return ofRows(window, "text"); }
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

    // The timing each row of the day's list shows ("past", "now", "later"), top to bottom.
    static QStringList timings(StationSimulationWidget& window) { return ofRows(window, "timing"); }
    static bool comesToTimings(StationSimulationWidget& window, const QStringList& expected)
    {
        return TestSupport::waitUntil([&] { return timings(window) == expected; }, WaitMs);
    }
    // The line the preview shows over the station's screen.
    static QString banner(StationSimulationWidget& window)
    {
        QObject* root = window.view()->rootObject();
        QObject* line = root ? root->findChild<QObject*>(QStringLiteral("problemBanner")) : nullptr;
        return line ? line->property("text").toString() : QStringLiteral("(no banner)");
    }
    // A committed command of the program's, undoable, as a drag in the
    // schedule commits it.
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        return engine->services().undoFramework().push(command);
    }
    // The occurrence of the event on the date dragged to start at the time.
    bool move(std::uint32_t eventId, const QDate& date, const QTime& to)
    {
        const CommandServices services(engine->services().selectionManager());
        return push(std::make_unique<MoveScheduledEventInstanceCommand>(services, eventId, date, QDateTime(date, to)));
    }
    static std::string joined(const QStringList& rows) { return rows.join(QLatin1Char('|')).toStdString(); }
    // The number of events the page's count line says the day holds.
    static int count(StationSimulationWidget& window)
    {
        const QString said = textOf(window, QStringLiteral("scheduleCount"));
        bool number = false;
        const int counted = said.section(QLatin1Char(' '), 0, 0).toInt(&number);
        return number && said.contains(QStringLiteral(" scheduled")) ? counted : -1;
    }

    TestSupport::ScopedTimeZone computerZone;
    std::unique_ptr<AppTest::EngineNews> news;
    std::uint32_t station = 0;
};

// The same site seen from a computer elsewhere: the page lists the site's
// day whatever this computer's zone, west or east of the site, a whole or a
// part of an hour away, with or without summer time of its own.
struct ComputerZoneCase
{
    const char* zone;
    // A day this computer's clocks change (the site's when it has none).
    QDate clocksChange;
};

class StationScheduleInAnyZone : public StationScheduleInProgram,
                                 public ::testing::WithParamInterface<ComputerZoneCase>
{
protected:
    StationScheduleInAnyZone()
        : StationScheduleInProgram(GetParam().zone)
    {
    }
};

const ComputerZoneCase ComputerZones[] = {
    {"Europe/London", QDate(2027, 3, 28)},       {"America/Los_Angeles", QDate(2027, 3, 14)},
    {"Asia/Tokyo", QDate(2027, 3, 28)},          {"Australia/Lord_Howe", QDate(2027, 4, 4)},
    {"Pacific/Chatham", QDate(2027, 4, 4)},
};

std::string zoneName(const ::testing::TestParamInfo<ComputerZoneCase>& info)
{
    std::string name = info.param.zone;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(ComputerZones, StationScheduleInAnyZone, ::testing::ValuesIn(ComputerZones), zoneName);

// Opened at 06:30 on a simulated 3 January 2027, the page shows that day
// and its four events in time order, on the 24-hour clock; the day after
// holds its one event; the day before says it holds nothing. Set at 23:59
// and run at 60 times real time, the page turns to 4 January at midnight.
TEST_P(StationScheduleInAnyZone, ThePageListsTheSimulatedDaysEventsAndFollowsItsMidnight)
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

// On the day the site's clocks go forward (28 March 2027) and on the day
// this computer's change, the page lists the whole of the site's day, from
// just after midnight to just before the next, and marks the event in force
// as the site's clock reads, also at 02:30, an hour this computer's clocks
// may skip.
TEST_P(StationScheduleInAnyZone, ThePageListsTheWholeDayTheClocksChange)
{
    const std::uint32_t early = namedScene(QStringLiteral("Early"));
    const std::uint32_t morning = namedScene(QStringLiteral("Morning"));
    const std::uint32_t lunch = namedScene(QStringLiteral("Lunch"));
    const std::uint32_t late = namedScene(QStringLiteral("Late"));
    std::vector<QDate> days = {QDate(2027, 3, 28)};
    if (GetParam().clocksChange != days.front())
        days.push_back(GetParam().clocksChange);
    for (const QDate& day : days) {
        schedule(early, QDateTime(day, QTime(0, 30)), 30);
        schedule(morning, QDateTime(day, QTime(2, 0)), 120);
        schedule(lunch, QDateTime(day, QTime(12, 0)), 90);
        schedule(late, QDateTime(day, QTime(23, 30)), 30);
    }
    const Listing whole = {QStringLiteral("00:30 - 01:00  Early"), QStringLiteral("02:00 - 04:00  Morning"),
                           QStringLiteral("12:00 - 13:30  Lunch"), QStringLiteral("23:30 - 00:00  Late")};
    const Listing inForce = {QStringLiteral("past"), QStringLiteral("now"), QStringLiteral("later"),
                             QStringLiteral("later")};
    clock().setDateTime(days.front(), QTime(1, 0));
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    for (const QDate& day : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const QString named = QLocale(QLocale::English).toString(day, QStringLiteral("dddd, d MMMM yyyy"));
        for (const QTime& at : {QTime(2, 30), QTime(3, 30)}) {
            SCOPED_TRACE(at.toString().toStdString());
            clock().setDateTime(day, at);
            EXPECT_TRUE(TestSupport::waitUntil(
                [&] { return textOf(*window, QStringLiteral("scheduleDay")) == named; }, WaitMs))
                << textOf(*window, QStringLiteral("scheduleDay")).toStdString();
            EXPECT_TRUE(comesToList(*window, whole)) << joined(listed(*window));
            EXPECT_EQ(count(*window), 4) << textOf(*window, QStringLiteral("scheduleCount")).toStdString();
            EXPECT_TRUE(comesToTimings(*window, inForce)) << joined(timings(*window));
        }
    }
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

    Pellin::Bitvector one(engine->services().selectionManager().capacity(VeskoSelectionManager::Stations));
    one.set(station);
    engine->services().selectionManager().selectStations(one, SelectionManager::ClearAndSelect);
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

// The lobby's day, its preview open on the Schedule page: Midday moved from
// 12:00 to 13:00 shows at once, once, and stays once after a day forward
// and back; a renamed scene, an added and a removed event and an undo show
// at once too, on every open preview.
TEST_F(StationScheduleInProgram, TheOpenPageFollowsEveryScheduleEditAtOnceShowingEachEventOnce)
{
    const std::uint32_t morning = namedScene(QStringLiteral("Morning"));
    const std::uint32_t midday = namedScene(QStringLiteral("Midday"));
    const std::uint32_t evening = namedScene(QStringLiteral("Evening"));
    const QDate day(2027, 1, 5);
    schedule(morning, QDateTime(day, QTime(7, 0)), 300);
    const std::uint32_t middayEvent = schedule(midday, QDateTime(day, QTime(12, 0)), 360);
    schedule(evening, QDateTime(day, QTime(18, 0)), 240);
    const std::uint32_t lateEvent = schedule(evening, QDateTime(day, QTime(23, 0)), 30);
    clock().setDateTime(day, QTime(6, 0));
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(comesToList(*window, {QStringLiteral("07:00 - 12:00  Morning"), QStringLiteral("12:00 - 18:00  Midday"),
                                      QStringLiteral("18:00 - 22:00  Evening"), QStringLiteral("23:00 - 23:30  Evening")}))
        << joined(listed(*window));
    // A second panel of the lobby, open beside it.
    const std::uint32_t first = station;
    station = placeStation(2);
    engine->onArchiveEdit();
    settle();
    StationSimulationWidget* other = openPreview();
    ASSERT_NE(other, nullptr);
    station = first;

    ASSERT_TRUE(move(middayEvent, day, QTime(13, 0)));
    const Listing moved = {QStringLiteral("07:00 - 12:00  Morning"), QStringLiteral("13:00 - 19:00  Midday"),
                           QStringLiteral("18:00 - 22:00  Evening"), QStringLiteral("23:00 - 23:30  Evening")};
    // At once: no turn of the page is waited for.
    QCoreApplication::processEvents();
    EXPECT_EQ(joined(listed(*window)), joined(moved));
    EXPECT_TRUE(comesToList(*other, moved)) << joined(listed(*other));
    EXPECT_EQ(count(*window), 4) << textOf(*window, QStringLiteral("scheduleCount")).toStdString();
    pressNamed(*window, QStringLiteral("nextDay"));
    ASSERT_TRUE(comesToList(*window, {})) << joined(listed(*window));
    pressNamed(*window, QStringLiteral("previousDay"));
    EXPECT_TRUE(comesToList(*window, moved)) << joined(listed(*window));
    EXPECT_EQ(count(*window), 4) << textOf(*window, QStringLiteral("scheduleCount")).toStdString();

    // The scene an event recalls renamed, an event removed, one added.
    edit([&] { Archive::editObject<Scene>(midday)->setUserName(QStringLiteral("Lunchtime")); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(comesToList(*window, {QStringLiteral("07:00 - 12:00  Morning"), QStringLiteral("13:00 - 19:00  Lunchtime"),
                                      QStringLiteral("18:00 - 22:00  Evening"), QStringLiteral("23:00 - 23:30  Evening")}))
        << joined(listed(*window));
    const CommandServices services(engine->services().selectionManager());
    ASSERT_TRUE(push(std::make_unique<RemoveScheduledEventCommand>(services, lateEvent)));
    schedule(morning, QDateTime(day, QTime(20, 0)), 15);
    const Listing edited = {QStringLiteral("07:00 - 12:00  Morning"), QStringLiteral("13:00 - 19:00  Lunchtime"),
                            QStringLiteral("18:00 - 22:00  Evening"), QStringLiteral("20:00 - 20:15  Morning")};
    EXPECT_TRUE(comesToList(*window, edited)) << joined(listed(*window));
    EXPECT_TRUE(comesToList(*other, edited)) << joined(listed(*other));

    // Undone twice: the removed event back, then Midday at 12:00 again.
    engine->services().undoFramework().undoAction()->trigger();
    engine->services().undoFramework().undoAction()->trigger();
    EXPECT_TRUE(comesToList(*window, {QStringLiteral("07:00 - 12:00  Morning"), QStringLiteral("12:00 - 18:00  Lunchtime"),
                                      QStringLiteral("18:00 - 22:00  Evening"), QStringLiteral("20:00 - 20:15  Morning"),
                                      QStringLiteral("23:00 - 23:30  Evening")}))
        << joined(listed(*window));
    EXPECT_EQ(count(*window), 5) << textOf(*window, QStringLiteral("scheduleCount")).toStdString();
}

// "Configure Schedule..." opened with the preview on its Schedule page: the
// preview stays in sight above the main window while the helper is open,
// and shows an occurrence moved an hour later at once.
TEST_F(StationScheduleInProgram, ThePreviewStaysInSightWhileConfigureScheduleIsOpenAndFollowsItsEdits)
{
    const std::uint32_t midday = namedScene(QStringLiteral("Midday"));
    const QDate day(2027, 1, 5);
    const std::uint32_t middayEvent = schedule(midday, QDateTime(day, QTime(12, 0)), 360);
    clock().setDateTime(day, QTime(6, 0));
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(comesToList(*window, {QStringLiteral("12:00 - 18:00  Midday")})) << joined(listed(*window));
    QWindow* main = engine->gui().windowHandle();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(window->windowHandle()->transientParent(), main) << "the preview is kept above the main window";
    // Put by the user beside the main window, clear of the helper.
    window->move(engine->gui().frameGeometry().topRight() + QPoint(40, 0));
    QCoreApplication::processEvents();

    AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
    auto* button = engine->gui().findChild<QToolButton*>(QStringLiteral("scheduleButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ScheduleHelper* helper = shownScheduleHelper();
        ASSERT_NE(helper, nullptr);
        ran = true;
        // Past the turns in which a veil would have sent it behind.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowHandle()->transientParent(), main) << "the preview stepped behind the main window";

        // The occurrence moved an hour later, as a drag in the helper's
        // week commits it: shown at once, while the helper is open.
        ASSERT_TRUE(move(middayEvent, day, QTime(13, 0)));
        QCoreApplication::processEvents();
        EXPECT_EQ(joined(listed(*window)), joined({QStringLiteral("13:00 - 19:00  Midday")}));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowHandle()->transientParent(), main);
        helper->finishButton()->click();
        QCoreApplication::processEvents();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(ran);
}

// "Configure Schedule..." opened over the preview where it first opens, on
// a main window of 1024 x 768 and of 1600 x 1000: no button of the helper
// (Add, Edit, Commit, Finish and the others) lies under the preview while
// the preview is kept above the main window; once Finish is clicked the
// preview is above it again, where it was.
TEST_F(StationScheduleInProgram, NoButtonOfConfigureScheduleLiesUnderThePreview)
{
    const std::uint32_t midday = namedScene(QStringLiteral("Midday"));
    const QDate day(2027, 1, 5);
    schedule(midday, QDateTime(day, QTime(12, 0)), 360);
    clock().setDateTime(day, QTime(6, 0));
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        engine->gui().move(0, 0);
        engine->gui().resize(size);
        settle();
        StationSimulationWidget* window = openPreview();
        ASSERT_NE(window, nullptr);
        QWindow* main = engine->gui().windowHandle();
        ASSERT_EQ(window->windowHandle()->transientParent(), main);
        const QPoint place = window->pos();

        AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
        auto* button = engine->gui().findChild<QToolButton*>(QStringLiteral("scheduleButton"));
        ASSERT_NE(button, nullptr);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ScheduleHelper* helper = shownScheduleHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            const QRect helperArea(helper->mapToGlobal(QPoint(0, 0)), helper->size());
            // The preview as first placed lies over the helper: the test
            // would say nothing otherwise.
            EXPECT_TRUE(window->frameGeometry().intersects(helperArea));
            EXPECT_TRUE(TestSupport::waitUntil(
                [&] { return window->windowHandle()->transientParent() != main; }, WaitMs))
                << "kept above the main window over the helper";
            const bool above = window->windowHandle()->transientParent() == main;
            int buttons = 0;
            for (QAbstractButton* shown : helper->findChildren<QAbstractButton*>()) {
                if (!shown->isVisible())
                    continue;
                ++buttons;
                const QRect area(shown->mapToGlobal(QPoint(0, 0)), shown->size());
                EXPECT_FALSE(above && window->frameGeometry().intersects(area))
                    << "\"" << shown->text().toStdString() << "\" lies under the preview";
            }
            EXPECT_GT(buttons, 3);
            helper->finishButton()->click();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return window->windowHandle()->transientParent() == main; }, WaitMs))
            << "not above the main window again";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pos(), place);
        engine->stationSimulationManager().closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Edited while the simulation runs at 3600 times real time (an hour a
// second): the moved event is listed where it now is, once, through the
// next edits too.
TEST_F(StationScheduleInProgram, AScheduleEditedWhileTheSimulationRacesIsShownOnce)
{
    const std::uint32_t midday = namedScene(QStringLiteral("Midday"));
    const QDate day(2027, 1, 5);
    const std::uint32_t event = schedule(midday, QDateTime(day, QTime(12, 0)), 360);
    clock().setDateTime(day, QTime(0, 15));
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(comesToList(*window, {QStringLiteral("12:00 - 18:00  Midday")}));
    clock().setRate(3600);
    clock().start();
    for (const int hour : {13, 14, 15, 9}) {
        SCOPED_TRACE(hour);
        const QTime before = clock().currentDateTime().time();
        ASSERT_TRUE(move(event, day, QTime(hour, 0)));
        const QString row = QStringLiteral("%1:00 - %2:00  Midday").arg(hour, 2, 10, QLatin1Char('0')).arg(hour + 6, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(comesToList(*window, {row})) << joined(listed(*window));
        EXPECT_EQ(count(*window), 1) << textOf(*window, QStringLiteral("scheduleCount")).toStdString();
        ASSERT_EQ(clock().currentDateTime().date(), day) << "the day ran out before the edit showed";
        EXPECT_GE(clock().currentDateTime().time(), before) << "the simulated time runs on";
    }
}

// The row of the event in force is marked as such and those over are set
// apart, on the simulated clock; the day before is all over, the day after
// all to come; as the clock runs on, the mark moves with it.
TEST_P(StationScheduleInAnyZone, ThePageMarksTheEventInForceAndSetsThePastOnesApart)
{
    const std::uint32_t morning = namedScene(QStringLiteral("Morning"));
    const std::uint32_t midday = namedScene(QStringLiteral("Midday"));
    const std::uint32_t evening = namedScene(QStringLiteral("Evening"));
    const QDate day(2027, 1, 5);
    for (const QDate& on : {day.addDays(-1), day, day.addDays(1)}) {
        schedule(morning, QDateTime(on, QTime(7, 0)), 300);
        schedule(midday, QDateTime(on, QTime(12, 0)), 360);
        schedule(evening, QDateTime(on, QTime(18, 0)), 240);
    }
    clock().setDateTime(day, QTime(12, 30));
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(comesToList(*window, {QStringLiteral("07:00 - 12:00  Morning"), QStringLiteral("12:00 - 18:00  Midday"),
                                      QStringLiteral("18:00 - 22:00  Evening")}));
    EXPECT_TRUE(comesToTimings(*window, {QStringLiteral("past"), QStringLiteral("now"), QStringLiteral("later")}))
        << joined(timings(*window));
    EXPECT_EQ(AppTest::namedItems(window->runtime().themeContent(), QStringLiteral("scheduleNow")).size(), 1u)
        << "one row says it is in force";
    pressNamed(*window, QStringLiteral("previousDay"));
    EXPECT_TRUE(comesToTimings(*window, {QStringLiteral("past"), QStringLiteral("past"), QStringLiteral("past")}))
        << joined(timings(*window));
    pressNamed(*window, QStringLiteral("nextDay"));
    pressNamed(*window, QStringLiteral("nextDay"));
    EXPECT_TRUE(comesToTimings(*window, {QStringLiteral("later"), QStringLiteral("later"), QStringLiteral("later")}))
        << joined(timings(*window));
    pressNamed(*window, QStringLiteral("previousDay"));
    clock().setDateTime(day, QTime(18, 0));
    EXPECT_TRUE(comesToTimings(*window, {QStringLiteral("past"), QStringLiteral("past"), QStringLiteral("now")}))
        << joined(timings(*window));
    clock().setDateTime(day, QTime(22, 30));
    EXPECT_TRUE(comesToTimings(*window, {QStringLiteral("past"), QStringLiteral("past"), QStringLiteral("past")}))
        << joined(timings(*window));
}

// Stop on the main window's transport ends the simulation: the preview
// says so over the panel, and its clock leaves the simulated time; Play
// takes the words away.
TEST_F(StationScheduleInProgram, AfterStopThePreviewSaysTheSimulationEnded)
{
    const QDate day(2027, 1, 5);
    clock().setDateTime(day, QTime(0, 15));
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    clock().setRate(3600);
    clock().start();
    EXPECT_TRUE(banner(*window).isEmpty()) << banner(*window).toStdString();
    auto* stop = engine->gui().findChild<QAbstractButton*>(QStringLiteral("simulationStopButton"));
    ASSERT_NE(stop, nullptr);
    QTest::mouseClick(stop, Qt::LeftButton);
    settle();
    ASSERT_EQ(engine->simulationController().state(), SimulationController::State::Stopped);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return banner(*window).contains(QStringLiteral("simulation has ended")); },
                                       WaitMs))
        << banner(*window).toStdString();
    // The site's minute may turn between the readings.
    const QString before = clock().currentWallTime().toString(QStringLiteral("HH:mm"));
    const QString shown = textOf(*window, QStringLiteral("clockTime"));
    const QString after = clock().currentWallTime().toString(QStringLiteral("HH:mm"));
    EXPECT_TRUE(shown == before || shown == after)
        << shown.toStdString() << " instead of the site's " << after.toStdString();

    auto* play = engine->gui().findChild<QAbstractButton*>(QStringLiteral("simulationPlayButton"));
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return banner(*window).isEmpty(); }, WaitMs)) << banner(*window).toStdString();
}

// The preview in each locale, with the British English texts the program
// ships: its clock, its date, the day's rows and their count are written in
// the locale's one script of digits (Persian under fa_IR), as the
// program's own windows write them.
TEST_F(StationScheduleInProgram, ThePreviewWritesItsFiguresInTheLocalesDigits)
{
    QTranslator shipped;
    ASSERT_TRUE(shipped.load(QStringLiteral("lang.en_GB"), QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&shipped);
    const std::uint32_t midday = namedScene(QStringLiteral("Midday"));
    const QDate day(2027, 1, 4);
    schedule(midday, QDateTime(day, QTime(12, 0)), 360);
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        SCOPED_TRACE(name);
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(name))};
        clock().setDateTime(day, QTime(16, 55));
        StationSimulationWidget* window = openPreview();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return listed(*window).size() == 1; }, WaitMs))
            << joined(listed(*window));
        QStringList texts = listed(*window);
        for (const char* part : {"clockTime", "clockDate", "scheduleCount"})
            texts << textOf(*window, QString::fromLatin1(part));
        for (const QString& text : texts) {
            EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
                << text.toStdString();
            EXPECT_EQ(TestSupport::foreignDigits(text), "") << text.toStdString();
        }
        // Closed, to open anew under the next locale; the simulation runs on.
        engine->stationSimulationManager().closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::removeTranslator(&shipped);
}

} // namespace StationScheduleInProgramTestFile
