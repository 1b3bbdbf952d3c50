// A project closed and opened again within the running program, to every
// view shown as the user left it. The project: 2,000 four-channel fixtures of
// four fixture types of the project's own (not in the library) on the plan of
// a lobby, patched across 16 Art-Net universes, a direct controller address,
// and a Touch 8 on the application's own theme. As left: its preview open
// ("Preview interface") and turned with the panel's own tab to its second
// page, the patch page showing the last universe (clicked in its list), and
// 200 fixtures selected. Each round closes the project, then opens its file
// again; the time runs from the start of the open until every view shows
// what was left, each at the end of its first paint that shows it:
// - the preview window painted at its page: the frame its view paints holds
//   the page's pixels as the preview showed them when it was left;
// - the patch page's grid painted with the universe it was left on, its
//   heading naming that universe;
// - the plan painted with the 200 fixtures drawn selected.
//
// Target: under 150 ms in every round. Reported per run: the median, the
// shortest and the longest round, the medians of each view and of the open
// call's return (the file read and the project activated, before the views
// paint), and whether every round met the target.
//
// Run on a display with Mesa's llvmpipe (QT_QPA_PLATFORM=xcb under Xvfb): the
// preview draws with OpenGL; without a context the benchmark says so and skips.

#include "appengine/services/vesko_selection_manager.h"
#include "application/quick_items.h"
#include "bench_first_paints.h"
#include "bench_fixture_model.h"
#include "bench_median.h"
#include "bench_patched_fixture.h"
#include "bench_program_project.h"
#include "bench_station_lobby.h"
#include "model/core/direct_connect_addresses.h"
#include "model/output/universe.h"
#include "model/programming/fixture_model.h"
#include "models/patch_model.h"
#include "pellin_core/id_set.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/elided_label.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "style/vesko_tab_widget.h"
#include "widgets/patch/patch_universe_list_view.h"
#include "widgets/patch/patch_view.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace BenchStationLobby;

constexpr int Fixtures = 2000;
constexpr int FixtureTypes = 4;
constexpr std::uint16_t TypeChannels = 4;
constexpr int Universes = 16;
constexpr int FixturesPerUniverse = Fixtures / Universes;
constexpr int SelectedFixtures = 200;
constexpr double TargetMs = 150;
// A frame shows the page left when this share of its pixels is the same as
// the frame of it then (the clock and a blinking cursor may differ).
constexpr double SamePagePixels = 0.97;

VeskoApp* program = nullptr;
QString projectPath;
Lobby lobby;
std::vector<std::uint32_t> fixtureIds;

VeskoAppEngine& engine()
{
    return *program->engine();
}

// A fixture type of the project's own, not in the fixture library.
void addProjectType(Archive::DatabaseId db, Archive::ObjectId id, int number)
{
    addEightBitModel(id, TypeChannels, FixtureModelSpec::ClassLed);
    const Archive::ObjectPtr<FixtureModel> model = Archive::editObject<FixtureModel>(id, db);
    model->getSpec().name = QStringLiteral("Lobby Wash %1").arg(number);
    model->getSpec().key = FixtureModelKey(77, std::uint32_t(number), 1);
}

// The Touch 8 of the lobby, on the standard theme, with the project's
// Welcome and Schedule pages, opening on the first.
void addPanel()
{
    TarnelOperations::StationSpec spec;
    spec.model = *engine().stationModelLibrary().findModel(Touch8);
    spec.userNumber = 1;
    spec.userName = QStringLiteral("Lobby panel");
    spec.location = SpaceLocation{lobby.space, QPointF(3800, 1800)};
    PageSet pages;
    pages.projectPages = {PageTemplateEntry{Touch::PageTemplateType::Welcome, 0},
                          PageTemplateEntry{Touch::PageTemplateType::Schedule, 0}};
    pages.pageIdentifier.templateType = Touch::PageTemplateType::Welcome;
    spec.pages = {pages};
    lobby.station = TarnelOperations::createStation(spec);
    Archive::editObject<TouchStation>(Archive::ObjectId(lobby.station))->setTheme({TouchTest::StandardThemeUuid, 1});
}

void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    lobby.space = TarnelOperations::createSpace(QPointF(500, 500), QPolygonF(QRectF(0, 0, 4000, 2100)),
                                                Space::TopLevelSpaceId);
    for (int type = 0; type < FixtureTypes; ++type)
        addProjectType(db, Archive::ObjectId(1 + type), type + 1);
    std::vector<std::uint32_t> universes;
    for (int u = 0; u < Universes; ++u) {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Universe::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::ArtNet, u))),
                           db);
        universes.push_back(std::uint32_t(id));
    }
    for (int i = 0; i < Fixtures; ++i)
        fixtureIds.push_back(BenchSupport::addPatchedFixture(
            db, Archive::ObjectId(1 + i % FixtureTypes), std::uint32_t(i + 1),
            SpaceLocation{lobby.space, QPointF(60 + (i % 50) * 78, 60 + (i / 50) * 48)}, 40,
            {universes[std::size_t(i / FixturesPerUniverse)], std::uint16_t((i % FixturesPerUniverse) * TypeChannels),
             TypeChannels}));
    if (const auto addresses = Archive::editObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId, db))
        addresses->addAddress(QStringLiteral("127.0.0.1:9"));
    addPanel();
    edit.commit();
}

