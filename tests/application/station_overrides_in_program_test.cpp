// The override pages of a touch station's preview in the running program,
// driven as a user drives them: presses on the simulated panel through the
// preview's view. The hall's colour washes (intensity, cyan, magenta,
// yellow) and dimmers play a white scene at full in the project
// simulation; the panel's Colour Override and Intensity Override pages of
// the hall set an override, which the plan shows within the fade (none), and
// their Release gives the hall its scene back. Each slider reads what it
// controls: the override while one is set, none ("-") once released. A
// press while the simulation is stopped, and one for a space deleted while
// the preview is open, change nothing and say why over the panel.

#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "appengine/simulation/stations/station_simulation_device_type_widget.h"
#include "appengine/simulation/stations/station_simulation_widget.h"
#include "application/channel_output.h"
#include "application/engine_news.h"
#include "application/held_clock_playback.h"
#include "application/quick_items.h"
#include "application/static_scene_project.h"
#include "archive/database.h"
#include "archive/typed_access.h"
#include "commands/create_scene_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "model/core/tag_set.h"
#include "model/core/user_object_id.h"
#include "model/programming/fixture.h"
#include "model/programming/lkel.h"
#include "model/programming/timeline.h"
#include "model/stations/page_set.h"
#include "model/stations/touch_station.h"
#include "operations/group_operations.h"
#include "operations/scene_removal.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "operations/tag_operations.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_core/gui/black_body_colour.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "playback/group_fader.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "property_models/station_property_model.h"
#include "support/built_path.h"
#include "support/wait_until.h"
#include "text_utils/text_utils.h"
#include "touch/abstract_comms_interface.h"
#include "touch/app_engine.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace StationOverridesInProgramTestFile {

const QUuid Touch8(QStringLiteral("{800A3FA3-8032-4A85-BB1B-BEC259606A2F}"));
const QUuid StandardTheme(QStringLiteral("{3c9e7d52-1a4b-4f6e-8d2c-5b7a9e0f1c23}"));
constexpr int WaitMs = 10000;
const FixtureModelKey RgbWashKey(41, 9, 1);
const FixtureModelKey PlainDimmerKey(41, 10, 1);

std::string text(const QColor& colour)
{
    return "RGB " + std::to_string(colour.red()) + ", " + std::to_string(colour.green()) + ", "
           + std::to_string(colour.blue());
}

