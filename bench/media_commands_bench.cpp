// The media commands on 100 files: importing 100 pictures as clips (the
// first redo: each file registered as a resource, the clip made and filed,
// its preset number given) and deleting 100 clips (the first redo), then the
// later undo and redo of each, which apply the captured record. The validity
// check, which opens every file with the decoder, is not timed: the target,
// under 200 ms per run, is for the commands themselves.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "commands/command_services.h"
#include "commands/delete_media_clips_command.h"
#include "commands/import_media_clip_command.h"
#include "model/register_project_model_types.h"
#include "operations/logged_operation_messages.h"
#include "pellin_media/test_media.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "project_file/default_objects.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the import and delete commands over 100 pictures, separating a command's first redo from
// its later undo and redo. MediaProject supplies the database, the files and the services the
// commands take, and validImport hands out an import only if it accepted all the files. The
// benchmarks share one invariant: an iteration ends with the clips as it found them, the preparing
// or restoring run being done with timing paused. A clip count after the timed run shows whether
// it took effect.
constexpr int FileCount = 100;
constexpr std::uint32_t ClipArray = 7;

// A new project (its media folder and preset numbering) and 100 distinct
// small pictures in a temporary folder.
class MediaProject
{
public:
    // Model types are registered before the database is created, and the database is made current
    // before the edit fills it. A picture that cannot be written ends the constructor early and
    // leaves paths short, which complete() reports.
    MediaProject()
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        {
            Archive::EditContext edit;
            ensureDefaultObjects(m_db);
            UsageTracker::activateProject();
            edit.commit();
        }
        for (int i = 0; i < FileCount; ++i) {
            const QString path = m_files.filePath(QStringLiteral("picture%1.png").arg(i));
            // The multiplier gives each picture its own colour value, from 0x010203 for the first
            // to 0x64C92C for the hundredth, still within 24 bits.
            if (!TestMedia::writePicture(path, 32, 24, 0x010203u * unsigned(i + 1)))
                return;
            paths << path;
        }
    }
    // The body runs before the members are destroyed, so the database is cleaned up while the
    // temporary folder still exists.
    ~MediaProject() { Archive::cleanupDatabase(m_db); }

    bool complete() const { return paths.size() == FileCount; }
    // The services are given the address of m_messages, so the project must outlive the commands
    // built from it; the benchmarks declare it before them.
    CommandServices services() { return CommandServices(m_selection).withMessages(&m_messages); }

    QStringList paths;

private:
    QTemporaryDir m_files;
    Archive::DatabaseId m_db = 0;
    SelectionManager m_selection{{}};
    TarnelOperations::LoggedOperationMessages m_messages;
};

// Null means either a refused import or one that kept fewer than 100 paths, whose time would not
// be comparable.
std::unique_ptr<ImportMediaClipCommand> validImport(MediaProject& project)
{
    auto command = std::make_unique<ImportMediaClipCommand>(project.paths, project.services());
    if (!command->isValid() || command->paths().size() != FileCount)
        return nullptr;
    return command;
}

void BM_ImportHundredFilesFirstRedo(benchmark::State& state)
{
    MediaProject project;
    if (!project.complete()) {
        state.SkipWithError("the pictures were not written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A new command each time, because only its first redo does the full work; a reused one
        // would replay its record.
        auto command = validImport(project);
        if (!command) {
            state.SkipWithError("the import was refused");
            break;
        }
        state.ResumeTiming();
        command->redo();
        state.PauseTiming();
        if (Archive::getArrayObjectCount(ClipArray) != FileCount)
            state.SkipWithError("the clips were not made");
        // Takes the clips out again so that the next import starts from none.
        command->undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportHundredFilesFirstRedo)->Unit(benchmark::kMillisecond)->Iterations(10);

// 0: the timed run is the undo, 1: the redo.
void BM_ImportHundredFilesLaterRun(benchmark::State& state)
{
    MediaProject project;
    auto command = project.complete() ? validImport(project) : nullptr;
    if (!command) {
        state.SkipWithError("the import was refused");
        return;
    }
    // The first redo happens here, untimed, so the loop measures only later runs and each
    // iteration begins with the clips present.
    command->redo();
    const bool timeRedo = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (timeRedo)
            command->undo();
        state.ResumeTiming();
        if (timeRedo)
            command->redo();
        else
            command->undo();
        state.PauseTiming();
        // After a timed redo the count is 100 and timeRedo is true; after a timed undo it is 0 and
        // timeRedo is false. Both sides agree, so no error is raised.
        if ((Archive::getArrayObjectCount(ClipArray) == FileCount) != timeRedo)
            state.SkipWithError("the run did not toggle");
        if (!timeRedo)
            command->redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportHundredFilesLaterRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// Argument 0: the first redo; 1: a later undo; 2: a later redo.
void BM_DeleteHundredClips(benchmark::State& state)
{
    MediaProject project;
    auto import = project.complete() ? validImport(project) : nullptr;
    if (!import) {
        state.SkipWithError("the import was refused");
        return;
    }
    import->redo();
    // Read after the redo, once the clips exist; the import stays applied for the rest of the
    // benchmark.
    const Pellin::Bitvector clips = import->importedClips();
    const int run = int(state.range(0));
    std::unique_ptr<DeleteMediaClipsCommand> kept;
    // Runs 1 and 2 share one command whose first redo is done before the loop, so their iterations
    // begin with the clips deleted. Run 0 begins with them present.
    if (run != 0) {
        kept = std::make_unique<DeleteMediaClipsCommand>(clips, project.services());
        if (!kept->isValid()) {
            state.SkipWithError("the deletion was refused");
            return;
        }
        kept->redo();
    }
    for (auto _ : state) {
        if (run == 0) {
            state.PauseTiming();
            DeleteMediaClipsCommand command(clips, project.services());
            if (!command.isValid()) {
                state.SkipWithError("the deletion was refused");
                break;
            }
            state.ResumeTiming();
            command.redo();
            state.PauseTiming();
            if (Archive::getArrayObjectCount(ClipArray) != 0)
                state.SkipWithError("the clips were not deleted");
            // Brings the clips back, as the next iteration builds a new deletion for the same set.
            command.undo();
            state.ResumeTiming();
            continue;
        }
        state.PauseTiming();
        if (run == 2)
            kept->undo();
        state.ResumeTiming();
        if (run == 2)
            kept->redo();
        else
            kept->undo();
        state.PauseTiming();
        // For run 2 the timed redo must leave 0 clips; for run 1 the timed undo must leave some,
        // and the redo below then deletes them again.
        if ((Archive::getArrayObjectCount(ClipArray) == 0) != (run == 2))
            state.SkipWithError("the run did not toggle");
        if (run == 1)
            kept->redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteHundredClips)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // The import posts its creation event to the application object.
    QCoreApplication app(argc, argv);
    // Qt keeps a reference to argc, which this call may change as it removes the flags it
    // recognises; both arguments live until main returns.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
