// The desktop simulation in the running application: the real engine, its
// playback thread and the main window, offscreen, with a new project
// activated. Play, Pause, Forward and Stop are clicked on the simulation
// tool bar beside the workspace tool bar; the simulated date and time, the
// "ProjectSimulationActive" mode, the controller's transport state and the
// scene state monitor follow. A
// timeline scene shown by the scene editor is played and scrubbed with the
// time cursor. The simulated clock shows the wall time of the project's city,
// on a pinned UTC instant, when the project opens and when Play starts it a
// while later, and the schedule engine hears that time. A picture run on a
// virtual display shows the transport drawn.

#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/playback_simulator_engine.h"
#include "appengine/simulation/scene_state_monitor.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_state_machine.h"
#include "application/activated_project.h"
#include "application/context_tabs.h"
#include "application/picture_run.h"
#include "application/project_city.h"
#include "archive/typed_access.h"
#include "editors/scene_editor.h"
#include "io/schedule_engine.h"
#include "model/core/project_properties.h"
#include "model/programming/cuelist.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/time_cursor.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/geo/city_model.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace SimulationInProgramTestFile {

using namespace std::chrono_literals;

class SimulationInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    void addContent() override
    {
        // A ten-second timeline with two cues, and a timeline scene of it.
        Archive::EditContext edit(open->db());
        Archive::ObjectId timelineId = 30;
        Archive::ObjectId cuelistId = 30;
        Archive::ObjectId sceneId = 41;
        auto timeline = std::make_shared<Timeline>();
        timeline->userObjectId = UserObjectId(1, QStringLiteral("Ten"));
        timeline->setLength(10000);
        Archive::addObject(Timeline::_getArrayId(), timelineId, Archive::PointerBase(timeline), open->db());
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 0);
        cuelist->insertCueAt(1, 1000);
        Archive::addObject(Cuelist::_getArrayId(), cuelistId, Archive::PointerBase(cuelist), open->db());
        auto scene = std::make_shared<Scene>();
        scene->setType(Scene::Timeline);
        scene->setContentId(30);
        Archive::addObject(Scene::_getArrayId(), sceneId, Archive::PointerBase(scene), open->db());
        edit.commit();
    }

    template <class T>
    T* named(const char* name) const
    {
        return engine->gui().findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* button)
    {
        auto* tool = named<QToolButton>(button);
        ASSERT_NE(tool, nullptr) << button;
        ASSERT_TRUE(tool->isVisible()) << button;
        ASSERT_TRUE(tool->isEnabled()) << button;
        QTest::mouseClick(tool, Qt::LeftButton);
    }
    SimulationController& simulation() { return engine->simulationController(); }
    PlaybackEngine& playback() { return PlaybackEngine::get(); }
    PellinState* active() { return engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive")); }
};

TEST_F(SimulationInProgram, PlayPauseAndStopOnTheToolBarRunTheProjectInTheEngine)
{
    ASSERT_NE(active(), nullptr);
    QSignalSpy entered(active(), &QState::entered);
    QSignalSpy exited(active(), &QState::exited);
    auto* label = named<QToolButton>("simulatedDateTimeButton");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(simulation().isProjectStrategyCurrent());
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
    EXPECT_FALSE(named<QToolButton>("simulationStopButton")->isEnabled());

    // Sixty times real time: the date and time move on about every 16 ms.
    simulation().clock().setRate(60);
    const QString before = label->text();
    click("simulationPlayButton");
    EXPECT_EQ(simulation().state(), SimulationController::State::Playing);
    EXPECT_FALSE(PlaybackAPI::areTicksSuspended(playback()));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entered.count() == 1; }, 10000));
    EXPECT_TRUE(active()->active());
    EXPECT_EQ(engine->sceneStateMonitor().mode(), SceneStateMonitor::ProjectSimulation);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return label->text() != before; }, 10000));
    // Pause now stands where Play was.
    EXPECT_FALSE(named<QToolButton>("simulationPlayButton")->isVisible());

    const std::int64_t ahead = PlaybackAPI::getEngineTime(playback());
    click("simulationForwardButton");
    // Ten seconds a unit of rate: 600 s of engine time at rate 60.
    EXPECT_GE(PlaybackAPI::getEngineTime(playback()), ahead + 60000);

    click("simulationPauseButton");
    EXPECT_EQ(simulation().state(), SimulationController::State::Paused);
    EXPECT_FALSE(simulation().clock().isRunning());
    const QString paused = label->text();
    // A pause keeps the mode.
    EXPECT_TRUE(active()->active());
    EXPECT_EQ(label->text(), paused);

    click("simulationStopButton");
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return exited.count() == 1; }, 10000));
    EXPECT_FALSE(active()->active());
    EXPECT_EQ(engine->sceneStateMonitor().mode(), SceneStateMonitor::Idle);
    EXPECT_FALSE(named<QToolButton>("simulationStopButton")->isEnabled());
    auto& waits = dynamic_cast<PlaybackSimulatorEngine&>(simulation().engine());
    EXPECT_EQ(waits.timeouts(), 0);
}