class StationOverridesInProgram : public AppTest::StaticSceneProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        StaticSceneProject::SetUp();
        if (HasFatalFailure())
            return;
        // The engine's news of overrides and scene states reach the previews.
        news = std::make_unique<AppTest::EngineNews>(*engine);
        // As the program does, the engine takes up every commit.
        Archive::Notifier notifier = Archive::getDb(open->db()).getNotifier();
        notifier.afterCommit = [this](int) { engine->onArchiveEdit(); };
        Archive::getDb(open->db()).setNotifier(notifier);
        // Plain levels: the plan shows the intensity of an unnamed range only.
        const Parameter level = range8({ParamRange(0, 255, QString(), ParamRange::Proportional)});
        addModelWith(RgbWashKey, QStringLiteral("RGB wash"), 0x0001,
                     {{FunctionIntensity, level}, {FunctionCyan, level}, {FunctionMagenta, level},
                      {FunctionYellow, level}});
        rgbWashes = addFixtures(RgbWashKey, hall, {QPoint(260, 60), QPoint(300, 60), QPoint(340, 60)});
        lightTheScene();
        engine->touchThemeLibrary().loadThemeFolder(TestSupport::builtPath(TOUCH_STANDARD_THEME));
        station = placeStation();
        engine->onArchiveEdit();
        settle();
        ASSERT_TRUE(Archive::findObject<TouchStation>(Archive::ObjectId(station)));
        for (const std::uint32_t id : rgbWashes)
            washElements.push_back(fixture(id)->getElementIds().at(0));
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

    // The scene: the washes white at full (no colour), without a fade.
    void lightTheScene()
    {
        edit([&] {
            const auto scene = Archive::findObject<Scene>(staticScene);
            const Archive::ObjectPtr<StaticScene> look =
                Archive::editObject<StaticScene>(Archive::ObjectId(scene->getContentId()));
            for (const std::uint32_t id : rgbWashes) {
                const auto element = std::uint16_t(fixture(id)->getElementIds().at(0));
                for (const auto& [function, level] : {std::pair{FunctionIntensity, 255}, std::pair{FunctionCyan, 0},
                                                      std::pair{FunctionMagenta, 0}, std::pair{FunctionYellow, 0}}) {
                    Lkel value;
                    value.setElementId(element);
                    value.setParameterId(std::uint16_t(function));
                    value.setType(LKEL_VALUE);
                    value.setValue(std::uint8_t(level));
                    look->getLook().addElement(value);
                }
            }
            look->getLook().setFadeTime(0);
        });
    }
    // A Touch 8 in the hall whose hall pages are the scene, the intensity
    // override and the colour override, on the application's own theme.
    std::uint32_t placeStation()
    {
        std::uint32_t id = 0;
        edit([&] {
            TarnelOperations::StationSpec spec;
            spec.model = *engine->stationModelLibrary().findModel(Touch8);
            spec.userNumber = 1;
            spec.userName = QStringLiteral("Hall panel");
            spec.location = SpaceLocation{hall, QPointF(380, 280)};
            PageSet pages;
            pages.fixturePages[Touch::PageObject{0, hall}] = {
                PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0},
                PageTemplateEntry{Touch::PageTemplateType::IntensityOverride, 0},
                PageTemplateEntry{Touch::PageTemplateType::ColourOverride, 0}};
            pages.pageIdentifier.templateType = Touch::PageTemplateType::SceneRecall;
            pages.pageIdentifier.object = Touch::PageObject{0, hall};
            spec.pages = {pages};
            id = TarnelOperations::createStation(spec);
            Archive::editObject<TouchStation>(Archive::ObjectId(id))->setTheme({StandardTheme, 1});
        });
        return id;
    }

    // The preview as "Preview interface" opens it (the simulation starts),
    // with the hall's scene playing.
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
        if (!QTest::qWaitForWindowExposed(window)) {
            ADD_FAILURE() << "the preview was not shown";
            return nullptr;
        }
        PellinState* simulating = engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"));
        if (!TestSupport::waitUntil([&] { return simulating->active(); }, WaitMs)) {
            ADD_FAILURE() << "the preview did not start the project simulation";
            return nullptr;
        }
        // The engine has taken up every commit (the hall, its fixtures and
        // the scene) before the scene starts.
        PlaybackEngine& playback = PlaybackEngine::get();
        if (!TestSupport::waitUntil([&] { return playback.getChangeFlags() == 0; }, WaitMs)) {
            ADD_FAILURE() << "the engine did not take up the project's edits";
            return nullptr;
        }
        PlaybackAPI::waitForCommands(playback);
        PlaybackAPI::startSceneInSpace(playback, staticScene, 0x7fffffff, PlaybackAPI::getEngineTime(playback));
        return window;
    }

    // The plan's feedback of every wash satisfies the check, after the
    // engine's passes and the plan's refreshes that follow a change.
    bool planShows(const std::function<bool(const PlanFeedbackRecord&)>& check)
    {
        return TestSupport::waitUntil(
            [&] {
                PlaybackAPI::waitForCommands(PlaybackEngine::get());
                engine->planFeedback().refresh();
                QCoreApplication::processEvents();
                for (const std::uint32_t element : washElements) {
                    PlanFeedbackRecord record;
                    if (!engine->planFeedback().fillRecord(element, record) || !check(record))
                        return false;
                }
                return true;
            },
            WaitMs);
    }
    // What the plan shows of the element once it has taken up the engine's
    // state.
    PlanFeedbackRecord recordOnPlan(std::uint32_t element)
    {
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
        engine->planFeedback().refresh();
        QCoreApplication::processEvents();
        PlanFeedbackRecord record;
        engine->planFeedback().fillRecord(element, record);
        return record;
    }
    PlanFeedbackRecord shownOnPlan() const
    {
        PlanFeedbackRecord record;
        engine->planFeedback().fillRecord(washElements.front(), record);
        return record;
    }
    static bool whiteAtFull(const PlanFeedbackRecord& record)
    {
        return record.intensity == 100 && record.displayColour.rgb() == QColor(Qt::white).rgb();
    }

    // The first visible item of the theme with the name (and the text, when given).
    static QQuickItem* shown(QQuickItem* content, const QString& name, const QString& withText = QString())
    {
        for (QQuickItem* item : AppTest::namedItems(content, name))
            if (withText.isNull() || item->property("text").toString() == withText)
                return item;
        return nullptr;
    }
    // A press on the view where it shows the point of the item (a fraction
    // of its width, at half its height), as the mouse presses it.
    static void press(StationSimulationWidget& window, QQuickItem* item, double across = 0.5)
    {
        ASSERT_NE(item, nullptr);
        // The theme's items laid out as each frame lays them out (offscreen
        // runs have no frames: they lack an OpenGL context).
        window.view()->driver().renderControl()->polishItems();
        const QPointF device = item->mapToScene(QPointF(item->width() * across, item->height() / 2));
        const DeviceSimulationView& view = *window.view();
        const QSize logical = view.driver().size();
        ASSERT_FALSE(logical.isEmpty());
        // The view shows the device's screen at its display size.
        const QSize display = view.displaySize().isValid() ? view.displaySize() : view.size();
        const QPoint at = QPointF(device.x() * display.width() / logical.width(),
                                  device.y() * display.height() / logical.height())
                              .toPoint();
        QTest::mouseClick(window.view(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    // A press where a slider's track stands for the level: between its
    // rounded caps, which are its two ends.
    static void pressLevel(StationSimulationWidget& window, QQuickItem* track, double level)
    {
        ASSERT_NE(track, nullptr);
        const double cap = track->height() / 2;
        press(window, track, (cap + level * (track->width() - 2 * cap)) / track->width());
    }
    static void openKind(StationSimulationWidget& window, const QString& kind)
    {
        press(window, shown(window.runtime().themeContent(), QStringLiteral("kindTab"), kind));
    }
    // The text a slider of the page shows of its value.
    static QString sliderReads(StationSimulationWidget& window, const QString& slider)
    {
        QQuickItem* item = shown(window.runtime().themeContent(), slider);
        QQuickItem* value = item ? shown(item, QStringLiteral("sliderValue")) : nullptr;
        return value ? value->property("text").toString() : QStringLiteral("(no slider)");
    }
    static bool sliderComesToRead(StationSimulationWidget& window, const QString& slider, const QString& text)
    {
        return TestSupport::waitUntil([&] { return sliderReads(window, slider) == text; }, WaitMs);
    }
    static QString banner(StationSimulationWidget& window)
    {
        QObject* root = window.view()->rootObject();
        QObject* label = root ? root->findChild<QObject*>(QStringLiteral("problemBanner")) : nullptr;
        return label ? label->property("text").toString() : QString();
    }

    // A timeline scene placed in the hall (not opened); its scene id.
    std::uint32_t placeTimelineScene()
    {
        std::set<std::uint32_t> before;
        for (auto it = Archive::ObjectIterator<Scene>::begin(); it.next();)
            before.insert(std::uint32_t(it.getObjectId()));
        EXPECT_TRUE(push(std::make_unique<CreateSceneCommand>(Scene::Timeline, SpaceLocation{hall, QPointF(120, 300)},
                                                              0, services())));
        std::uint32_t timeline = NoId;
        for (auto it = Archive::ObjectIterator<Scene>::begin(); it.next();)
            if (!before.count(std::uint32_t(it.getObjectId())))
                timeline = std::uint32_t(it.getObjectId());
        engine->onArchiveEdit();
        settle();
        return timeline;
    }
    // The hall's white painted across the timeline as one element that
    // fades in over the given milliseconds, as the element painter paints it.
    void paintFadeIn(std::uint32_t timelineScene, std::int32_t fadeMs)
    {
        const std::uint32_t timelineId = Archive::findObject<Scene>(timelineScene)->getContentId();
        CreateTimelineElementsCommand::Element element =
            paintedSceneElement(0, std::int32_t(Archive::findObject<Timeline>(timelineId)->getLength()));
        ASSERT_GT(element.end, fadeMs) << "the timeline holds the whole fade";
        element.fade = fadeMs;
        ASSERT_TRUE(push(std::make_unique<CreateTimelineElementsCommand>(timelineId, element)));
        AppTest::takeUpBuilderWork(*engine);
        settle();
        ASSERT_EQ(Archive::findObject<Timeline>(timelineId)->getElementCount(), 1u);
    }
    // The scene editor opened on the timeline scene, its preview played for
    // the given simulated time (none: a pass) while the project simulation
    // waits, then closed: the simulation is taken up again.
    void previewInTheEditorFor(std::uint32_t timelineScene, std::chrono::seconds simulated)
    {
        SimulationController& simulation = engine->simulationController();
        PellinState* simulating = engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"));
        const QDateTime opened = simulation.clock().currentDateTime();
        ASSERT_TRUE(scenes().activate(timelineScene));
        settle();
        ASSERT_FALSE(simulating->active());
        simulation.play();
        ASSERT_EQ(simulation.state(), SimulationController::State::Playing);
        ASSERT_EQ(simulation.previewedTimeline(),
                  std::int64_t(Archive::findObject<Scene>(timelineScene)->getContentId()));
        // Without a time to wait for, the preview plays a few frames.
        if (simulated.count() == 0)
            PlaybackAPI::waitForPass(PlaybackEngine::get());
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return simulation.clock().currentDateTime() >= opened.addSecs(simulated.count()); },
            int(simulated.count()) * 1000 + WaitMs))
            << "the site's time goes on while the editor is open";
        scenes().cancelAction()->trigger();
        settle();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return simulating->active(); }, WaitMs)) << "the simulation plays on";
    }
    // The first wash's intensity output and the engine time of the pass
    // that left it (within one frame: the engine may pass again between).
    struct Reading
    {
        int level = -1;
        std::int64_t time = 0;
    };
    Reading readWash() const
    {
        PlaybackEngine& playback = PlaybackEngine::get();
        PlaybackAPI::waitForPass(playback);
        Reading reading;
        reading.level = AppTest::channelOutput(washElements.front(), FunctionIntensity);
        reading.time = PlaybackAPI::getEngineTime(playback);
        return reading;
    }

    // Tunable whites of the hall (intensity and colour temperature), each
    // drawn as a lamp on the plan at its place; their elements.
    std::vector<std::uint16_t> addTunableWhites(const std::vector<QPoint>& places)
    {
        const FixtureModelKey tunableKey(41, 20, 1);
        const std::uint32_t tunableModel = addModel(tunableKey, 1, 2, QStringLiteral("Tunable white"), 4, 150);
        edit([&] {
            const Parameter level = range8({ParamRange(0, 255, QString(), ParamRange::Proportional)});
            for (FixtureModelElement& element : Archive::editObject<FixtureModel>(tunableModel)->getElements()) {
                element.parameters.clear();
                element.parameters[FunctionIntensity] = level;
                element.parameters[FunctionColourTemperature] = level;
            }
        });
        tunableWhites = addFixtures(tunableKey, hall, places);
        std::vector<std::uint16_t> elements;
        for (const std::uint32_t id : tunableWhites)
            elements.push_back(std::uint16_t(fixture(id)->getElementIds().at(0)));
        return elements;
    }
    // The scene plays the whites at the intensity (full unless told) at the
    // temperature's level.
    void lightTheWhites(const std::vector<std::uint16_t>& elements, int temperatureLevel, int intensityLevel = 255)
    {
        edit([&] {
            const auto scene = Archive::findObject<Scene>(staticScene);
            const Archive::ObjectPtr<StaticScene> look =
                Archive::editObject<StaticScene>(Archive::ObjectId(scene->getContentId()));
            for (const std::uint16_t element : elements)
                while (look->getLook().removeElement(element)) {
                }
            for (const std::uint16_t element : elements)
                for (const auto& [function, level] :
                     {std::pair{FunctionIntensity, intensityLevel},
                      std::pair{FunctionColourTemperature, temperatureLevel}}) {
                    Lkel value;
                    value.setElementId(element);
                    value.setParameterId(std::uint16_t(function));
                    value.setType(LKEL_VALUE);
                    value.setValue(std::uint8_t(level));
                    look->getLook().addElement(value);
                }
        });
        settle();
    }
    // The colour the plan view shows at the middle of each tunable white's
    // lamp, read back from the viewport's pixels once the plan has taken up
    // the engine's state; none where the lamp is out of view or anything
    // drawn over it there hides its colour.
    std::vector<QColor> pixelsOfTheWhites()
    {
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
        engine->planFeedback().refresh();
        QCoreApplication::processEvents();
        VeskoPlanView& view = *engine->gui().planView();
        const QImage picture = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::vector<QColor> colours;
        for (const std::uint32_t id : tunableWhites) {
            const VeskoPlanFixtureItem* item = engine->planScene().fixtureItem(int(instanceOf(id)));
            const QPoint centre = item ? view.mapFromScene(item->sceneBoundingRect().center()) : QPoint(-1, -1);
            // The scene's item reaches over the lamps with its clear hit
            // area: what covers a lamp is told by its pixels, which show the
            // colour its feedback record gives only where nothing is drawn
            // over it.
            PlanFeedbackRecord record;
            const bool seen = item && picture.rect().contains(centre)
                              && engine->planFeedback().fillRecord(fixture(id)->getElementIds().at(0), record)
                              && near(picture.pixelColor(centre), record.displayColour);
            colours.push_back(seen ? picture.pixelColor(centre) : QColor());
        }
        return colours;
    }
    // Two pixels alike within the step of a whole percent of the temperature.
    static bool near(const QColor& a, const QColor& b)
    {
        return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
               && std::abs(a.blue() - b.blue()) <= 8;
    }
    static std::string texts(const std::vector<QColor>& colours)
    {
        std::string all;
        for (const QColor& colour : colours)
            all += (all.empty() ? "" : "; ") + (colour.isValid() ? text(colour) : std::string("not shown"));
        return all;
    }
    // The hall's pages end with Tunable White.
    void addTunableWhitePage()
    {
        edit([&] {
            PageSet pages = Archive::findObject<TouchStation>(Archive::ObjectId(station))->getPageSets().at(0);
            pages.fixturePages[Touch::PageObject{0, hall}].push_back(
                PageTemplateEntry{Touch::PageTemplateType::ColourTemperatureOverride, 0});
            Archive::editObject<TouchStation>(Archive::ObjectId(station))->setPageSets({pages});
        });
    }

    // The scene's and the station's badges, with the glow of a playing
    // scene, are drawn over what lies near them: both are put well aside.
    void putTheBadgesAside()
    {
        edit([&] {
            Archive::editObject<Scene>(Archive::ObjectId(staticScene))
                ->setLocation(SpaceLocation{hall, QPointF(-900, 150)});
            Archive::editObject<TouchStation>(Archive::ObjectId(station))
                ->setSpaceLocation(SpaceLocation{hall, QPointF(1300, 150)});
        });
    }
    // The fixtures' colour-temperature range, as their properties set it.
    void setRange(const std::vector<std::uint32_t>& fixtures, std::uint32_t warmest, std::uint32_t coolest)
    {
        edit([&] {
            for (const std::uint32_t id : fixtures) {
                const auto fixture = Archive::editObject<Fixture>(Archive::ObjectId(id));
                DaliFixtureProperties properties = fixture->getDaliProperties();
                properties.minimumColourTemperature = warmest;
                properties.maximumColourTemperature = coolest;
                fixture->setDaliProperties(properties);
            }
        });
    }

    std::unique_ptr<AppTest::EngineNews> news;
    std::uint32_t station = 0;
    std::vector<std::uint32_t> rgbWashes;
    std::vector<std::uint32_t> washElements;
    std::vector<std::uint32_t> tunableWhites;
};

