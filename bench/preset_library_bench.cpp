// Filling the preset library the way the application does when a project
// opens: the catalogue, then one entry per media clip and per scene (500 of
// them, half each), every entry's 64 x 64 icon drawn as it is added; then
// the sorted list filtered by two checked tags. The fill should stay well
// below a second.

#include "bench_project_database.h"
#include "media/media_meta_data_provider.h"
#include "programming/presets/drawn_icons.h"
#include "programming/presets/media_preset_template.h"
#include "programming/presets/preset_catalogue.h"
#include "programming/presets/preset_library.h"
#include "programming/presets/preset_library_model.h"
#include "programming/presets/preset_library_sort_filter_model.h"
#include "programming/presets/preset_tag_model.h"
#include "programming/presets/static_scene_preset_template.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Minimal concrete library for both benchmarks, adding nothing to the base class but an answer for
// the default template.
class BenchLibrary : public PresetTemplates::Library
{
public:
    // A null id matches none of the entries added by fill(), since createUuid() never returns a
    // null one.
    QUuid defaultTemplateUuid() const override { return QUuid(); }
};

constexpr int ProjectEntries = 500;

// Even numbers become media entries and odd ones scenes, so 500 entries give 250 of each. The
// factories keep a reference to `provider`, which therefore has to outlive the library; both
// benchmarks declare it first.
void fill(BenchLibrary& library, MediaMetaDataProvider& provider)
{
    using namespace PresetTemplates;
    addCatalogueTemplates(library, DrawnIcons::instance());
    for (int i = 0; i < ProjectEntries; ++i) {
        Library::Entry entry;
        entry.uuid = QUuid::createUuid();
        // Copied out because the factory lambdas capture it by value, while the entry itself is
        // moved into the library below. The template built later thus carries the same id as its
        // entry.
        const QUuid uuid = entry.uuid;
        const auto id = static_cast<std::uint32_t>(i);
        if (i % 2 == 0) {
            entry.factory = std::make_unique<ConcreteFactory<MediaPresetTemplate>>(
                [i] { return QStringLiteral("Media %1").arg(i); },
                [uuid, id, &provider](const Library& l) {
                    return std::make_unique<MediaPresetTemplate>(l, uuid, id, provider);
                });
        } else {
            // One arg() call replaces both %1 markers: i = 3 gives "3: Scene 3".
            entry.factory = std::make_unique<ConcreteFactory<StaticScenePresetTemplate>>(
                [i] { return QStringLiteral("%1: Scene %1").arg(i); },
                [uuid, id](const Library& l) { return std::make_unique<StaticScenePresetTemplate>(l, uuid, id); });
        }
        library.addTemplate(std::move(entry));
    }
}

void LibraryFill(benchmark::State& state)
{
    BenchProjectDatabase database;
    MediaMetaDataProvider provider;
    for (auto _ : state) {
        // Library and model are new in each iteration, so every fill starts empty; building and
        // destroying them is part of the measured time.
        BenchLibrary library;
        PresetTemplates::LibraryModel model(&library);
        fill(library, provider);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void LibraryFilterByTwoTags(benchmark::State& state)
{
    BenchProjectDatabase database;
    MediaMetaDataProvider provider;
    BenchLibrary library;
    PresetTemplates::LibraryModel model(&library);
    fill(library, provider);
    PresetTemplates::TagModel tags;
    // Has to follow fill(), because the tags are taken from the categories the library holds by
    // then.
    tags.setTags(library.allCategories());
    PresetTemplates::LibrarySortFilterModel sorted;
    sorted.setSourceModel(&model);
    sorted.setTagModel(&tags);
    // The position in allCategories() is used as the row in the tag model, which was given that
    // same list.
    const int basic = static_cast<int>(library.allCategories().indexOf("Basic"));
    const int uniform = static_cast<int>(library.allCategories().indexOf("Uniform"));
    for (auto _ : state) {
        tags.setData(tags.index(basic, 0), Qt::Checked, Qt::CheckStateRole);
        tags.setData(tags.index(uniform, 0), Qt::Checked, Qt::CheckStateRole);
        benchmark::DoNotOptimize(sorted.rowCount());
        // Unchecking both tags returns the filter to its starting state, so each iteration
        // measures the same work: two checks, then one clear.
        tags.clearChecks();
        benchmark::DoNotOptimize(sorted.rowCount());
    }
}

} // namespace

BENCHMARK(LibraryFill)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryFilterByTwoTags)->Unit(benchmark::kMicrosecond);

// Written out instead of using BENCHMARK_MAIN because Qt's GUI classes need a QGuiApplication
// before any icon is drawn. Qt removes the arguments it knows from argc and argv first, and the
// benchmark library then parses the rest.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
