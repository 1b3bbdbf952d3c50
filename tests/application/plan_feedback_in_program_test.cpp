// The live output on the plan of the running program: a project with one
// LED fixture placed on the plan and a static scene that sets it to full is
// simulated with the tool bar's Play button, which shows the fixture dark;
// once the real playback thread plays the scene, the fixture's cell on the
// plan turns from black to white within two refreshes (driven here, not
// waited for). A picture run on a
// virtual display shows the same on the screen.

#include "appengine/services/vesko_state_machine.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/feedback_element.h"
#include "plan/plan_feedback.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "widgets/vesko_plan_view.h"

#include <QFile>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace PlanFeedbackInProgramTestFile {

// Builds a project in which one LED fixture element is driven by a static scene at value 255, then
// runs it in the program's window with the playback engine. addContent stores the element's id,
// and the later helpers look up the feedback element by it. startSimulation has to come before
// startScene; both end in refreshTwice, so that cellColour reads an up-to-date plan. The last two
// tests form a pair: PlanFeedbackPicture starts GrabbedFromTheScreen on a virtual display and
// reads back the pictures and the cell's position from files under a shared prefix.
constexpr Archive::ObjectId StaticSceneId = 4;
constexpr Archive::ObjectId InstanceId = 1;

class PlanFeedbackInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    void addContent() override
    {
        Archive::EditContext edit(open->db());
        FixtureModelElement element;
        element.patchPoints = {{0, 1}};
        Parameter intensity;
        intensity.type = Parameter::Ltp8Bit;
        intensity.patchOffset = 0;
        // One proportional range covers the whole byte, so the value 255 set in the scene below is
        // full output.
        intensity.ranges = {{0, 255, "", ParamRange::Proportional}};
        element.parameters[0] = intensity;
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().modelClass = FixtureModelSpec::ClassLed;
        model->getSpec().shape = 0;
        model->addElement(element);
        Archive::ObjectId modelId = 3;
        Archive::addObject(34, modelId, Archive::PointerBase(model), open->db());
        auto fixture = std::make_shared<Fixture>();
        Archive::ObjectId fixtureId = 1;
        fixture->setObjectId(fixtureId);
        // The fixture is handed only the model's id, so the model is added to the archive before
        // this call, and the element id can be read only after it.
        ASSERT_TRUE(fixture->initialiseFromModel(modelId));
        elementId = fixture->getElementIds().at(0);
        Archive::addObject(2, fixtureId, Archive::PointerBase(fixture), open->db());
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixtureId);
        instance->setLocation(SpaceLocation{0, QPointF(2000, 2000)});
        instance->setWidth(1500);
        instance->setHeight(1500);
        Archive::ObjectId instanceId = InstanceId;
        Archive::addObject(4, instanceId, Archive::PointerBase(instance), open->db());
        auto content = std::make_shared<StaticScene>();
        Lkel full;
        // The look addresses an element by a 16-bit id although elementId is kept in 32 bits, so
        // the id has to stay within 65535.
        full.setElementId(std::uint16_t(elementId));
        full.setParameterId(0);
        full.setType(LKEL_VALUE);
        full.setValue(255);
        content->getLook().addElement(full);
        Archive::ObjectId contentId = StaticSceneId;
        Archive::addObject(6, contentId, Archive::PointerBase(content), open->db());
        // Model, fixture, instance and scene are added under one edit context and committed
        // together.
        edit.commit();
    }

    // The fixture's cell as the window shows it.
    QColor cellColour()
    {
        VeskoPlanView& view = *engine->gui().planView();
        VeskoPlanFixtureItem* item = engine->planScene().fixtureItem(int(InstanceId));
        if (!item)
            return {};
        // The centre is mapped into viewport coordinates, the same ones the grabbed picture uses,
        // so the lookup holds at whatever zoom the view has, provided the cell is in view.
        const QPoint centre = view.mapFromScene(item->sceneBoundingRect().center());
        const QImage picture = view.viewport()->grab().toImage();
        return picture.pixelColor(centre);
    }
    // The engine's thread has played the scene: the feedback heard of it.
    bool engineReported()
    {
        const FeedbackElement* element = engine->planFeedback().element(elementId);
        return element && element->changeCount() > 0;
    }
    // Play on the tool bar: the fixtures show their live output, dark at first.
    void startSimulation()
    {
        auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
        ASSERT_NE(play, nullptr);
        QTest::mouseClick(play, Qt::LeftButton);
        PellinState* simulating = engine->services().stateMachine().state(QStringLiteral("ProjectSimulationActive"));
        // The state may become active after the click has returned, so it is polled; the refreshes
        // that follow then run with the simulation on.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return simulating->active(); }, 10000));
        refreshTwice();
    }
    // The scene starts on the playback thread; the plan takes it up within
    // two refreshes once the engine has reported the change.
    void startScene()
    {
        // The count is taken before the scene starts, so a report that comes at once from the
        // playback thread is not missed. It is compared for a difference, not with zero, because
        // the element may have had reports earlier.
        const int before = engine->planFeedback().element(elementId)->changeCount();
        PlaybackAPI::startStaticScene(PlaybackEngine::get(), StaticSceneId,
                                      PlaybackAPI::getEngineTime(PlaybackEngine::get()));
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return engine->planFeedback().element(elementId)->changeCount() != before; }, 10000));
        refreshTwice();
    }
    void refreshTwice()
    {
        // Events are processed after each refresh so that the repaint it asks for is done before
        // the next step looks at the plan.
        for (int refresh = 0; refresh < 2; ++refresh) {
            engine->planFeedback().refresh();
            QCoreApplication::processEvents();
        }
    }
    void stopSimulation()
    {
        // A missing or disabled Stop button is passed over, so the call does no harm when no
        // simulation is running.
        if (auto* stop = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationStopButton")); stop && stop->isEnabled())
            QTest::mouseClick(stop, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    std::uint32_t elementId = 0;
};

TEST_F(PlanFeedbackInProgram, APlayedSceneTurnsTheFixtureCellFromBlackToWhite)
{
    engine->gui().showWorkspace();
    // Fitting the plan to the view brings the cell into the viewport, without which cellColour
    // would have no pixel to read.
    engine->gui().planView()->zoomToFit();
    ASSERT_TRUE(engine->planFeedback().isActive());
    // startScene dereferences this element, so its presence is settled before anything is started.
    ASSERT_NE(engine->planFeedback().element(elementId), nullptr);
    QCoreApplication::processEvents();
    startSimulation();
    // The colour is sampled between the two start calls: after Play, which switches the cell to
    // live output, and before the scene gives it a level.
    const QColor dark = cellColour();
    EXPECT_EQ(dark.rgb(), QColor(Qt::black).rgb()) << "no output yet";
    startScene();
    const QColor lit = cellColour();
    EXPECT_EQ(lit.rgb(), QColor(Qt::white).rgb()) << "full intensity, no colour";
    stopSimulation();
}

TEST_F(PlanFeedbackInProgram, GrabbedFromTheScreen)
{
    // The variable does two jobs: its presence says that this is the picture run, and its value is
    // the path prefix of the files written below.
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PLAN_FEEDBACK_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by PlanFeedbackPicture.TheFixtureIsDrawnInItsLiveColour";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    engine->gui().showWorkspace();
    engine->gui().planView()->zoomToFit();
    QTest::qWait(300);
    VeskoPlanView& view = *engine->gui().planView();
    // The wait runs the event loop, so pending paints are done before the grab. The result is
    // false if the picture could not be written, which the callers assert on.
    const auto save = [&](const QString& name) {
        QTest::qWait(200);
        const QImage picture = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return picture.save(prefix + name);
    };
    startSimulation();
    ASSERT_TRUE(save(QStringLiteral("before.png")));
    startScene();
    ASSERT_TRUE(save(QStringLiteral("after.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    // The rectangle is in viewport coordinates like both pictures and is written as one line of x,
    // y, width and height, the form in which the outer test gets it back.
    const QRect cell = view.mapFromScene(engine->planScene().fixtureItem(int(InstanceId))->sceneBoundingRect()).boundingRect();
    places.write(QStringLiteral("%1 %2 %3 %4\n").arg(cell.x()).arg(cell.y()).arg(cell.width()).arg(cell.height()).toLatin1());
    stopSimulation();
}

TEST(PlanFeedbackPicture, TheFixtureIsDrawnInItsLiveColour)
{
    // The picture run has the variable set, so this test skips itself there and cannot start a
    // further run from inside one.
    if (!qEnvironmentVariable("KIVORRA_TEST_PLAN_FEEDBACK_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("feedback-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PLAN_FEEDBACK_PICTURE"), prefix,
                                            QStringLiteral("PlanFeedbackInProgram.GrabbedFromTheScreen")));
    const QImage before(prefix + QStringLiteral("before.png"));
    const QImage after(prefix + QStringLiteral("after.png"));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    // One fixture was placed, so exactly one rectangle is expected.
    ASSERT_EQ(places.size(), 1u);
    // Clipping to the picture keeps the centre that is read below inside the image.
    const QRect cell = places[0].intersected(after.rect());
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_GT(TestSupport::colourCount(before, before.rect()), 2) << "the plan is drawn, not blank";
    EXPECT_GT(TestSupport::colourCount(after, after.rect()), 2);
    // The same point serves both pictures, since the zoom is not changed between the two grabs.
    const QPoint centre = cell.center();
    EXPECT_EQ(QColor(before.pixel(centre)).rgb(), QColor(Qt::black).rgb()) << "dark before the scene";
    EXPECT_EQ(QColor(after.pixel(centre)).rgb(), QColor(Qt::white).rgb()) << "lit by the scene";
}

} // namespace PlanFeedbackInProgramTestFile
