// Saving in the running program as the user does it: a project of 2,000
// fixtures (the fixture array's capacity), each of a four-channel model,
// placed on the plan and patched (16 DMX universes of 128 fixtures), is
// open in the main window, one
// fixture is renamed, and the menu's Save command runs, from the command to
// the project file replaced; then Save as New to a new file, whose copy stays
// the open project. Both go through the shell's whole path: the backups, the
// database's flush into the working folder, the pack of that folder behind
// the header, the atomic replace, and the main window's progress overlay.
// Target: each under 150 ms. Save as New again while two other writers keep
// the same disk saturated (each writing 4 MiB and syncing it, over and over):
// measured and given beside the write rate they held, every copy still whole.
// Last, the menu's Close of that project: the engine's deactivation and the
// database's end, under 10 ms beyond their work (real time against processor
// time).

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_fixture_model.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "model/core/space.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/app/dialog_service.h"
#include "programming/timeline_builder.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Fixtures = 2000;
constexpr std::uint32_t Channels = 4;
constexpr int FixturesPerUniverse = 128;
constexpr Archive::ObjectId ModelId = 1;
constexpr std::uint32_t FirstUniverseNumber = 100;
constexpr double TargetMs = 150;

VeskoApp* program = nullptr;
QTemporaryDir* files = nullptr;
QString projectPath;

// The save dialog answers with a new file each time, never a real dialog.
class NamingDialogs : public DialogService
{
public:
    QString chooseFileToSave(const QString&, const QString&, const QString&, const QString&,
                             const RememberedLocation&) override
    {
        return files->filePath(QStringLiteral("copy-%1.kvproj").arg(++m_count));
    }

private:
    int m_count = 0;
};

bool makeProjectFile()
{
    projectPath = files->filePath(QStringLiteral("site.kvproj"));
    return BenchSupport::writeProgramProject(*program->engine(), projectPath, [](Archive::DatabaseId db) {
        Archive::EditContext edit(db);
        addEightBitModel(ModelId, Channels);
        // The new project's first space holds the plan's instances.
        std::uint32_t space = 0xFFFFFFFFu;
        auto spaces = Archive::ObjectIterator<Space>::begin(db);
        if (spaces.next())
            space = spaces.getObjectId();
        std::vector<std::shared_ptr<Universe>> universes;
        for (int i = 0; i < Fixtures; ++i) {
            auto fixture = std::make_shared<Fixture>();
            Archive::ObjectId id = static_cast<Archive::ObjectId>(i);
            fixture->setObjectId(id);
            if (!fixture->initialiseFromModel(ModelId))
                return;
            fixture->setUserName(QStringLiteral("Downlight %1").arg(i + 1));
            const std::uint32_t element = fixture->getElementIds().at(0);
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);

            auto instance = std::make_shared<FixtureInstance>();
            instance->setFixtureId(id);
            instance->setLocation(SpaceLocation{space, QPointF(1000 + (i % 50) * 400.0, 1000 + (i / 50) * 400.0)});
            instance->setWidth(240);
            instance->setHeight(240);
            Archive::ObjectId instanceId = id;
            Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance), db);

            const std::size_t u = static_cast<std::size_t>(i / FixturesPerUniverse);
            if (u == universes.size())
                universes.push_back(std::make_shared<Universe>(
                    0, Universe::Address(OutputProtocol::Dmx, FirstUniverseNumber + std::uint32_t(u))));
            PatchRecord record;
            record.objectId = element;
            record.value = 0;
            record.startChannel = static_cast<std::uint16_t>(1 + (i % FixturesPerUniverse) * Channels);
            record.channelCount = static_cast<std::uint16_t>(Channels);
            universes[u]->addPatchRecord(record);
        }
        for (std::size_t u = 0; u < universes.size(); ++u) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universes[u]), db);
        }
        edit.commit();
    });
}

// One edit, so that the save has a changed array to write and the command
// is enabled.
void renameAFixture(int round)
{
    const Archive::DatabaseId db = program->project()->getDatabaseId();
    Archive::EditContext edit(db);
    Archive::editObject<Fixture>(0, db)->setUserName(QStringLiteral("Downlight %1").arg(round));
    edit.commit();
    program->setProjectModified(true);
}

// The open project holds what was written: every fixture with its
// instance and the patch.
bool isFullProject()
{
    const Archive::DatabaseId db = program->project()->getDatabaseId();
    int fixtures = 0, instances = 0, patched = 0;
    for (auto each = Archive::ObjectIterator<Fixture>::begin(db); each.next();)
        ++fixtures;
    for (auto each = Archive::ObjectIterator<FixtureInstance>::begin(db); each.next();)
        ++instances;
    for (auto each = Archive::ObjectIterator<Universe>::begin(db); each.next();)
        patched += int(each->getPatchRecords().size());
    return fixtures == Fixtures && instances == Fixtures && patched == Fixtures;
}

