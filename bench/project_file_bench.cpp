// Saving and opening whole project files: the database written into the
// working folder, packed into the tar.gz container behind the header and
// committed atomically; then unpacked, loaded and given its default objects.
// Generated projects of 1,000 fixtures, and of the full model: 2,000 fixtures
// (the fixture array's capacity), 4,000 instances and 500 timelines.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/user_object_id.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/timeline.h"
#include "model/register_project_model_types.h"
#include "project_file/default_objects.h"
#include "project_file/project_container.h"
#include "project_file/project_session.h"
#include "project_file/tarnel_editor_project.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times saving and opening whole projects with Google Benchmark. BenchProject supplies the one
// step the session functions need from a project, writing its folder as a container, and closes
// itself when it goes out of scope. Each benchmark calls setUp first, then creates a project and
// uses fill to put generated objects in its database before the timed loop starts. The save
// benchmarks keep that project open and write it repeatedly to one path, while the open benchmark
// has projectFile write it once and then loads it into a new project each time.
class BenchProject : public TarnelEditorProject
{
public:
    BenchProject() : TarnelEditorProject(2, 1, false) {}
    // Closing here, while the object is still a BenchProject, covers early returns as well, so no
    // benchmark has to close its project itself.
    ~BenchProject() override { closeProject(*this); }
    bool saveContents(QIODevice& device, QString& error, ProgressHandler* progress) override
    {
        return writeProjectContainer(folderPath(), device, getDatabaseId(), ProjectSaveOptions(), error, progress);
    }
};

// The library may call a benchmark function several times while it settles on an iteration count,
// so the static flag keeps the model types from being registered twice in the process.
void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Tarnel::registerProjectModelTypes();
    // Test mode moves Qt's standard locations to separate test folders, away from the user's own
    // data.
    QStandardPaths::setTestModeEnabled(true);
}

// Adds everything in one edit, with ids counting from 0 in each array. fixtures must be above 0
// whenever instances is, because it is the divisor that picks an instance's fixture.
void fill(Archive::DatabaseId db, int fixtures, int instances, int timelines)
{
    Archive::EditContext edit(db);
    for (int i = 0; i < fixtures; ++i) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserName(QStringLiteral("Downlight %1").arg(i + 1));
        fixture->setElementIds({static_cast<std::uint32_t>(i)});
        Archive::ObjectId id = static_cast<Archive::ObjectId>(i);
        Archive::addObject(2, id, Archive::PointerBase(fixture), db);
    }
    for (int i = 0; i < instances; ++i) {
        auto instance = std::make_shared<FixtureInstance>();
        // Wraps round the fixtures: with 2,000 fixtures and 4,000 instances, instances 0 and 2000
        // both refer to fixture 0.
        instance->setFixtureId(static_cast<Archive::ObjectId>(i % fixtures));
        Archive::ObjectId id = static_cast<Archive::ObjectId>(i);
        Archive::addObject(4, id, Archive::PointerBase(instance), db);
    }
    for (int i = 0; i < timelines; ++i) {
        auto timeline = std::make_shared<Timeline>();
        // Every timeline gets its own length: 60000 for the first, 64990 for the last of 500.
        timeline->setLength(60000 + i * 10);
        Archive::ObjectId id = static_cast<Archive::ObjectId>(i);
        Archive::addObject(14, id, Archive::PointerBase(timeline), db);
    }
    ensureDefaultObjects(db);
    edit.commit();
}

// One saved project file of the given size, made once per size.
QString projectFile(QTemporaryDir& dir, int fixtures, int instances, int timelines)
{
    const QString path = dir.filePath(QStringLiteral("bench.kivorra"));
    BenchProject project;
    QString error;
    // An empty path tells the caller that the project could not be created or saved.
    if (!createProject(project, TarnelProjectInitialiser(), error))
        return QString();
    fill(project.getDatabaseId(), fixtures, instances, timelines);
    if (!saveProject(project, path, error, nullptr))
        return QString();
    // The local project closes on return, so the file is not open in it when the caller starts
    // timing. The file lives only as long as the caller's dir.
    return path;
}

// Saves with no edit between them: the project's history entry and the container.
void BM_SaveProject(benchmark::State& state)
{
    setUp();
    QTemporaryDir dir;
    BenchProject project;
    QString error;
    createProject(project, TarnelProjectInitialiser(), error);
    fill(project.getDatabaseId(), int(state.range(0)), int(state.range(1)), int(state.range(2)));
    const QString path = dir.filePath(QStringLiteral("bench.kivorra"));
    for (auto _ : state) {
        if (!saveProject(project, path, error, nullptr))
            state.SkipWithError("save failed");
    }
    // Read after the loop, so it is the size of the file the last save left.
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
}

// Each save follows an edit of one fixture, one instance and one timeline, so
// their arrays are written again (the others' files stay as they are).
void BM_SaveProjectAfterEdits(benchmark::State& state)
{
    setUp();
    QTemporaryDir dir;
    BenchProject project;
    QString error;
    createProject(project, TarnelProjectInitialiser(), error);
    const Archive::DatabaseId db = project.getDatabaseId();
    fill(db, int(state.range(0)), int(state.range(1)), int(state.range(2)));
    const QString path = dir.filePath(QStringLiteral("bench.kivorra"));
    // This untimed save writes all the arrays once, so the first timed save already follows only
    // the small edit.
    saveProject(project, path, error, nullptr);
    int round = 0;
    for (auto _ : state) {
        // The edit is kept out of the measured time, and its context ends with the inner block
        // before timing resumes.
        state.PauseTiming();
        {
            Archive::EditContext edit(db);
            // Raises round for the two edits below too, so this line must stay first. Each pass
            // stores new values: round 1 gives "Edited 1", fixture 1 and length 70010; round 2
            // gives "Edited 2", fixture 0 and 70020.
            Archive::editObject<Fixture>(0, db)->setUserName(QStringLiteral("Edited %1").arg(++round));
            Archive::editObject<FixtureInstance>(0, db)->setFixtureId(round % 2);
            // With a count of 0, fill added no timeline to edit.
            if (state.range(2) > 0)
                Archive::editObject<Timeline>(0, db)->setLength(70000 + round * 10);
            edit.commit();
        }
        state.ResumeTiming();
        if (!saveProject(project, path, error, nullptr))
            state.SkipWithError("save failed");
    }
}

void BM_OpenProject(benchmark::State& state)
{
    setUp();
    QTemporaryDir dir;
    const QString path = projectFile(dir, int(state.range(0)), int(state.range(1)), int(state.range(2)));
    if (path.isEmpty()) {
        state.SkipWithError("no project file");
        return;
    }
    for (auto _ : state) {
        // Made inside the loop so that each pass opens into a fresh project; its closing at the
        // end of the pass is therefore part of the measured time.
        BenchProject project;
        QString error;
        if (!openProject(project, path, {}, error, nullptr))
            state.SkipWithError("open failed");
    }
}

// Fixtures, instances, timelines.
BENCHMARK(BM_SaveProject)->Args({1000, 1000, 0})->Args({2000, 4000, 500})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProjectAfterEdits)->Args({1000, 1000, 0})->Args({2000, 4000, 500})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProject)->Args({1000, 1000, 0})->Args({2000, 4000, 500})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set before any benchmark runs, since Qt builds application-specific standard paths from this
    // name.
    QCoreApplication::setApplicationName(QStringLiteral("kivorra_project_file_bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
