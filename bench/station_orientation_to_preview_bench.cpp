// A change of a touch station's Orientation property in the running
// program, until its open preview has drawn the turned device. The project:
// a lobby with 20 LED fixtures and a Touch 8 on the application's own theme
// with the lobby's scene page, its preview opened as "Preview interface"
// opens it. Each round selects the station and sets the property (as the
// property panel sets it: one undo step), Portrait and Landscape in turn,
// and the time runs until the preview's device has turned and its view has
// a frame of the turned device: through the commit, the change delivery to
// the preview windows, the tool bar and the device view.
//
// Target: under 500 ms for each change.
//
// Run on a display with Mesa's llvmpipe (QT_QPA_PLATFORM=xcb under Xvfb): the
// preview draws with OpenGL; without a context the benchmark says so and skips.

#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/stations/station_simulation_device_type_widget.h"
#include "bench_fixture_model.h"
#include "bench_median.h"
#include "bench_program_project.h"
#include "bench_station_lobby.h"
#include "property_models/station_property_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace BenchStationLobby;

constexpr int LobbyFixtures = 20;
constexpr Archive::ObjectId ModelId = 1;
constexpr std::uint32_t ModelFunctions = 4;
constexpr std::uint16_t ColourMixing = 0x0001;
constexpr double TargetMs = 500;

VeskoApp* program = nullptr;
QString projectPath;
Lobby lobby;

VeskoAppEngine& engine()
{
    return *program->engine();
}

void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    lobby.space = addLobby();
    addEightBitModel(ModelId, ModelFunctions, FixtureModelSpec::ClassLed, ColourMixing);
    addFixtures(db, lobby, ModelId, LobbyFixtures);
    addPanel(engine(), lobby, {PageTemplateEntry{Touch::PageTemplateType::SceneRecall, 0}});
    edit.commit();
}

// The preview's device lies the way the orientation gives it.
bool turned(const StationSimulationWidget& preview, Touch::Orientation orientation)
{
    const QSize device = preview.view()->driver().size();
    return preview.toolBar()->orientation() == orientation
           && (device.height() > device.width()) == (orientation == Touch::Orientation::Portrait);
}

void ChangeTheOrientationToThePreviewRedrawn(benchmark::State& state)
{
    StationSimulationWidget* preview = openPreview(*program, projectPath, lobby.station);
    if (!preview) {
        state.SkipWithError("the preview did not show the standard theme: run on a display with Mesa (xcb under "
                            "Xvfb)");
        return;
    }
    Pellin::Bitvector one(engine().services().selectionManager().capacity(VeskoSelectionManager::Stations));
    one.set(lobby.station);
    engine().services().selectionManager().selectStations(one, SelectionManager::ClearAndSelect);
    BenchRunningProgram::settle();
    StationPropertyModel& properties = engine().stationPropertyModel();
    std::vector<double> figures;
    Touch::Orientation next = Touch::Orientation::Portrait;
    for (auto _ : state) {
        bool drawn = false;
        const QMetaObject::Connection frames =
            QObject::connect(&preview->view()->driver(), &OffscreenDeviceWindowDriver::frameReady,
                             [&] { drawn = drawn || turned(*preview, next); });
        QElapsedTimer timer;
        timer.start();
        properties.setValue(StationPropertyModel::Orientation, QVariant::fromValue(next));
        const bool shown = processUntil([&] { return drawn; });
        figures.push_back(double(timer.nsecsElapsed()) / 1e6);
        QObject::disconnect(frames);
        if (!shown) {
            state.SkipWithError("the preview never drew the turned device");
            break;
        }
        next = next == Touch::Orientation::Portrait ? Touch::Orientation::Landscape : Touch::Orientation::Portrait;
        state.PauseTiming();
        QTest::qWait(200); // a user's pause between changes
        state.ResumeTiming();
    }
    state.counters["median_ms"] = BenchSupport::median(figures);
    state.counters["longest_ms"] = figures.empty() ? 0 : *std::max_element(figures.begin(), figures.end());
    state.counters["target_ms"] = TargetMs;
    preview->close();
    program->setProjectModified(false);
    program->closeProject();
    BenchRunningProgram::settle();
}
BENCHMARK(ChangeTheOrientationToThePreviewRedrawn)->Unit(benchmark::kMillisecond)->Iterations(12)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("lobby.kvproj"), fillProject, program,
                                                   projectPath);
}
