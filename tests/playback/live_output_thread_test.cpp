// A tick's live-output frames handed from the thread that built them to a
// receiver on a thread of its own, as the engine hands them to the
// controller communications on the GUI thread. Run under the thread
// sanitizer too, which reports a frame written and read without anything
// ordering the two threads.

#include "frame_bytes.h"
#include "os/os_thread.h"
#include "output/dmx_output_batch.h"
#include "output/dmx_output_event.h"
#include "output/live_output.h"
#include "output/live_output_frame.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace FixturePlayTest {
namespace LiveOutputThreadTestFile {
namespace {

// The event dispatcher of a receiver's own thread: it waits until woken,
// then hands the thread its posted events, and counts the wake-ups the
// posting threads give it.
class WakeCountingDispatcher : public QAbstractEventDispatcher
{
public:
    int wakeUps() const { return m_wakeUps.load(); }

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override
    {
        if (flags & QEventLoop::WaitForMoreEvents) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_woken.wait(lock, [this] { return m_pending; });
            m_pending = false;
        }
        QCoreApplication::sendPostedEvents();
        return true;
    }
    void wakeUp() override
    {
        ++m_wakeUps;
        release();
    }
    void interrupt() override { release(); }
    void registerSocketNotifier(QSocketNotifier*) override {}
    void unregisterSocketNotifier(QSocketNotifier*) override {}
    void registerTimer(int, qint64, Qt::TimerType, QObject*) override {}
    bool unregisterTimer(int) override { return false; }
    bool unregisterTimers(QObject*) override { return false; }
    QList<TimerInfo> registeredTimers(QObject*) const override { return {}; }
    int remainingTime(int) override { return -1; }

private:
    // Notified under the lock: once woken, the thread may end and delete
    // this dispatcher before a notifier outside the lock were done with it.
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = true;
        m_woken.notify_all();
    }

    std::atomic<int> m_wakeUps{0};
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_pending = false;
};

// Keeps the frames it takes and whether it took each on its own thread,
// under a lock of its own: the end of a Qt thread is not seen by the thread
// sanitizer.
class ThreadedFrameReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != OutputLive::DmxOutputEvent::type())
            return QObject::event(event);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(static_cast<OutputLive::DmxOutputEvent*>(event)->getPayload());
        m_onItsThread = m_onItsThread && QThread::currentThread() == thread();
        return true;
    }
    std::vector<QByteArray> frames() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    bool onItsThread() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_onItsThread;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_frames;
    bool m_onItsThread = true;
};

// A tick's frames wake the receiver's thread once, so that it cannot start
// taking them, and take the processor, while the engine is still posting.
TEST(LiveOutputThread, ATicksFramesWakeTheReceiversThreadOnceAndArriveInOrder)
{
    ThreadedFrameReceiver receiver;
    QThread thread;
    auto* dispatcher = new WakeCountingDispatcher;
    thread.setEventDispatcher(dispatcher);
    receiver.moveToThread(&thread);
    thread.start();
    OutputLive::setLiveOutputReceiver(&receiver);
    const int before = dispatcher->wakeUps();
    {
        DmxOutputBatch batch;
        for (int universe = 0; universe < 3; ++universe)
            OutputLive::postDmxOutput(7, QByteArray(LiveOutputFrame::Size, char(universe + 1)));
        EXPECT_EQ(dispatcher->wakeUps(), before);
    }
    EXPECT_EQ(dispatcher->wakeUps(), before + 1);
    // Queued behind the batch, and carrying nothing the sanitizer would see
    // read on the receiver's thread without an order.
    QMetaObject::invokeMethod(
        &receiver, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    thread.wait();
    OutputLive::setLiveOutputReceiver(nullptr);
    const std::vector<QByteArray> frames = receiver.frames();
    ASSERT_EQ(frames.size(), 3u);
    for (int universe = 0; universe < 3; ++universe) {
        EXPECT_EQ(frames[std::size_t(universe)].size(), LiveOutputFrame::Size);
        EXPECT_EQ(at(frames[std::size_t(universe)], 70), universe + 1);
    }
    EXPECT_TRUE(receiver.onItsThread());
}

// The scheduling a receiver's installation asked for its thread, recorded
// and never applied.
std::vector<int> g_asked;
int g_refusal = 0;

class RecordedScheduling
{
public:
    RecordedScheduling()
    {
        g_asked.clear();
        g_refusal = 0;
        m_api = Pellin::Os::systemThreadApi();
        m_api.setOwnSchedParam = [](int policy, const sched_param*) {
            g_asked.push_back(policy);
            return g_refusal;
        };
        m_previous = Pellin::Os::setThreadApi(&m_api);
    }
    ~RecordedScheduling() { Pellin::Os::setThreadApi(m_previous); }

private:
    Pellin::Os::ThreadApi m_api{};
    const Pellin::Os::ThreadApi* m_previous = nullptr;
};

TEST(LiveOutputThread, TheProgramsReceiverThreadIsRealTimeWhileLiveOutputIsOn)
{
    constexpr int RealTime = SCHED_FIFO | SCHED_RESET_ON_FORK;
    struct Case
    {
        OutputLive::ReceiverScheduling scheduling;
        int refusal;
        std::vector<int> asked; // on, then off
    };
    const Case cases[] = {
        {OutputLive::ReceiverScheduling::RealTime, 0, {RealTime, SCHED_OTHER}},
        // Refused: the short slices, and nothing to undo.
        {OutputLive::ReceiverScheduling::RealTime, EPERM, {RealTime}},
        {OutputLive::ReceiverScheduling::ShortSlices, 0, {}},
    };
    QObject receiver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        RecordedScheduling recorded;
        g_refusal = c.refusal;
        OutputLive::setLiveOutputReceiver(&receiver, c.scheduling);
        EXPECT_TRUE(OutputLive::isLiveOutputOn());
        OutputLive::setLiveOutputReceiver(nullptr);
        EXPECT_EQ(g_asked, c.asked);
    }
}

} // namespace
} // namespace LiveOutputThreadTestFile
} // namespace FixturePlayTest
