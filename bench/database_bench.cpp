// Commit and change delivery of the archive database: one edit delivered to
// growing numbers of transponders, and one large insertion.

#include "archive/access.h"
#include "archive/transponders.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Archive;

constexpr ArrayId BenchArray = 1;

class Item : public ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(9100)
    std::unique_ptr<ObjectBase> clone() const override { return std::make_unique<Item>(*this); }
    int value = 0;
};

const ArrayInitialiser* benchArrays()
{
    static const ArrayInitialiser table[] = {
        {BenchArray, StorageBinary, "items", 100000},
        {NO_ID, 0, "", 0},
    };
    return table;
}

DatabaseId openWithItems(int count)
{
    const DatabaseId db = initialiseDatabase(DatabaseInitialiser(), benchArrays());
    EditContext context(db);
    for (int i = 0; i < count; ++i) {
        ObjectId id = INVALID_OBJECT;
        addObject(BenchArray, id, PointerBase(std::make_shared<Item>()), db);
    }
    context.commit();
    return db;
}

void commitOneEdit(DatabaseId db)
{
    EditContext context(db);
    static_cast<Item*>(getMod(BenchArray, 0, db).shared().get())->value += 1;
    context.commit();
}

// Object transponders each watch one object (one of them the edited one), as
// views of single objects do; every object signal visits all of them.
void BM_CommitOneEditObjectTransponders(benchmark::State& state)
{
    const int transponders = static_cast<int>(state.range(0));
    const DatabaseId db = openWithItems(std::max(transponders, 1));
    long long received = 0;
    std::vector<std::unique_ptr<ObjectTransponder>> watches;
    for (int i = 0; i < transponders; ++i) {
        watches.push_back(std::make_unique<ObjectTransponder>(BenchArray, ObjectId(i), db));
        watches.back()->callback = [&](const ObjectChangeSignal&) { ++received; };
    }
    for (auto _ : state)
        commitOneEdit(db);
    benchmark::DoNotOptimize(received);
    watches.clear();
    cleanupDatabase(db);
}
BENCHMARK(BM_CommitOneEditObjectTransponders)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Array transponders all receive the change set of every commit, as item
// models and other watchers of a whole array do.
void BM_CommitOneEditArrayTransponders(benchmark::State& state)
{
    const int transponders = static_cast<int>(state.range(0));
    const DatabaseId db = openWithItems(1);
    long long received = 0;
    std::vector<std::unique_ptr<ArrayTransponder>> watches;
    for (int i = 0; i < transponders; ++i) {
        watches.push_back(std::make_unique<ArrayTransponder>(BenchArray, db));
        watches.back()->callback = [&](const ArrayChangeSignal& signal) { received += signal.getChanges()->size(); };
    }
    for (auto _ : state)
        commitOneEdit(db);
    benchmark::DoNotOptimize(received);
    watches.clear();
    cleanupDatabase(db);
}
BENCHMARK(BM_CommitOneEditArrayTransponders)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One transaction adding 2,000 objects, committed and delivered to one array transponder.
void BM_CommitTwoThousandAdditions(benchmark::State& state)
{
    const DatabaseId db = initialiseDatabase(DatabaseInitialiser(), benchArrays());
    ArrayTransponder watch(BenchArray, db);
    std::size_t delivered = 0;
    watch.callback = [&](const ArrayChangeSignal& signal) { delivered += signal.getChanges()->size(); };
    for (auto _ : state) {
        state.PauseTiming();
        closeDatabase(db);
        state.ResumeTiming();
        EditContext context(db);
        for (int i = 0; i < 2000; ++i) {
            ObjectId id = INVALID_OBJECT;
            addObject(BenchArray, id, PointerBase(std::make_shared<Item>()), db);
        }
        context.commit();
    }
    benchmark::DoNotOptimize(delivered);
    cleanupDatabase(db);
}
BENCHMARK(BM_CommitTwoThousandAdditions)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
