// A second copy of the program started on a project file that a first copy
// has open, as the desktop starts it (`kivorra PROJECT`, build/bench's
// optimised executable, offscreen, with a home of its own made for each
// start): from the start of the executable to the refusal it shows, naming
// the process and computer that hold the file. The first copy is the program
// run inside this benchmark, with the project open. The median, fastest and
// slowest start; the target is under 200 ms. One start first warms the file
// cache.

#include "bench_median.h"
#include "bench_running_program.h"
#include "pellin_core/progress_handler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

VeskoApp* program = nullptr;
QString projectPath;

constexpr int RefusalLimitMs = 30000;

// Milliseconds from the start of the executable to the refusal in its
// output; negative when it did not come within the limit (or the project
// opened instead).
double startUntilRefused(const QByteArray& refusal)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess second;
    second.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    second.start(QStringLiteral(KIVORRA_PROGRAM), {projectPath});
    QByteArray errors;
    double took = -1;
    const QDeadlineTimer deadline(RefusalLimitMs);
    while (!deadline.hasExpired() && second.state() != QProcess::NotRunning) {
        second.waitForReadyRead(5);
        errors += second.readAllStandardError();
        if (errors.contains(refusal)) {
            took = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
        if (errors.contains("project activated"))
            break;
    }
    // Its box waits for an answer nobody gives: it ends here.
    second.kill();
    second.waitForFinished(5000);
    return took;
}

void SecondCopyRefusedFromItsStart(benchmark::State& state)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress)) {
        state.SkipWithError("the first copy did not open the project");
        return;
    }
    const QByteArray refusal = QStringLiteral("The project is open in another running copy of the program (process "
                                              "%1 on %2).")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QSysInfo::machineHostName())
                                   .toUtf8();
    if (startUntilRefused(refusal) < 0) {
        state.SkipWithError("the second copy did not refuse the project");
        return;
    }
    std::vector<double> refused;
    for (auto _ : state) {
        const double took = startUntilRefused(refusal);
        if (took < 0) {
            state.SkipWithError("the second copy did not refuse the project");
            return;
        }
        refused.push_back(took);
        state.SetIterationTime(took / 1000.0);
    }
    state.counters["median_ms"] = BenchSupport::median(refused);
    state.counters["fastest_ms"] = *std::min_element(refused.begin(), refused.end());
    state.counters["slowest_ms"] = *std::max_element(refused.begin(), refused.end());
    state.counters["target_ms"] = 200;
}
BENCHMARK(SecondCopyRefusedFromItsStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("Held.kvproj"), {}, program,
                                                   projectPath);
}
