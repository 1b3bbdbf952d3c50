// Display names as lists ask for them: TextUtils::groupName over a full group
// array (1,867 groups, half with a name of their own, half numbered), one
// name per iteration item, with and without the number in front. And the
// version parser over a megabyte of text without a version in it.

#include "archive/access.h"
#include "archive/project_database.h"
#include "model/core/group.h"
#include "model/register_project_model_types.h"
#include "text_utils/packed_version.h"
#include "text_utils/text_utils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr Archive::ObjectId GroupCount = 1867;

// A current project database with every group slot filled.
class GroupProject
{
public:
    GroupProject()
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        for (Archive::ObjectId id = 0; id < GroupCount; ++id) {
            auto group = std::make_shared<Group>();
            const QString name = id % 2 == 0 ? QStringLiteral("Facade bay %1").arg(id) : QString();
            group->setUserId(UserObjectId(id + 1, name));
            Archive::ObjectId slot = id;
            Archive::addObject(Group::_getArrayId(), slot, Archive::PointerBase(std::move(group)));
        }
        edit.commit();
    }
    ~GroupProject() { Archive::cleanupDatabase(m_db); }

private:
    Archive::DatabaseId m_db = 0;
};

void GroupNames(benchmark::State& state)
{
    static GroupProject project;
    const bool numberPrefix = state.range(0) != 0;
    std::size_t characters = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (Archive::ObjectId id = 0; id < GroupCount; ++id) {
            bool defaulted = false;
            const QString name = TextUtils::groupName(id, numberPrefix, &defaulted);
            characters += std::size_t(name.size());
            benchmark::DoNotOptimize(defaulted);
        }
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - begin;
    benchmark::DoNotOptimize(characters);
    state.SetItemsProcessed(state.iterations() * GroupCount);
    // Nanoseconds of the loop's wall time per name (an inverted rate would be seconds).
    const double names = double(std::max<benchmark::IterationCount>(state.iterations(), 1)) * GroupCount;
    state.counters["ns_per_name"] = elapsed.count() / names;
}
BENCHMARK(GroupNames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ParseVersionMegabyte(benchmark::State& state)
{
    const QString text = QStringLiteral("1.2.").repeated(1 << 18) + QString(1 << 19, QLatin1Char('7'));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextUtils::parseVersion(text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(ParseVersionMegabyte)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
