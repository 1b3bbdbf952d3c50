// A scrub over an element painted a moment ago, in the running program, before
// the timeline has played once. Eight colour-mixing pars of the shipped
// library stand in a row in a hall, in fixture order; the hall's timeline
// scene is open in the timeline editor. The user paints a chase from 1 s to
// 8 s with the painter (a drag on the hall's row), scrubs the ruler inside it
// (press, move, release), then paints a single colour from 9 s to 16 s and
// scrubs to 12 s: the plan shows the colour on every par, as a Play would,
// not the chase the engine held before. The paint's hover reached for 9 s
// before the colour existed, which the timeline's content ended at 8 s: the
// held timeline looped at its end there, and a count of the jumps since
// would place every later scrub a loop earlier.

#include "application/fixture_commands_project.h"
#include "application/held_clock_playback.h"
#include "application/timeline_editor_page.h"
#include "commands/add_and_remove_fixture_models_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/set_fixture_order_command.h"
#include "editor/timescale_model.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "fixture_library/fixture_library.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/plan_feedback_record.h"
#include "plan/time_cursor.h"
#include "plan/timeline_element_painter.h"
#include "plan/timeline_element_painter_parameters.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"
#include "widgets/scene/timeline/timeline_widget.h"
#include "widgets/scene/timeline/timescale_widget.h"

#include <QAction>
#include <QColor>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ScrubAfterPaintInProgramTestFile {

using namespace std::chrono_literals;

constexpr int Pars = 8;

// A one-cell par that mixes its colour, without movement.
bool isPar(const FixtureModel& model)
{
    if (model.getSpec().modelClass != FixtureModelSpec::ClassLed || model.getElements().size() != 1)
        return false;
    const FixtureModelElement& element = model.getElements().front();
    const auto has = [&](std::uint32_t function) { return element.parameters.count(function) != 0; };
    return has(FunctionCyan) && has(FunctionMagenta) && has(FunctionYellow) && !has(FunctionPan);
}

