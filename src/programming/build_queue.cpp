/*
 * Runs queued build records on a pool of worker threads. Each map entry holds the records of one
 * key, and the semaphore carries one permit for each entry waiting for a worker. A worker takes a
 * permit, claims the first free entry, performs its records one by one with the mutex released,
 * and erases the entry when none are left. The mutex guards the map and the entries; m_changed
 * wakes stop, suspend and waitUntilEmpty when the entry count changes or a worker leaves.
 */
#include "programming/build_queue.h"

#include "pellin_core/log_message.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/thread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QtGlobal>

#include <algorithm>
#include <chrono>

namespace {

constexpr std::uint32_t HighestTimeline = 499;
constexpr std::uint32_t ProgressStepsPerEntry = 1024;
constexpr auto PollInterval = std::chrono::milliseconds(10);

// Keeps the GUI alive while it waits, without letting a new edit start.
void processEventsWhileWaiting()
{
    // On a thread other than the application's this does nothing, and the callers' timed wait
    // alone paces their loop.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

class BuildWorker : public QRunnable
{
public:
    explicit BuildWorker(BuildQueue& queue)
        : m_queue(queue)
    {
        setAutoDelete(true);
    }
    void run() override { m_queue.runWorker(); }

private:
    BuildQueue& m_queue;
};

} // namespace

int BuildQueue::workerCountFor(int idealThreadCount)
{
    // Leaves one processor for the GUI: 2 gives 1 worker, 3 gives 2 and 8 gives 7.
    return idealThreadCount < 3 ? 1 : idealThreadCount - 1;
}

BuildQueue::BuildQueue(int workers, Work work, Notify notify)
    : m_workers(workers < 1 ? 1 : workers)
    , m_work(std::move(work))
    , m_notify(std::move(notify))
    , m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(m_workers);
    // The workers wait on the semaphore for their whole life; no expiry.
    m_pool->setExpiryTimeout(-1);
}

void BuildQueue::startWorkers()
{
    if (m_started || m_stopping)
        return;
    m_started = true;
    // Counted here and not by the workers themselves, so that a stop right after the start also
    // waits for workers that have not reached their loop.
    m_running = m_workers;
    for (int i = 0; i < m_workers; ++i)
        m_pool->start(new BuildWorker(*this), 0);
}

BuildQueue::~BuildQueue()
{
    stop();
}

void BuildQueue::stop()
{
    // The pool is gone after the first stop, so a second call does nothing.
    if (!m_pool)
        return;
    // The flag must be up before the permits go out: a worker looks at it just after getting one.
    // One permit for each worker is enough, as each leaves after a single acquire.
    m_stopping = true;
    m_semaphore.release(m_workers);
    {
        // Our own wait as well as the pool's: it orders the workers' last
        // reads before the queue goes, where the pool's inner locks cannot.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_running == 0; });
    }
    m_pool->waitForDone();
    m_pool.reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    updateCount();
}

void BuildQueue::updateCount()
{
    // Needs the mutex held. The atomic copy lets pendingCount read the size without it.
    m_count = static_cast<int>(m_queue.size());
    m_changed.notify_all();
}

// `found` may be erased here, so a caller must leave its loop over the records straight after.
void BuildQueue::withdrawOrRemove(Entry& entry, std::list<BuildRecord>::iterator found)
{
    // The first record of a claimed entry is in a worker's hands: ask it to stop instead.
    if (entry.taken && found == entry.records.begin())
        entry.cancel->store(true);
    else
        entry.records.erase(found);
}

bool BuildQueue::enqueue(std::uint32_t key, const BuildRecord& record)
{
    // An existing entry keeps its records and its permit; the caller gives a new permit only when
    // an entry was created.
    auto [it, created] = m_queue.try_emplace(key);
    Entry& entry = it->second;
    for (auto found = entry.records.begin(); found != entry.records.end(); ++found) {
        // The new copy goes to the end: with builds 100 and 200 waiting, queueing 100 again leaves
        // 200, 100. If 100 is already being worked on, it is cancelled in place and the list
        // becomes 100, 200, 100.
        if (*found == record) {
            withdrawOrRemove(entry, found);
            break;
        }
    }
    if (record.type == BuildRecordBuild) {
        // A new build makes a new filter when it completes.
        const BuildRecord filter{BuildRecordFilter, record.a, record.b};
        for (auto found = entry.records.begin(); found != entry.records.end(); ++found) {
            if (*found == filter) {
                withdrawOrRemove(entry, found);
                break;
            }
        }
    }
    entry.records.push_back(record);
    return created;
}