// The device an open preview shows is turned the way the driver sizes it.
bool turned(const StationSimulationWidget& window, Touch::Orientation orientation)
{
    const QSize device = window.view()->driver().size();
    const bool portrait = device.height() > device.width();
    return window.toolBar()->orientation() == orientation && portrait == (orientation == Touch::Orientation::Portrait);
}

Touch::Orientation stationOrientation(std::uint32_t station)
{
    const auto touch = Archive::findCommittedObject<TouchStation>(Archive::ObjectId(station));
    return touch ? touch->getSimulationOrientation() : Touch::Orientation::Unspecified;
}

// The station's Orientation property and the preview's Rotate are one
// setting: the property turns the open preview, and Rotate (pressed on the
// window's tool bar) sets the property as one undo step, whose undo turns
// the preview back.
TEST_F(StationOverridesInProgram, TheOrientationPropertyAndThePreviewsRotateAreOneSetting)
{
    edit([&] { Archive::editObject<TouchStation>(Archive::ObjectId(station))->setMobilePairingAllowed(true); });
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(turned(*window, Touch::Orientation::Landscape));

    Pellin::Bitvector one(engine->services().selectionManager().capacity(VeskoSelectionManager::Stations));
    one.set(station);
    engine->services().selectionManager().selectStations(one, SelectionManager::ClearAndSelect);
    settle();
    StationPropertyModel& properties = engine->stationPropertyModel();
    ASSERT_TRUE(properties.flags(StationPropertyModel::Orientation) & AbstractPropertyModel::Enabled);
    ASSERT_TRUE(
        properties.setValue(StationPropertyModel::Orientation, QVariant::fromValue(Touch::Orientation::Portrait)));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return turned(*window, Touch::Orientation::Portrait); }, WaitMs))
        << "the property turned the open preview";
    ASSERT_EQ(engine->stationSimulationManager().window(station), window);

    QSignalSpy reloaded(window, &StationSimulationWidget::projectUnloaded);
    QWidget* rotate = window->toolBar()->widgetForAction(window->toolBar()->rotateAction());
    ASSERT_NE(rotate, nullptr);
    ASSERT_TRUE(rotate->isVisible() && rotate->isEnabled());
    QTest::mouseClick(rotate, Qt::LeftButton);
    EXPECT_TRUE(turned(*window, Touch::Orientation::Landscape));
    EXPECT_TRUE(
        TestSupport::waitUntil([&] { return stationOrientation(station) == Touch::Orientation::Landscape; }, WaitMs))
        << "Rotate set the station's orientation";
    settle();
    EXPECT_EQ(properties.value(StationPropertyModel::Orientation).value<Touch::Orientation>(),
              Touch::Orientation::Landscape);
    EXPECT_EQ(reloaded.count(), 0) << "the preview, turned already, keeps its page";
    QUndoStack* undo = engine->services().undoFramework().activeStack();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->undoText(), QStringLiteral("Set Device Simulation Orientation"));

    undo->undo();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return turned(*window, Touch::Orientation::Portrait); }, WaitMs))
        << "the undo turned the preview back";
    EXPECT_EQ(stationOrientation(station), Touch::Orientation::Portrait);
}

// A phone chosen in the preview's tool bar and turned upright comes back
// when the preview is opened again: the same phone, still upright.
TEST_F(StationOverridesInProgram, APreviewReopensOnTheDeviceAndOrientationLastChosen)
{
    edit([&] { Archive::editObject<TouchStation>(Archive::ObjectId(station))->setMobilePairingAllowed(true); });
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(turned(*window, Touch::Orientation::Landscape));
    QComboBox* devices = window->toolBar()->deviceComboBox();
    ASSERT_TRUE(devices->isVisible());
    devices->setFocus();
    QTest::keyClick(devices, Qt::Key_Home);
    ASSERT_EQ(devices->currentIndex(), 0);
    ASSERT_TRUE(window->toolBar()->isMobile());
    const QString phone = devices->currentText();
    QTest::mouseClick(window->toolBar()->widgetForAction(window->toolBar()->rotateAction()), Qt::LeftButton);
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return stationOrientation(station) == Touch::Orientation::Portrait; }, WaitMs));
    ASSERT_TRUE(turned(*window, Touch::Orientation::Portrait));

    const QPointer<StationSimulationWidget> closed(window);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closed.isNull());
    ASSERT_TRUE(engine->stationSimulationManager().showStation(station));
    auto* again = qobject_cast<StationSimulationWidget*>(engine->stationSimulationManager().window(station));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->toolBar()->isMobile());
    EXPECT_EQ(again->toolBar()->deviceComboBox()->currentText(), phone);
    EXPECT_TRUE(turned(*again, Touch::Orientation::Portrait)) << "the phone stays upright";
}

TEST_F(StationOverridesInProgram, AColourOverrideShowsOnThePlanAndReleaseGivesTheSceneBack)
{
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(planShows(whiteAtFull)) << text(shownOnPlan().displayColour);
    openKind(*window, QStringLiteral("Colour Override"));
    QQuickItem* content = window->runtime().themeContent();
    QQuickItem* red = nullptr;
    for (QQuickItem* swatch : AppTest::namedItems(content, QStringLiteral("colourSwatch")))
        if (swatch->property("swatch").toString() == QStringLiteral("#ff3b30"))
            red = swatch;
    ASSERT_NE(red, nullptr) << "the page offers a red swatch";
    press(*window, red);
    EXPECT_TRUE(planShows([](const PlanFeedbackRecord& r) {
        return r.displayColour.red() > 200 && r.displayColour.green() < 110 && r.displayColour.blue() < 110;
    })) << text(shownOnPlan().displayColour);
    EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("colourIntensitySlider"), QStringLiteral("100 %")));

    press(*window, shown(content, QStringLiteral("releaseButton")));
    EXPECT_TRUE(planShows(whiteAtFull)) << "the scene again: " << text(shownOnPlan().displayColour);
    for (const std::uint32_t element : washElements) {
        EXPECT_EQ(AppTest::channelOutput(element, FunctionIntensity), 255);
        EXPECT_EQ(AppTest::channelOutput(element, FunctionMagenta), 0) << "no colour left on element " << element;
    }
    EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("colourIntensitySlider"), QStringLiteral("-")))
        << sliderReads(*window, QStringLiteral("colourIntensitySlider")).toStdString();
    EXPECT_TRUE(banner(*window).isEmpty()) << banner(*window).toStdString();
}

// The colour page's swatch of the given colour, or none.
QQuickItem* swatchOf(QQuickItem* content, const QString& colour)
{
    for (QQuickItem* swatch : AppTest::namedItems(content, QStringLiteral("colourSwatch")))
        if (swatch->property("swatch").toString() == colour)
            return swatch;
    return nullptr;
}

// The swatches the colour page marks: each marked one's name, with whether
// its ring stands out from the swatch's own colour.
std::vector<std::string> markedSwatches(QQuickItem* content)
{
    std::vector<std::string> marked;
    for (QQuickItem* swatch : AppTest::namedItems(content, QStringLiteral("colourSwatch"))) {
        QObject* border = swatch->property("border").value<QObject*>();
        if (!border || border->property("width").toDouble() <= 1.0)
            continue;
        const QColor fill = swatch->property("color").value<QColor>();
        const QColor ring = border->property("color").value<QColor>();
        const int apart = std::abs(fill.red() - ring.red()) + std::abs(fill.green() - ring.green())
                          + std::abs(fill.blue() - ring.blue());
        marked.push_back(swatch->property("swatch").toString().toStdString() + (apart >= 150 ? "" : " (ring unseen)"));
    }
    return marked;
}

