// Touch interfaces at capacity: saving and reopening the touch-interface
// arrays holding 10,240 pages with 163,840 controls, and the cost of one edit
// of a fully skinned theme (an edit works on a clone of the object).

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "model/interfaces/interface_button.h"
#include "model/interfaces/interface_clock.h"
#include "model/interfaces/interface_colour_picker.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_keypad.h"
#include "model/interfaces/interface_label.h"
#include "model/interfaces/interface_slider.h"
#include "model/interfaces/skin_item_type.h"
#include "model/interfaces/skins_themes.h"
#include "model/interfaces/touch_interfaces.h"
#include "model/register_project_model_types.h"
#include "pellin_core/diagnostics.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace Archive;

constexpr int ConfigurationCount = 40;
constexpr int PageCount = 10240;
constexpr int ControlsPerPage = 16;
constexpr int ControlCount = PageCount * ControlsPerPage;
constexpr int SkinsPerItemType = 20;

const ArrayInitialiser* touchArrays()
{
    static const ArrayInitialiser table[] = {
        {InterfaceConfiguration::_getArrayId(), StorageBinary, "interface_configuration", 40},
        {InterfacePage::_getArrayId(), StorageBinary, "interface_page", 10240},
        {InterfacePageSwitcher::_getArrayId(), StorageBinary, "interface_page_switcher", 10240},
        {InterfaceControl::_getArrayId(), StorageBinary, "interface_control", 163840},
        {InterfaceTheme::_getArrayId(), StorageBinary, "interface_theme", 40},
        {NO_ID, 0, "", 0},
    };
    return table;
}

DatabaseId makeDatabase()
{
    static const bool registered = [] {
        Tarnel::registerProjectModelTypes();
        return true;
    }();
    (void)registered;
    return initialiseDatabase(Tarnel::createDatabaseInitialiser(AutoSaveNever, AutoSaveNever), touchArrays());
}

// Every item type with skins completed from the built-in tables, full image
// libraries and page-switcher defaults.
std::shared_ptr<InterfaceTheme> makeTheme()
{
    auto theme = std::make_shared<InterfaceTheme>();
    theme->setName("Theme");
    for (int itemType = SkinItemType::Button; itemType <= SkinItemType::Clock; ++itemType) {
        for (int i = 0; i < SkinsPerItemType; ++i)
            theme->addSkin(itemType, QStringLiteral("Skin %1").arg(i));
        theme->setDefaultSkinName(itemType, QStringLiteral("Skin 0"));
    }
    for (int library = 1; library <= InterfaceTheme::ImageLibraryCount; ++library)
        for (int i = 0; i < InterfaceTheme::ImagesPerLibrary; ++i)
            theme->addImage(library, ThemeImageSourceLookup(QUuid::createUuid(), QStringLiteral("images/%1.png").arg(i), 1));
    theme->setValue(SkinItemType::PageSwitcher, "showTime", true);
    theme->setValue(SkinItemType::Button, "fontSize", 16u);
    return theme;
}

std::shared_ptr<InterfaceControl> makeControl(int index)
{
    std::shared_ptr<InterfaceControl> control;
    switch (index % 6) {
    case 0: {
        auto button = std::make_shared<InterfaceButton>();
        button->setActionType(3);
        button->setActionTargetId(static_cast<std::uint32_t>(index % 500));
        control = button;
        break;
    }
    case 1:
        control = std::make_shared<InterfaceSlider>();
        break;
    case 2:
        control = std::make_shared<InterfaceColourPicker>();
        break;
    case 3:
        control = std::make_shared<InterfaceKeypad>();
        break;
    case 4:
        control = std::make_shared<InterfaceLabel>();
        break;
    default:
        control = std::make_shared<InterfaceClock>();
        break;
    }
    control->setGeometry(QRect((index % 4) * 120, (index / 4 % 4) * 68, 110, 60));
    control->setName(QStringLiteral("control%1").arg(index));
    control->setCaption(QStringLiteral("Scene %1").arg(index % 100));
    control->setSkinName(QStringLiteral("Skin %1").arg(index % SkinsPerItemType));
    return control;
}

