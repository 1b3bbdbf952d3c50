#include "programming/build_queue.h"

#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "pellin_core/progress_handler.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace BuildQueueThreadTestFile {

constexpr auto HangGuard = std::chrono::seconds(20);

std::uint32_t op(std::uint32_t kind, std::uint32_t value)
{
    return (kind << 28) | value;
}
std::uint32_t elementChanged(std::uint32_t frameArray, std::uint32_t element)
{
    return op(3, (frameArray << 16) | element);
}

// What the workers did, and gates that hold chosen records until the test opens them.
class Recorder
{
public:
    struct Call
    {
        std::uint32_t key;
        BuildRecord record;
        bool cancelled;
        std::thread::id thread;
    };

    // Records of that key and type wait at the gate until it opens.
    void hold(std::uint32_t key, BuildRecordType type)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holdKey = key;
        m_holdType = type;
        m_open = false;
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // True once a held record has reached the gate.
    bool waitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, HangGuard, [&] { return m_held; });
    }
    void notify(bool busy)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(busy);
    }

    std::optional<BuildRecord> work(std::uint32_t key, BuildRecord& record, const std::atomic<bool>& cancel)
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (key == m_holdKey && record.type == m_holdType && !m_open) {
                m_held = true;
                m_changed.notify_all();
                m_changed.wait_for(lock, HangGuard, [&] { return m_open; });
            }
            m_calls.push_back({key, record, cancel.load(), std::this_thread::get_id()});
        }
        // A build leaves a filter behind, as the real work does.
        if (record.type == BuildRecordBuild)
            return BuildRecord{BuildRecordFilter, record.a, record.b};
        return std::nullopt;
    }

    std::vector<Call> calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    std::vector<bool> events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    BuildQueue::Work workFunction()
    {
        return [this](std::uint32_t key, BuildRecord& record, const std::atomic<bool>& cancel) {
            return work(key, record, cancel);
        };
    }
    BuildQueue::Notify notifyFunction()
    {
        return [this](bool busy) { notify(busy); };
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uint32_t m_holdKey = 0xFFFFFFFFu;
    BuildRecordType m_holdType = BuildRecordBuild;
    bool m_open = true;
    bool m_held = false;
    std::vector<Call> m_calls;
    std::vector<bool> m_events;
};

void waitEmpty(BuildQueue& queue)
{
    const auto deadline = std::chrono::steady_clock::now() + HangGuard;
    queue.waitUntilEmpty([&] { return std::chrono::steady_clock::now() > deadline; }, {});
    ASSERT_EQ(queue.pendingCount(), 0) << "the queue did not drain";
}

std::string describe(const std::vector<Recorder::Call>& calls)
{
    std::string text;
    for (const Recorder::Call& call : calls) {
        text += std::to_string(call.key) + ":" + std::to_string(call.record.type) + "(" + std::to_string(call.record.a)
                + "," + std::to_string(call.record.b) + ")" + (call.cancelled ? "x" : "") + " ";
    }
    return text;
}


TEST(BuildQueueWorkers, WorkerCountLeavesOneProcessor)
{
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {16, 15}};
    for (const auto& [ideal, workers] : cases)
        EXPECT_EQ(BuildQueue::workerCountFor(ideal), workers) << ideal;
}

