// The patch page opened at a selected fixture's universe, in the running
// program: a project of three universes, two Art-Net universes filled with
// 128 four-channel fixtures each and a DMX universe, with the first Art-Net
// universe shown. The last fixture of the second Art-Net universe (channels
// 509 to 512, on the grid's last row) is selected while another page of the
// panel below the plan is in front; the time runs from the click on the
// Patch tab until the page shows that universe with the fixture's channels
// marked and in view, and the grid has painted them. Target under 50 ms.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_fixture_model.h"
#include "bench_paint_counter.h"
#include "bench_patched_fixture.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "model/core/space.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "models/patch_model.h"
#include "pellin_core/progress_handler.h"
#include "style/vesko_tab_widget.h"
#include "widgets/patch/patch_view.h"
#include "widgets/patch/patch_view_selection_handler.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSplitter>
#include <QTabBar>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr Archive::ObjectId ModelId = 1;
constexpr std::uint16_t ModelChannels = 4;
const FixtureModelKey TypeKey(41, 3, 1);
constexpr int FixturesPerUniverse = 128;
constexpr double TargetMs = 50;
constexpr qint64 WaitLimitNs = 5'000'000'000;
constexpr int PanelHeight = 400;

VeskoApp* program = nullptr;
QString projectPath;
std::uint32_t firstUniverse = 0;
std::uint32_t secondUniverse = 0;
std::uint32_t chosenFixture = 0;

std::uint32_t addUniverse(Archive::DatabaseId db, const Universe::Address& address)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(std::make_shared<Universe>(0, address)), db);
    return std::uint32_t(id);
}

// One fixture of the model on the plan, patched at the channel (from 0).
std::uint32_t addPatchedFixture(Archive::DatabaseId db, int number, std::uint32_t universe, std::uint16_t channel)
{
    return BenchSupport::addPatchedFixture(
        db, ModelId, std::uint32_t(number),
        SpaceLocation{Space::TopLevelSpaceId, QPointF(300 + (number % 40) * 150, 300 + (number / 40) * 150)}, 80,
        {universe, channel, ModelChannels});
}

void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    addEightBitModel(ModelId, ModelChannels);
    {
        const Archive::ObjectPtr<FixtureModel> model = Archive::editObject<FixtureModel>(ModelId, db);
        model->getSpec().name = QStringLiteral("Wash 4ch");
        model->getSpec().key = TypeKey;
    }
    firstUniverse = addUniverse(db, Universe::Address(OutputProtocol::ArtNet, 0));
    secondUniverse = addUniverse(db, Universe::Address(OutputProtocol::ArtNet, 1));
    addUniverse(db, Universe::Address(OutputProtocol::Dmx, 0));
    int number = 1;
    for (const std::uint32_t universe : {firstUniverse, secondUniverse})
        for (int i = 0; i < FixturesPerUniverse; ++i)
            chosenFixture = addPatchedFixture(db, number++, universe, std::uint16_t(i * ModelChannels));
    edit.commit();
}

VeskoAppEngine& engine()
{
    return *program->engine();
}

PatchWidget& page()
{
    return *engine().gui().selectionContext()->pages().patch;
}

// The panel below the plan at a working height, as a user drags it open.
void openPanel()
{
    QWidget* panel = engine().gui().selectionContext();
    for (QWidget* parent = panel->parentWidget(); parent; panel = parent, parent = parent->parentWidget()) {
        if (auto* splitter = qobject_cast<QSplitter*>(parent)) {
            QList<int> sizes = splitter->sizes();
            const int index = splitter->indexOf(panel);
            if (index > 0 && sizes[index] < PanelHeight) {
                sizes[index - 1] -= PanelHeight - sizes[index];
                sizes[index] = PanelHeight;
                splitter->setSizes(sizes);
            }
            return;
        }
    }
}

bool openProject()
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress))
        return false;
    engine().services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    engine().gui().showWorkspace();
    engine().gui().resize(1440, 900);
    QApplication::setActiveWindow(&engine().gui());
    BenchRunningProgram::settle();
    openPanel();
    BenchRunningProgram::settle();
    return QTest::qWaitForWindowExposed(&engine().gui());
}

void clickTab(QTabBar& bar, int index)
{
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
}

void OpenThePatchPageAtTheSelectedFixturesUniverse(benchmark::State& state)
{
    if (!openProject()) {
        state.SkipWithError("the project did not open");
        return;
    }
    VeskoTabWidget& tabs = *engine().gui().selectionContext()->tabWidget();
    QTabBar& bar = *tabs.tabBar();
    const int patchTab = tabs.indexOf(&page());
    // The page beside it (Control in the shipped program) in front between rounds.
    const int otherTab = patchTab + 1 < bar.count() ? patchTab + 1 : patchTab - 1;
    PatchView& view = *page().view();
    const PatchModel& model = engine().patchModel();
    const int lastChannel = FixturesPerUniverse * ModelChannels - 1;
    const auto shown = [&] {
        const PatchModel::Patch* entry = model.entryAtChannel(std::uint32_t(lastChannel));
        return page().isVisible() && model.universeId() == std::int32_t(secondUniverse) && entry
               && entry->fixtureId == std::int32_t(chosenFixture)
               && view.selectionHandler().isSelected(std::uint32_t(entry->index))
               && QRect(view.scrollContext().scrollOffset, view.viewport()->size())
                      .contains(view.grid().cellRect(lastChannel));
    };
    double total = 0, longest = 0;
    int rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clickTab(bar, patchTab);
        BenchRunningProgram::settle();
        engine().services().selectionManager().selectUniverse(firstUniverse, SelectionManager::ClearAndSelect);
        BenchRunningProgram::settle();
        // Chosen while the page shows, which leaves the grid where it is;
        // then another page in front, the fixture still selected.
        engine().services().selectionManager().selectFixture(chosenFixture, SelectionManager::ClearAndSelect);
        BenchRunningProgram::settle();
        clickTab(bar, otherTab);
        BenchRunningProgram::settle();
        if (page().isVisible() || model.universeId() != std::int32_t(firstUniverse)) {
            state.SkipWithError("the round did not start from the first universe with the page hidden");
            return;
        }
        BenchPaintCounter paints(view.viewport(), shown);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        clickTab(bar, patchTab);
        const bool done = BenchRunningProgram::processUntil([&] { return paints.count() > 0; }, WaitLimitNs);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!done) {
            state.SkipWithError("the page did not show the fixture's universe with its channels in view");
            return;
        }
        total += ms;
        longest = std::max(longest, ms);
        ++rounds;
    }
    state.counters["open_ms"] = rounds ? total / rounds : 0.0;
    state.counters["longest_ms"] = longest;
    state.counters["target_ms"] = TargetMs;
    program->setProjectModified(false);
    program->closeProject();
    BenchRunningProgram::settle();
}
BENCHMARK(OpenThePatchPageAtTheSelectedFixturesUniverse)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("patch.kvproj"), fillProject, program,
                                                   projectPath);
}
