// Start-up of the real program as a user feels it: from starting the
// executable (build/bench's optimised `kivorra`) to the first paint of its
// main window, offscreen, with a settings folder of its own that earlier
// starts have filled. The program's start-up trace (KIVORRA_STARTUP_TRACE)
// splits the time: loading the shared libraries and static initialisation
// before main, the application object, the engine with its services, the
// translations, the main window built and shown, its first paint. Beside
// the times at which these steps were reached (*_at_ms), the time a few of
// the engine's services took (*_ms: the theme with its fonts, the fixture
// libraries, the preset catalogue, the plan's scene, the main window's
// object). One start first warms the file cache.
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

// One start: the time after the executable was started at which each step
// was reached, and the time each step took since the step before it, in
// milliseconds; empty when the program did not paint its window within 30
// seconds.
struct Start
{
    std::map<std::string, double> reached;
    std::map<std::string, double> took;
};

Start startOnce(const QTemporaryDir& home)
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
    Start start;
    const double started = monotonicMs();
    double previous = started;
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
            const double at = line.mid(space + 1).toDouble();
            start.reached[step] = at - started;
            start.took[step] = at - previous;
            previous = at;
            painted = painted || step == "main window painted";
        }
    }
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    if (!painted)
        start = Start();
    return start;
}

std::string counterName(const char* step, const char* suffix)
{
    std::string name = step;
    for (char& c : name)
        c = c == ' ' || c == ':' ? '_' : c;
    return name + suffix;
}

void ProgramStartToPaintedMainWindow(benchmark::State& state)
{
    QTemporaryDir home;
    if (startOnce(home).reached.empty()) {
        state.SkipWithError("the program did not show its main window");
        return;
    }
    std::map<std::string, double> reached;
    std::map<std::string, double> took;
    for (auto _ : state) {
        const Start start = startOnce(home);
        if (start.reached.empty()) {
            state.SkipWithError("the program did not show its main window");
            return;
        }
        state.SetIterationTime(start.reached.at("main window painted") / 1000.0);
        for (const auto& [step, ms] : start.reached)
            reached[step] += ms;
        for (const auto& [step, ms] : start.took)
            took[step] += ms;
    }
    // The means over the starts (the trace names every service the engine
    // builds as well).
    const double n = double(state.iterations());
    for (const char* step : {"main entered", "application constructed", "engine constructed", "translations installed",
                             "layout created", "main window shown", "main window painted"})
        state.counters[counterName(step, "_at_ms")] = reached[step] / n;
    for (const char* step : {"translations installed", "layout created", "VeskoAppTheme", "FixtureLibrary",
                             "OnlineFixtureLibrary", "VeskoPresetLibrary", "VeskoPlanScene", "VeskoGui"})
        state.counters[counterName(step, "_ms")] = took[step] / n;
}
BENCHMARK(ProgramStartToPaintedMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