bool openProject()
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress) || !isFullProject())
        return false;
    TimelineBuilder::waitUntilIdle(nullptr);
    QCoreApplication::processEvents();
    return true;
}

// The file's identity on the disk: an atomic replace gives it a new one.
ino_t inodeOf(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Runs a menu command and times it.
double timeCommand(QAction* command)
{
    QElapsedTimer timer;
    timer.start();
    command->trigger();
    return double(timer.nsecsElapsed()) / 1e6;
}

void SaveCommand(benchmark::State& state)
{
    if (!openProject()) {
        state.SkipWithError("the project did not open");
        return;
    }
    double total = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        renameAFixture(++round);
        const ino_t before = inodeOf(projectPath);
        state.ResumeTiming();
        total += timeCommand(PellinApp::saveProjectAction);
        state.PauseTiming();
        if (program->project()->isModified() || inodeOf(projectPath) == before)
            state.SkipWithError("the project file was not replaced");
        state.ResumeTiming();
    }
    program->closeProject();
    state.counters["save_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["target_ms"] = TargetMs;
}
BENCHMARK(SaveCommand)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Save as New, round after round; the time of the rounds, or a negative
// number where the project did not open.
double saveAsNewRounds(benchmark::State& state)
{
    if (!openProject()) {
        state.SkipWithError("the project did not open");
        return -1;
    }
    double total = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        renameAFixture(++round);
        const QString before = program->projectFilePath();
        state.ResumeTiming();
        total += timeCommand(PellinApp::saveProjectAsNewAction);
        state.PauseTiming();
        const QString after = program->projectFilePath();
        if (after == before || !QFileInfo(after).isFile() || QFileInfo(after).size() == 0 || !isFullProject())
            state.SkipWithError("no whole new project file was written");
        state.ResumeTiming();
    }
    program->setProjectModified(false);
    program->closeProject();
    return total;
}

void SaveAsNewCommand(benchmark::State& state)
{
    const double total = saveAsNewRounds(state);
    if (total < 0)
        return;
    state.counters["save_as_new_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["target_ms"] = TargetMs;
}
BENCHMARK(SaveAsNewCommand)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Writers that keep the disk of a folder saturated while they live: each
// writes 4 MiB to a file of its own and syncs it, over and over, within
// 64 MiB a file.
class DiskSaturation
{
public:
    explicit DiskSaturation(const QString& folder)
    {
        for (int i = 0; i < Writers; ++i)
            m_writers.emplace_back([this, path = QFile::encodeName(QStringLiteral("%1/load-%2").arg(folder).arg(i))] {
                write(path.constData());
            });
        m_timer.start();
    }
    ~DiskSaturation()
    {
        m_stop = true;
        for (std::thread& writer : m_writers)
            writer.join();
    }
    DiskSaturation(const DiskSaturation&) = delete;
    DiskSaturation& operator=(const DiskSaturation&) = delete;

    // The rate the writers held so far, in MiB a second.
    double mibPerSecond() const
    {
        return double(m_written.load()) / (1024.0 * 1024.0) / std::max(1e-3, double(m_timer.elapsed()) / 1000.0);
    }

private:
    static constexpr int Writers = 2;
    static constexpr std::size_t Block = 4u << 20;
    static constexpr off_t FileBytes = off_t(64) << 20;

    void write(const char* path)
    {
        const int file = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file < 0)
            return;
        const std::vector<char> block(Block, '\x5a');
        off_t at = 0;
        while (!m_stop) {
            const ssize_t wrote = ::pwrite(file, block.data(), block.size(), at);
            if (wrote <= 0 || ::fdatasync(file) != 0)
                break;
            m_written += std::uint64_t(wrote);
            at = (at + wrote) % FileBytes;
        }
        ::close(file);
        ::unlink(path);
    }

    std::vector<std::thread> m_writers;
    std::atomic<bool> m_stop{false};
    std::atomic<std::uint64_t> m_written{0};
    QElapsedTimer m_timer;
};

void SaveAsNewCommandOnASaturatedDisk(benchmark::State& state)
{
    DiskSaturation load(files->path());
    const double total = saveAsNewRounds(state);
    if (total < 0)
        return;
    state.counters["save_as_new_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["disk_load_mib_s"] = load.mibPerSecond();
}
BENCHMARK(SaveAsNewCommandOnASaturatedDisk)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void CloseCommand(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!openProject()) {
            state.SkipWithError("the project did not open");
            return;
        }
        state.ResumeTiming();
        total += timeCommand(PellinApp::closeProjectAction);
        state.PauseTiming();
        if (program->project())
            state.SkipWithError("the project did not close");
        state.ResumeTiming();
    }
    state.counters["close_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(CloseCommand)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    BenchRunningProgram running;
    files = &running.files();
    program = &running.application();
    running.application().setDialogService(std::make_unique<NamingDialogs>());
    if (!makeProjectFile())
        return 1;
    return BenchRunningProgram::runBenchmarks(argc, argv);
}
