// A key press to its result shown, within one 16 ms frame, in a project of
// 2,000 fixtures. In the patch grid (800 by 600, the shown universe of 1,536
// channels holding 256 of them, the other 1,744 patched on 14 DMX universes):
// an arrow moving the cell cursor, drawn; Return patching the selected
// fixture (patched on another universe) at the cursor's free cell, through
// its undo command and the patch model's update, drawn (the undo that puts
// it back between rounds is not timed). On the plan (1,024 by 768, the
// 2,000 fixtures placed in nested spaces): an arrow moving the scene
// painter's key cursor and the preview following it, until the end of the
// first paint of the plan view after which its painted image shows the
// preview where the arrow moved it and no longer where it stood (on a
// machine like the 15-core one these figures are taken on). In the running
// program's main window with a project of 2,000 fixtures placed on its
// canvas: Tab moving the focus to the next control of the window's reading
// order (round every pane's controls, one press a round), the focus change
// drawn; in the same window and project, which has 64 Art-Net universes
// besides its DMX ones, Down (End every eighth press, Home from the last)
// moving the patch page's universe list to the next universe, the list and
// the grid of the universe it shows drawn; and the keys over the fixture
// browser's cards of the 2,000 fixtures, one column of them (Down, Page Down
// every fourth press, Home from the last), the browser drawn.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "bench_fixture_model.h"
#include "bench_patch_grid.h"
#include "bench_plan_pixels.h"
#include "bench_plan_project.h"
#include "bench_program_project.h"
#include "bench_project_database.h"
#include "bench_running_program.h"
#include "bench_services.h"
#include "model/core/space.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "models/patch_model.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/scene_painter.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_scene_item.h"
#include "widgets/browser.h"
#include "widgets/patch/patch_universe_list_view.h"
#include "widgets/patch/patch_view.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QListView>
#include <QPixmap>
#include <QSet>
#include <QTest>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t Fixtures = 2000;
constexpr double TargetMilliseconds = 16;