// The colour in force is marked on the page as pressed and as the page
// opens again after a switch to another page: the held blue (whose ring the
// accent colour would hide) is the one swatch ringed, in a ring that stands
// out from it; once released no swatch is.
TEST_F(StationOverridesInProgram, TheColourPageOpensWithTheColourInForceMarked)
{
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(planShows(whiteAtFull)) << text(shownOnPlan().displayColour);
    openKind(*window, QStringLiteral("Colour Override"));
    QQuickItem* blue = swatchOf(window->runtime().themeContent(), QStringLiteral("#007aff"));
    ASSERT_NE(blue, nullptr) << "the page offers a blue swatch";
    const std::vector<std::string> held = {"#007aff"};
    press(*window, blue);
    ASSERT_TRUE(planShows([](const PlanFeedbackRecord& r) {
        return r.displayColour.blue() > 200 && r.displayColour.red() < 60;
    })) << text(shownOnPlan().displayColour);
    EXPECT_EQ(markedSwatches(window->runtime().themeContent()), held) << "as pressed";

    openKind(*window, QStringLiteral("Intensity Override"));
    openKind(*window, QStringLiteral("Colour Override"));
    EXPECT_TRUE(
        TestSupport::waitUntil([&] { return markedSwatches(window->runtime().themeContent()) == held; }, WaitMs))
        << "after a switch of pages";

    press(*window, shown(window->runtime().themeContent(), QStringLiteral("releaseButton")));
    EXPECT_TRUE(planShows(whiteAtFull)) << text(shownOnPlan().displayColour);
    EXPECT_TRUE(
        TestSupport::waitUntil([&] { return markedSwatches(window->runtime().themeContent()).empty(); }, WaitMs))
        << "no colour is in force once released";
}

// A preview opened while the panel's colour override holds shows it: the
// page reads the override's intensity with its colour ringed, and its
// Release lets go of the override, giving the hall its scene back.
TEST_F(StationOverridesInProgram, APreviewOpenedWhileAnOverrideHoldsShowsItAndReleasesIt)
{
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(planShows(whiteAtFull)) << text(shownOnPlan().displayColour);
    openKind(*window, QStringLiteral("Colour Override"));
    QQuickItem* blue = swatchOf(window->runtime().themeContent(), QStringLiteral("#007aff"));
    ASSERT_NE(blue, nullptr) << "the page offers a blue swatch";
    press(*window, blue);
    const auto blueOnPlan = [](const PlanFeedbackRecord& r) {
        return r.displayColour.blue() > 200 && r.displayColour.red() < 60;
    };
    ASSERT_TRUE(planShows(blueOnPlan)) << text(shownOnPlan().displayColour);

    const QPointer<StationSimulationWidget> closed(window);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closed.isNull());
    ASSERT_TRUE(planShows(blueOnPlan)) << "the override holds with the preview closed";
    ASSERT_TRUE(engine->stationSimulationManager().showStation(station));
    auto* again = qobject_cast<StationSimulationWidget*>(engine->stationSimulationManager().window(station));
    ASSERT_NE(again, nullptr);
    QSignalSpy loaded(again, &StationSimulationWidget::projectLoaded);
    ASSERT_TRUE(again->runtime().themeContent() || loaded.wait(WaitMs));
    openKind(*again, QStringLiteral("Colour Override"));
    const std::vector<std::string> held = {"#007aff"};
    EXPECT_TRUE(TestSupport::waitUntil([&] { return markedSwatches(again->runtime().themeContent()) == held; }, WaitMs))
        << "the colour in force is ringed";
    EXPECT_TRUE(sliderComesToRead(*again, QStringLiteral("colourIntensitySlider"), QStringLiteral("100 %")))
        << sliderReads(*again, QStringLiteral("colourIntensitySlider")).toStdString();

    press(*again, shown(again->runtime().themeContent(), QStringLiteral("releaseButton")));
    EXPECT_TRUE(planShows(whiteAtFull)) << "the scene again: " << text(shownOnPlan().displayColour);
    EXPECT_TRUE(sliderComesToRead(*again, QStringLiteral("colourIntensitySlider"), QStringLiteral("-")))
        << sliderReads(*again, QStringLiteral("colourIntensitySlider")).toStdString();
}

// Tunable white over a warm scene: the hall's white fixture plays warm
// (colour temperature at a tenth) at full; the panel's Tunable White page, pressed
// at three places along its temperature slider, reads each temperature in
// kelvin (never 0 K or 1 K, "-" before and after), and the plan paints the
// fixture in that temperature's colour: warm, neutral and cool, each the
// colour the plan paints for a scene that sets the same temperature.
TEST_F(StationOverridesInProgram, TunableWhiteReadsAndLooksLikeItsColourTemperature)
{
    const std::uint16_t whiteElement = addTunableWhites({QPoint(200, 60)}).at(0);
    const auto lightTheWhite = [&](int temperatureLevel) { lightTheWhites({whiteElement}, temperatureLevel); };
    lightTheWhite(25);
    addTunableWhitePage();
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    // The colour the plan paints the fixture's cell with.
    const auto drawn = [&] { return recordOnPlan(whiteElement).displayColour; };
    ASSERT_TRUE(TestSupport::waitUntil([&] { return drawn().red() > drawn().blue() + 80; }, WaitMs))
        << "the warm scene: " << text(drawn());
    openKind(*window, QStringLiteral("Tunable White"));
    EXPECT_EQ(sliderReads(*window, QStringLiteral("temperatureSlider")), QStringLiteral("-"));

    QQuickItem* content = window->runtime().themeContent();
    QQuickItem* slider = shown(content, QStringLiteral("temperatureSlider"));
    ASSERT_NE(slider, nullptr);
    QQuickItem* track = shown(slider, QStringLiteral("sliderTrack"));
    struct Drawn
    {
        double fraction;
        QString reading;
        QColor colour;
    };
    std::vector<Drawn> seen;
    for (const double across : {0.2, 0.5, 0.9}) {
        SCOPED_TRACE(across);
        press(*window, track, across);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return slider->property("fraction").toDouble() >= 0; }, WaitMs));
        const double fraction = slider->property("fraction").toDouble();
        // The rounded caps are the track's ends: the fraction runs between them.
        const double cap = track->height() / 2;
        EXPECT_NEAR(fraction, (across * track->width() - cap) / (track->width() - 2 * cap), 0.02)
            << "the slider sets the fraction pressed";
        const QString kelvin = QStringLiteral("%1 K").arg(std::lround(2500 + fraction * 4500));
        EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("temperatureSlider"), kelvin))
            << sliderReads(*window, QStringLiteral("temperatureSlider")).toStdString();
        const int percent = int(std::lround(fraction * 100));
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] {
                PlanFeedbackRecord record;
                engine->planFeedback().fillRecord(whiteElement, record);
                return record.colourTemperatureValid && std::abs(int(record.colourTemperature) - percent) <= 1;
            },
            WaitMs));
        seen.push_back({fraction, kelvin, drawn()});
    }
    ASSERT_EQ(seen.size(), 3u);
    // Each in its black-body colour: amber, warm white, near white.
    for (const Drawn& pressed : seen)
        EXPECT_TRUE(near(pressed.colour, Pellin::blackBodyColour(2500 + pressed.fraction * 4500)))
            << pressed.reading.toStdString() << ": " << text(pressed.colour);
    EXPECT_GT(seen[0].colour.red(), seen[0].colour.blue() + 80) << "warm: " << text(seen[0].colour);
    EXPECT_GT(seen[2].colour.blue(), 230) << "cool white is near white: " << text(seen[2].colour);

    press(*window, shown(content, QStringLiteral("releaseButton")));
    EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("temperatureSlider"), QStringLiteral("-")))
        << sliderReads(*window, QStringLiteral("temperatureSlider")).toStdString();
    // A scene that sets each temperature is drawn as its override was.
    for (const Drawn& override : seen) {
        SCOPED_TRACE(override.reading.toStdString());
        lightTheWhite(int(std::lround(override.fraction * 255)));
        PlaybackAPI::startSceneInSpace(PlaybackEngine::get(), staticScene, 0x7fffffff,
                                       PlaybackAPI::getEngineTime(PlaybackEngine::get()));
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] {
                const QColor now = drawn();
                // Within the step of a whole percent of the temperature.
                return std::abs(now.red() - override.colour.red()) <= 8 && std::abs(now.green() - override.colour.green()) <= 8
                       && std::abs(now.blue() - override.colour.blue()) <= 8;
            },
            WaitMs))
            << text(drawn()) << " for the scene, " << text(override.colour) << " for the override";
    }
    EXPECT_TRUE(banner(*window).isEmpty()) << banner(*window).toStdString();
}