TEST(BuildQueueThread, OperationsBecomeRecordsOnTheirEntries)
{
    Recorder recorder;
    BuildQueue queue(1, recorder.workFunction(), recorder.notifyFunction());
    // Kinds 0 to 6 of timeline 3; kind 7 is ignored.
    TimelineOperations ops{op(0, 9), op(1, 10),  op(2, 1230),          elementChanged(7, 4),
                           op(4, 2), op(5, 500), op(6, (8 << 16) | 1), op(7, 1)};
    queue.queueTimelineOperations(3, ops);
    EXPECT_TRUE(ops.empty());
    waitEmpty(queue);

    std::vector<std::pair<std::uint32_t, BuildRecord>> seen;
    for (const Recorder::Call& call : recorder.calls())
        seen.emplace_back(call.key, call.record);
    // Entries in key order; a build's filter joins its own entry.
    const std::vector<std::pair<std::uint32_t, BuildRecord>> expected = {
        {3 << 4, {BuildRecordBuild, 1230, 0}},      {3 << 4, {BuildRecordFilter, 500, 0}},
        {3 << 4, {BuildRecordFilter, 1230, 0}},     {(3 << 4) | 2, {BuildRecordBuild, 2, 0}},
        {(3 << 4) | 2, {BuildRecordFilter, 2, 0}},  {(7 << 4) | 1, {BuildRecordBuild, 3, 4}},
        {(7 << 4) | 1, {BuildRecordFilter, 3, 4}},  {(8 << 4) | 1, {BuildRecordFilter, 3, 1}},
        {(9 << 4) | 1, {BuildRecordDisable, 0, 0}}, {(10 << 4) | 1, {BuildRecordEnable, 0, 0}},
    };
    EXPECT_EQ(seen, expected) << describe(recorder.calls());
}

TEST(BuildQueueThread, ARequeuedBuildCancelsTheRunningOneAndRunsNextOnTheSameWorker)
{
    Recorder recorder;
    BuildQueue queue(3, recorder.workFunction(), recorder.notifyFunction());
    const std::uint32_t key = (5 << 4) | 1;
    recorder.hold(key, BuildRecordBuild);
    TimelineOperations ops{elementChanged(5, 2)};
    queue.queueTimelineOperations(1, ops);
    ASSERT_TRUE(recorder.waitUntilHeld());

    // While the build runs: the same element changes again.
    ops = {elementChanged(5, 2)};
    queue.queueTimelineOperations(1, ops);
    EXPECT_EQ(queue.pendingCount(), 1);
    recorder.open();
    waitEmpty(queue);

    const std::vector<Recorder::Call> calls = recorder.calls();
    ASSERT_EQ(calls.size(), 3u) << describe(calls);
    EXPECT_EQ(calls[0].record, (BuildRecord{BuildRecordBuild, 1, 2}));
    EXPECT_TRUE(calls[0].cancelled);
    // The cancelled build left no filter; the new build and its filter follow.
    EXPECT_EQ(calls[1].record, (BuildRecord{BuildRecordBuild, 1, 2}));
    EXPECT_FALSE(calls[1].cancelled);
    EXPECT_EQ(calls[2].record, (BuildRecord{BuildRecordFilter, 1, 2}));
    EXPECT_EQ(calls[1].thread, calls[0].thread);
    EXPECT_EQ(calls[2].thread, calls[0].thread);
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false}));
}

TEST(BuildQueueThread, ARecordQueuedTwiceBeforeItsClaimRunsOnce)
{
    Recorder recorder;
    BuildQueue queue(1, recorder.workFunction(), recorder.notifyFunction());
    recorder.hold(1 << 4, BuildRecordBuild);
    TimelineOperations first{op(2, 100)};
    queue.queueTimelineOperations(1, first);
    ASSERT_TRUE(recorder.waitUntilHeld());
    for (int i = 0; i < 2; ++i) {
        TimelineOperations again{elementChanged(6, 1), op(5, 40)};
        queue.queueTimelineOperations(2, again);
    }
    EXPECT_EQ(queue.pendingCount(), 3);
    recorder.open();
    waitEmpty(queue);
    EXPECT_EQ(describe(recorder.calls()), "16:1(100,0) 16:2(100,0) 32:2(40,0) 97:1(2,1) 97:2(2,1) ");
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false}));
}

TEST(BuildQueueThread, EmptySetsAndHighTimelinesQueueNothing)
{
    Recorder recorder;
    BuildQueue queue(1, recorder.workFunction(), recorder.notifyFunction());
    TimelineOperations empty;
    queue.queueTimelineOperations(1, empty);
    TimelineOperations high{op(2, 0), elementChanged(1, 1)};
    queue.queueTimelineOperations(500, high);
    EXPECT_TRUE(high.empty());
    EXPECT_EQ(queue.pendingCount(), 0);
    EXPECT_TRUE(recorder.events().empty());
}

