// The touch project record of a station built from a large project: 1,000
// spaces in a tree five levels deep, 5,000 space groups and 2,000 scenes
// spread over them, 40 tag sets of 20 tags and 1,000 schedule events, for a
// station at the top (every space) and one at a branch (a fifth of them).
// The project database's space, group and scene arrays are widened for it:
// the stored project holds fewer, and the builder's cost grows with them.

#include "archive/access.h"
#include "archive/project_database.h"
#include "model/core/group.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/scene.h"
#include "model/register_project_model_types.h"
#include "model/stations/touch_station.h"
#include "touch/touch_project_data.h"
#include "touch/touch_project_data_builder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr Archive::ObjectId SpaceCount = 1000;
constexpr Archive::ObjectId GroupCount = 5000;
constexpr Archive::ObjectId SceneCount = 2000;

template <class T>
void add(Archive::ObjectId id, std::shared_ptr<T> object)
{
    Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
}

std::vector<Archive::ArrayInitialiser> widenedArrays()
{
    std::vector<Archive::ArrayInitialiser> arrays;
    for (const Archive::ArrayInitialiser* row = Tarnel::projectArrayDefinitions(); row->arrayId != Archive::NO_ID;
         ++row) {
        Archive::ArrayInitialiser copy = *row;
        if (copy.arrayId == 45)
            copy.capacity = SpaceCount;
        else if (copy.arrayId == 5)
            copy.capacity = GroupCount;
        else if (copy.arrayId == 48)
            copy.capacity = SceneCount;
        arrays.push_back(copy);
    }
    arrays.push_back(Archive::ArrayInitialiser{});
    return arrays;
}

class Project
{
public:
    Project()
    {
        Tarnel::registerProjectModelTypes();
        m_arrays = widenedArrays();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), m_arrays.data());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        // Space 0 at the top; space n under space (n - 1) / 4: five levels.
        for (Archive::ObjectId id = 0; id < SpaceCount; ++id) {
            auto space = std::make_shared<Space>();
            space->setLocation(SpaceLocation{id == 0 ? 0xFFFFFFFFu : (id - 1) / 4, {}});
            space->setUserNumber(id + 1);
            add(id, space);
        }
        for (Archive::ObjectId id = 0; id < GroupCount; ++id) {
            auto group = std::make_shared<Group>();
            group->setSpaceGroup(static_cast<std::int32_t>(id % SpaceCount));
            group->setUserNumber(id + 1);
            add(id, group);
        }
        for (Archive::ObjectId id = 0; id < SceneCount; ++id) {
            auto scene = std::make_shared<Scene>();
            scene->setType(Scene::Static);
            scene->setLocation(SpaceLocation{id % SpaceCount, {}});
            scene->setUserNumber(id + 1);
            add(id, scene);
        }
        for (Archive::ObjectId set = 0; set < 40; ++set) {
            auto tagSet = std::make_shared<TagSet>();
            for (Archive::ObjectId i = 0; i < 20; ++i) {
                const Archive::ObjectId tagId = set * 20 + i;
                auto tag = std::make_shared<Tag>();
                tag->setUserNumber(tagId + 1);
                add(tagId, tag);
                tagSet->insertTag(tagId);
            }
            add(set, tagSet);
        }
        for (Archive::ObjectId id = 0; id < 1000; ++id) {
            auto event = std::make_shared<Vesko::SchedulingEvent>();
            event->setDataObjectArray(48);
            event->setDataObjectId(id % SceneCount);
            add(id, event);
        }
        for (const std::uint32_t root : {0xFFFFFFFFu, 1u}) {
            auto station = std::make_shared<TouchStation>();
            station->setSpaceLocation(SpaceLocation{root, {}});
            add(root == 1u ? 1 : 0, station);
        }
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

private:
    std::vector<Archive::ArrayInitialiser> m_arrays;
    Archive::DatabaseId m_db = 0;
};

Project& project()
{
    static Project instance;
    return instance;
}

void BM_BuildTouchProjectData(benchmark::State& state)
{
    project();
    const auto stationId = static_cast<std::uint32_t>(state.range(0));
    std::size_t spaces = 0;
    for (auto _ : state) {
        const auto data = Touch::buildTouchProjectData(stationId);
        spaces = data->spaces.size();
        benchmark::DoNotOptimize(data.get());
    }
    state.counters["spaces"] = static_cast<double>(spaces);
}
// 0: the whole project; 1: the branch below space 1.
BENCHMARK(BM_BuildTouchProjectData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