// The same three temperatures read back from the screen: the plan view's
// pixels at the middle of each of three lamps (clear of the station's
// badge) show each temperature pressed on the panel as they show a scene
// that sets it, warm, neutral and cool.
TEST_F(StationOverridesInProgram, TunableWhiteIsDrawnOnThePlanAsASceneOfItsTemperature)
{
    const std::vector<std::uint16_t> whites = addTunableWhites({QPoint(150, 150), QPoint(220, 150), QPoint(150, 220)});
    putTheBadgesAside();
    lightTheWhites(whites, 25);
    addTunableWhitePage();
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    VeskoPlanView& view = *engine->gui().planView();
    // Zoomed in on the lamps, each drawn larger than the badges.
    QRectF lamps;
    for (const std::uint32_t id : tunableWhites)
        lamps |= engine->planScene().fixtureItem(int(instanceOf(id)))->sceneBoundingRect();
    view.fitInView(lamps.adjusted(-20, -20, 20, 20), Qt::KeepAspectRatio);
    const auto warm = [](const std::vector<QColor>& colours) {
        return std::all_of(colours.begin(), colours.end(),
                           [](const QColor& c) { return c.isValid() && c.red() > c.blue() + 80; });
    };
    std::vector<QColor> drawn;
    ASSERT_TRUE(TestSupport::waitUntil([&] { return warm(drawn = pixelsOfTheWhites()); }, WaitMs))
        << "the warm scene on the screen: " << texts(drawn);
    openKind(*window, QStringLiteral("Tunable White"));
    QQuickItem* slider = shown(window->runtime().themeContent(), QStringLiteral("temperatureSlider"));
    ASSERT_NE(slider, nullptr);
    QQuickItem* track = shown(slider, QStringLiteral("sliderTrack"));

    struct Pressed
    {
        double fraction;
        std::vector<QColor> pixels;
    };
    std::vector<Pressed> pressed;
    // About 3400, 4750 and 6550 K.
    for (const double across : {0.2, 0.5, 0.9}) {
        SCOPED_TRACE(across);
        press(*window, track, across);
        const QString kelvin = [&] {
            const double fraction = slider->property("fraction").toDouble();
            return QStringLiteral("%1 K").arg(std::lround(2500 + fraction * 4500));
        }();
        ASSERT_TRUE(sliderComesToRead(*window, QStringLiteral("temperatureSlider"), kelvin))
            << sliderReads(*window, QStringLiteral("temperatureSlider")).toStdString();
        const double fraction = slider->property("fraction").toDouble();
        const int percent = int(std::lround(fraction * 100));
        // Once every white's record holds the temperature, the screen shows it.
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] {
                PlaybackAPI::waitForCommands(PlaybackEngine::get());
                engine->planFeedback().refresh();
                QCoreApplication::processEvents();
                return std::all_of(whites.begin(), whites.end(), [&](std::uint16_t element) {
                    PlanFeedbackRecord record;
                    return engine->planFeedback().fillRecord(element, record) && record.colourTemperatureValid
                           && std::abs(int(record.colourTemperature) - percent) <= 1;
                });
            },
            WaitMs));
        drawn = pixelsOfTheWhites();
        ASSERT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](const QColor& c) { return c.isValid(); }))
            << "every lamp in view and drawn in its colour: " << texts(drawn);
        pressed.push_back({fraction, drawn});
    }
    ASSERT_EQ(pressed.size(), 3u);
    for (std::size_t i = 0; i < whites.size(); ++i) {
        const QColor& warmest = pressed[0].pixels[i];
        const QColor& neutral = pressed[1].pixels[i];
        const QColor& coolest = pressed[2].pixels[i];
        EXPECT_GT(warmest.red(), warmest.blue() + 80) << "warm: " << text(warmest);
        EXPECT_GT(neutral.green(), 200) << "neutral: " << text(neutral);
        EXPECT_GT(coolest.blue(), 230) << "cool white is near white: " << text(coolest);
        EXPECT_GT(coolest.red(), 230) << "cool white is near white: " << text(coolest);
    }

    press(*window, shown(window->runtime().themeContent(), QStringLiteral("releaseButton")));
    ASSERT_TRUE(sliderComesToRead(*window, QStringLiteral("temperatureSlider"), QStringLiteral("-")));
    for (const Pressed& override : pressed) {
        SCOPED_TRACE(override.fraction);
        lightTheWhites(whites, int(std::lround(override.fraction * 255)));
        PlaybackAPI::startSceneInSpace(PlaybackEngine::get(), staticScene, 0x7fffffff,
                                       PlaybackAPI::getEngineTime(PlaybackEngine::get()));
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] {
                drawn = pixelsOfTheWhites();
                for (std::size_t i = 0; i < drawn.size(); ++i)
                    if (!near(drawn[i], override.pixels[i]))
                        return false;
                return drawn.size() == override.pixels.size();
            },
            WaitMs))
            << texts(drawn) << " for the scene, " << texts(override.pixels) << " for the override";
    }
}

// The plan's pixels of a tunable white whose range is 2700 K to 6500 K, lit
// by a scene at the range's warmest, at 4000 K, at 5000 K and at its coolest: each lamp
// shows the black-body colour of its temperature (the reference table's
// row, within 8 per channel), never orange or blue.
TEST_F(StationOverridesInProgram, ThePlanDrawsATunableWhiteInTheBlackBodyColourOfItsKelvin)
{
    const std::vector<std::uint16_t> whites = addTunableWhites({QPoint(150, 150)});
    setRange(tunableWhites, 2700, 6500);
    putTheBadgesAside();
    lightTheWhites(whites, 0);
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    VeskoPlanView& view = *engine->gui().planView();
    const QRectF lamp = engine->planScene().fixtureItem(int(instanceOf(tunableWhites.at(0))))->sceneBoundingRect();
    view.fitInView(lamp.adjusted(-20, -20, 20, 20), Qt::KeepAspectRatio);
    struct Case
    {
        int level;
        int kelvin;
        QColor published; // tests/pellin_core/data/black_body_srgb.csv
    };
    // Level 87 of 2700 K to 6500 K is 3996 K, the nearest level to 4000 K;
    // level 154 is 4995 K, the nearest to 5000 K.
    for (const Case& c : {Case{0, 2700, QColor(255, 173, 89)}, Case{87, 4000, QColor(255, 211, 165)},
                          Case{154, 5000, QColor(255, 230, 208)}, Case{255, 6500, QColor(255, 249, 254)}}) {
        SCOPED_TRACE(c.kelvin);
        lightTheWhites(whites, c.level);
        PlaybackAPI::startSceneInSpace(PlaybackEngine::get(), staticScene, 0x7fffffff,
                                       PlaybackAPI::getEngineTime(PlaybackEngine::get()));
        std::vector<QColor> drawn;
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] {
                drawn = pixelsOfTheWhites();
                return drawn.size() == 1 && near(drawn[0], c.published);
            },
            WaitMs))
            << texts(drawn) << " on the screen, " << text(c.published) << " published";
    }
}

// The tunable-white bar spans the fixtures' own range and reaches both of
// its ends exactly: a press two pixels from either end of the track, or anywhere
// on its rounded caps, reads 2700 K or 6500 K, and the bar is filled with
// the colour it sets.
TEST_F(StationOverridesInProgram, TheTemperatureBarReachesBothEndsOfTheFixturesRangeInTheColourItSets)
{
    const std::vector<std::uint16_t> whites = addTunableWhites({QPoint(200, 60)});
    // Every tunable fixture of the hall, the project's own white among them.
    setRange(tunableWhites, 2700, 6500);
    setRange(this->whites, 2700, 6500);
    lightTheWhites(whites, 128);
    addTunableWhitePage();
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    openKind(*window, QStringLiteral("Tunable White"));
    QQuickItem* content = window->runtime().themeContent();
    QQuickItem* slider = shown(content, QStringLiteral("temperatureSlider"));
    ASSERT_NE(slider, nullptr);
    QQuickItem* track = shown(slider, QStringLiteral("sliderTrack"));
    ASSERT_NE(track, nullptr);
    // Shown once the bar holds a temperature.
    const auto fill = [&] { return shown(slider, QStringLiteral("sliderFill")); };
    EXPECT_EQ(fill(), nullptr);
    struct Case
    {
        double across;
        const char* reads;
        double kelvin;
    };
    // Half way along each rounded cap.
    const double halfCap = track->height() / 4 / track->width();
    for (const Case& c : {Case{2 / track->width(), "2700 K", 2700}, Case{1 - 2 / track->width(), "6500 K", 6500},
                          Case{halfCap, "2700 K", 2700}, Case{1 - halfCap, "6500 K", 6500}}) {
        SCOPED_TRACE(c.reads);
        press(*window, track, c.across);
        EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("temperatureSlider"), QString::fromLatin1(c.reads)))
            << sliderReads(*window, QStringLiteral("temperatureSlider")).toStdString();
        ASSERT_NE(fill(), nullptr);
        EXPECT_EQ(fill()->property("color").value<QColor>(), Pellin::blackBodyColour(c.kelvin));
    }
    press(*window, track, 0.5);
    const double fraction = slider->property("fraction").toDouble();
    ASSERT_NE(fill(), nullptr);
    EXPECT_EQ(fill()->property("color").value<QColor>(), Pellin::blackBodyColour(2700 + fraction * 3800));
}

