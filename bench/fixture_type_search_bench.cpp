// The choosers of the fixture-type and location helpers, per keystroke: the
// Search view over a library of 10,000 fixture types from 100 makers (the
// fixed-string filter, then the whole tree opened with expandAll and the
// shown view painted with the rows it then has), by name ("wash 12") and by
// kind ("moving head", which the spots' pan and tilt make them), and the
// city list's filter over every city of ":/geo". Each keystroke should stay
// under 16 ms, one frame.
//
// And the same two searches as the user types them into the program's own
// Search view (the fixture-type helper's page with its proxies, delegate and
// tree, in a helper window shown offscreen): each key pressed and released
// in the search field, timed to the window painted with it and the program
// idle (the tree's rows laid out and painted as the key left them).
// Target: 4 ms a keystroke.

#include "bench_main.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/online_fixture_library.h"
#include "helpers/fixture_model_helper_module.h"
#include "helpers/helper_widget.h"
#include "helpers/search_fixture_models_widget.h"
#include "helpers/select_fixture_models_page.h"
#include "model/core/gui_features.h"
#include "models/checkable_fixture_model_proxy_model.h"
#include "models/fixture_library_errors_model.h"
#include "models/fixture_model_helper_model.h"
#include "models/vesko_fixture_library_proxy_model.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/input/search_field.h"
#include "scheduling/geo/city_model.h"
#include "style/vesko_segmented_control.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWindow>

namespace {

constexpr int Makers = 100;
constexpr int Fixtures = 10000;

QByteArray definition(int n)
{
    static const char* const kinds[] = {"Wash", "Spot", "Beam", "Strip", "Par"};
    return "fixture = " + QByteArray(kinds[n % 5]) + " " + QByteArray::number(n) + "\nmanuid = "
        + QByteArray::number(1000 + n % Makers) + "\nmodelid = " + QByteArray::number(n / Makers)
        + "\nmodeid = 0\nclass = led\npatchgroup = fixture\nparameter = Intensity\ntype = htp8bit\n"
          "range = 0, 255, %\n"
        + (n % 5 == 1 ? QByteArray("parameter = Pan\ntype = ltp8bit\nrange = 0, 255, %\nparameter = Tilt\n"
                                   "type = ltp8bit\nrange = 0, 255, %\n")
                      : QByteArray());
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
        writeFile(fixtures + QStringLiteral("/functions.txt"), "Intensity = i\nPan = p\nTilt = p\n");
        QByteArray makers;
        for (int m = 0; m < Makers; ++m)
            makers += "Maker " + QByteArray::number(m) + " = " + QByteArray::number(1000 + m) + "\n";
        writeFile(fixtures + QStringLiteral("/manufacturers.txt"), makers);
        for (int n = 0; n < Fixtures; ++n) {
            const QString folder = fixtures + QStringLiteral("/m%1").arg(n % Makers);
            QDir().mkpath(folder);
            writeFile(folder + QStringLiteral("/f%1.txt").arg(n), definition(n));
        }
        library = std::make_unique<FixtureLibrary>(dir.path() + QStringLiteral("/system"),
                                                   dir.path() + QStringLiteral("/user"),
                                                   dir.path() + QStringLiteral("/downloads"));
        library->loadLibrary(nullptr);
    }
    QTemporaryDir dir;
    std::unique_ptr<FixtureLibrary> library;
};

BenchLibrary& benchLibrary()
{
    static BenchLibrary library;
    return library;
}