PatchWidget& patchPage()
{
    return *engine().gui().selectionContext()->pages().patch;
}

QString patchHeading()
{
    const auto* label = patchPage().findChild<ElidedLabel*>(QStringLiteral("patchUniverseLabel"));
    return label ? label->text() : QString();
}

// The last universe of the patch page's list, clicked there as the user
// clicks it; its id, or none when the list has no other than the one shown.
std::optional<std::uint32_t> clickLastUniverse()
{
    engine().gui().selectionContext()->tabWidget()->setCurrentWidget(&patchPage());
    BenchRunningProgram::settle();
    PatchUniverseListView& list = *patchPage().universeList();
    const QAbstractItemModel& rows = *list.model();
    for (int row = rows.rowCount() - 1; row >= 0; --row) {
        const QModelIndex index = rows.index(row, 0);
        const QVariant id = index.data(PatchUniverseListView::UniverseIdRole);
        if (!id.isValid() || std::int32_t(id.toUInt()) == engine().patchModel().universeId())
            continue;
        list.scrollTo(index);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
        BenchRunningProgram::settle();
        return id.toUInt();
    }
    return std::nullopt;
}

StationSimulationWidget* previewWindow()
{
    return qobject_cast<StationSimulationWidget*>(engine().stationSimulationManager().window(lobby.station));
}

// The share of sampled pixels two frames have alike; 0 when their sizes differ.
double alike(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return 0;
    const QImage left = a.format() == QImage::Format_RGB32 ? a : a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.format() == QImage::Format_RGB32 ? b : b.convertToFormat(QImage::Format_RGB32);
    int same = 0;
    int sampled = 0;
    for (int y = 0; y < left.height(); y += 3) {
        const auto* one = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* other = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); x += 3, ++sampled)
            same += one[x] == other[x] ? 1 : 0;
    }
    return sampled ? double(same) / sampled : 0;
}

// What the user left, to be shown again.
struct Left
{
    QString page;
    QImage pageFrame;
    std::uint32_t universe = 0;
    QString heading;
    std::vector<int> selectedInstances;
};

std::vector<BenchFirstPaints::Watch> watchesOf(const Left& left)
{
    BenchFirstPaints::Watch preview;
    preview.isWatched = [](QWidget& widget) {
        StationSimulationWidget* window = previewWindow();
        return window && window->view() == &widget;
    };
    preview.shows = [&left](QWidget& widget) {
        StationSimulationWidget* window = previewWindow();
        return window && window->isVisible() && window->runtime().themeContent()
               && window->shownPage() == left.page
               && alike(static_cast<DeviceSimulationView&>(widget).frame(), left.pageFrame) >= SamePagePixels;
    };
    BenchFirstPaints::Watch patch;
    patch.isWatched = [](QWidget& widget) { return &widget == patchPage().view()->viewport(); };
    patch.shows = [&left](QWidget&) {
        return patchPage().isVisible() && engine().patchModel().universeId() == std::int32_t(left.universe)
               && patchHeading() == left.heading;
    };
    BenchFirstPaints::Watch plan;
    plan.isWatched = [](QWidget& widget) { return &widget == engine().gui().planView()->viewport(); };
    plan.shows = [&left](QWidget&) {
        for (const int instance : left.selectedInstances) {
            const VeskoPlanFixtureItem* item = engine().planScene().fixtureItem(instance);
            if (!item || !item->isSelected())
                return false;
        }
        return true;
    };
    return {preview, patch, plan};
}

// The fixture instances of the plan whose items are drawn selected.
std::vector<int> selectedInstances()
{
    std::vector<int> found;
    auto each = Archive::ObjectIterator<FixtureInstance>::begin();
    while (each.next()) {
        const VeskoPlanFixtureItem* item = engine().planScene().fixtureItem(int(each.getObjectId()));
        if (item && item->isSelected())
            found.push_back(int(each.getObjectId()));
    }
    return found;
}

