#include "output/dmx_output_batch.h"

#include "output/dmx_output_event.h"
#include "output/live_output.h"
#include "pellin_core/thread_sanitizer.h"

#include <QCoreApplication>

#include <vector>

namespace {

struct HeldFrames
{
    bool open = false;
    // Kept between ticks, so that a tick allocates no list of its own.
    std::vector<OutputLive::DmxOutputEvent*> events;
};

thread_local HeldFrames t_held;

} // namespace

DmxOutputBatch::DmxOutputBatch()
    : m_outermost(!t_held.open)
{
    t_held.open = true;
}

DmxOutputBatch::~DmxOutputBatch()
{
    if (!m_outermost)
        return;
    t_held.open = false;
    QObject* receiver = OutputLive::liveOutputReceiver();
    for (OutputLive::DmxOutputEvent* event : t_held.events) {
        if (!receiver) {
            delete event;
            continue;
        }
        Pellin::threadSanitizerRelease(event);
        QCoreApplication::postEvent(receiver, event);
    }
    t_held.events.clear();
}

bool DmxOutputBatch::hold(std::uint32_t controllerId, const QByteArray& payload)
{
    if (!t_held.open)
        return false;
    t_held.events.push_back(new OutputLive::DmxOutputEvent(controllerId, payload));
    return true;
}