DatabaseId makeFilledDatabase()
{
    const DatabaseId db = makeDatabase();
    EditContext context(db);
    ObjectId themeId = 0;
    addObject(InterfaceTheme::_getArrayId(), themeId, PointerBase(makeTheme()), db);
    std::vector<std::shared_ptr<InterfaceConfiguration>> configurations;
    for (int i = 0; i < ConfigurationCount; ++i) {
        auto configuration = std::make_shared<InterfaceConfiguration>();
        configuration->setNumber(static_cast<std::uint32_t>(i + 1));
        configuration->setThemeId(0);
        configuration->setNativeSize(1024, 768);
        configurations.push_back(configuration);
    }
    for (int page = 0; page < PageCount; ++page) {
        auto object = std::make_shared<InterfacePage>();
        object->setUserNumber(static_cast<std::uint32_t>(page + 1));
        object->setConfigurationId(static_cast<std::uint32_t>(page % ConfigurationCount));
        for (int c = 0; c < ControlsPerPage; ++c) {
            const int index = page * ControlsPerPage + c;
            ObjectId controlId = static_cast<ObjectId>(index);
            addObject(InterfaceControl::_getArrayId(), controlId, PointerBase(makeControl(index)), db);
            object->addControl(static_cast<std::uint32_t>(index));
        }
        ObjectId pageId = static_cast<ObjectId>(page);
        addObject(InterfacePage::_getArrayId(), pageId, PointerBase(object), db);
        configurations[page % ConfigurationCount]->insertPage(static_cast<std::uint32_t>(page), -1);
    }
    for (int i = 0; i < ConfigurationCount; ++i) {
        ObjectId id = static_cast<ObjectId>(i);
        addObject(InterfaceConfiguration::_getArrayId(), id, PointerBase(configurations[i]), db);
    }
    context.commit();
    // A stored database needs an identity to be opened again.
    mutateDatabaseUniqueId(QUuid::createUuid(), db);
    return db;
}

// Writes the touch-interface arrays as a binary folder.
void BM_SaveTouchInterface(benchmark::State& state)
{
    const DatabaseId db = makeFilledDatabase();
    QTemporaryDir dir;
    int round = 0;
    for (auto _ : state) {
        const QString folder = QDir(dir.path()).filePath(QString::number(round++));
        QDir().mkpath(folder);
        saveDatabaseCopy(QDir(folder).filePath("archive.tarn"), Tarnel::archiveVersion, DiskFormatBinary,
                         ArchiveFormatFolder, nullptr, db);
    }
    state.SetItemsProcessed(state.iterations() * (PageCount + ControlCount));
    cleanupDatabase(db);
}
BENCHMARK(BM_SaveTouchInterface)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reads such a copy into a new database. The database opened is freed
// again outside the time (what closing the project costs, not opening it),
// and that time is given beside it (close_ms, the median).
void BM_OpenTouchInterface(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("archive.tarn");
    {
        const DatabaseId db = makeFilledDatabase();
        saveDatabaseCopy(path, Tarnel::archiveVersion, DiskFormatBinary, ArchiveFormatFolder, nullptr, db);
        cleanupDatabase(db);
    }
    std::vector<double> closes;
    for (auto _ : state) {
        const DatabaseId db = makeDatabase();
        OpenInitialiser open;
        open.path = path;
        open.version = Tarnel::archiveVersion;
        openDatabase(open, db);
        if (getArrayObjectCount(InterfaceControl::_getArrayId(), db) != ControlCount ||
            getArrayObjectCount(InterfacePage::_getArrayId(), db) != PageCount)
            state.SkipWithError("objects missing");
        state.PauseTiming();
        QElapsedTimer closing;
        closing.start();
        cleanupDatabase(db);
        closes.push_back(double(closing.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (PageCount + ControlCount));
    std::sort(closes.begin(), closes.end());
    state.counters["close_ms"] = closes.empty() ? 0 : closes[closes.size() / 2];
}
BENCHMARK(BM_OpenTouchInterface)->Unit(benchmark::kMillisecond)->Iterations(3);

// One edit of a theme: the clone the edit works on, and the change itself.
void BM_ThemeEditClone(benchmark::State& state)
{
    const std::shared_ptr<InterfaceTheme> theme = makeTheme();
    for (auto _ : state) {
        std::unique_ptr<ObjectBase> copy = theme->clone();
        auto& edited = static_cast<InterfaceTheme&>(*copy);
        edited.skin(SkinItemType::Button, "Skin 3")->setValue("textColour", QStringLiteral("black"));
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_ThemeEditClone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    Pellin::setDebugPrintSink([](const char* text) { std::fputs(text, stderr); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