// A colour-temperature press over a scene at 90 % changes the temperature
// only: the whites stay at the scene's level on the outputs and on the
// plan, the panel's own intensity reads none, and Release gives the scene's
// temperature back.
TEST_F(StationOverridesInProgram, ATemperaturePressLeavesTheScenesIntensityAsItWas)
{
    const std::vector<std::uint16_t> whites = addTunableWhites({QPoint(200, 60)});
    lightTheWhites(whites, 25, 230);
    addTunableWhitePage();
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    const auto record = [&] { return recordOnPlan(whites.at(0)); };
    ASSERT_TRUE(TestSupport::waitUntil([&] { return AppTest::channelOutput(whites.at(0), FunctionIntensity) == 230; },
                                       WaitMs));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return record().colourTemperatureValid; }, WaitMs));
    const int drawnLevel = record().intensity;
    EXPECT_GT(drawnLevel, 0);
    EXPECT_LT(drawnLevel, 100);
    openKind(*window, QStringLiteral("Tunable White"));
    QQuickItem* content = window->runtime().themeContent();
    QQuickItem* slider = shown(content, QStringLiteral("temperatureSlider"));
    ASSERT_NE(slider, nullptr);
    press(*window, shown(slider, QStringLiteral("sliderTrack")), 0.8);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return record().colourTemperatureValid && record().colourTemperature >= 70; }, WaitMs))
        << "the temperature pressed shows: " << int(record().colourTemperature);
    EXPECT_EQ(record().intensity, drawnLevel) << "the level stays as the scene set it";
    EXPECT_EQ(AppTest::channelOutput(whites.at(0), FunctionIntensity), 230);
    EXPECT_EQ(sliderReads(*window, QStringLiteral("whiteIntensitySlider")), QStringLiteral("-"));

    press(*window, shown(content, QStringLiteral("releaseButton")));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return record().colourTemperature <= 11; }, WaitMs))
        << "the scene's temperature again: " << int(record().colourTemperature);
    EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("temperatureSlider"), QStringLiteral("-")));
    EXPECT_EQ(record().intensity, drawnLevel);
    EXPECT_EQ(AppTest::channelOutput(whites.at(0), FunctionIntensity), 230);
    EXPECT_TRUE(banner(*window).isEmpty()) << banner(*window).toStdString();
}

// A theme that writes the colour temperature in kelvin, outside the
// fixtures' range of 0 to 1, is told over the panel in words.
TEST_F(StationOverridesInProgram, ATemperatureOutsideTheFixturesRangeIsSaid)
{
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    window->comms().setSpaceColourTemperatureOverride(hall, 1.0, 3459.0);
    EXPECT_TRUE(banner(*window).contains(QStringLiteral("outside the fixtures' range"))) << banner(*window).toStdString();
}

TEST_F(StationOverridesInProgram, AScenePressedOnThePanelIsPlayedWhenThePressReturns)
{
    // A second scene of the hall, every wash at zero, without a fade.
    edit([&] {
        const std::uint32_t id = VeskoOperations::createStaticKindScene(SpaceLocation{hall, QPointF(200, 200)}, 0);
        const Archive::ObjectPtr<Scene> dark = Archive::editObject<Scene>(Archive::ObjectId(id));
        dark->setUserId(UserObjectId(2, QStringLiteral("Dark")));
        const Archive::ObjectPtr<StaticScene> look =
            Archive::editObject<StaticScene>(Archive::ObjectId(dark->getContentId()));
        for (const std::uint32_t element : washElements) {
            Lkel value;
            value.setElementId(std::uint16_t(element));
            value.setParameterId(std::uint16_t(FunctionIntensity));
            value.setType(LKEL_VALUE);
            value.setValue(0);
            look->getLook().addElement(value);
        }
        look->getLook().setFadeTime(0);
    });
    settle();
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(planShows(whiteAtFull)) << text(shownOnPlan().displayColour);
    press(*window, shown(window->runtime().themeContent(), QStringLiteral("sceneButton"), QStringLiteral("Dark")));
    // Not a pass and its tick later: the engine has played the press.
    for (const std::uint32_t element : washElements)
        EXPECT_EQ(AppTest::channelOutput(element, FunctionIntensity), 0) << "element " << element;
    EXPECT_TRUE(planShows([](const PlanFeedbackRecord& r) { return r.intensity == 0; }))
        << text(shownOnPlan().displayColour);
}

TEST_F(StationOverridesInProgram, AnIntensityOverrideShowsOnThePlanAndReleaseGivesTheSceneBack)
{
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(planShows(whiteAtFull)) << int(shownOnPlan().intensity);
    openKind(*window, QStringLiteral("Intensity Override"));
    QQuickItem* slider = shown(window->runtime().themeContent(), QStringLiteral("overrideSlider"));
    ASSERT_NE(slider, nullptr);
    pressLevel(*window, shown(slider, QStringLiteral("sliderTrack")), 0.23);
    // 23 % of 255 on every wash's intensity channel; the plan shows it
    // dimmed (its level on the plan's perceptual scale, about half).
    EXPECT_TRUE(planShows([&](const PlanFeedbackRecord& r) { return r.intensity > 30 && r.intensity < 70; }))
        << int(shownOnPlan().intensity) << " with the slider at "
        << sliderReads(*window, QStringLiteral("overrideSlider")).toStdString();
    for (const std::uint32_t element : washElements)
        EXPECT_NEAR(AppTest::channelOutput(element, FunctionIntensity), 59, 2) << "element " << element;
    EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("overrideSlider"), QStringLiteral("23 %")))
        << sliderReads(*window, QStringLiteral("overrideSlider")).toStdString();

    press(*window, shown(window->runtime().themeContent(), QStringLiteral("releaseButton")));
    EXPECT_TRUE(planShows(whiteAtFull)) << "the scene again: " << int(shownOnPlan().intensity);
    for (const std::uint32_t element : washElements)
        EXPECT_EQ(AppTest::channelOutput(element, FunctionIntensity), 255) << "element " << element;
    EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("overrideSlider"), QStringLiteral("-")))
        << sliderReads(*window, QStringLiteral("overrideSlider")).toStdString();
}

TEST_F(StationOverridesInProgram, APressWhileTheSimulationIsStoppedChangesNothingAndSaysWhy)
{
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(planShows(whiteAtFull));
    engine->simulationController().stop(false);
    PellinState* simulating = engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !simulating->active(); }, WaitMs));
    openKind(*window, QStringLiteral("Intensity Override"));
    QQuickItem* slider = shown(window->runtime().themeContent(), QStringLiteral("overrideSlider"));
    ASSERT_NE(slider, nullptr);
    press(*window, shown(slider, QStringLiteral("sliderTrack")), 0.5);
    EXPECT_TRUE(banner(*window).contains(QStringLiteral("simulation is stopped"))) << banner(*window).toStdString();
    // The panel takes its own value back once the hold ends: nothing was set.
    EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("overrideSlider"), QStringLiteral("-")));
    // Playing again takes the notice away, and the page acts.
    engine->simulationController().play();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return simulating->active(); }, WaitMs));
    EXPECT_TRUE(banner(*window).isEmpty()) << banner(*window).toStdString();
}

TEST_F(StationOverridesInProgram, AStationWhoseSpaceIsDeletedKeepsItsPreviewAndSaysWhatIsMissing)
{
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    const QPointer<StationSimulationWidget> kept(window);
    openKind(*window, QStringLiteral("Intensity Override"));
    ASSERT_NE(shown(window->runtime().themeContent(), QStringLiteral("overrideSlider")), nullptr);
    QSignalSpy reloaded(window, &StationSimulationWidget::projectLoaded);
    edit([&](TimelineBuilder::Operations& operations) { TarnelOperations::deleteSpace(hall, operations); });
    ASSERT_TRUE(reloaded.count() > 0 || reloaded.wait(WaitMs)) << "the preview takes up the edit";
    ASSERT_FALSE(kept.isNull()) << "the preview stays open";
    EXPECT_TRUE(banner(*window).contains(QStringLiteral("has been deleted"))) << banner(*window).toStdString();
    QQuickItem* content = window->runtime().themeContent();
    ASSERT_NE(content, nullptr) << "the station's theme still shows";
    EXPECT_EQ(shown(content, QStringLiteral("overrideSlider")), nullptr) << "no page of the deleted space is left";
    EXPECT_NE(shown(content, QStringLiteral("clock")), nullptr);
    PellinState* simulating = engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"));
    EXPECT_TRUE(simulating->active()) << "the simulation plays on";
}

