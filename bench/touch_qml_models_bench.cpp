// The tag and tag-set list models themes read: filling the runtime's models
// with tags spread over 50 tag sets, one tag at a time as the project loader
// does, while the theme's list models sit over them (each insertion reaches
// the tag list model), against filling the runtime's models first and
// building the theme's list models once over the full rows. The time per tag
// must stay flat as the count grows.

#include "touch/active_tag_lookup.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"
#include "touch/v1/qml_tag_object_model.h"
#include "touch/v1/qml_tag_set_object_model.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using namespace Touch;

constexpr int TagSetCount = 50;

struct Models
{
    std::shared_ptr<ParentTagSetLookup> parentTagSets = std::make_shared<ParentTagSetLookup>();
    std::shared_ptr<ActiveTagLookup> activeTags = std::make_shared<ActiveTagLookup>(parentTagSets);
    TagObjectModel tags{parentTagSets, activeTags};
    TagSetObjectModel tagSets{activeTags};
    std::optional<V1::QmlTagSetObjectModel> tagSetList;
    std::optional<V1::QmlTagObjectModel> tagList;

    void showToTheme()
    {
        tagSetList.emplace(&tagSets);
        tagList.emplace(&tags);
    }

    // As the project loader fills them: the tag sets in one reset, then each
    // set's tags one by one.
    void fill(int tagCount)
    {
        std::vector<ProjectData::TagSet> records(TagSetCount);
        for (int set = 0; set < TagSetCount; ++set) {
            records[set].id = static_cast<TagSetId>(set + 1);
            records[set].userNumber = static_cast<std::uint32_t>(set + 1);
            records[set].name = QStringLiteral("Set %1").arg(set + 1);
        }
        tagSets.setTagSets(records);
        const int perSet = tagCount / TagSetCount;
        TagId next = 1;
        for (const ProjectData::TagSet& record : records) {
            activeTags->addTagSet(record.id);
            for (int i = 0; i < perSet; ++i, ++next) {
                parentTagSets->setTagSet(record.id, next);
                tags.addTag({next, QStringLiteral("Tag %1").arg(next), next});
            }
        }
    }
};

void BM_FillWhileThemeListsExist(benchmark::State& state)
{
    const int tagCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto models = std::make_unique<Models>();
        models->showToTheme();
        state.ResumeTiming();
        models->fill(tagCount);
        benchmark::DoNotOptimize(models->tagList->tagObject(static_cast<TagId>(tagCount)));
        state.PauseTiming();
        models.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tagCount);
}
BENCHMARK(BM_FillWhileThemeListsExist)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_FillThenBuildThemeListsOnce(benchmark::State& state)
{
    const int tagCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto models = std::make_unique<Models>();
        state.ResumeTiming();
        models->fill(tagCount);
        models->showToTheme();
        benchmark::DoNotOptimize(models->tagList->tagObject(static_cast<TagId>(tagCount)));
        state.PauseTiming();
        models.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tagCount);
}
BENCHMARK(BM_FillThenBuildThemeListsOnce)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