TEST_F(SimulationInProgram, ATimelineSceneOfTheSceneEditorPlaysAndFollowsTheScrubbedCursor)
{
    SceneEditor& editor = *engine->sceneEditor();
    editor.setCurrentScene(41, Scene::Timeline, Pellin::Bitvector(2000));
    EXPECT_EQ(simulation().previewedTimeline(), 30);
    // The timeline has no elements: it waits for Play.
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    click("simulationPlayButton");
    EXPECT_EQ(simulation().state(), SimulationController::State::Playing);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(playback(), 30));
    EXPECT_TRUE(simulation().isTicking());

    TimeCursor& cursor = engine->timeCursor();
    cursor.setTime(3000ms, TimeCursor::Pointer);
    EXPECT_EQ(simulation().machine().state(), SimulatorStateMachine::Paused);
    cursor.clearTime(TimeCursor::Pointer);
    EXPECT_EQ(simulation().machine().state(), SimulatorStateMachine::Playing);
    // The tick puts the playing position on the cursor.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return cursor.timeType() == TimeCursor::Simulation; }, 10000));

    click("simulationStopButton");
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(playback(), 30));
    // The editor closing brings the project back, stopped.
    editor.clearCurrentScene();
    simulation().switchToProjectStrategy();
    EXPECT_TRUE(simulation().isProjectStrategyCurrent());
    EXPECT_TRUE(named<QToolButton>("simulationPlayButton")->isEnabled());
}

TEST_F(SimulationInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_SIMULATION_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by SimulationPicture.TheTransportIsDrawnOnTheToolBar";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    engine->gui().showWorkspace();
    AppTest::makeRoomForContextTabs(engine->gui());
    simulation().clock().setRate(60);
    click("simulationPlayButton");
    QTest::qWait(800);
    const QImage picture = engine->gui().grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    for (const char* name : {"simulationPauseButton", "simulationForwardButton", "simulationStopButton"}) {
        QWidget* widget = named<QWidget>(name);
        ASSERT_NE(widget, nullptr);
        const QRect area(widget->mapTo(&engine->gui(), QPoint(0, 0)), widget->size());
        places.write(
            QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    }
    auto* label = named<QToolButton>("simulatedDateTimeButton");
    const QRect text(label->mapTo(&engine->gui(), QPoint(0, 0)), label->size());
    places.write(
        QStringLiteral("%1 %2 %3 %4\n").arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height()).toLatin1());
    click("simulationStopButton");
}

// The project's place, as choosing a city of the program's list gives it
// (empty: no location), the UTC instants at which the project opens and Play
// is clicked, and the city's wall clock at both.
struct SiteCase
{
    const char* city;
    QDateTime opened;
    QDateTime played;
    QDateTime wallOpened;
    QDateTime wallPlayed;
};

