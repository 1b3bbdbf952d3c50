// Media clips in the running program: a project holding a full clip array
// (256 clips, the array's capacity, each imported from a picture of its own)
// is opened, and the browser's media tile fills at activation: the clip model
// reloads every clip with its name, the tile's natural-order proxy sorts them
// and every row asks for its icon (the metadata cache's thumbnail or the
// placeholder while it decodes). Then one clip is renamed, as a user does in
// the tile, and the proxy puts it in its new place. Target: the media part of
// the activation under 100 ms, a rename under 16 ms (one frame).

#include "appengine/app/vesko_app.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "commands/import_media_clip_command.h"
#include "models/vesko_item_models_media_clips.h"
#include "pellin_core/message_handler.h"
#include "pellin_core/progress_handler.h"
#include "pellin_media/test_media.h"
#include "programming/timeline_builder.h"
#include "project_file/project_session.h"
#include "widgets/browser.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Clips = 256;

VeskoApp* program = nullptr;
QTemporaryDir* files = nullptr;
QString projectPath;

// The clips go in as the user imports them, through the program's import
// command, and the project is saved with them.
bool makeProjectFile()
{
    projectPath = files->filePath(QStringLiteral("site.kvproj"));
    if (!BenchSupport::writeProgramProject(*program->engine(), projectPath))
        return false;
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress))
        return false;
    QStringList paths;
    for (int i = 0; i < Clips; ++i) {
        const QString path = files->filePath(QStringLiteral("Shot %1.png").arg(i + 1));
        if (!TestMedia::writePicture(path, 32, 24, 0x010203u * unsigned(i + 1)))
            return false;
        paths << path;
    }
    VeskoAppEngine& engine = *program->engine();
    auto command = std::make_unique<ImportMediaClipCommand>(paths, engine.services().commandServices());
    if (!engine.services().undoFramework().push(command))
        return false;
    TimelineBuilder::waitUntilIdle(nullptr);
    const bool saved = program->saveProject();
    program->setProjectModified(false);
    program->closeProject();
    return saved;
}

QAbstractItemModel* mediaTile()
{
    return program->engine()->gui().browser()->view(Browser::Media)->model();
}

// Every row's name and icon, as the tile's delegate reads them.
int readRows(QAbstractItemModel& rows)
{
    int icons = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QModelIndex index = rows.index(row, 0);
        benchmark::DoNotOptimize(index.data(Qt::DisplayRole));
        icons += index.data(Qt::DecorationRole).isValid() ? 1 : 0;
    }
    return icons;
}

// The whole open (file, engine, every view) and, inside it, the media
// tile's share: its reload, sort and icons, again on the opened project.
void OpenProjectWithFullClipArray(benchmark::State& state)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    double open = 0, media = 0;
    int rows = 0, icons = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!program->openProject(projectPath, nullptr, progress)) {
            state.SkipWithError("the project did not open");
            return;
        }
        QCoreApplication::processEvents();
        open += double(timer.nsecsElapsed()) / 1e6;

        timer.restart();
        program->engine()->mediaClipsModel().reload();
        icons = readRows(*mediaTile());
        media += double(timer.nsecsElapsed()) / 1e6;
        rows = mediaTile()->rowCount();

        state.PauseTiming();
        TimelineBuilder::waitUntilIdle(nullptr);
        program->setProjectModified(false);
        program->closeProject();
        state.ResumeTiming();
    }
    if (rows != Clips || icons != Clips)
        state.SkipWithError("the media tile did not list every clip with an icon");
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["open_ms"] = benchmark::Counter(open, average);
    state.counters["media_tile_ms"] = benchmark::Counter(media, average);
    state.counters["target_ms"] = 100;
}
BENCHMARK(OpenProjectWithFullClipArray)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A rename moves the clip from the top of the natural order to its end and
// back; each is one undo step and one re-sort of the tile.
void RenameResortsTheMediaTile(benchmark::State& state)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress)) {
        state.SkipWithError("the project did not open");
        return;
    }
    QCoreApplication::processEvents();
    QAbstractItemModel& rows = *mediaTile();
    bool last = false;
    for (auto _ : state) {
        const QModelIndex first = rows.index(last ? rows.rowCount() - 1 : 0, 0);
        rows.setData(first, last ? QStringLiteral("Shot 0") : QStringLiteral("Zz shot"), Qt::EditRole);
        QCoreApplication::processEvents();
        last = !last;
    }
    if (rows.index(last ? rows.rowCount() - 1 : 0, 0).data().toString() != (last ? QStringLiteral("Zz shot") : QStringLiteral("Shot 0")))
        state.SkipWithError("the renamed clip is not in its sorted place");
    state.counters["target_ms"] = 16;
    program->setProjectModified(false);
    program->closeProject();
}
BENCHMARK(RenameResortsTheMediaTile)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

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