void BuildQueue::queueTimelineOperations(std::uint32_t timelineId, TimelineOperations& operations)
{
    if (timelineId <= HighestTimeline && !operations.empty()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::uint32_t operation : operations) {
            // The top four bits are the kind, the other 28 the value. Kinds 3 and 6 split the
            // value again: 0x30050007 is kind 3 for frame array 5, element 7, queued under key
            // 0x51.
            const std::uint32_t kind = operation >> 28;
            const std::uint32_t value = operation & 0x0FFFFFFFu;
            const std::uint32_t frameArray = (value >> 16) & 0xFFF;
            std::uint32_t key;
            BuildRecord record;
            switch (kind) {
            case 0:
            case 1:
                key = buildQueueKey(BuildTarget::FrameArray, value);
                record = {kind == 0 ? BuildRecordDisable : BuildRecordEnable, 0, 0};
                break;
            case 2:
                key = buildQueueKey(BuildTarget::Timeline, timelineId);
                record = {BuildRecordBuild, value, 0};
                break;
            case 3:
            case 6:
                key = buildQueueKey(BuildTarget::FrameArray, frameArray);
                record = {kind == 3 ? BuildRecordBuild : BuildRecordFilter, timelineId, value & 0xFFFF};
                break;
            case 4:
                key = buildQueueKey(BuildTarget::Text, timelineId);
                record = {BuildRecordBuild, value, 0};
                break;
            case 5:
                key = buildQueueKey(BuildTarget::Timeline, timelineId);
                record = {BuildRecordFilter, value, 0};
                break;
            default:
                continue;
            }
            if (enqueue(key, record)) {
                updateCount();
                // A size of 1 right after an entry was made means the queue was empty before. The
                // mutex is held during this call, so m_notify must not call back into anything
                // that locks it.
                if (m_queue.size() == 1 && m_notify)
                    m_notify(true);
                // While held, the entry waits without a permit; resume counts it in.
                if (!m_held) {
                    startWorkers();
                    m_semaphore.release(1);
                }
            }
        }
    }
    operations.clear();
}

void BuildQueue::suspend(bool keepQueued, ProgressHandler* progress)
{
    if (keepQueued) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set before the permits are taken back, so that an entry queued meanwhile does not hand
        // out a fresh one.
        m_held = true;
    }
    int withdrawn = 0;
    while (m_semaphore.tryAcquire(1))
        ++withdrawn;
    if (!keepQueued) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_queue.begin(); it != m_queue.end();) {
            if (!it->second.taken) {
                it = m_queue.erase(it);
                continue;
            }
            // Only the record in work is kept; its worker still has to pop it.
            it->second.records.resize(1);
            it->second.cancel->store(true);
            ++it;
        }
        updateCount();
        // The dropped entries have left the count as well, so nothing is to be subtracted from the
        // total below.
        withdrawn = 0;
    }

    const int total = pendingCount();
    // Progress covers just the entries in work: 5 pending with 3 withdrawn gives a stage of 2
    // times 1024 steps.
    const bool staged = progress && total != withdrawn;
    if (staged) {
        progress->beginStage(std::uint64_t(total - withdrawn) * ProgressStepsPerEntry);
        progress->advance(1);
    }
    int previous = total;
    std::uint64_t crept = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    // Until no entry is running: held entries (withdrawn, or queued since)
    // wait for the resume.
    auto running = [this] {
        return std::any_of(m_queue.begin(), m_queue.end(), [](const auto& entry) { return entry.second.taken; });
    };
    while (running()) {
        const int now = static_cast<int>(m_queue.size());
        if (progress && staged) {
            if (now == previous) {
                // While one entry runs, the bar creeps a step at each look but stops short of the
                // entry's full share.
                if (crept < ProgressStepsPerEntry - 1) {
                    progress->advance(1);
                    ++crept;
                }
            } else if (now < previous) {
                // What has crept is taken off: after 300 small steps, one finished entry adds the
                // remaining 724.
                const std::uint64_t steps = std::uint64_t(previous - now) * ProgressStepsPerEntry;
                progress->advance(steps > crept ? steps - crept : 0);
                crept = 0;
            }
        }
        previous = now;
        // The workers need the mutex to finish, and an event handled here may queue work itself.
        lock.unlock();
        processEventsWhileWaiting();
        lock.lock();
        m_changed.wait_for(lock, PollInterval);
    }
    lock.unlock();
    if (staged)
        progress->endStage();
    // The withdrawn entries are still queued but nobody works on them, so idle is reported; resume
    // reports busy again.
    if (withdrawn != 0 && m_notify)
        m_notify(false);
}

