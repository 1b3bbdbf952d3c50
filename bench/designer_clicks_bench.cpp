// Two clicks of a designer in the running program, each timed from the mouse
// events on the widget to the result painted on the screen, with a project of
// 2,000 fixtures open (1,999 on a grid over the plan and the 2,000th placed
// by the click itself; the fixture array holds no more) and a static scene
// in their space:
// - a fixture placed by a click: "+" opens the Add popover, "Fixtures" its
//   fixture page and a click on the project's fixture type arms the fixture
//   painter; a press and release on an empty spot of the plan view's viewport
//   place the fixture, and the time runs until the end of the first paint
//   of the plan view after which its painted image shows the new fixture
//   drawn where it was clicked. Each placement is undone between rounds.
//   Target under 50 ms on a machine like the 15-core one these figures are
//   taken on.
// - the scene editor opened by a double click on the scene, on the plan and
//   in the browser's scenes tile, until the scene editor's context page has
//   been laid out and painted. The editor is left with Escape between rounds.
//   Target under 150 ms.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_fixture_model.h"
#include "bench_paint_counter.h"
#include "bench_plan_pixels.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "bench_workspace.h"
#include "commands/operations/scene_operations.h"
#include "editors/scene_editor.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/popover_widget_action.h"
#include "plan/vesko_plan_scene.h"
#include "style/card_button.h"
#include "widgets/browser.h"
#include "widgets/fixture_library/fixture_library_view.h"
#include "widgets/fixture_library/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int GridFixtures = 1999;
constexpr int Columns = 50;
constexpr double Spacing = 100; // millimetres, within the new project's 8 x 6 m canvas
constexpr Archive::ObjectId ModelId = 1;
// A custom type of the project, not of the shipped library.
const FixtureModelKey TypeKey(41, 2, 1);
const QString TypeName = QStringLiteral("Spot 3ch");
constexpr double PlaceTargetMs = 50;
constexpr double OpenTargetMs = 150;
constexpr qint64 WaitLimitNs = 5'000'000'000;
// The scenes tile's role of the scene's id.
constexpr int SceneIdRole = Qt::UserRole + 1;

VeskoApp* program = nullptr;
QString projectPath;
std::uint32_t sceneId = 0;

// 1,999 fixtures of a three-channel spot on a 50-column grid in the project
// space, and one static scene below them.
void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    addEightBitModel(ModelId, 3, FixtureModelSpec::ClassSpot);
    {
        const Archive::ObjectPtr<FixtureModel> model = Archive::editObject<FixtureModel>(ModelId, db);
        model->getSpec().name = TypeName;
        model->getSpec().key = TypeKey;
    }
    for (int i = 0; i < GridFixtures; ++i) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserNumber(static_cast<std::uint32_t>(i + 1));
        Archive::ObjectId id = static_cast<Archive::ObjectId>(i);
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);
        // Its elements name the fixture by its id, which it has once added.
        Archive::editObject<Fixture>(id, db)->initialiseFromModel(ModelId);
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id);
        instance->setLocation(SpaceLocation{Space::TopLevelSpaceId,
                                            QPointF(500 + (i % Columns) * Spacing, 500 + (i / Columns) * Spacing)});
        instance->setWidth(80);
        instance->setHeight(80);
        Archive::ObjectId instanceId = static_cast<Archive::ObjectId>(i);
        Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance), db);
    }
    sceneId = VeskoOperations::createStaticKindScene(SpaceLocation{Space::TopLevelSpaceId, QPointF(3000, 5200)}, 200);
    edit.commit();
}

VeskoAppEngine& engine()
{
    return *program->engine();
}

VeskoGui& window()
{
    return engine().gui();
}

void settle()
{
    BenchRunningProgram::settle();
}

bool processUntil(const std::function<bool()>& done)
{
    return BenchRunningProgram::processUntil(done, WaitLimitNs);
}

bool openProject()
{
    return BenchSupport::openInWorkspace(*program, projectPath);
}

void closeProject()
{
    program->setProjectModified(false);
    program->closeProject();
    settle();
}

