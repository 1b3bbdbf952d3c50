#include "io/trigger_manager.h"

#include "model/core/dali_command.h"
#include "output/live_output.h"
#include "output/output_live_mask.h"

namespace {

constexpr std::size_t ExtraBudget = 20;
// Events of type 29 are posted by older callers and ignored.
constexpr std::int32_t ignoredEventType = 29;

} // namespace

TriggerManager::TriggerManager() = default;

TriggerManager& TriggerManager::get()
{
    static TriggerManager manager;
    return manager;
}

void TriggerManager::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

TriggerManager::EventPtr TriggerManager::makeEvent(std::int32_t type) const
{
    auto event = std::make_unique<TriggerEvent>();
    event->type = type;
    event->time = m_clock ? m_clock() : 0;
    return event;
}

void TriggerManager::postStartup()
{
    enqueueEvent(makeEvent(TRIGGER_STARTUP));
}

void TriggerManager::enqueueEvent(EventPtr event)
{
    if (!event)
        return;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(event));
}

void TriggerManager::processEvents(bool startup)
{
    std::size_t budget = 0;
    std::size_t handled = 0;
    for (;;) {
        EventPtr event;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_queue.empty())
                return;
            if (budget == 0)
                budget = m_queue.size() + ExtraBudget;
            event = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Handled without the queue mutex: actions may enqueue further events.
        handleEvent(*event, startup);
        if (++handled == budget)
            return;
    }
}

void TriggerManager::handleEvent(TriggerEvent& event, bool /*startup*/)
{
    // Types beyond the table and undirected events without propagation break
    // the queue's rules; they are refused unhandled. Matching against the
    // project's triggers comes with the trigger tables.
    if (event.type < 0 || event.type >= TRIGGER_NUM_TYPES || event.type == ignoredEventType)
        return;
    if (!event.isDirected() && !event.isPropagated())
        return;
    ++m_handled;
}

void TriggerManager::sendDaliCommand(const Dali::Command& command)
{
    if (!OutputLive::isLiveOutputOn())
        return;
    const unsigned shortAddress = command.addressByte() & 0x3Fu;
    if (!OutputLiveMask::instance().daliMask(command.interface()).test(shortAddress))
        return;
    OutputLive::postDaliOutput(command);
}

void TriggerManager::deactivate()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.clear();
}

std::size_t TriggerManager::getQueuedCount() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.size();
}

std::vector<TriggerEvent> TriggerManager::getQueuedEvents() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    std::vector<TriggerEvent> events;
    events.reserve(m_queue.size());
    for (const EventPtr& event : m_queue)
        events.push_back(*event);
    return events;
}