void BuildQueue::resume()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = false;
        if (!m_queue.empty())
            startWorkers();
    }
    const int entries = pendingCount();
    if (entries == 0)
        return;
    // Busy goes out before any worker can empty the queue and report idle.
    if (m_notify)
        m_notify(true);
    // One permit for each entry, which counts on none being taken and no permit being left over,
    // as after a suspend.
    m_semaphore.release(entries);
}

void BuildQueue::waitUntilEmpty(const std::function<bool()>& cancelled, const std::function<void()>& idle)
{
    // Entries held by suspend keep this waiting until a resume or until `cancelled` says so. Both
    // callbacks run without the mutex.
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_queue.empty()) {
        lock.unlock();
        if (idle)
            idle();
        if (cancelled && cancelled())
            return;
        lock.lock();
        m_changed.wait_for(lock, PollInterval);
    }
}

void BuildQueue::runWorker()
{
    // Behind the GUI thread: a large edit's rebuilds would otherwise take
    // the processors from the views' update and paint the user waits for.
    Thread::_setBackgroundMe();
    for (;;) {
        m_semaphore.acquire(1);
        if (m_stopping) {
            // The last touch of the queue: stop() waits for it under our own mutex.
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_running;
            m_changed.notify_all();
            return;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        // Entries are taken in key order, not in order of queueing: lower object ids first, and
        // for one id the timeline (0x30 for id 3) before the frame array (0x31).
        auto it = m_queue.begin();
        while (it != m_queue.end() && it->second.taken)
            ++it;
        if (it == m_queue.end()) {
            logMessage(LogCategory::Project, LogLevel::Terse, "Build queue: worker woken without anything queued");
            // A permit can outlive its entry, when suspend drops the entry after a worker has
            // acquired the permit but before it has the mutex.
            continue;
        }
        // Stays set until the entry is erased, so no other worker picks this key and later records
        // for it simply line up behind. `it` remains valid while the mutex is released, because
        // changes to other map entries do not affect it.
        it->second.taken = true;
        const std::uint32_t key = it->first;
        const std::shared_ptr<std::atomic<bool>> cancel = it->second.cancel;
        for (;;) {
            // The work gets a copy: queueing compares against the first record
            // under the mutex while the work may mark its copy.
            BuildRecord record = it->second.records.front();
            lock.unlock();
            const std::optional<BuildRecord> followUp = m_work ? m_work(key, record, *cancel) : std::nullopt;
            lock.lock();
            // Queued before the finished record is popped, so the entry still exists and needs no
            // new permit. The follow-up of a cancelled record is dropped.
            if (followUp && !cancel->load())
                enqueue(key, *followUp);
            it->second.records.pop_front();
            // The flag belongs to the entry, not the record, so it is lowered before the next
            // record starts.
            cancel->store(false);
            if (it->second.records.empty()) {
                m_queue.erase(it);
                updateCount();
                if (m_queue.empty() && m_notify)
                    m_notify(false);
                break;
            }
        }
    }
}
