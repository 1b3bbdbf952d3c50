// Start-up of the real program as a user feels it: from starting the
// executable (build/bench's optimised `kivorra`) to the first paint of its
// main window, offscreen, with a settings folder of its own that earlier
// starts have filled. The program's start-up trace (KIVORRA_STARTUP_TRACE)
// splits the time: loading and static initialisation before main, the
// application object, the engine with its services, the main window built
// and shown, its first paint. One start first warms the file cache.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <string>

namespace {

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// The steps of one start, in milliseconds after the executable was started;
// empty when the program did not paint its window within 30 seconds.
std::map<std::string, double> startOnce(const QTemporaryDir& home)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
    environment.insert(QStringLiteral("HOME"), home.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KIVORRA_STARTUP_TRACE"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    std::map<std::string, double> steps;
    const double started = monotonicMs();
    program.start(QStringLiteral(KIVORRA_PROGRAM), {});
    QByteArray pending;
    bool painted = false;
    while (!painted && monotonicMs() - started < 30000.0) {
        if (!program.waitForReadyRead(100) && program.state() == QProcess::NotRunning)
            break;
        pending += program.readAllStandardError();
        int end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (!line.startsWith("startup: "))
                continue;
            const int space = line.lastIndexOf(' ');
            const std::string step = line.mid(9, space - 9).toStdString();
            steps[step] = line.mid(space + 1).toDouble() - started;
            painted = painted || step == "main window painted";
        }
    }
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    if (!painted)
        steps.clear();
    return steps;
}

void ProgramStartToPaintedMainWindow(benchmark::State& state)
{
    QTemporaryDir home;
    if (startOnce(home).empty()) {
        state.SkipWithError("the program did not show its main window");
        return;
    }
    std::map<std::string, double> sums;
    for (auto _ : state) {
        const std::map<std::string, double> steps = startOnce(home);
        if (steps.empty()) {
            state.SkipWithError("the program did not show its main window");
            return;
        }
        state.SetIterationTime(steps.at("main window painted") / 1000.0);
        for (const auto& [step, ms] : steps)
            sums[step] += ms;
    }
    // The mean time after the start at which the main steps were reached
    // (the trace names every service the engine builds as well).
    const double n = double(state.iterations());
    for (const char* step : {"main entered", "application constructed", "launch", "engine constructed",
                             "main window shown", "main window painted"}) {
        std::string name = step;
        for (char& c : name)
            c = c == ' ' ? '_' : c;
        state.counters[name + "_ms"] = sums[step] / n;
    }
}
BENCHMARK(ProgramStartToPaintedMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
