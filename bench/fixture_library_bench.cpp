// The fixture library's start-up load over many definitions, and reading one
// definition's text back out of the library data.

#include "fixture_library/fixture_library.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The number is split so that each model from 0 to 9,999 gets its own pair of ids: the remainder
// by 1,000 is the modelid, the quotient the modeid. Model 5123 becomes modelid 123, modeid 5.
QByteArray definition(int model)
{
    return "fixture = Bench " + QByteArray::number(model) + "\nmanuid = 5\nmodelid = " + QByteArray::number(model % 1000)
        + "\nmodeid = " + QByteArray::number(model / 1000) + "\nclass = led\npatchgroup = fixture\n"
        + "parameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\nparameter = Cyan\ntype = ltp8bit\n"
        + "range = 0, 255, %\nparameter = Magenta\ntype = ltp8bit\nrange = 0, 255, %\nparameter = Yellow\n"
        + "type = ltp8bit\nrange = 0, 255, %\nelementcount = 4\n";
}

// The local QFile closes as it goes out of scope, so the content is written out before a library
// loads it.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// 5,000 definitions: half plain, half encoded, in maker folders.
struct BenchLibrary
{
    BenchLibrary()
    {
        const QString fixtures = dir.path() + QStringLiteral("/system/fixtures");
        // Creates the parent folders too, and has to come first because QFile makes no folders.
        QDir().mkpath(fixtures + QStringLiteral("/maker"));
        writeFile(fixtures + QStringLiteral("/functions.txt"), "Intensity = i\nCyan = c\nMagenta = c\nYellow = c\n");
        writeFile(fixtures + QStringLiteral("/manufacturers.txt"), "Maker = 5\n");
        QByteArray data;
        for (int i = 0; i < 5000; ++i) {
            const QString name = fixtures + QStringLiteral("/maker/f%1").arg(i);
            if (i % 2)
                writeFile(name + QStringLiteral(".txt"), definition(i));
            else
                writeFile(name + QStringLiteral(".dat"), FixtureLibraryData::encode(definition(i)));
            // The library data gets models 5000 to 9999, with modeids 5 to 9. The loose files use
            // modeids 0 to 4, so no key occurs in both.
            data += definition(i + 5000);
        }
        writeFile(fixtures + QStringLiteral("/fixture_library.dat"), FixtureLibraryData::encode(data));
    }
    QTemporaryDir dir;
};

// The library is freed outside the time (what quitting the program costs,
// not starting it), and that time is given beside it (free_ms, the median).
void startUpLoad(benchmark::State& state)
{
    BenchLibrary files;
    // With the library data gone, the timed load has just the 5,000 loose files to read.
    QFile::remove(files.dir.path() + QStringLiteral("/system/fixtures/fixture_library.dat"));
    std::vector<double> frees;
    for (auto _ : state) {
        auto library = std::make_unique<FixtureLibrary>(files.dir.path() + QStringLiteral("/system"),
                                                        files.dir.path() + QStringLiteral("/user"),
                                                        files.dir.path() + QStringLiteral("/downloads"));
        library->loadLibrary(nullptr);
        benchmark::DoNotOptimize(library->getEntryCount());
        state.PauseTiming();
        QElapsedTimer freeing;
        freeing.start();
        library.reset();
        frees.push_back(double(freeing.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
    }
    // Sorting brings the median to the middle. For an even number of runs the upper of the two
    // middle values is taken, such as the third of four.
    std::sort(frees.begin(), frees.end());
    state.counters["free_ms"] = frees.empty() ? 0 : frees[frees.size() / 2];
}
BENCHMARK(startUpLoad)->Unit(benchmark::kMillisecond);

// One iteration reads 1,000 texts, so a reported millisecond means a microsecond per text. Loading
// happens once, before the timed loop.
void libraryDataText(benchmark::State& state)
{
    BenchLibrary files;
    FixtureLibrary library(files.dir.path() + QStringLiteral("/system"), files.dir.path() + QStringLiteral("/user"),
                           files.dir.path() + QStringLiteral("/downloads"));
    library.loadLibrary(nullptr);
    for (auto _ : state) {
        // The keys cover modelids 0 to 999 at modeid 5, the first thousand definitions of the
        // library data, which no loose file holds.
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(library.libraryDataText(FixtureModelKey(5, (5000 + i) % 1000, (5000 + i) / 1000)));
    }
}
BENCHMARK(libraryDataText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
