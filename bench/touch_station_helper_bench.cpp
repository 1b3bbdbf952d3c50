// Opening "Configure Device Interface" on 20 touch stations of a project at
// the station's capacities (30 spaces, 1,867 groups, two tag sets): the
// station property model, the theme coordinator with its tag tree and the
// page coordinator loaded, every page built and the pages step shown, over
// two installed themes. Target: under 200 ms.
//
// The pages step on its own, over 30 spaces (a building and 29 rooms in it)
// sharing 1,867 space groups: building the tree of spaces and groups, and one
// summary of the fixture page panel for 100 selected rows. Target: under
// 16 ms each, a frame.

#include "bench_main.h"
#include "bench_services.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_project_database.h"
#include "commands/operations/tag_set_operations.h"
#include "helpers/configure_touch_station/active_fixture_page_templates.h"
#include "helpers/configure_touch_station/configure_touch_station_helper.h"
#include "helpers/configure_touch_station/fixture_page_model.h"
#include "helpers/configure_touch_station/fixture_page_property_model.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/core/tag_set.h"
#include "model/stations/touch_station.h"
#include "models/tag_model.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"
#include "touch/theme_library_model.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint32_t Rooms = 29;
constexpr std::uint32_t GroupCount = 1867;
constexpr std::uint32_t StationCount = 20;
const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));

bool writeTheme(const QDir& root, const QString& name, const QUuid& uuid)
{
    const QString path = root.filePath(name);
    QDir().mkpath(path);
    QFile manifest(path + QStringLiteral("/theme.json"));
    if (!manifest.open(QIODevice::WriteOnly))
        return false;
    manifest.write("{\"status\": \"release\", \"uuid\": \"" + uuid.toByteArray() + "\", \"revision\": 1, \"name\": \"" +
                   name.toUtf8() +
                   "\", \"preview\": \"preview.png\", \"skins\": [{\"id\": 0, \"name\": \"Day\", \"preview\": "
                   "\"preview.png\"}, {\"id\": 1, \"name\": \"Night\"}, {\"id\": 2, \"name\": \"Dusk\"}]}");
    manifest.close();
    QFile rcc(path + QStringLiteral("/theme.rcc"));
    if (!rcc.open(QIODevice::WriteOnly))
        return false;
    rcc.write("resources");
    QImage preview(800, 480, QImage::Format_RGB32);
    preview.fill(Qt::darkCyan);
    return preview.save(path + QStringLiteral("/preview.png"));
}

void BM_OpenTouchStationHelperOnTwentyStations(benchmark::State& state)
{
    BenchProjectDatabase database;
    StationModelLibrary models;
    const StationModel* model = models.findModel(Touch5);
    if (!model) {
        state.SkipWithError("no touch panel model");
        return;
    }
    Pellin::Bitvector stations(100);
    {
        Archive::EditContext edit(database.id());
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 6000, 5000)), 0xFFFFFFFFu);
        std::vector<std::uint32_t> rooms;
        for (std::uint32_t r = 0; r < Rooms; ++r)
            rooms.push_back(TarnelOperations::createSpace(QPointF((r % 6) * 1000, (r / 6) * 1000),
                                                          QPolygonF(QRectF(0, 0, 900, 900)), 0));
        std::uint32_t made = 0;
        for (auto it = Archive::getIterator(Group::_getArrayId(), database.id()); it.next();)
            ++made;
        for (std::uint32_t number = 1; made < GroupCount; ++number, ++made) {
            auto group = std::make_shared<Group>();
            if (number <= Rooms)
                group->setSpaceGroup(std::int32_t(rooms[number - 1]));
            group->setUserNumber(number);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(group));
        }
        UsageTracker::activateProject();
        edit.commit();
    }
    {
        Archive::EditContext edit(database.id());
        VeskoOperations::createTagSet(TagSet::Occupancy, {});
        VeskoOperations::createTagSet(TagSet::DayNight, {});
        PageSet pages;
        for (std::uint32_t g = 0; g < 40; ++g)
            pages.fixturePages[{1, g}] = {{Touch::PageTemplateType::IntensityMaster, 0}};
        for (std::uint32_t n = 1; n <= StationCount; ++n) {
            TarnelOperations::StationSpec spec;
            spec.model = *model;
            spec.userNumber = n;
            spec.location = SpaceLocation{0, QPointF(100.0 * n, 100)};
            spec.pages = {pages};
            stations.set(TarnelOperations::createStation(spec));
        }
        edit.commit();
    }
    QTemporaryDir folder;
    Touch::ThemeLibrary themes(false, folder.filePath(QStringLiteral("cache")));
    if (!writeTheme(QDir(folder.path()), QStringLiteral("Lobby"), QUuid::createUuid())
        || !writeTheme(QDir(folder.path()), QStringLiteral("Gallery"), QUuid::createUuid())) {
        state.SkipWithError("themes not written");
        return;
    }
    themes.loadThemes({folder.path()});
    ThemeLibraryModel themeModel;
    themeModel.populate(themes);
    TagModel tags;
    tags.reload();
    BenchServices services;
    services.openProject();
    TouchStationHelperContext context;
    context.themeModel = &themeModel;
    context.themes = &themes;
    context.tags = &tags;
    context.creation.models = &models;

    for (auto _ : state) {
        ConfigureTouchStationHelper helper(stations, {services.undo, services.selection, services.commandServices()},
                                           context);
        if (!helper.start() || helper.pageHistory().last().id != ConfigureTouchStationHelper::ConfigureFixturePagesPageId) {
            state.SkipWithError("the helper did not open on the pages step");
            return;
        }
        benchmark::DoNotOptimize(helper.themeCoordinator());
    }
}
BENCHMARK(BM_OpenTouchStationHelperOnTwentyStations)->Unit(benchmark::kMillisecond);