void pressKey(QWidget& widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

// The grid with the other 1,744 fixtures on 14 DMX universes, the keys' target.
struct KeyGrid : BenchPatchGrid
{
    KeyGrid()
        : BenchPatchGrid(14, Fixtures - ShownFixtures)
    {
        view->setFocus();
    }
    bool wanted() const { return showsTheLargeUniverse() && elsewhere.size() == Fixtures - ShownFixtures; }
};

void BM_PatchGridArrowMovesTheCellCursor(benchmark::State& state)
{
    KeyGrid grid;
    if (!grid.wanted()) {
        state.SkipWithError("the project is not the one wanted");
        return;
    }
    grid.paint();
    // Right along the rows, back to the first channel at the end.
    for (auto _ : state) {
        const bool last = grid.view->cellCursor().channel() >= grid.view->grid().channelCount - 1;
        pressKey(*grid.view, last ? Qt::Key_Home : Qt::Key_Right);
        if (last)
            pressKey(*grid.view, Qt::Key_PageUp);
        grid.paint();
    }
    state.counters["target_ms"] = TargetMilliseconds;
}
BENCHMARK(BM_PatchGridArrowMovesTheCellCursor)->Unit(benchmark::kMillisecond);

void BM_PatchGridReturnPatchesTheSelectedFixture(benchmark::State& state)
{
    KeyGrid grid;
    if (!grid.wanted()) {
        state.SkipWithError("the project is not the one wanted");
        return;
    }
    // A fixture of another universe, patched to the shown one's free channels.
    Pellin::Bitvector selected(Fixtures + 1);
    selected.set(grid.elsewhere.front());
    grid.services.selection.selectFixtures(selected, SelectionManager::ClearAndSelect);
    for (int i = 0; i <= int(BenchPatchGrid::ShownFixtures * 4) + 8; ++i)
        pressKey(*grid.view, Qt::Key_Right);
    QUndoStack* undo = grid.services.undo.baseStack();
    const int before = undo->count();
    std::size_t entries = 0;
    for (auto _ : state) {
        pressKey(*grid.view, Qt::Key_Return);
        QCoreApplication::processEvents();
        grid.paint();
        state.PauseTiming();
        entries = grid.patch->entries().size();
        if (undo->count() == before || entries != BenchPatchGrid::ShownFixtures + 1) {
            state.SkipWithError("Return patched nothing the grid shows");
            break;
        }
        undo->undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["entries_after"] = double(entries);
    state.counters["target_ms"] = TargetMilliseconds;
}
BENCHMARK(BM_PatchGridReturnPatchesTheSelectedFixture)->Unit(benchmark::kMillisecond);

constexpr double PlanSize = 200000; // millimetres

struct KeyPlan
{
    KeyPlan()
    {
        {
            Archive::EditContext edit;
            addNestedSpacesAndFixtures(PlanSize, Fixtures);
            for (std::uint32_t id = 0; id < Fixtures; ++id) {
                auto instance = std::make_shared<FixtureInstance>();
                instance->setFixtureId(id);
                instance->setLocation(SpaceLocation{4, QPointF(1000 + (id % 64) * 300.0, 1000 + (id / 64) * 300.0)});
                instance->setWidth(240);
                instance->setHeight(240);
                Archive::ObjectId objectId = id;
                Archive::addObject(4, objectId, Archive::PointerBase(instance));
            }
            UsageTracker::activateProject();
            edit.commit();
        }
        services.openProject();
        context.shared.geometry = &geometry;
        context.shared.spaceMetaData = &spaces;
        context.shared.itemUnderMouse = &hovered;
        plan = std::make_unique<VeskoPlanScene>(context);
        plan->loadLayout();
        view = std::make_unique<QGraphicsView>(plan.get());
        view->resize(1024, 768);
        view->show();
        view->fitInView(plan->sceneRect(), Qt::KeepAspectRatio);
        painter = std::make_unique<ScenePainter>(planEditServicesOf(services), services.contextManager(), geometry);
        painter->attachPlan(*plan);
        painter->setSceneType(Scene::Timeline);
        QCoreApplication::processEvents();
        target = QPixmap(view->viewport()->size());
    }
    ~KeyPlan()
    {
        painter->detachPlan();
        painter.reset();
        view.reset();
        plan.reset();
    }
    void paint() { view->viewport()->render(&target); }

    BenchProjectDatabase database;
    BenchServices services;
    GeometryCache geometry;
    SpaceMetaData spaces;
    ItemUnderMouse hovered;
    VeskoPlanScene::Services context;
    std::unique_ptr<VeskoPlanScene> plan;
    std::unique_ptr<QGraphicsView> view;
    std::unique_ptr<ScenePainter> painter;
    QPixmap target;
};

// The longest wait for the plan to show an arrow's move, beyond any target.
constexpr int PlanWaitLimitMs = 5000;

void BM_PlanArrowMovesTheSceneCursor(benchmark::State& state)
{
    KeyPlan bench;
    bench.paint();
    int step = 0;
    // Right and left in turn, ten steps each way.
    for (auto _ : state) {
        const QGraphicsItem* preview = bench.painter->preview();
        if (!preview) {
            state.SkipWithError("the scene painter shows no preview");
            break;
        }
        const QPointF from = preview->scenePos();
        BenchPlanPixels pixels(*bench.view, [preview, from] {
            return std::vector<BenchPlanPixels::Place>{{preview, std::nullopt, from}};
        });
        pixels.start();
        QKeyEvent press(QEvent::KeyPress, (step++ / 10) % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        if (!bench.painter->key(&press)) {
            state.SkipWithError("the painter took no arrow");
            break;
        }
        if (!pixels.waitUntilShown(PlanWaitLimitMs)) {
            state.SkipWithError("the plan's pixels never showed the preview where the arrow moved it");
            break;
        }
        // The benchmark's own time is the user's wait, not the reading after it.
        state.SetIterationTime(pixels.paintedMs() / 1000);
    }
    state.counters["target_ms"] = TargetMilliseconds;
}
BENCHMARK(BM_PlanArrowMovesTheSceneCursor)->Unit(benchmark::kMillisecond)->UseManualTime();

// The running program, for the focus's move in its main window, and the
// project file it opens there.
VeskoApp* program = nullptr;
QString focusProjectPath;

constexpr Archive::ObjectId FocusModelId = 1;
constexpr int FocusColumns = 50;
constexpr std::uint32_t ArtNetUniverses = 64;
constexpr double FocusSpacing = 150; // millimetres: 50 by 40 within the new project's 8 x 6 m canvas

void fillFocusProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    addEightBitModel(FocusModelId, 1, FixtureModelSpec::ClassSpot);
    for (std::uint32_t i = 0; i < Fixtures; ++i) {
        auto fixture = std::make_shared<Fixture>();
        fixture->initialiseFromModel(FocusModelId);
        fixture->setUserNumber(i + 1);
        Archive::ObjectId id = i;
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id);
        instance->setLocation(SpaceLocation{Space::TopLevelSpaceId, QPointF(200 + (i % FocusColumns) * FocusSpacing,
                                                                            200 + (i / FocusColumns) * FocusSpacing)});
        instance->setWidth(120);
        instance->setHeight(120);
        Archive::ObjectId instanceId = i;
        Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance), db);
    }
    for (std::uint32_t i = 0; i < ArtNetUniverses; ++i) {
        auto universe = std::make_shared<Universe>(0, Universe::Address(OutputProtocol::ArtNet, i + 1));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe), db);
    }
    edit.commit();
}

