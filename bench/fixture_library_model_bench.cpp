// The fixture choosers' views over a library of 5,000 fixtures from 100
// makers: rebuilding the tree after a change of the catalogue, and the sort
// and filter proxy's work for each keystroke of a search.

#include "bench_main.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/fixture_library_sort_filter_model.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int Makers = 100;
constexpr int Fixtures = 5000;

// Fixture 1234 is "Par 1234" with manuid 1034 and modelid 12, and no two fixtures share both ids.
// As 100 is a multiple of 5, all 50 fixtures of a maker are of one kind.
QByteArray definition(int n)
{
    static const char* const kinds[] = {"Wash", "Spot", "Beam", "Strip", "Par"};
    return "fixture = " + QByteArray(kinds[n % 5]) + " " + QByteArray::number(n) + "\nmanuid = "
        + QByteArray::number(1000 + n % Makers) + "\nmodelid = " + QByteArray::number(n / Makers)
        + "\nmodeid = 0\nclass = led\npatchgroup = fixture\nparameter = Intensity\ntype = htp8bit\n"
          "range = 0, 255, %\n";
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

struct BenchLibrary
{
    BenchLibrary()
    {
        const QString fixtures = dir.path() + QStringLiteral("/system/fixtures");
        QDir().mkpath(fixtures);
        writeFile(fixtures + QStringLiteral("/functions.txt"), "Intensity = i\n");
        QByteArray makers;
        // These ids, 1000 to 1099, have to match the manuid values that definition() writes.
        for (int m = 0; m < Makers; ++m)
            makers += "Maker " + QByteArray::number(m) + " = " + QByteArray::number(1000 + m) + "\n";
        writeFile(fixtures + QStringLiteral("/manufacturers.txt"), makers);
        for (int n = 0; n < Fixtures; ++n) {
            const QString folder = fixtures + QStringLiteral("/m%1").arg(n % Makers);
            // Each maker's folder comes up 50 times in this loop; mkpath also succeeds when the
            // folder already exists.
            QDir().mkpath(folder);
            writeFile(folder + QStringLiteral("/f%1.txt").arg(n), definition(n));
        }
        library = std::make_unique<FixtureLibrary>(dir.path() + QStringLiteral("/system"),
                                                   dir.path() + QStringLiteral("/user"),
                                                   dir.path() + QStringLiteral("/downloads"));
        library->loadLibrary(nullptr);
    }
    // Declared before the library so that it is destroyed after it: the folder stays on disk for
    // as long as the library lives.
    QTemporaryDir dir;
    std::unique_ptr<FixtureLibrary> library;
};

// Built on the first call and then shared by both benchmarks, which call it ahead of their timed
// loops, so writing and loading 5,000 files is not measured. A refresh in one benchmark acts on
// the same model the other one filters.
BenchLibrary& benchLibrary()
{
    static BenchLibrary library;
    return library;
}

void rebuildTree(benchmark::State& state)
{
    FixtureLibraryModel& model = benchLibrary().library->getModel();
    for (auto _ : state) {
        model.refresh();
        benchmark::DoNotOptimize(model.rowCount());
    }
    // Makes the reported rate fixtures per second, not rebuilds per second.
    state.SetItemsProcessed(state.iterations() * Fixtures);
}
BENCHMARK(rebuildTree)->Unit(benchmark::kMillisecond);

// Typing "wash 12" one key at a time into a sorted chooser.
void filterPerKeystroke(benchmark::State& state)
{
    FixtureLibrarySortFilterModel proxy(&benchLibrary().library->getModel());
    const QString typed = QStringLiteral("wash 12");
    int keystrokes = 0;
    for (auto _ : state) {
        // Seven prefixes, from "w" to "wash 12". Of the fixture names, 22 begin with "Wash 12":
        // 120, 125 and every fifth number from 1200 to 1295.
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            proxy.setFilterFixedString(typed.left(length));
            benchmark::DoNotOptimize(proxy.rowCount());
            ++keystrokes;
        }
        // Lets the next iteration type from the start again. This reset is timed but not counted
        // as a keystroke, so an iteration's time covers seven keystrokes and one reset.
        proxy.setFilterFixedString(QString());
    }
    state.SetItemsProcessed(keystrokes);
}
BENCHMARK(filterPerKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
