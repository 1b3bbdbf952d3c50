#include "operations/scheduling_event_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"
#include "scheduling/scheduling_event.h"

namespace TarnelOperations {

void deleteSchedulingEvent(std::uint32_t eventId)
{
    const auto id = static_cast<Archive::ObjectId>(eventId);
    const Archive::PointerBase kept = Archive::getFromContext(Vesko::SchedulingEvent::_getArrayId(), id);
    const Archive::ConstObjectPtr<Vesko::SchedulingEvent> event(kept);
    if (!event)
        return;
    const std::uint32_t driven = event->getDataObjectId();
    if (event->getDataObjectArray() == Tag::_getArrayId()) {
        Pellin::Bitvector tags(static_cast<std::size_t>(Archive::getArrayCapacity(Tag::_getArrayId())));
        if (driven < tags.size())
            tags.set(driven);
        UsageTracker::removeEventFromTags(tags, eventId);
    } else if (event->getDataObjectArray() == Scene::_getArrayId()) {
        UsageTracker::removeEventFromScene(eventId, driven);
    }
    Archive::removeObject(Vesko::SchedulingEvent::_getArrayId(), kept);
}

} // namespace TarnelOperations
