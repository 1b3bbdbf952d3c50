// Start-up of the program to its shown main window (application object,
// settings, command line, edition, the engine with every service and the
// main window), against a bare QApplication showing an empty window of the
// same size in the same run: what the program adds to Qt's own start. And
// the landing page's New Project to the helper shown, and a click on a city of
// that helper's city list to its filled location page, in a started program.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "bench_temporary_home.h"
#include "helpers/choose_city_helper_page.h"
#include "helpers/helper_widget.h"
#include "helpers/location_properties_helper_page.h"
#include "helpers/location_property_widget.h"
#include "helpers/new_project/new_project_helper.h"
#include "pellin_widgets/input/geo_coord_edit_widget.h"
#include "pellin_widgets/input/search_field.h"
#include "pellin_widgets/app/pellin_app.h"

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

char programName[] = "kivorra";
char* arguments[] = {programName, nullptr};

// Each start is timed up to its shown window; the application object's end
// falls outside the time, because Qt's end waits for any name lookup its
// pool still runs (an online fetch begun at start), and an unanswered lookup
// holds it for the resolver's timeout, which is no part of a start.
void BareApplicationWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        int argc = 1;
        QApplication application(argc, arguments);
        QWidget window;
        window.resize(1024, 768);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BareApplicationWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void ProgramStartToShownMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const KeepCurrentFolder folder;
        QElapsedTimer clock;
        clock.start();
        int argc = 1;
        VeskoApp application(argc, arguments);
        while (!application.engine() || !application.engine()->gui().isVisible())
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(application.engine());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(ProgramStartToShownMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

HelperWidget* shownHelper()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        for (auto* helper : widget->findChildren<HelperWidget*>())
            if (helper->isVisible())
                return helper;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* helper = qobject_cast<HelperWidget*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

// From the New Project action (the landing page's card) to the helper shown;
// the helper is cancelled after each measurement, outside the time.
void NewProjectToShownHelper(benchmark::State& state)
{
    const KeepCurrentFolder folder;
    int argc = 1;
    VeskoApp application(argc, arguments);
    while (!application.engine() || !application.engine()->gui().isVisible())
        QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer clock;
        double seconds = 0;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (HelperWidget* helper = shownHelper()) {
                seconds = double(clock.nsecsElapsed()) / 1e9;
                probe.stop();
                helper->reject();
            }
        });
        probe.start();
        clock.start();
        PellinApp::newProjectAction->trigger();
        while (probe.isActive())
            QCoreApplication::processEvents();
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(NewProjectToShownHelper)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// From a click on a city of the New Project helper's city list to the
// location page shown with the city's latitude filled in. The helper is
// opened once; the clicks take Sydney and Perth in turn (the same city again
// would change nothing), each from the city page with the search typed.
void chooseCities(benchmark::State& state, NewProjectHelper& helper)
{
    ChooseCityHelperPage* cities = helper.cityPage();
    QLineEdit* latitude = helper.locationPage()->editor()->latitudeField()->lineEdit();
    const QString names[] = {QStringLiteral("Sydney, Australia"), QStringLiteral("Perth, Australia")};
    int turn = 0;
    for (auto _ : state) {
        helper.goToPage(NewProjectHelper::CityPage);
        cities->searchField()->setText(names[turn++ % 2]);
        QCoreApplication::processEvents();
        const QString before = latitude->text();
        const QRect row = cities->list()->visualRect(cities->proxy()->index(0, 0));
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(cities->list()->viewport(), Qt::LeftButton, {}, row.center());
        while ((helper.getCurrentPage() != helper.locationPage() || latitude->text() == before)
               && clock.elapsed() < 10000)
            QCoreApplication::processEvents();
        if (clock.elapsed() >= 10000) {
            state.SkipWithError("no filled location page 10 s after the click");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// From a click on a city of the New Project helper's city list to the
// location page shown with the city's latitude filled in. The helper is
// opened once (it runs its own loop, so the clicks are made from inside it);
// the clicks take Sydney and Perth in turn (the same city again would change
// nothing), each from the city page with the search typed.
void ChooseACityInTheNewProjectHelper(benchmark::State& state)
{
    const KeepCurrentFolder folder;
    int argc = 1;
    VeskoApp application(argc, arguments);
    while (!application.engine() || !application.engine()->gui().isVisible())
        QCoreApplication::processEvents();
    bool ran = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* helper = qobject_cast<NewProjectHelper*>(shownHelper());
        if (!helper)
            return;
        probe.stop();
        chooseCities(state, *helper);
        ran = true;
        helper->reject();
    });
    probe.start();
    PellinApp::newProjectAction->trigger();
    if (!ran)
        state.SkipWithError("the New Project helper did not open");
}
BENCHMARK(ChooseACityInTheNewProjectHelper)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useTemporaryHome(home);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