std::size_t placedFixtures()
{
    std::size_t count = 0;
    auto it = Archive::ObjectIterator<FixtureInstance>::begin();
    while (it.next())
        ++count;
    return count;
}

// The focus project opened in the running program's window, the window
// active with the plan focused; false (the benchmark skipped) when it is not
// the project wanted.
bool openFocusProject(benchmark::State& state)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(focusProjectPath, nullptr, progress)) {
        state.SkipWithError("the project did not open");
        return false;
    }
    BenchRunningProgram::settle();
    VeskoAppEngine& engine = *program->engine();
    // The first start's walkthrough takes Tab for its own next step: a user
    // who works the window from the keyboard has closed it.
    if (engine.walkthroughExecutor().isRunning())
        engine.walkthroughExecutor().stop();
    VeskoGui& window = engine.gui();
    window.activateWindow();
    // Offscreen no window manager makes it the active window, and without
    // one no widget holds the focus.
    QApplication::setActiveWindow(&window);
    window.planView()->setFocus(Qt::OtherFocusReason);
    BenchRunningProgram::settle();
    if (placedFixtures() != Fixtures) {
        state.SkipWithError("the project is not the one wanted");
        program->closeProject();
        return false;
    }
    return true;
}

void closeFocusProject()
{
    program->setProjectModified(false);
    program->closeProject();
    BenchRunningProgram::settle();
}

void BM_TabMovesTheFocusInTheMainWindow(benchmark::State& state)
{
    if (!openFocusProject(state))
        return;
    VeskoGui& window = program->engine()->gui();
    const std::size_t placed = placedFixtures();
    QSet<const QWidget*> reached;
    for (auto _ : state) {
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : window.planView();
        reached.insert(from);
        QTest::keyClick(from, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() == from) {
            static std::string message;
            message = std::string("Tab left the focus where it was (") + from->metaObject()->className() + " "
                      + from->objectName().toStdString() + ")";
            state.SkipWithError(message.c_str());
            break;
        }
    }
    state.counters["placed"] = double(placed);
    // The walk went round the window's controls, not between two of them.
    state.counters["controls_reached"] = double(reached.size());
    state.counters["target_ms"] = TargetMilliseconds;
    closeFocusProject();
}
BENCHMARK(BM_TabMovesTheFocusInTheMainWindow)->Unit(benchmark::kMillisecond)->Iterations(200);

// The key for the press that walks a list of `rows` from `current`: the
// next row, every `jumpEvery`th press `jump` instead, the first row again
// from the last.
Qt::Key walkKey(int current, int rows, std::int64_t press, int jumpEvery, Qt::Key step, Qt::Key jump)
{
    if (current >= rows - 1)
        return Qt::Key_Home;
    return press % jumpEvery == jumpEvery - 1 ? jump : step;
}

