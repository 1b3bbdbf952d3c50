// The descriptions of a project's triggers as a list of them asks for them:
// 1,000 triggers of every kind in turn, each with two conditions and three
// actions, every text built once per iteration (target: under 100 ms). And
// the icon names of every kind of the three tables, which must not allocate
// after their first use (the allocations are counted).

#include "archive/access.h"
#include "archive/project_database.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/register_project_model_types.h"
#include "text_utils/trigger_descriptions.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Every allocation of the process while counting is on.
std::atomic<bool> counting{false};
// Atomic because operator new can be called from any thread of the process, also from one the
// benchmark did not start.
std::atomic<std::size_t> allocations{0};

} // namespace

// Replaces the global operator new for the whole program, so calls made inside libraries are
// counted too. The default array form calls this one, and so needs no replacement of its own.
void* operator new(std::size_t size)
{
    // Relaxed order is enough: the counter is a plain tally, and no other data is published
    // through it.
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, while operator new must return a non-null pointer even for size
    // zero. Asking for at least one byte leaves null with one meaning, that memory ran out.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Has to be replaced together with operator new, since memory from malloc must go back through
// free.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr std::uint32_t TriggerCount = 1000;

// A current project database with the triggers, their conditions and
// actions, a timeline and a static scene they name.
class TriggerProject
{
public:
    // The types are registered before the database is created from their array definitions, and
    // the database is made current before the edit opens. All objects then go in under one edit,
    // committed once at the end.
    TriggerProject()
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        auto timeline = std::make_shared<Timeline>();
        timeline->userObjectId = UserObjectId(1, QStringLiteral("Facade show"));
        add(timeline);
        auto scene = std::make_shared<StaticScene>();
        scene->setUserId(UserObjectId(1, QStringLiteral("Lobby")));
        add(scene);
        for (std::uint32_t i = 0; i < TriggerCount; ++i) {
            auto trigger = std::make_shared<Trigger>();
            // Every kind in turn but the IO-module one, which asks its runtime.
            std::int32_t kind = std::int32_t(i % TRIGGER_NUM_TYPES);
            // The kind is replaced rather than skipped, so the project still holds exactly
            // TriggerCount triggers.
            if (kind == TRIGGER_IO_MODULE)
                kind = TRIGGER_TIMELINE_STARTED;
            trigger->editData().setType(TriggerType(kind));
            trigger->editData().sourceController = -6;
            const std::uint32_t id = add(trigger);
            m_triggers.push_back(id);
            for (std::uint32_t c = 0; c < 2; ++c) {
                auto condition = std::make_shared<TriggerCondition>();
                // i * 2 + c runs through 0 to 1999 without a gap: trigger 0 takes 0 and 1, trigger
                // 1 takes 2 and 3. The remainder therefore steps through the condition kinds in
                // turn across triggers.
                std::int32_t conditionKind = std::int32_t((i * 2 + c) % CONDITION_NUM_TYPES);
                if (conditionKind == CONDITION_IO_MODULE)
                    conditionKind = CONDITION_TIMELINE_RUNNING;
                condition->editData().setType(TriggerConditionType(conditionKind));
                condition->triggerId = id;
                m_conditions.push_back(add(condition));
            }
            for (std::uint32_t a = 0; a < 3; ++a) {
                auto action = std::make_shared<TriggerAction>();
                // Same scheme with three per trigger: trigger 1 takes 3, 4 and 5 before the
                // remainder is applied.
                std::int32_t actionKind = std::int32_t((i * 3 + a) % ACTION_NUM_TYPES);
                if (actionKind == ACTION_IO_MODULE || actionKind == 48)
                    actionKind = ACTION_START_TIMELINE;
                action->editData().setType(TriggerActionType(actionKind));
                action->editData().targetController = -4;
                m_actions.push_back(add(action));
            }
        }
        edit.commit();
    }
    ~TriggerProject() { Archive::cleanupDatabase(m_db); }

    const std::vector<std::uint32_t>& triggers() const { return m_triggers; }
    const std::vector<std::uint32_t>& conditions() const { return m_conditions; }
    const std::vector<std::uint32_t>& actions() const { return m_actions; }

private:
    template <class T>
    static std::uint32_t add(std::shared_ptr<T> object)
    {
        // The id goes in as invalid and is read back after the call, which fills in the id the
        // object was given.
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        return id;
    }

    Archive::DatabaseId m_db = 0;
    std::vector<std::uint32_t> m_triggers;
    std::vector<std::uint32_t> m_conditions;
    std::vector<std::uint32_t> m_actions;
};

void DescribeThousandTriggers(benchmark::State& state)
{
    // The library may call this function several times while it looks for an iteration count. The
    // static project is built on the first call only, and outside the timed loop.
    static TriggerProject project;
    std::size_t characters = 0;
    for (auto _ : state) {
        for (const std::uint32_t id : project.triggers())
            characters += std::size_t(TextUtils::triggerDescription(id, 0).size());
        for (const std::uint32_t id : project.conditions())
            characters += std::size_t(TextUtils::conditionDescription(id, 0).size());
        for (const std::uint32_t id : project.actions())
            characters += std::size_t(TextUtils::actionDescription(id, 0).size());
    }
    benchmark::DoNotOptimize(characters);
    // Six texts per trigger: its own, two conditions and three actions, so 6,000 items per
    // iteration.
    state.SetItemsProcessed(state.iterations() * TriggerCount * 6);
}
BENCHMARK(DescribeThousandTriggers)->Unit(benchmark::kMillisecond);

void IconNamesOfEveryKind(benchmark::State& state)
{
    // The first use builds the tables.
    benchmark::DoNotOptimize(TextUtils::triggerIconName(0));
    benchmark::DoNotOptimize(TextUtils::conditionIconName(0));
    benchmark::DoNotOptimize(TextUtils::actionIconName(0));
    std::size_t characters = 0;
    // Zeroed on every call, as the function may run more than once, and only after the warm-up
    // calls above, whose allocations are allowed.
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        // Runs over 62 values, from -1 to 60, so a kind below the first one is asked for as well.
        // With three tables that makes 186 lookups per iteration.
        for (std::int32_t kind = -1; kind <= 60; ++kind) {
            characters += std::size_t(TextUtils::triggerIconName(kind).size());
            characters += std::size_t(TextUtils::conditionIconName(kind).size());
            characters += std::size_t(TextUtils::actionIconName(kind).size());
        }
    }
    // Switched off before the results are reported, because adding an entry to the counters map
    // allocates.
    counting = false;
    benchmark::DoNotOptimize(characters);
    state.counters["allocations"] = double(allocations.load());
    // The total covers all iterations together, so a single counted allocation in any of them
    // fails the run.
    if (allocations.load() != 0)
        state.SkipWithError("icon names allocated after their first use");
    state.SetItemsProcessed(state.iterations() * 62 * 3);
}
BENCHMARK(IconNamesOfEveryKind);

} // namespace

BENCHMARK_MAIN();