// Typing into the Search view: filter, then open the whole tree.
void typeIntoSearchView(benchmark::State& state, const QString& typed)
{
    FixtureLibrary& library = *benchLibrary().library;
    FixtureModelHelperModel selection(library, VersionedSettings::instance());
    VeskoFixtureLibraryProxyModel filter(&library.getModel(), {1, 2, 3, 4, 5, 6, 7, 8, 10});
    CheckableFixtureModelProxyModel checkable(selection);
    checkable.setSourceModel(&filter);
    QTreeView tree;
    tree.setModel(&checkable);
    tree.resize(600, 800);
    // On screen, as the helper shows it: each keystroke ends with the rows
    // the view then shows laid out and painted.
    tree.show();
    const QDeadlineTimer exposed(10000);
    while (!(tree.windowHandle() && tree.windowHandle()->isExposed()) && !exposed.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!tree.windowHandle() || !tree.windowHandle()->isExposed()) {
        state.SkipWithError("the Search view was never shown");
        return;
    }
    QCoreApplication::processEvents();
    int keystrokes = 0;
    for (auto _ : state) {
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            filter.setFilterFixedString(typed.left(length));
            tree.expandAll();
            tree.repaint();
            benchmark::DoNotOptimize(filter.rowCount());
            ++keystrokes;
        }
        filter.setFilterFixedString(QString());
        tree.collapseAll();
        tree.repaint();
    }
    state.SetItemsProcessed(keystrokes);
    // An iteration is seven keystrokes and the clearing: the figure to hold
    // against the frame is the time per keystroke, not per iteration.
    state.counters["seconds_per_keystroke"] =
        benchmark::Counter(double(keystrokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_ms"] = 16;
}

void searchViewPerKeystroke(benchmark::State& state)
{
    typeIntoSearchView(state, QStringLiteral("wash 12"));
}
BENCHMARK(searchViewPerKeystroke)->Unit(benchmark::kMillisecond);

// A search by kind: the 2,000 spots found by their pan and tilt.
void kindSearchViewPerKeystroke(benchmark::State& state)
{
    typeIntoSearchView(state, QStringLiteral("moving head"));
}
BENCHMARK(kindSearchViewPerKeystroke)->Unit(benchmark::kMillisecond);

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The program's fixture-type helper on its Search view, shown.
struct SearchPage
{
    SearchPage()
        : online(QStringLiteral("http://127.0.0.1:9"), benchLibrary().dir.path() + QStringLiteral("/system"),
                 benchLibrary().dir.path() + QStringLiteral("/user"),
                 benchLibrary().dir.path() + QStringLiteral("/downloads"), &VersionedSettings::instance())
    {
        host.resize(900, 700);
        module = new FixtureModelHelperModule(
            host, {*benchLibrary().library, online, errors, VersionedSettings::instance()}, true, GuiFeatures());
        module->showSelectionPage();
        host.show();
        module->selectionPage()->segments()->setCurrentIndex(SelectFixtureModelsPage::SearchSegment);
        const QDeadlineTimer exposed(10000);
        while (!(host.windowHandle() && host.windowHandle()->isExposed()) && !exposed.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
    }
    SearchFixtureModelsWidget& view() const { return *module->selectionPage()->searchView(); }

    OnlineFixtureLibrary online;
    FixtureLibraryErrorsModel errors;
    HelperWidget host;
    FixtureModelHelperModule* module = nullptr;
};

// One key typed into the field, to the window painted with it and the
// program idle: the field shows the key in the window's next paint, the
// tree lays out and paints the rows the key changed (in that paint or in
// the ones its own deferred layout asks for); false when no paint came
// within a second.
bool typeKey(QWidget& field, QChar key, PaintCounter& painted)
{
    const int before = painted.paints;
    QTest::keyClick(&field, key.toLatin1());
    const QDeadlineTimer deadline(1000);
    while (painted.paints == before && !deadline.hasExpired())
        QCoreApplication::processEvents();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    while (dispatcher->processEvents(QEventLoop::AllEvents) && !deadline.hasExpired()) {
    }
    return painted.paints != before;
}

void typeIntoProgramSearchView(benchmark::State& state, const QString& typed)
{
    SearchPage page;
    SearchFixtureModelsWidget& view = page.view();
    if (!view.isVisible() || !page.host.windowHandle()->isExposed()) {
        state.SkipWithError("the Search view was never shown");
        return;
    }
    PaintCounter painted(*view.searchField());
    QWidget& field = *view.searchField();
    field.setFocus();
    int keystrokes = 0;
    double typedMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const QChar key : typed) {
            if (!typeKey(field, key, painted)) {
                state.SkipWithError("the window was not painted after a key");
                return;
            }
            ++keystrokes;
        }
        typedMs += double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        view.searchField()->clear();
        QCoreApplication::processEvents();
    }
    state.counters["keystrokes"] = keystrokes;
    state.counters["ms_per_keystroke"] = keystrokes > 0 ? typedMs / keystrokes : 0;
    state.counters["target_ms"] = 4;
}

void programSearchViewPerKeystroke(benchmark::State& state)
{
    typeIntoProgramSearchView(state, QStringLiteral("wash 12"));
}
BENCHMARK(programSearchViewPerKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime();

void programKindSearchViewPerKeystroke(benchmark::State& state)
{
    typeIntoProgramSearchView(state, QStringLiteral("moving head"));
}
BENCHMARK(programKindSearchViewPerKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime();

// Typing "lon" into the city list.
void cityFilterPerKeystroke(benchmark::State& state)
{
    Scheduling::Geo::CityModel cities(QStringLiteral(":/geo"));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&cities);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    const QString typed = QStringLiteral("lon");
    int keystrokes = 0;
    for (auto _ : state) {
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            proxy.setFilterFixedString(typed.left(length));
            benchmark::DoNotOptimize(proxy.rowCount());
            ++keystrokes;
        }
        proxy.setFilterFixedString(QString());
    }
    state.SetItemsProcessed(keystrokes);
    state.counters["seconds_per_keystroke"] =
        benchmark::Counter(double(keystrokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_ms"] = 16;
}
BENCHMARK(cityFilterPerKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
