#include "output/dmx_output_event.h"

#include "output/live_output.h"
#include "pellin_core/thread_sanitizer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace OutputLive {

namespace {

using HeldEvents = std::vector<std::unique_ptr<DmxOutputEvent>>;

struct HeldPosts
{
    bool holding = false;
    HeldEvents events;
};

thread_local HeldPosts t_held;

Pellin::ThreadSanitizerHandOver g_batchHandOver;

void postNow(QObject* receiver, DmxOutputEvent* event)
{
    Pellin::threadSanitizerRelease(event);
    QCoreApplication::postEvent(receiver, event);
}

} // namespace

DmxOutputEvent::DmxOutputEvent(std::uint32_t controllerId, QByteArray payload)
    : QEvent(type()), m_controllerId(controllerId), m_payload(std::move(payload))
{
}

QEvent::Type DmxOutputEvent::type()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}

QEvent::Type passEndType()
{
    static const auto eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}

void postDmxOutput(std::uint32_t controllerId, const QByteArray& payload)
{
    QObject* receiver = liveOutputReceiver();
    if (!receiver)
        return;
    auto* event = new DmxOutputEvent(controllerId, payload);
    if (t_held.holding) {
        t_held.events.emplace_back(event);
        return;
    }
    postNow(receiver, event);
}

bool holdDmxOutput()
{
    return !std::exchange(t_held.holding, true);
}

void releaseDmxOutput()
{
    t_held.holding = false;
    QObject* receiver = liveOutputReceiver();
    if (!receiver) {
        t_held.events.clear();
        return;
    }
    // One post carries the whole batch, and the receiver's thread hands the
    // frames to the receiver one by one, in order. Posted one by one, the
    // first post wakes the receiver's thread, which on a busy machine may
    // take the processor from this thread and leave the rest of the batch
    // waiting a whole time slice of another program behind it.
    HeldEvents events = std::exchange(t_held.events, {});
    t_held.events.reserve(events.size());
    // The queued call is handed over inside Qt, out of the thread sanitizer's
    // sight (see ThreadSanitizerHandOver).
    const std::lock_guard handOver(g_batchHandOver);
    QMetaObject::invokeMethod(
        receiver,
        [receiver, events = std::move(events)] {
            {
                const std::lock_guard handedOver(g_batchHandOver);
            }
            for (const auto& event : events)
                QCoreApplication::sendEvent(receiver, event.get());
            QEvent end(passEndType());
            QCoreApplication::sendEvent(receiver, &end);
        },
        Qt::QueuedConnection);
}

} // namespace OutputLive
