// The tag list's model of the tag helper over a full project, 40 tag sets of
// 20 tags (half custom, half 24-hour rhythm at sun times): one full sort and
// filter of the tree, then the display and description of every tag row,
// each read from the project on every call, as the list paints them. Every
// run checks that all 800 tags were listed with their texts.

#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "bench_main.h"
#include "helpers/configure_tags/tag_proxy_model.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/tag_set_builder.h"
#include "model/register_project_model_types.h"
#include "models/tag_model.h"
#include "project_file/default_objects.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint32_t TagSets = 40;
constexpr std::uint32_t TagsPerSet = 20;

class Project
{
public:
    Project()
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        for (std::uint32_t s = 0; s < TagSets; ++s) {
            const bool rhythm = s % 2 == 1;
            std::shared_ptr<TagSet> set(
                TagSetBuilder::makeTagSet(rhythm ? TagSet::TwentyFourHourRhythm : TagSet::Custom).release());
            set->setUserNumber(s + 1);
            for (std::uint32_t n = 0; n < TagsPerSet; ++n) {
                std::shared_ptr<Tag> tag;
                if (rhythm) {
                    auto timed = std::make_shared<AstroOrActualTimeTag>();
                    timed->setTimeKind(n % 2);
                    timed->setAstroOffset(std::int64_t(n) - 10);
                    tag = timed;
                } else {
                    tag = std::make_shared<Tag>();
                }
                // Numbered backwards, so that sorting has work to do.
                tag->setUserNumber(TagsPerSet - n);
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(Tag::_getArrayId(), id, Archive::PointerBase(tag));
                set->insertTag(std::uint32_t(id));
            }
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(TagSet::_getArrayId(), id, Archive::PointerBase(set));
        }
        edit.commit();
        Archive::EditContext activation;
        UsageTracker::activateProject();
        activation.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

private:
    Archive::DatabaseId m_db = 0;
};

void BM_TagListSortAndTextsOfEightHundredTags(benchmark::State& state)
{
    const Project project;
    TagModel tags;
    tags.reload();
    UndoFramework undo;
    const std::unique_ptr<FlavourDefinition> flavour = chooseFlavour(false, {});
    ConfigureTags::TagProxyModel model(&tags, undo, *flavour);
    std::uint64_t listed = 0;
    std::uint64_t described = 0;
    for (auto _ : state) {
        model.invalidate();
        listed = 0;
        described = 0;
        for (int set = 0; set < model.rowCount(); ++set) {
            const QModelIndex parent = model.index(set, 0);
            for (int row = 0; row < model.rowCount(parent); ++row) {
                const QModelIndex tag = model.index(row, 0, parent);
                listed += model.data(tag, Qt::DisplayRole).toString().isEmpty() ? 0 : 1;
                described += model.data(tag, ConfigureTags::TagProxyModel::DescriptionRole).isValid() ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(listed);
    }
    // Every tag listed; the rhythm tags and each custom set's default described.
    if (listed != TagSets * TagsPerSet || described != TagSets / 2 * TagsPerSet + TagSets / 2)
        state.SkipWithError("the list did not show every tag with its description");
}
BENCHMARK(BM_TagListSortAndTextsOfEightHundredTags)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
