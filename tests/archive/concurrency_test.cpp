// Many threads editing, reading and listening at once. Run under the thread
// sanitizer as part of the test command.

#include "database_fixture.h"

#include "archive/transponders.h"

#include <atomic>
#include <thread>
#include <vector>

namespace ConcurrencyTestFile {

using namespace ArchiveTest;
using namespace Archive;

TEST_F(DatabaseTest, ConcurrentCommitsReadsAndDeliveriesStayConsistent)
{
    constexpr int writers = 4;
    constexpr int commitsPerWriter = 150;
    const ObjectId counter = add(ThingArray, 0);

    std::atomic<int> delivered{0};
    std::atomic<bool> sawTornState{false};
    ArrayTransponder watch(ThingArray, db);
    watch.callback = [&](const ArrayChangeSignal& signal) {
        delivered.fetch_add(1, std::memory_order_relaxed);
        // Readable while delivering: the committed view, never a pending copy.
        const PointerBase now = getFromContext(ThingArray, counter, db);
        if (valueOf(now) < 0)
            sawTornState = true;
        for (const ArrayObjectChange& change : *signal.getChanges())
            (void)valueOf(change.after);
    };

    std::atomic<int> successfulIncrements{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            std::vector<ObjectId> mine;
            for (int i = 0; i < commitsPerWriter; ++i) {
                EditContext context(db);
                thingOf(getMod(ThingArray, counter, db))->value += 1;
                ObjectId id = INVALID_OBJECT;
                addObject(ThingArray, id, makeThing(w), db);
                if (!mine.empty() && i % 3 == 0) {
                    removeObject(ThingArray, getFromContext(ThingArray, mine.back(), db), db);
                }
                try {
                    context.commit();
                    successfulIncrements.fetch_add(1, std::memory_order_relaxed);
                    if (!mine.empty() && i % 3 == 0)
                        mine.pop_back();
                    mine.push_back(id);
                } catch (const archive_exception& error) {
                    EXPECT_EQ(error.code(), CommitFailure);
                }
            }
        });
    }
    threads.emplace_back([&] {
        while (!stop.load()) {
            ArrayIterator it = getIterator(ThingArray, db);
            int objects = 0;
            while (it.next()) {
                if (!it.get().holdsObject())
                    sawTornState = true;
                ++objects;
            }
            (void)objects;
            (void)get(ThingArray, counter, db);
        }
    });
    for (int w = 0; w < writers; ++w)
        threads[w].join();
    stop = true;
    threads.back().join();

    EXPECT_FALSE(sawTornState);
    EXPECT_GT(successfulIncrements.load(), 0);
    // Every successful commit incremented the counter exactly once, and each
    // was delivered once (plus the commit that added the counter, before the watch).
    EXPECT_EQ(committedValue(ThingArray, counter), successfulIncrements.load());
    EXPECT_EQ(delivered.load(), successfulIncrements.load());
    // Failed commits gave their ids back: every taken id holds an object.
    std::uint32_t objects = 0;
    for (ObjectId id = 0; id < getArraySize(ThingArray, db); ++id)
        objects += get(ThingArray, id, db).holdsObject() ? 1 : 0;
    EXPECT_EQ(objects, getArrayObjectCount(ThingArray, db));
}

} // namespace ConcurrencyTestFile