void BM_UniverseListDownAndEndMoveToTheNextUniverse(benchmark::State& state)
{
    if (!openFocusProject(state))
        return;
    VeskoGui& window = program->engine()->gui();
    // Ctrl+Shift+U: the patch page forward, its universe list focused.
    if (auto* universes = window.findChild<QAction*>(QStringLiteral("universeListAction")))
        universes->trigger();
    BenchRunningProgram::settle();
    PatchWidget* patch = window.selectionContext()->pages().patch;
    QAbstractItemView* list = patch->universeList();
    const int rows = list->model()->rowCount(list->rootIndex());
    if (QApplication::focusWidget() != list || rows < int(ArtNetUniverses) || !patch->isVisible()) {
        state.SkipWithError("the universe list has not the focus or lists too few universes");
        closeFocusProject();
        return;
    }
    std::int64_t presses = 0;
    int moved = 0;
    for (auto _ : state) {
        const int from = list->currentIndex().row();
        pressKey(*list, walkKey(from, rows, presses++, 8, Qt::Key_Down, Qt::Key_End));
        QCoreApplication::processEvents();
        patch->repaint();
        moved += list->currentIndex().row() != from ? 1 : 0;
    }
    state.counters["universes"] = double(rows);
    // Every press moved the current universe: none was lost on the way.
    state.counters["presses_that_moved"] = double(moved) / double(std::max<std::int64_t>(presses, 1));
    state.counters["target_ms"] = TargetMilliseconds;
    closeFocusProject();
}
BENCHMARK(BM_UniverseListDownAndEndMoveToTheNextUniverse)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_BrowserCardArrowsMoveTheCurrentFixture(benchmark::State& state)
{
    if (!openFocusProject(state))
        return;
    VeskoGui& window = program->engine()->gui();
    // The browser lists the fixtures' cards beside the patch page.
    if (auto* universes = window.findChild<QAction*>(QStringLiteral("universeListAction")))
        universes->trigger();
    BenchRunningProgram::settle();
    Browser& browser = *window.browser();
    // A fresh home starts with the browser hidden: the user shows it.
    if (!browser.isVisible())
        program->engine()->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->trigger();
    BenchRunningProgram::settle();
    if (browser.currentTile() != Browser::Fixtures)
        browser.tileAction(Browser::Fixtures)->trigger();
    BenchRunningProgram::settle();
    QListView* cards = browser.view(Browser::Fixtures);
    const int rows = cards ? cards->model()->rowCount(cards->rootIndex()) : 0;
    if (!cards || !cards->isVisible() || rows != int(Fixtures)) {
        static std::string message;
        message = "the browser does not show the 2,000 fixtures' cards (" + std::to_string(rows) + " rows, "
                  + (cards && cards->isVisible() ? "shown" : "hidden") + ")";
        state.SkipWithError(message.c_str());
        closeFocusProject();
        return;
    }
    cards->setFocus(Qt::TabFocusReason);
    BenchRunningProgram::settle();
    std::int64_t presses = 0;
    int moved = 0;
    for (auto _ : state) {
        const int from = cards->currentIndex().row();
        pressKey(*cards, walkKey(from, rows, presses++, 4, Qt::Key_Down, Qt::Key_PageDown));
        QCoreApplication::processEvents();
        browser.repaint();
        moved += cards->currentIndex().row() != from ? 1 : 0;
    }
    state.counters["cards"] = double(rows);
    state.counters["presses_that_moved"] = double(moved) / double(std::max<std::int64_t>(presses, 1));
    state.counters["target_ms"] = TargetMilliseconds;
    closeFocusProject();
}
BENCHMARK(BM_BrowserCardArrowsMoveTheCurrentFixture)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's application object serves the grid's and the plan's
    // benchmarks too: they build their own databases while it has no
    // project open.
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("focus.kvproj"), fillFocusProject,
                                                   program, focusProjectPath);
}