TEST(BuildQueueThread, SuspendKeepsWaitingEntriesUntilResumed)
{
    Recorder recorder;
    BuildQueue queue(1, recorder.workFunction(), recorder.notifyFunction());
    recorder.hold(1 << 4, BuildRecordBuild);
    TimelineOperations first{op(2, 0)};
    queue.queueTimelineOperations(1, first);
    ASSERT_TRUE(recorder.waitUntilHeld());
    for (std::uint32_t timeline = 2; timeline <= 4; ++timeline) {
        TimelineOperations ops{op(2, 0)};
        queue.queueTimelineOperations(timeline, ops);
    }

    // The progress report of the wait lets the running entry finish.
    ProgressHandler progress(
        [](unsigned long long, unsigned long long, void* recorder) { static_cast<Recorder*>(recorder)->open(); },
        nullptr, &recorder);
    queue.suspend(true, &progress);

    EXPECT_EQ(queue.pendingCount(), 3);
    EXPECT_EQ(describe(recorder.calls()), "16:1(0,0) 16:2(0,0) ");
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false}));

    queue.resume();
    waitEmpty(queue);
    EXPECT_EQ(describe(recorder.calls()),
              "16:1(0,0) 16:2(0,0) 32:1(0,0) 32:2(0,0) 48:1(0,0) 48:2(0,0) 64:1(0,0) 64:2(0,0) ");
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false, true, false}));
}

TEST(BuildQueueThread, SuspendWithoutKeepingDropsWaitingWorkAndCancelsTheRunning)
{
    Recorder recorder;
    BuildQueue queue(1, recorder.workFunction(), recorder.notifyFunction());
    recorder.hold(1 << 4, BuildRecordBuild);
    TimelineOperations first{op(2, 0), op(2, 10)};
    queue.queueTimelineOperations(1, first);
    ASSERT_TRUE(recorder.waitUntilHeld());
    TimelineOperations other{op(2, 0)};
    queue.queueTimelineOperations(2, other);

    ProgressHandler progress(
        [](unsigned long long, unsigned long long, void* recorder) { static_cast<Recorder*>(recorder)->open(); },
        nullptr, &recorder);
    queue.suspend(false, &progress);

    EXPECT_EQ(queue.pendingCount(), 0);
    // Only the record in progress ran, cancelled, and left no filter.
    const std::vector<Recorder::Call> calls = recorder.calls();
    ASSERT_EQ(calls.size(), 1u) << describe(calls);
    EXPECT_TRUE(calls[0].cancelled);
    // Busy when the first entry came; idle when the running one ended; nothing from the suspend.
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false}));

    // The queue takes work again afterwards.
    TimelineOperations later{op(5, 20)};
    queue.queueTimelineOperations(3, later);
    waitEmpty(queue);
    EXPECT_EQ(recorder.calls().size(), 2u);
}


std::mutex g_warningMutex;
std::condition_variable g_warningSeen;
std::vector<std::string> g_warnings;

// Called on the worker thread that logs; the test thread waits for the line.
void catchWarnings(std::uint32_t code, std::int64_t, const char* text, void*)
{
    if (code != Logging::engineLogCode(LogCategory::Project, LogLevel::Terse))
        return;
    std::lock_guard<std::mutex> lock(g_warningMutex);
    g_warnings.emplace_back(text);
    g_warningSeen.notify_all();
}


TEST(BuildQueueThread, ASparePermitOnlyLogsAWarning)
{
    {
        std::lock_guard<std::mutex> lock(g_warningMutex);
        g_warnings.clear();
    }
    Logging::installLogCallback(&catchWarnings, nullptr);
    {
        Recorder recorder;
        BuildQueue queue(1, recorder.workFunction(), recorder.notifyFunction());
        recorder.hold(1 << 4, BuildRecordBuild);
        TimelineOperations first{op(2, 0)};
        queue.queueTimelineOperations(1, first);
        ASSERT_TRUE(recorder.waitUntilHeld());
        // A resume while the only entry is claimed gives a permit nobody needs.
        queue.resume();
        recorder.open();
        std::unique_lock<std::mutex> lock(g_warningMutex);
        EXPECT_TRUE(g_warningSeen.wait_for(lock, HangGuard, [] { return !g_warnings.empty(); }));
        EXPECT_EQ(g_warnings, (std::vector<std::string>{"Build queue: worker woken without anything queued\n"}));
        lock.unlock();
        waitEmpty(queue);
        EXPECT_EQ(recorder.events(), (std::vector<bool>{true, true, false}));
    }
    Logging::removeLogCallback(&catchWarnings, nullptr);
}