class ScrubAfterPaintInProgram : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        // The library the program ships, as an installed program finds it.
        ActivatedProject::fixture.options.systemLibraryFolder.clear();
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        std::optional<FixtureModelKey> par;
        for (const FixtureLibrary::Entry& entry : engine->services().fixtureLibrary().getEntries())
            if (!par && isPar(entry.lowest().model))
                par = entry.key;
        ASSERT_TRUE(par) << "the shipped library holds a colour-mixing par";
        ASSERT_TRUE(push(std::make_unique<AddAndRemoveFixtureModelsCommand>(
            std::vector<FixtureModelKey>{*par}, std::vector<FixtureModelKey>{}, engine->services().fixtureLibrary(), services())));
        std::vector<QPoint> row;
        for (int i = 0; i < Pars; ++i)
            row.emplace_back(30 + 45 * i, 150);
        pars = addFixtures(*par, hall, row);
        ASSERT_EQ(pars.size(), std::size_t(Pars));
        // A chase runs across the hall in this order.
        std::map<std::uint32_t, std::int32_t> orders;
        for (const std::uint32_t id : pars)
            orders[id] = std::int32_t(orders.size()) + 1;
        ASSERT_TRUE(push(std::make_unique<SetFixtureOrderCommand>(services(), orders)));
        edit([&] {
            sceneId = VeskoOperations::createTimelineScene(SpaceLocation{hall, QPointF(40, 40)});
            timelineId = Archive::findCommittedObject<Scene>(sceneId)->getContentId();
            Archive::editObject<Timeline>(timelineId)->setLength(60000);
        });
        engine->onArchiveEdit();
        engine->spaceMetaData().rebuild();
        engine->spaceMetaData().refreshAncestorColours();
    }
    void TearDown() override
    {
        if (engine)
            engine->sceneEditor()->clearCurrentScene();
        FixtureCommandsProject::TearDown();
    }

    void settle() const { AppTest::settleEditor(*engine); }
    // The engine's passes and the builder's work taken up, a bounded number of times.
    void takeUp(int passes) const
    {
        for (int pass = 0; pass < passes; ++pass) {
            PlaybackAPI::waitForCommands(PlaybackEngine::get());
            settle();
        }
    }
    void built() const
    {
        for (int pass = 0; pass < 400 && TimelineBuilder::pendingCount() != 0; ++pass)
            takeUp(1);
        takeUp(3);
    }

    // The painter armed with the library's first template of the type.
    bool arm(TimelineElType type)
    {
        TimelineElementPainter& painter = engine->timelineElementPainter();
        painter.action()->setChecked(true);
        settle();
        if (painter.state() != TimelineElementPainter::Armed)
            return false;
        for (const auto& entry : engine->presetLibrary().entries()) {
            painter.parameters().setPresetTemplateId(entry.id);
            if (painter.parameters().values().getType() == type)
                return true;
        }
        return false;
    }
    // A drag on the hall's row from one time to another, as the user paints.
    void paint(TimelineWidget* rows, std::int64_t from, std::int64_t to)
    {
        const auto index = engine->sceneEditor()->timelineRowModel().rowIndexOf(VeskoTimelineRowModel::spaceRowKey(hall));
        ASSERT_TRUE(index);
        const int y = int(*index) * rows->rowHeight() + rows->rowHeight() / 2;
        drag(rows, from, to, [&](std::int64_t time) { return QPoint(rows->mapper().timeToPos(time), y); });
    }
    // Hover, press, two moves and the release, at the points of the times.
    void drag(QWidget* widget, std::int64_t from, std::int64_t to, const std::function<QPoint(std::int64_t)>& at)
    {
        AppTest::sendMouse(widget, QEvent::MouseMove, at(from));
        AppTest::sendMouse(widget, QEvent::MouseButtonPress, at(from), Qt::LeftButton, Qt::LeftButton);
        AppTest::sendMouse(widget, QEvent::MouseMove, at((from + to) / 2), Qt::NoButton, Qt::LeftButton);
        AppTest::sendMouse(widget, QEvent::MouseMove, at(to), Qt::NoButton, Qt::LeftButton);
        AppTest::sendMouse(widget, QEvent::MouseButtonRelease, at(to), Qt::LeftButton, Qt::NoButton);
        settle();
    }
    // A drag along the ruler, let go at `to`; the playhead where it snapped.
    std::int64_t scrub(TimescaleWidget* scale, std::int64_t from, std::int64_t to)
    {
        drag(scale, from, to, [scale](std::int64_t time) { return QPoint(int(scale->rulerX(time)), scale->height() - 2); });
        takeUp(3);
        const auto playhead = engine->timeCursor().timeOf(TimeCursor::Playhead);
        return playhead ? playhead->count() : -1;
    }
    // The colours the plan shows on the pars, in their order.
    std::vector<QColor> shown()
    {
        std::vector<QColor> colours;
        for (const std::uint32_t id : pars)
            for (const std::uint32_t element : fixture(id)->getElementIds())
                colours.push_back(AppTest::planRecord(*engine, element).displayColour);
        return colours;
    }
    static std::set<QRgb> distinct(const std::vector<QColor>& colours)
    {
        std::set<QRgb> values;
        for (const QColor& colour : colours)
            values.insert(colour.rgb());
        return values;
    }
    std::int32_t enginePosition() const { return PlaybackAPI::getTimelinePosition(PlaybackEngine::get(), timelineId); }

    // The hall's timeline scene in the timeline editor, 30 s in view.
    void openEditor()
    {
        TimelineContextWidget* editor = AppTest::openTimelineEditor(*engine, sceneId);
        if (!editor)
            return;
        engine->sceneEditor()->timescale().setRange(0ms, 30000ms);
        area = editor->elementArea();
        ruler = editor->ruler();
    }

    std::vector<std::uint32_t> pars;
    std::uint32_t sceneId = NoId;
    std::uint32_t timelineId = NoId;
    TimelineWidget* area = nullptr;
    TimescaleWidget* ruler = nullptr;
};

