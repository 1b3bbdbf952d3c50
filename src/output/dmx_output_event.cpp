#include "output/dmx_output_event.h"

#include "output/dmx_output_batch.h"
#include "output/live_output.h"
#include "pellin_core/thread_sanitizer.h"

#include <QCoreApplication>

namespace OutputLive {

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
    if (!receiver || DmxOutputBatch::hold(controllerId, payload))
        return;
    auto* event = new DmxOutputEvent(controllerId, payload);
    Pellin::threadSanitizerRelease(event);
    QCoreApplication::postEvent(receiver, event);
}

} // namespace OutputLive
