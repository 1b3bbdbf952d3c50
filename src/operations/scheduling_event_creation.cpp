/*
 * Adds a default event to the schedule array and returns it for editing, so callers fill in an
 * object that already has its id.
 */
#include "operations/scheduling_event_creation.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/scheduling_event.h"

#include <memory>

namespace VeskoOperations {

Archive::ObjectPtr<Vesko::SchedulingEvent> createSchedulingEvent(Archive::DatabaseId databaseId)
{
    // Starts invalid and receives the allocated id from addObject.
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(Vesko::SchedulingEvent::_getArrayId(), id,
                       Archive::PointerBase(std::make_shared<Vesko::SchedulingEvent>()), databaseId);
    return Archive::editObject<Vesko::SchedulingEvent>(id, databaseId);
}

} // namespace VeskoOperations