QDateTime utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// This computer's clock at a UTC instant, kept as the simulated clock keeps it.
QDateTime computerWallTime(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

void PrintTo(const SiteCase& site, std::ostream* out)
{
    *out << (*site.city ? site.city : "no location") << " opened " << site.opened.toString(Qt::ISODate).toStdString();
}

class PinnedLocale
{
public:
    PinnedLocale()
        : m_saved(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    ~PinnedLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

class SiteClockInProgram : public AppTest::ActivatedProject, public ::testing::WithParamInterface<SiteCase>
{
protected:
    bool showsWindow() const override { return true; }
    void addContent() override
    {
        utcNow = GetParam().opened;
        SimulatedAbsoluteTime& clock = engine->simulationController().clock();
        clock.setUtcClock([this] { return utcNow; });
        clock.setSteadyClock([this] { return steadyNow; });
        if (*GetParam().city)
            AppTest::chooseProjectCity(engine->services().cityModel(), open->db(), QString::fromLatin1(GetParam().city));
    }
    // The strip's date and time, and a time in the same words.
    std::string shown() const
    {
        auto* button = engine->gui().findChild<QToolButton*>(QStringLiteral("simulatedDateTimeButton"));
        return button ? button->text().toStdString() : std::string();
    }
    static std::string reading(const QDateTime& wall)
    {
        return wall.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss t")).toStdString();
    }
    static std::string words(const QDateTime& wall) { return reading(wall).substr(0, 19); }

    PinnedLocale locale;
    QDateTime utcNow;
    SimulatedAbsoluteTime::SteadyTime steadyNow{std::chrono::hours(1000)};
};

TEST_P(SiteClockInProgram, TheClockShowsTheSitesWallTimeWhenTheProjectOpensAndWhenPlayStartsIt)
{
    const SiteCase& site = GetParam();
    SimulationController& simulation = engine->simulationController();
    EXPECT_EQ(reading(simulation.clock().currentDateTime()), reading(site.wallOpened));
    EXPECT_EQ(shown(), words(site.wallOpened));

    // Play a while after the project opened: the simulation starts at the
    // site's time of the click, and the schedule hears that time.
    utcNow = site.played;
    auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->isEnabled());
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_EQ(simulation.state(), SimulationController::State::Playing);
    EXPECT_EQ(reading(simulation.clock().currentDateTime()), reading(site.wallPlayed));
    EXPECT_EQ(shown(), words(site.wallPlayed));
    PlaybackAPI::waitForCommands(PlaybackEngine::get());
    EXPECT_EQ(reading(PlaybackEngine::get().getScheduleEngine().getLastTime()), reading(site.wallPlayed));
    simulation.stop(true);
}

// Played again after a Stop, the simulation starts at the site's time of
// that Play: never where the last run stopped minutes before.
TEST_P(SiteClockInProgram, PlayAfterStopStartsAtTheSitesTimeNow)
{
    const SiteCase& site = GetParam();
    SimulationController& simulation = engine->simulationController();
    SimulatedAbsoluteTime& clock = simulation.clock();
    const auto press = [&](const char* name) {
        auto* button = engine->gui().findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // Time passes for the site and for the simulation alike.
    const auto pass = [&](int seconds) {
        utcNow = utcNow.addSecs(seconds);
        steadyNow += std::chrono::seconds(seconds);
    };
    utcNow = site.played;
    press("simulationPlayButton");
    ASSERT_EQ(simulation.state(), SimulationController::State::Playing);
    pass(5 * 60);
    EXPECT_EQ(reading(clock.currentDateTime()), reading(site.wallPlayed.addSecs(5 * 60)));
    press("simulationStopButton");
    ASSERT_EQ(simulation.state(), SimulationController::State::Stopped);
    pass(6 * 60);
    press("simulationPlayButton");
    EXPECT_EQ(reading(clock.currentDateTime()), reading(site.wallPlayed.addSecs(11 * 60)))
        << "played again, the simulation starts now";
    PlaybackAPI::waitForCommands(PlaybackEngine::get());
    EXPECT_EQ(reading(PlaybackEngine::get().getScheduleEngine().getLastTime()),
              reading(site.wallPlayed.addSecs(11 * 60)));

    press("simulationStopButton");
}

// Sydney keeps daylight saving in its summer (+11) and standard time in its
// winter (+10); London is an hour ahead in July and on UTC in January.
INSTANTIATE_TEST_SUITE_P(Sites, SiteClockInProgram,
                         ::testing::Values(SiteCase{"Sydney", utc(2026, 1, 15, 0, 39, 43), utc(2026, 1, 15, 0, 52, 0),
                                                    utc(2026, 1, 15, 11, 39, 43), utc(2026, 1, 15, 11, 52, 0)},
                                           SiteCase{"Sydney", utc(2026, 7, 15, 0, 39, 43), utc(2026, 7, 15, 0, 52, 0),
                                                    utc(2026, 7, 15, 10, 39, 43), utc(2026, 7, 15, 10, 52, 0)},
                                           SiteCase{"London", utc(2026, 7, 15, 23, 39, 43), utc(2026, 7, 15, 23, 52, 0),
                                                    utc(2026, 7, 16, 0, 39, 43), utc(2026, 7, 16, 0, 52, 0)},
                                           SiteCase{"London", utc(2026, 1, 15, 0, 39, 43), utc(2026, 1, 15, 0, 52, 0),
                                                    utc(2026, 1, 15, 0, 39, 43), utc(2026, 1, 15, 0, 52, 0)},
                                           SiteCase{"", utc(2026, 7, 15, 0, 39, 43), utc(2026, 7, 15, 0, 52, 0),
                                                    computerWallTime(utc(2026, 7, 15, 0, 39, 43)),
                                                    computerWallTime(utc(2026, 7, 15, 0, 52, 0))}),
                         [](const ::testing::TestParamInfo<SiteCase>& info) {
                             const char* city = *info.param.city ? info.param.city : "NoLocation";
                             return std::string(city) + "In"
                                    + info.param.opened.date().toString(QStringLiteral("MMMM")).toStdString();
                         });

TEST(SimulationPicture, TheTransportIsDrawnOnTheToolBar)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_SIMULATION_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("simulation-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_SIMULATION_PICTURE"), prefix,
                                            QStringLiteral("SimulationInProgram.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 4u);
    // Pause, Forward and Stop: each an icon over the tool bar's background.
    for (std::size_t i = 0; i < 3; ++i) {
        const QRect button = places[i].intersected(picture.rect());
        EXPECT_GT(button.width(), 10) << i;
        EXPECT_GT(TestSupport::colourCount(picture, button), 2) << i;
    }
    // The simulated date and time as text.
    const QRect label = places[3].intersected(picture.rect());
    EXPECT_GT(label.width(), 40);
    EXPECT_GT(TestSupport::colourCount(picture, label), 2);
}

} // namespace SimulationInProgramTestFile