// The scene editor opened on a timeline while the simulation plays a scene
// started from the panel with an override over it: the simulation waits
// while the editor previews the timeline alone (and the panel says so), and
// when the editor closes it plays on with the scene and the override the
// hall had, the clock going on from where it stood.
TEST_F(StationOverridesInProgram, AnEditorOpenedDuringTheSimulationGivesBackWhatPlayedWhenItCloses)
{
    std::set<std::uint32_t> before;
    for (auto it = Archive::ObjectIterator<Scene>::begin(); it.next();)
        before.insert(std::uint32_t(it.getObjectId()));
    ASSERT_TRUE(push(
        std::make_unique<CreateSceneCommand>(Scene::Timeline, SpaceLocation{hall, QPointF(120, 300)}, 0, services())));
    std::uint32_t timeline = NoId;
    for (auto it = Archive::ObjectIterator<Scene>::begin(); it.next();)
        if (!before.count(std::uint32_t(it.getObjectId())))
            timeline = std::uint32_t(it.getObjectId());
    ASSERT_NE(timeline, NoId);
    engine->onArchiveEdit();
    settle();

    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(planShows(whiteAtFull));
    openKind(*window, QStringLiteral("Intensity Override"));
    QQuickItem* slider = shown(window->runtime().themeContent(), QStringLiteral("overrideSlider"));
    ASSERT_NE(slider, nullptr);
    pressLevel(*window, shown(slider, QStringLiteral("sliderTrack")), 0.23);
    const auto dimmed = [](const PlanFeedbackRecord& r) { return r.intensity > 30 && r.intensity < 70; };
    ASSERT_TRUE(planShows(dimmed)) << int(shownOnPlan().intensity);
    SimulationController& simulation = engine->simulationController();
    const QDateTime clockBefore = simulation.clock().currentDateTime();

    ASSERT_TRUE(scenes().activate(timeline));
    settle();
    PellinState* simulating = engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"));
    EXPECT_FALSE(simulating->active());
    EXPECT_TRUE(banner(*window).contains(QStringLiteral("scene editor"))) << banner(*window).toStdString();
    // The timeline previewed alone, as the editor plays it.
    simulation.play();
    ASSERT_EQ(simulation.state(), SimulationController::State::Playing);
    ASSERT_TRUE(planShows([](const PlanFeedbackRecord& r) { return r.intensity == 0; }))
        << "the preview plays the timeline alone: " << int(shownOnPlan().intensity);

    scenes().cancelAction()->trigger();
    settle();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return simulating->active(); }, WaitMs)) << "the simulation plays on";
    EXPECT_EQ(simulation.state(), SimulationController::State::Playing);
    EXPECT_TRUE(planShows(dimmed)) << "the override again: " << int(shownOnPlan().intensity);
    EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("overrideSlider"), QStringLiteral("23 %")))
        << sliderReads(*window, QStringLiteral("overrideSlider")).toStdString();
    EXPECT_GE(simulation.clock().currentDateTime(), clockBefore) << "the clock goes on from where it stood";
    EXPECT_TRUE(banner(*window).isEmpty()) << banner(*window).toStdString();

    press(*window, shown(window->runtime().themeContent(), QStringLiteral("releaseButton")));
    EXPECT_TRUE(planShows(whiteAtFull)) << "the scene the panel started: " << int(shownOnPlan().intensity);
}

// A timeline fading the hall in over 50 seconds plays in the simulation; the
// scene editor opened on it for ten simulated seconds and closed gives it
// back where a run never interrupted stands now: its output follows the
// same fade, ten seconds and more further on, within one engine frame.
TEST_F(StationOverridesInProgram, ATimelineGivenBackAfterTheEditorStandsWhereAnUninterruptedRunWouldBe)
{
    constexpr std::int32_t FadeMs = 50000;
    constexpr double LevelPerCentisecond = 255.0 / (FadeMs / 10);
    constexpr double FrameCentiseconds = PlaybackEngine::Period / 10.0;
    const std::uint32_t timelineScene = placeTimelineScene();
    ASSERT_NE(timelineScene, NoId);
    paintFadeIn(timelineScene, FadeMs);
    ASSERT_FALSE(HasFatalFailure());
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    PlaybackEngine& playback = PlaybackEngine::get();
    PlaybackAPI::startSceneInSpace(playback, timelineScene, 0x7fffffff, PlaybackAPI::getEngineTime(playback));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return readWash().level >= 8; }, WaitMs)) << readWash().level;
    // The run as it goes uninterrupted: the fade's own slope.
    const Reading first = readWash();
    QTest::qWait(500);
    const Reading second = readWash();
    const double slope = double(second.level - first.level) / double(second.time - first.time);
    ASSERT_NEAR(slope, LevelPerCentisecond, LevelPerCentisecond / 4) << "the fade is linear in the output";

    previewInTheEditorFor(timelineScene, std::chrono::seconds(10));
    ASSERT_FALSE(HasFatalFailure());
    const Reading after = readWash();
    // Ten seconds of the site's time, as its clock reads them in whole seconds.
    EXPECT_GE(after.time - second.time, 950) << "the engine's time went on with the site's";
    const double uninterrupted = second.level + LevelPerCentisecond * double(after.time - second.time);
    ASSERT_LT(uninterrupted, 250.0) << "the fade still runs: the test reads where it stands";
    EXPECT_NEAR(after.level, uninterrupted, LevelPerCentisecond * FrameCentiseconds + 1.0)
        << "the timeline goes on, not from its start (" << second.level << " at " << second.time << ", " << after.level
        << " at " << after.time << ")";
    const Reading later = readWash();
    EXPECT_GE(later.level, after.level) << "and fades on";
}

// A looping timeline of three-second rounds plays in the simulation: the
// hall fades up over its first 2.5 seconds and holds, so that from its second
// round on it stays at full (each round's fade-in starts at full). The scene
// editor opened on it for ten simulated seconds and closed gives it back in
// the round an uninterrupted run is in: the hall at full on every reading,
// not a round faded up again from dark.
TEST_F(StationOverridesInProgram, ALoopingTimelineGivenBackAfterTheEditorGoesOnInItsRounds)
{
    constexpr std::int64_t Round = 300; // engine time: hundredths of a second
    const std::uint32_t timelineScene = placeTimelineScene();
    ASSERT_NE(timelineScene, NoId);
    const std::uint32_t timelineId = Archive::findObject<Scene>(timelineScene)->getContentId();
    edit([&] { Archive::editObject<Timeline>(timelineId)->setLength(3000); });
    CreateTimelineElementsCommand::Element rising = paintedSceneElement(0, 3000);
    rising.fade = 2500;
    ASSERT_TRUE(push(std::make_unique<CreateTimelineElementsCommand>(timelineId, rising)));
    AppTest::takeUpBuilderWork(*engine);
    settle();
    ASSERT_EQ(PlaybackAPI::getTimelineLength(timelineId), Round) << "one round is the timeline";
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    PlaybackEngine& playback = PlaybackEngine::get();
    const std::int64_t started = PlaybackAPI::getEngineTime(playback);
    PlaybackAPI::startSceneInSpace(playback, timelineScene, 0x7fffffff, started);
    // Through its first round into the second: up, then at full across the loop.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return readWash().time - started >= Round + 60; }, WaitMs));
    // A round read, every reading as an uninterrupted run has it: at full.
    const auto readARound = [&](const char* when) {
        const std::int64_t from = readWash().time;
        int read = 0;
        for (Reading reading = readWash(); reading.time - from <= Round; reading = readWash()) {
            EXPECT_EQ(reading.level, 255) << when << ": at " << (reading.time - started) % Round << " of its round, "
                                          << reading.time - started << " since its start";
            ++read;
            QTest::qWait(100);
        }
        return read;
    };
    ASSERT_GE(readARound("uninterrupted"), 10);
    ASSERT_FALSE(HasFailure()) << "the uninterrupted rounds are not as the test takes them";

    previewInTheEditorFor(timelineScene, std::chrono::seconds(10));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(readARound("given back"), 10);
}

// A master of the hall at 40 %, an active tag and the schedule suppressed,
// as a panel or an interaction sets them: each is back after the scene
// editor previewed a timeline alone, the master over the hall's scene again.
TEST_F(StationOverridesInProgram, AMasterATagAndTheSchedulesSuppressionAreBackAfterTheEditorCloses)
{
    std::uint32_t tagSet = 0;
    edit([&] { tagSet = *VeskoOperations::createTagSet(TagSet::Occupancy, {}); });
    const std::uint32_t timelineScene = placeTimelineScene();
    ASSERT_NE(timelineScene, NoId);
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(planShows(whiteAtFull));
    PlaybackEngine& playback = PlaybackEngine::get();
    std::uint32_t tag = NoId;
    for (const std::uint32_t id : Archive::findObject<TagSet>(Archive::ObjectId(tagSet))->getTagIds())
        if (tag == NoId && !PlaybackAPI::isTagActive(playback, id))
            tag = id;
    ASSERT_NE(tag, NoId) << "a tag of the set not active yet";
    const std::uint32_t hallMaster = GroupFader::spaceKey(hall);
    PlaybackAPI::setMasterLevel(playback, hallMaster, PlaybackAPI::getEngineTime(playback), 0x6666, 0, 0);
    PlaybackAPI::activateTag(playback, tag, PlaybackAPI::getEngineTime(playback));
    PlaybackAPI::setScheduleSuppressed(playback, true);
    const auto allBack = [&] {
        PlaybackAPI::waitForCommands(playback);
        return PlaybackAPI::getMasterLevel(playback, hallMaster) == 40 && PlaybackAPI::isTagActive(playback, tag)
               && PlaybackAPI::isScheduleSuppressed(playback);
    };
    ASSERT_TRUE(TestSupport::waitUntil(allBack, WaitMs));
    const auto atForty = [&] {
        return std::abs(AppTest::channelOutput(washElements.front(), FunctionIntensity) - 102) <= 1;
    };
    ASSERT_TRUE(TestSupport::waitUntil(atForty, WaitMs))
        << AppTest::channelOutput(washElements.front(), FunctionIntensity);

    previewInTheEditorFor(timelineScene, std::chrono::seconds(0));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PlaybackAPI::getMasterLevel(playback, hallMaster), 40) << "the hall's master";
    EXPECT_TRUE(PlaybackAPI::isTagActive(playback, tag)) << "the tag";
    EXPECT_TRUE(PlaybackAPI::isScheduleSuppressed(playback)) << "the schedule's suppression";
    EXPECT_TRUE(TestSupport::waitUntil(atForty, WaitMs))
        << "the scene under the master: " << AppTest::channelOutput(washElements.front(), FunctionIntensity);
}

