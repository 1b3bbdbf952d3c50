#include "output/dmx_output_event.h"

#include "output/live_output.h"
#include "pellin_core/thread_sanitizer.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace OutputLive {

namespace {

struct HeldPosts
{
    bool holding = false;
    // Kept between ticks, so that a tick allocates no list of its own.
    std::vector<DmxOutputEvent*> events;
};

thread_local HeldPosts t_held;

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

void postDmxOutput(std::uint32_t controllerId, const QByteArray& payload)
{
    QObject* receiver = liveOutputReceiver();
    if (!receiver)
        return;
    auto* event = new DmxOutputEvent(controllerId, payload);
    if (t_held.holding) {
        t_held.events.push_back(event);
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
    for (DmxOutputEvent* event : t_held.events) {
        if (receiver)
            postNow(receiver, event);
        else
            delete event;
    }
    t_held.events.clear();
}

} // namespace OutputLive