// The building (space 0) with its rooms and every group a space group of
// one of the 30 spaces in turn; the building's id.
std::uint32_t buildingOfGroups(const BenchProjectDatabase& database)
{
    Archive::EditContext edit(database.id());
    if (!Archive::findCommittedObject<Space>(0))
        TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 6000, 5000)), 0xFFFFFFFFu);
    std::vector<std::uint32_t> spaces{0};
    for (std::uint32_t r = 0; r < Rooms; ++r)
        spaces.push_back(TarnelOperations::createSpace(QPointF((r % 6) * 1000, (r / 6) * 1000),
                                                       QPolygonF(QRectF(0, 0, 900, 900)), 0));
    std::uint32_t made = 0;
    for (auto it = Archive::getIterator(Group::_getArrayId(), database.id()); it.next();)
        ++made;
    for (std::uint32_t number = 1; made < GroupCount; ++number, ++made) {
        auto group = std::make_shared<Group>();
        group->setSpaceGroup(std::int32_t(spaces[number % spaces.size()]));
        // Numbers against the order of creation, so the sort has work to do.
        group->setUserNumber(GroupCount - number);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(group));
    }
    UsageTracker::activateProject();
    edit.commit();
    return 0;
}

void BM_BuildFixturePageTreeOfThirtySpaces(benchmark::State& state)
{
    BenchProjectDatabase database;
    const std::uint32_t building = buildingOfGroups(database);
    ActiveFixturePageTemplates templates;
    FixturePageModel model(templates);
    for (auto _ : state) {
        model.build(building);
        benchmark::DoNotOptimize(model.rowCount());
    }
    // Every space and group has its row.
    int rows = 0;
    std::vector<QModelIndex> open{QModelIndex()};
    while (!open.empty()) {
        const QModelIndex parent = open.back();
        open.pop_back();
        for (int row = 0; row < model.rowCount(parent); ++row) {
            ++rows;
            open.push_back(model.index(row, 0, parent));
        }
    }
    if (rows != int(Rooms + 1 + GroupCount))
        state.SkipWithError("the tree was not built");
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_BuildFixturePageTreeOfThirtySpaces)->Unit(benchmark::kMillisecond);

// 100 rows selected (the 30 spaces and 70 groups), each with two pages, one
// with an option, and the panel's summary made again.
void BM_RefreshFixturePagePanelForAHundredKeys(benchmark::State& state)
{
    BenchProjectDatabase database;
    buildingOfGroups(database);
    PageSet::FixturePages pages;
    ActiveFixturePageTemplates::Keys keys;
    for (std::uint32_t space = 0; space <= Rooms; ++space)
        keys.append(Touch::FixturePageKey{0, space});
    for (std::uint32_t group = 0; keys.size() < 100; ++group)
        keys.append(Touch::FixturePageKey{1, group});
    for (const Touch::FixturePageKey& key : keys)
        pages[key] = {{Touch::PageTemplateType::ColourOverride, 0},
                      {key.kind == 0 ? Touch::PageTemplateType::SceneRecall
                                     : Touch::PageTemplateType::IntensityOverride,
                       key.id % 2}};
    ActiveFixturePageTemplates templates;
    templates.setPageTemplates(pages);
    QUndoStack stack;
    FixturePagePropertyModel panel(templates, stack);
    panel.setSelection(keys);
    for (auto _ : state) {
        panel.refresh();
        benchmark::DoNotOptimize(panel.value(FixturePagePropertyModel::propertyId(Touch::PageTemplateType::SceneRecall)));
    }
    if (panel.value(FixturePagePropertyModel::propertyId(Touch::PageTemplateType::ColourOverride)) != QVariant(true))
        state.SkipWithError("the summary is wrong");
}
BENCHMARK(BM_RefreshFixturePagePanelForAHundredKeys)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