void clickCard(PainterWidget& panel, const char* action)
{
    if (CardButton* card = panel.card(panel.action(action))) {
        QTest::mouseClick(card, Qt::LeftButton);
        settle();
    }
}

// "+", "Fixtures" and the project's type, as the user arms the painter.
bool armFixturePainter()
{
    auto* add = qobject_cast<QToolButton*>(window().workspaceToolBar()->widgetForAction(window().addItemsAction()));
    if (!add)
        return false;
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    PainterWidget& panel = *window().painterPanel();
    if (panel.currentPage() != PainterWidget::ButtonsPage)
        clickCard(panel, "backAction");
    clickCard(panel, "fixturesAction");
    FixtureLibraryWidget* library = panel.fixtureLibrary();
    if (!library)
        return false;
    FixtureLibraryView* tree = library->view();
    const QModelIndexList type = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, TypeName, 1,
                                                      Qt::MatchExactly | Qt::MatchRecursive);
    if (type.size() != 1)
        return false;
    tree->scrollTo(type.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(type.first()).center());
    settle();
    Popover::closeAll();
    QApplication::setActiveWindow(&window());
    settle();
    return engine().services().stateMachine().currentStateName() != QStringLiteral("Select");
}

Archive::ObjectId lastInstanceId()
{
    Archive::ObjectId last = 0;
    auto it = Archive::ObjectIterator<FixtureInstance>::begin();
    while (it.next())
        last = std::max(last, it.getObjectId());
    return last;
}

void PlaceAFixtureByAClick(benchmark::State& state)
{
    if (!openProject()) {
        state.SkipWithError("the project did not open");
        return;
    }
    if (!armFixturePainter()) {
        state.SkipWithError("the fixture painter was not armed");
        closeProject();
        return;
    }
    VeskoPlanView& view = *window().planView();
    VeskoPlanScene& plan = engine().planScene();
    QWidget* port = view.viewport();
    // Below the grid, left of the scene: empty plan.
    const QPoint at = view.mapFromScene(QPointF(1000, 5200));
    // Where the click puts the fixture: the plan's grid cell at the pointer.
    const QPointF spot = plan.snappedPosition(view.mapToScene(at), Qt::NoModifier);
    double total = 0;
    double longest = 0;
    int rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseMove(port, at + QPoint(-10, -10));
        QTest::mouseMove(port, at);
        settle();
        const Archive::ObjectId before = lastInstanceId();
        Archive::ObjectId placed = Archive::INVALID_OBJECT;
        // None until the click has made the fixture; then it, at the cell clicked.
        BenchPlanPixels pixels(view, BenchPlanPixels::fixturePlaces(plan, [&] {
                                   if (placed == Archive::INVALID_OBJECT && lastInstanceId() > before)
                                       placed = lastInstanceId();
                                   if (placed == Archive::INVALID_OBJECT)
                                       return std::vector<BenchPlanPixels::FixturePlace>();
                                   return std::vector<BenchPlanPixels::FixturePlace>{{int(placed), spot, std::nullopt}};
                               }));
        state.ResumeTiming();
        pixels.start();
        QTest::mousePress(port, Qt::LeftButton, {}, at);
        QTest::mouseRelease(port, Qt::LeftButton, {}, at);
        const bool shown = pixels.waitUntilShown(int(WaitLimitNs / 1'000'000));
        const double ms = pixels.paintedMs();
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the plan's pixels never showed the new fixture where it was clicked");
            break;
        }
        // The benchmark's own time is the user's wait, not the reading after it.
        state.SetIterationTime(ms / 1000);
        total += ms;
        longest = std::max(longest, ms);
        ++rounds;
        engine().services().undoFramework().undoAction()->trigger();
        settle();
        if (plan.fixtureItem(int(placed))) {
            state.SkipWithError("the placement was not undone");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["place_ms"] = rounds ? total / rounds : 0;
    state.counters["longest_place_ms"] = longest;
    state.counters["target_ms"] = PlaceTargetMs;
    closeProject();
}
BENCHMARK(PlaceAFixtureByAClick)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// Leaves the scene editor as the user does, with Escape.
bool leaveSceneEditor(SceneEditor& editor)
{
    for (int i = 0; i < 3 && editor.currentSceneId() != -1; ++i) {
        QTest::keyClick(&window(), Qt::Key_Escape);
        settle();
    }
    return editor.currentSceneId() == -1;
}

