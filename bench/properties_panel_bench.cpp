// A selection change reaching the properties panel in the running program, on
// a project of 2,000 fixtures (the fixture array's capacity) and one space:
// the selection turns from every fixture to the space and back, each change
// delivered through the engine's property models to the panel, which settles
// its page from context and selection and shows the space's values in its
// view; the window's events are processed after each change. It runs on the
// GUI thread inside a click, so a change has to stay inside one 16 ms frame.

#include "appengine/app/vesko_app.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "pellin_core/message_handler.h"
#include "pellin_core/progress_handler.h"
#include "programming/timeline_builder.h"
#include "project_file/project_session.h"
#include "widgets/properties_panel.h"
#include "widgets/space_properties_widget.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Fixtures = 2000;
constexpr Archive::ObjectId ModelId = 1;

VeskoApp* program = nullptr;
QTemporaryDir* files = nullptr;
QString projectPath;
Archive::ObjectId spaceId = Archive::INVALID_OBJECT;

std::shared_ptr<FixtureModel> dimmerModel()
{
    auto model = std::make_shared<FixtureModel>();
    FixtureModelElement element;
    element.elementIndex = 0;
    element.patchPoints = {{0, 1}};
    Parameter intensity;
    intensity.type = Parameter::Ltp8Bit;
    intensity.patchOffset = 0;
    intensity.ranges = {{0, 255, "", ParamRange::Proportional}};
    element.parameters[FunctionIntensity] = intensity;
    model->addElement(element);
    return model;
}

void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    Archive::ObjectId modelId = ModelId;
    Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(dimmerModel()), db);
    for (int i = 0; i < Fixtures; ++i) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setObjectId(static_cast<Archive::ObjectId>(i));
        fixture->initialiseFromModel(ModelId);
        fixture->setUserNumber(static_cast<std::uint32_t>(i + 1));
        Archive::ObjectId id = static_cast<Archive::ObjectId>(i);
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);
    }
    auto space = std::make_shared<Space>();
    space->setLocation(SpaceLocation{Space::TopLevelSpaceId, QPointF(1000, 1000)});
    space->setOutline({QPointF(0, 0), QPointF(4000, 0), QPointF(4000, 3000), QPointF(0, 3000)});
    space->setUserName(QStringLiteral("Hall"));
    space->setUserNumber(500);
    Archive::addObject(Space::_getArrayId(), spaceId, Archive::PointerBase(space), db);
    edit.commit();
}

bool makeProjectFile()
{
    projectPath = files->filePath(QStringLiteral("site.kvproj"));
    return BenchSupport::writeProgramProject(*program->engine(), projectPath, fillProject);
}

// One iteration is two selection changes: every fixture, then the space.
void SelectionChangeReachesThePropertiesPanel(benchmark::State& state)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress)) {
        state.SkipWithError("the project did not open");
        return;
    }
    TimelineBuilder::waitUntilIdle(nullptr);
    QCoreApplication::processEvents();
    VeskoAppEngine& engine = *program->engine();
    VeskoSelectionManager& selection = engine.services().selectionManager();
    PropertiesPanel& panel = *engine.gui().propertiesPanel();
    Pellin::Bitvector fixtures(selection.capacity(VeskoSelectionManager::Fixtures));
    for (int i = 0; i < Fixtures; ++i)
        fixtures.set(std::size_t(i));
    for (auto _ : state) {
        selection.selectFixtures(fixtures, SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
        selection.selectSpace(spaceId, SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
    }
    // The space's page is built when it is first shown.
    auto* view = panel.findChild<SpacePropertiesWidget*>();
    if (!view || panel.currentWidget() != panel.pageOf(view) || view->nameEdit()->text() != QStringLiteral("Hall"))
        state.SkipWithError("the panel did not show the space");
    state.counters["seconds_per_change"] =
        benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_ms"] = 16;
    selection.clearAll();
    program->setProjectModified(false);
    program->closeProject();
}
BENCHMARK(SelectionChangeReachesThePropertiesPanel)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    BenchRunningProgram running;
    files = &running.files();
    program = &running.application();
    if (!makeProjectFile())
        return 1;
    return BenchRunningProgram::runBenchmarks(argc, argv);
}