TEST_F(ScrubAfterPaintInProgram, AScrubOverAColourPaintedAfterAChaseShowsTheColourBeforeAnyPlay)
{
    openEditor();
    ASSERT_NE(area, nullptr);

    ASSERT_TRUE(arm(TimelineElChase));
    paint(area, 1000, 8000);
    ASSERT_EQ(engine->sceneEditor()->timelineRowModel().elementCount(), 1u);
    built();
    const std::int64_t inChase = scrub(ruler, 2000, 4000);
    ASSERT_NEAR(double(inChase), 4000.0, 500.0);
    EXPECT_EQ(enginePosition(), inChase);
    const std::vector<QColor> chase = shown();
    ASSERT_GT(distinct(chase).size(), 1u) << "the chase shows its bands across the pars";

    ASSERT_TRUE(arm(TimelineElColour));
    paint(area, 9000, 16000);
    ASSERT_EQ(engine->sceneEditor()->timelineRowModel().elementCount(), 2u);
    built();
    const std::int64_t inColour = scrub(ruler, 10000, 12000);
    ASSERT_NEAR(double(inColour), 12000.0, 500.0);
    EXPECT_EQ(enginePosition(), inColour) << "the engine holds the timeline where the ruler was let go";
    const std::vector<QColor> colour = shown();
    ASSERT_EQ(distinct(colour).size(), 1u) << "the colour lights every par alike, unlike the chase";
    EXPECT_NE(colour.front(), QColor(Qt::black));

    // Back in the chase and out again: each scrub lands where it was let go.
    // (The chase's bands may stand one par further on: a timeline that
    // looped applies its cues again from their own times when it steps
    // back, where it stepped forward from the loop's start.)
    EXPECT_EQ(scrub(ruler, 5000, inChase), inChase);
    EXPECT_EQ(enginePosition(), inChase);
    EXPECT_GT(distinct(shown()).size(), 1u) << "the chase again";
    EXPECT_EQ(scrub(ruler, 11000, inColour), inColour);
    EXPECT_EQ(enginePosition(), inColour);
    EXPECT_EQ(shown(), colour);
}

} // namespace ScrubAfterPaintInProgramTestFile

namespace ScrubAfterPaintInProgramTestFile {

// A held timeline scrubbed straight from inside one element to a time in the
// fade-in of the next, after a gap: the plan shows the timeline's own look
// there (the fade from the gap's black), the same as a scrub that came from
// inside the gap, not a fade from the look shown before the jump. Both
// elements are painted with the painter's default 2 s fade-in.
TEST_F(ScrubAfterPaintInProgram, AScrubIntoAFadeInAfterAGapShowsTheSameLookWhereverItCameFrom)
{
    openEditor();
    ASSERT_NE(area, nullptr);

    ASSERT_TRUE(arm(TimelineElChase));
    paint(area, 1000, 8000);
    ASSERT_TRUE(arm(TimelineElColour));
    paint(area, 11000, 18000);
    ASSERT_EQ(engine->sceneEditor()->timelineRowModel().elementCount(), 2u);
    built();

    // From inside the gap: nothing but the colour's fade from black.
    const std::int64_t inFade = scrub(ruler, 9000, 11600);
    ASSERT_GT(inFade, 11000);
    ASSERT_LT(inFade, 13000) << "inside the colour's fade-in";
    const std::vector<QColor> fromTheGap = shown();
    ASSERT_EQ(distinct(fromTheGap).size(), 1u) << "the colour lights every par alike";

    // The chase, at full, shows its bands.
    const std::int64_t inChase = scrub(ruler, 3000, 6000);
    ASSERT_NEAR(double(inChase), 6000.0, 500.0);
    ASSERT_GT(distinct(shown()).size(), 1u) << "the chase shows its bands across the pars";

    // Straight from the chase to the same time in the fade.
    ASSERT_EQ(scrub(ruler, inChase, inFade), inFade);
    EXPECT_EQ(enginePosition(), inFade);
    EXPECT_EQ(shown(), fromTheGap) << "the fade starts from the gap's black, not from the chase shown before";
}

} // namespace ScrubAfterPaintInProgramTestFile
