#include "output/live_output.h"

#include "output/dali_output_event.h"
#include "pellin_core/thread.h"
#include "pellin_core/thread_sanitizer.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace OutputLive {

namespace {

std::atomic<QObject*> g_receiver{nullptr};
std::atomic<std::uint64_t> g_daliRenewals{0};
// The receiver's thread was made real-time at its installation (that thread's own).
thread_local bool t_madeRealTime = false;

} // namespace

void setLiveOutputReceiver(QObject* receiver, ReceiverScheduling scheduling)
{
    g_receiver.store(receiver);
    // The receiver's thread handles each tick's frames in one short burst; on
    // a busy machine, with the system's longer slices it would wait behind
    // other programs for milliseconds before sending them on, and with every
    // processor busy even short slices leave stalls of over 10 ms.
    if (receiver && receiver->thread() != QThread::currentThread())
        return;
    if (t_madeRealTime) {
        Thread::_setNormalMe();
        t_madeRealTime = false;
    }
    if (receiver && scheduling == ReceiverScheduling::RealTime && Thread::_setRealTimeMe()) {
        t_madeRealTime = true;
        return;
    }
    Thread::_setTimeSliceMe(receiver ? ReceiverTimeSliceMicroseconds : 0);
}

bool isLiveOutputOn()
{
    return g_receiver.load() != nullptr;
}

QObject* liveOutputReceiver()
{
    return g_receiver.load();
}

void postDaliOutput(const Dali::Command& command)
{
    QObject* receiver = g_receiver.load();
    if (!receiver)
        return;
    auto* event = new DaliOutputEvent(command);
    Pellin::threadSanitizerRelease(event);
    QCoreApplication::postEvent(receiver, event);
}

void renewDaliOutput()
{
    g_daliRenewals.fetch_add(1);
}

std::uint64_t daliOutputRenewals()
{
    return g_daliRenewals.load();
}

} // namespace OutputLive