// The project opened and left as the user leaves it; false, with the
// reason, when some part of it could not be.
bool leaveTheProject(Left& left, const char*& error)
{
    StationSimulationWidget* preview = openPreview(*program, projectPath, lobby.station);
    if (!preview) {
        error = "the preview did not show the standard theme: run on a display with Mesa (xcb under Xvfb)";
        return false;
    }
    QQuickItem* other = nullptr;
    for (QQuickItem* tab : AppTest::namedItems(preview->runtime().themeContent(), QStringLiteral("pageTab")))
        if (!tab->property("lit").toBool())
            other = tab;
    const std::optional<QPoint> at = onView(*preview, other);
    if (!at) {
        error = "the preview shows no tab of another page";
        return false;
    }
    const QString first = preview->shownPage();
    const QImage firstFrame = preview->view()->frame();
    QTest::mouseClick(preview->view(), Qt::LeftButton, Qt::NoModifier, *at);
    QTest::qWait(300); // the page's first frames
    left.page = preview->shownPage();
    left.pageFrame = preview->view()->frame();
    if (left.page.isEmpty() || left.page == first || left.pageFrame.isNull()) {
        error = "the preview's tab did not turn it to another page";
        return false;
    }
    // Else a frame of the first page would pass for the page left.
    if (alike(firstFrame, left.pageFrame) >= SamePagePixels) {
        error = "the preview's two pages differ too little to tell which one a frame shows";
        return false;
    }
    const std::optional<std::uint32_t> universe = clickLastUniverse();
    if (!universe || engine().patchModel().universeId() != std::int32_t(*universe)) {
        error = "the patch page did not show the universe clicked";
        return false;
    }
    left.universe = *universe;
    left.heading = patchHeading();
    Pellin::Bitvector chosen = Pellin::makeBitvector(std::uint32_t(Archive::getArrayCapacity(Fixture::_getArrayId())));
    for (int i = 0; i < SelectedFixtures; ++i)
        Pellin::safeBitvectorSet(chosen, fixtureIds[std::size_t(i * (Fixtures / SelectedFixtures))], false);
    engine().services().selectionManager().selectObjects(VeskoSelectionManager::Fixtures, chosen, SelectionManager::ClearAndSelect);
    BenchRunningProgram::settle();
    left.selectedInstances = selectedInstances();
    if (int(left.selectedInstances.size()) != SelectedFixtures) {
        error = "the plan does not draw the 200 selected fixtures selected";
        return false;
    }
    return true;
}

void ReopenAProjectToEveryViewAsLeft(benchmark::State& state)
{
    Left left;
    const char* error = nullptr;
    if (!leaveTheProject(left, error)) {
        state.SkipWithError(error);
        return;
    }
    std::vector<double> rounds;
    // Until the open returned: the file read and the project activated.
    std::vector<double> opening;
    std::vector<std::vector<double>> views(3);
    bool everyRoundMet = true;
    for (auto _ : state) {
        program->setProjectModified(false);
        program->closeProject();
        BenchRunningProgram::settle();
        BenchFirstPaints paints(watchesOf(left));
        paints.start();
        ProgressHandler progress(nullptr, nullptr, nullptr);
        const bool opened = program->openProject(projectPath, nullptr, progress);
        opening.push_back(paints.elapsedMs());
        if (!opened || !processUntil([&] { return paints.allShown(); })) {
            state.SkipWithError(opened ? "a view did not show what was left: the preview at its page, the patch page "
                                         "at its universe or the plan with the selection"
                                       : "the project did not open again");
            break;
        }
        double ms = 0;
        for (std::size_t view = 0; view < views.size(); ++view) {
            const double at = *paints.watches()[view].paintedMs;
            views[view].push_back(at);
            ms = std::max(ms, at);
        }
        rounds.push_back(ms);
        everyRoundMet = everyRoundMet && ms < TargetMs;
        state.SetIterationTime(ms / 1000.0);
        state.PauseTiming();
        QTest::qWait(200); // the preview's later frames, as the user looks
        state.ResumeTiming();
    }
    state.counters["median_ms"] = BenchSupport::median(rounds);
    state.counters["shortest_ms"] = rounds.empty() ? 0 : *std::min_element(rounds.begin(), rounds.end());
    state.counters["longest_ms"] = rounds.empty() ? 0 : *std::max_element(rounds.begin(), rounds.end());
    state.counters["open_returned_median_ms"] = BenchSupport::median(opening);
    state.counters["preview_median_ms"] = BenchSupport::median(views[0]);
    state.counters["patch_median_ms"] = BenchSupport::median(views[1]);
    state.counters["plan_median_ms"] = BenchSupport::median(views[2]);
    state.counters["target_ms"] = TargetMs;
    state.counters["target_met_every_round"] = everyRoundMet && !rounds.empty() ? 1 : 0;
    if (StationSimulationWidget* preview = previewWindow())
        preview->close();
    program->setProjectModified(false);
    program->closeProject();
    BenchRunningProgram::settle();
}
BENCHMARK(ReopenAProjectToEveryViewAsLeft)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    BenchRunningProgram running;
    program = &running.application();
    projectPath = running.filePath(QStringLiteral("reopen.kvproj"));
    // The program's theme folder of the user's settings: each opening loads
    // the themes anew, the standard one among them.
    VersionedSettings::instance().setValue(QStringLiteral("Touch/ThemeFolder"), QStringLiteral(STANDARD_THEME_DIR));
    if (!BenchSupport::writeProgramProject(*program->engine(), projectPath, fillProject))
        return 1;
    return BenchRunningProgram::runBenchmarks(argc, argv);
}