// A queue made as a project opens starts no thread until it is given work:
// sets that queue nothing leave it without workers, the first entry starts
// them and is done.
TEST(BuildQueueThread, TheWorkersStartWithTheFirstQueuedWork)
{
    Recorder recorder;
    BuildQueue queue(3, recorder.workFunction(), recorder.notifyFunction());
    EXPECT_FALSE(queue.workersStarted());
    TimelineOperations nothing;
    queue.queueTimelineOperations(1, nothing);
    TimelineOperations tooHigh{op(2, 0)};
    queue.queueTimelineOperations(500, tooHigh);
    TimelineOperations ignored{op(7, 1)};
    queue.queueTimelineOperations(1, ignored);
    EXPECT_FALSE(queue.workersStarted());
    EXPECT_TRUE(recorder.calls().empty());

    TimelineOperations first{op(2, 5)};
    queue.queueTimelineOperations(1, first);
    EXPECT_TRUE(queue.workersStarted());
    EXPECT_EQ(queue.workerCount(), 3);
    waitEmpty(queue);
    EXPECT_EQ(describe(recorder.calls()), "16:1(5,0) 16:2(5,0) ");
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false}));
}

// The nice value of the calling thread (the lower, the larger its share).
int ownNice()
{
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// A build runs behind the thread that queued it: where both want a processor,
// the queuing (GUI) thread gets the larger share, so a large edit's rebuilds
// do not hold up the views' update and paint the user waits for.
TEST(BuildQueueThread, BuildsRunWithASmallerShareThanTheQueuingThread)
{
    std::atomic<int> workerNice{-100};
    BuildQueue queue(
        1,
        [&workerNice](std::uint32_t, BuildRecord&, const std::atomic<bool>&) -> std::optional<BuildRecord> {
            workerNice = ownNice();
            return std::nullopt;
        },
        [](bool) {});
    TimelineOperations work{op(2, 5)};
    queue.queueTimelineOperations(1, work);
    waitEmpty(queue);
    ASSERT_NE(workerNice.load(), -100) << "the build never ran";
    EXPECT_GT(workerNice.load(), ownNice());
}

// Work queued while a kept suspend holds the queue starts no worker; the
// resume does, and the held work is done in order.
TEST(BuildQueueThread, WorkHeldByASuspendStartsTheWorkersAtTheResume)
{
    Recorder recorder;
    BuildQueue queue(2, recorder.workFunction(), recorder.notifyFunction());
    queue.suspend(true, nullptr);
    for (std::uint32_t timeline = 1; timeline <= 2; ++timeline) {
        TimelineOperations ops{op(2, 0)};
        queue.queueTimelineOperations(timeline, ops);
    }
    EXPECT_FALSE(queue.workersStarted());
    EXPECT_EQ(queue.pendingCount(), 2);

    queue.resume();
    EXPECT_TRUE(queue.workersStarted());
    waitEmpty(queue);
    std::vector<std::string> done;
    for (const Recorder::Call& call : recorder.calls())
        done.push_back(std::to_string(call.key) + ":" + std::to_string(call.record.type));
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<std::string>{"16:1", "16:2", "32:1", "32:2"}));
}

// A queue that never had work suspends, resumes and goes at once, with no
// worker ever started.
TEST(BuildQueueThread, AQueueThatNeverWorkedSuspendsResumesAndStopsWithoutWorkers)
{
    Recorder recorder;
    {
        BuildQueue queue(4, recorder.workFunction(), recorder.notifyFunction());
        queue.suspend(true, nullptr);
        queue.resume();
        queue.suspend(false, nullptr);
        queue.resume();
        EXPECT_FALSE(queue.workersStarted());
        EXPECT_EQ(queue.pendingCount(), 0);
    }
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_TRUE(recorder.events().empty());
}

} // namespace BuildQueueThreadTestFile