// The hall's scene carries a tag not active yet. After the scene editor
// previewed a timeline alone and closed, the tags choose the hall's scene
// again: the hall switched off, that tag's activation starts the scene.
TEST_F(StationOverridesInProgram, ATagActivatedAfterTheEditorClosesStillStartsItsScene)
{
    std::uint32_t tagSet = 0;
    edit([&] { tagSet = *VeskoOperations::createTagSet(TagSet::Occupancy, {}); });
    PlaybackEngine& playback = PlaybackEngine::get();
    std::uint32_t tag = NoId;
    const auto set = Archive::findObject<TagSet>(Archive::ObjectId(tagSet));
    for (const std::uint32_t id : set->getTagIds())
        if (id != set->getDefaultTagId() && tag == NoId)
            tag = id;
    ASSERT_NE(tag, NoId) << "a tag of the set other than its default";
    edit([&] {
        Pellin::Bitvector tags(TagEngine::MaxTags);
        tags.set(tag);
        Archive::editObject<Scene>(staticScene)->setTags(tags);
    });
    const std::uint32_t timelineScene = placeTimelineScene();
    ASSERT_NE(timelineScene, NoId);
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(planShows(whiteAtFull));

    previewInTheEditorFor(timelineScene, std::chrono::seconds(0));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(planShows(whiteAtFull)) << "the scene given back: " << int(shownOnPlan().intensity);
    PlaybackAPI::setSpaceOffWithFade(playback, hall, 0, PlaybackAPI::getEngineTime(playback));
    ASSERT_TRUE(planShows([](const PlanFeedbackRecord& r) { return r.intensity == 0; }))
        << "the hall off: " << int(shownOnPlan().intensity);
    PlaybackAPI::activateTag(playback, tag, PlaybackAPI::getEngineTime(playback));
    EXPECT_TRUE(planShows(whiteAtFull)) << "the tag's scene: " << int(shownOnPlan().intensity);
}

// The hall's master at 40 % over a scene that lights the washes and both
// dimmers at full: every one of them is at 40 % on its output.
TEST_F(StationOverridesInProgram, AHallMasterAtFortyDimsEveryFixtureOfTheHall)
{
    const Parameter level = range8({ParamRange(0, 255, QString(), ParamRange::Proportional)});
    addModelWith(PlainDimmerKey, QStringLiteral("Plain dimmer"), 0x0001, {{FunctionIntensity, level}});
    const std::vector<std::uint32_t> dimmers = addFixtures(PlainDimmerKey, hall, {QPoint(260, 140), QPoint(300, 140)});
    edit([&] {
        const auto scene = Archive::findObject<Scene>(staticScene);
        const Archive::ObjectPtr<StaticScene> look =
            Archive::editObject<StaticScene>(Archive::ObjectId(scene->getContentId()));
        for (const std::uint32_t id : dimmers) {
            Lkel value;
            value.setElementId(std::uint16_t(fixture(id)->getElementIds().at(0)));
            value.setParameterId(std::uint16_t(FunctionIntensity));
            value.setType(LKEL_VALUE);
            value.setValue(255);
            look->getLook().addElement(value);
        }
    });
    engine->onArchiveEdit();
    settle();
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    std::vector<std::uint32_t> lit = washElements;
    for (const std::uint32_t id : dimmers)
        lit.push_back(fixture(id)->getElementIds().at(0));
    const auto outputs = [&] {
        std::vector<int> levels;
        for (const std::uint32_t element : lit)
            levels.push_back(AppTest::channelOutput(element, FunctionIntensity));
        return levels;
    };
    const auto allAt = [&](int level) {
        return TestSupport::waitUntil(
            [&] {
                PlaybackAPI::waitForPass(PlaybackEngine::get());
                for (const int output : outputs())
                    if (std::abs(output - level) > 1)
                        return false;
                return true;
            },
            WaitMs);
    };
    const auto shown = [&] {
        std::string text;
        for (const int output : outputs())
            text += std::to_string(output) + " ";
        return text;
    };
    ASSERT_TRUE(allAt(255)) << shown();
    PlaybackEngine& playback = PlaybackEngine::get();
    PlaybackAPI::setMasterLevel(playback, GroupFader::spaceKey(hall), PlaybackAPI::getEngineTime(playback), 0x6666, 0,
                                0);
    EXPECT_TRUE(allAt(102)) << shown();
}

// A group with pages on the station, a tag set it shows and a scene it
// offers, each deleted while the preview is open: the preview stays, names
// what went, and the hall's pages go on acting.
TEST_F(StationOverridesInProgram, AGroupTagSetOrSceneDeletedWhileThePreviewIsOpenIsNamedAndTheRestWorks)
{
    std::uint32_t group = 0, tagSet = 0;
    edit([&] {
        group = TarnelOperations::createGroup({0, 0, QStringLiteral("Downlights")});
        tagSet = *VeskoOperations::createTagSet(TagSet::Occupancy, {});
        auto touch = Archive::editObject<TouchStation>(Archive::ObjectId(station));
        std::vector<PageSet> pages = touch->getPageSets();
        pages[0].fixturePages[Touch::PageObject{1, group}] = {
            PageTemplateEntry{Touch::PageTemplateType::IntensityOverride, 0}};
        pages[0].projectPages = {PageTemplateEntry{Touch::PageTemplateType::Tags, 0}};
        touch->setPageSets(pages);
        Pellin::Bitvector shown(64);
        shown.set(tagSet);
        touch->setVisibleTagSets(shown);
    });
    const QString tagSetName = TextUtils::tagSetName(tagSet).text;
    ASSERT_FALSE(tagSetName.isEmpty());
    StationSimulationWidget* window = openPreview();
    ASSERT_NE(window, nullptr);
    const QPointer<StationSimulationWidget> kept(window);
    ASSERT_TRUE(planShows(whiteAtFull));
    EXPECT_TRUE(banner(*window).isEmpty()) << banner(*window).toStdString();

    QSignalSpy reloaded(window, &StationSimulationWidget::projectLoaded);
    edit([&](TimelineBuilder::Operations& operations) {
        TarnelOperations::GroupUndoData record;
        TarnelOperations::deleteGroup(record, group, 0, operations);
    });
    ASSERT_TRUE(reloaded.count() > 0 || reloaded.wait(WaitMs)) << "the preview takes up the edit";
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(banner(*window).contains(QStringLiteral("The group \"Downlights\" has been deleted")))
        << banner(*window).toStdString();

    edit([&] { TarnelOperations::deleteTagSet(tagSet); });
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return banner(*window).contains(QStringLiteral("The tag set \"%1\" has been deleted").arg(tagSetName)); },
        WaitMs))
        << banner(*window).toStdString();

    const QString sceneName = TextUtils::sceneName(staticScene);
    edit([&](TimelineBuilder::Operations& operations) { TarnelOperations::deleteScene(staticScene, operations); });
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return banner(*window).contains(QStringLiteral("The scene \"%1\" has been deleted").arg(sceneName)); },
        WaitMs))
        << banner(*window).toStdString();
    ASSERT_FALSE(kept.isNull()) << "the preview stays open";

    // The hall's own pages act as before.
    openKind(*window, QStringLiteral("Intensity Override"));
    QQuickItem* slider = shown(window->runtime().themeContent(), QStringLiteral("overrideSlider"));
    ASSERT_NE(slider, nullptr);
    press(*window, shown(slider, QStringLiteral("sliderTrack")), 0.5);
    EXPECT_TRUE(sliderComesToRead(*window, QStringLiteral("overrideSlider"), QStringLiteral("50 %")))
        << sliderReads(*window, QStringLiteral("overrideSlider")).toStdString();
    PellinState* simulating = engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"));
    EXPECT_TRUE(simulating->active()) << "the simulation plays on";
}

} // namespace StationOverridesInProgramTestFile
