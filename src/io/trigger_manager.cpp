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

namespace {

TriggerManager::EventPtr aged(TriggerManager::EventPtr event, std::int32_t id, std::int64_t age)
{
    event->id = id;
    event->time -= age;
    return event;
}

} // namespace

void TriggerManager::postTimelineStarted(std::int32_t timelineId, std::int64_t age, bool loop)
{
    EventPtr event = aged(makeEvent(TRIGGER_TIMELINE_STARTED), timelineId, age);
    event->payload[0] = loop ? 1 : 0;
    enqueueEvent(std::move(event));
}

void TriggerManager::handleTimelineEnded(std::int32_t timelineId, std::int64_t age)
{
    EventPtr event = aged(makeEvent(TRIGGER_TIMELINE_ENDED), timelineId, age);
    handleEvent(*event, false);
}

void TriggerManager::postFlag(std::int32_t timelineId, std::uint32_t flagIndex, std::int64_t time)
{
    EventPtr event = makeEvent(TRIGGER_TIMELINE_FLAG);
    event->id = timelineId;
    event->payload[0] = static_cast<std::int32_t>(flagIndex & 0xFFFF);
    event->time = time;
    enqueueEvent(std::move(event));
}

void TriggerManager::postTimelineReleased(std::int32_t timelineId, std::int64_t age, bool loop)
{
    EventPtr event = aged(makeEvent(TRIGGER_TIMELINE_RELEASED), timelineId, age);
    event->payload[0] = loop ? 1 : 0;
    enqueueEvent(std::move(event));
}

void TriggerManager::postSceneStarted(std::int32_t sceneId, std::int64_t age)
{
    enqueueEvent(aged(makeEvent(TRIGGER_SCENE_STARTED), sceneId, age));
}

void TriggerManager::postSceneReleased(std::int32_t sceneId, std::int64_t age)
{
    enqueueEvent(aged(makeEvent(TRIGGER_SCENE_RELEASED), sceneId, age));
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
