#pragma once

// The ordered queue of background build work and the pool of worker threads
// that carry it out. Work for one key is done by one worker at a time, in
// order; different keys in parallel. The worker threads are started when
// the first work is given to them, so that a queue made as a project opens
// costs nothing until something is built. Queueing a record again replaces its
// pending copy, and raises the cancel flag of a copy in progress. The queue
// posts a busy event to its receiver when it fills and an idle one when it
// empties.

#include "model/programming/timeline_build_keys.h"
#include "programming/build_record.h"

#include <QSemaphore>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class ProgressHandler;
class QObject;
class QThreadPool;

class BuildQueue
{
public:
    // The work of one record of an entry, on a copy of the record it may
    // mark; returns at most one follow-up for the same entry.
    using Work = std::function<std::optional<BuildRecord>(std::uint32_t key, BuildRecord& record,
                                                          const std::atomic<bool>& cancel)>;
    // Posting a busy (true) or idle (false) event.
    using Notify = std::function<void(bool busy)>;

    // max(1, idealThreadCount - 1).
    static int workerCountFor(int idealThreadCount);

    // Starts no worker yet: they start as the first entry is given a worker.
    BuildQueue(int workers, Work work, Notify notify);
    // Stops the workers: a worker finishes its claimed entry, unclaimed entries are dropped.
    ~BuildQueue();
    BuildQueue(const BuildQueue&) = delete;
    BuildQueue& operator=(const BuildQueue&) = delete;

    int workerCount() const { return m_workers; }
    // True once the worker threads have been started.
    bool workersStarted() const { return m_started.load(); }

    // Timeline ids of 500 and more, and kinds 7 to 15, queue nothing; the set is emptied.
    void queueTimelineOperations(std::uint32_t timelineId, TimelineOperations& operations);
    // Withdraws waiting work from the workers and returns when the running work
    // has ended. With keepQueued the waiting entries stay for `resume`, and work
    // queued until then waits with them (a save must not race new builds);
    // else they are dropped and the running ones cancelled.
    void suspend(bool keepQueued, ProgressHandler* progress);
    // Gives every entry a worker again (after `suspend`).
    void resume();
    // Returns when the queue is empty, or when `cancelled` says so; `idle` runs between looks.
    void waitUntilEmpty(const std::function<bool()>& cancelled, const std::function<void()>& idle);

    int pendingCount() const { return m_count.load(); }

    // The loop of one worker thread.
    void runWorker();

private:
    struct Entry
    {
        bool taken = false;
        std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
        std::list<BuildRecord> records;
    };

    // With the mutex held: true when a new entry was made.
    bool enqueue(std::uint32_t key, const BuildRecord& record);
    void withdrawOrRemove(Entry& entry, std::list<BuildRecord>::iterator found);
    void updateCount();
    // With the mutex held: starts the worker threads unless they run or the queue stops.
    void startWorkers();
    void stop();

    const int m_workers;
    const Work m_work;
    const Notify m_notify;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QSemaphore m_semaphore{0};
    std::map<std::uint32_t, Entry> m_queue;
    std::atomic<int> m_count{0};
    std::atomic<bool> m_stopping{false};
    // Set, with the mutex held, as the workers are started.
    std::atomic<bool> m_started{false};
    // Workers that have not left their loop; guarded by the mutex.
    int m_running = 0;
    // Between a suspend that keeps the queue and the resume: new entries get
    // no worker. Guarded by the mutex.
    bool m_held = false;
    std::unique_ptr<QThreadPool> m_pool;
};