// The plan's clock, which counts its clicks: the second of a double click
// comes a user's 150 ms after the first, without the benchmark waiting.
std::shared_ptr<std::int64_t> planClock;
constexpr std::int64_t ClickGapMs = 150;

// The first click of a double click, on the scene; the pointer went there
// first, as a user's does.
void firstClick(QWidget* target, const QPoint& at)
{
    QTest::mouseMove(target, at + QPoint(-10, -10));
    QTest::mouseMove(target, at);
    if (planClock)
        *planClock += 10 * ClickGapMs;
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    if (planClock)
        *planClock += ClickGapMs;
    else
        QTest::qWait(ClickGapMs);
}

// Times each double click from its second press until the scene editor's page
// is painted showing the scene.
void timeOpenings(benchmark::State& state, const std::function<QWidget*(QPoint&)>& prepare)
{
    if (!openProject()) {
        state.SkipWithError("the project did not open");
        return;
    }
    SceneEditor& editor = *engine().sceneEditor();
    editor.setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Discard; });
    SceneEditorContextWidget* page = window().sceneEditorContext();
    double total = 0;
    double longest = 0;
    int rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QPoint at;
        QWidget* target = prepare(at);
        if (!target) {
            state.SkipWithError("the scene is not where it is double-clicked");
            break;
        }
        settle();
        BenchPaintCounter paints(page, [&] { return editor.currentSceneId() == int(sceneId) && page->isVisible(); });
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        // The second press of the double click, as the platform delivers it.
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        const bool shown = processUntil([&] { return paints.count() > 0; });
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the scene editor was not shown");
            break;
        }
        total += ms;
        longest = std::max(longest, ms);
        ++rounds;
        if (!leaveSceneEditor(editor)) {
            state.SkipWithError("the scene editor did not end");
            break;
        }
        state.ResumeTiming();
    }
    editor.setPrompt({});
    state.counters["open_ms"] = rounds ? total / rounds : 0;
    state.counters["longest_open_ms"] = longest;
    state.counters["target_ms"] = OpenTargetMs;
    closeProject();
}

void OpenTheSceneEditorFromThePlan(benchmark::State& state)
{
    planClock = std::make_shared<std::int64_t>(1000);
    engine().planScene().setUptimeClock([clock = planClock] { return *clock; });
    timeOpenings(state, [](QPoint& at) -> QWidget* {
        VeskoPlanView& view = *window().planView();
        const QGraphicsItem* item = engine().planScene().sceneItem(int(sceneId));
        if (!item)
            return nullptr;
        at = view.mapFromScene(item->sceneBoundingRect().center());
        firstClick(view.viewport(), at);
        return view.viewport();
    });
    engine().planScene().setUptimeClock({});
    planClock.reset();
}
BENCHMARK(OpenTheSceneEditorFromThePlan)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void OpenTheSceneEditorFromTheBrowser(benchmark::State& state)
{
    timeOpenings(state, [](QPoint& at) -> QWidget* {
        Browser* browser = window().browser();
        QWidget* button = browser->toolBar()->widgetForAction(browser->tileAction(Browser::Scenes));
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        QListView* list = browser->view(Browser::Scenes);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QModelIndex row = list->model()->index(r, 0);
            if (row.data(SceneIdRole).toUInt() != sceneId)
                continue;
            list->scrollTo(row);
            settle();
            at = list->visualRect(row).center();
            firstClick(list->viewport(), at);
            return list->viewport();
        }
        return nullptr;
    });
}
BENCHMARK(OpenTheSceneEditorFromTheBrowser)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("site.kvproj"), fillProject, program,
                                                   projectPath);
}
