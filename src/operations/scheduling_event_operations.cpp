#include "operations/scheduling_event_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"

#include <vector>

namespace TarnelOperations {

namespace {

// The ids of the array's objects, as this transaction sees them, that the test picks.
template <class T, class Test>
std::vector<Archive::ObjectId> objectsWhere(Test test)
{
    std::vector<Archive::ObjectId> found;
    Archive::ArrayIterator it = Archive::getIteratorFromContext(T::_getArrayId());
    while (it.next()) {
        if (const auto object = it.template getAs<T>(); object && test(*object))
            found.push_back(it.getObjectId());
    }
    return found;
}

// An opening period or an "Open" tag's list that still named the event would
// have the schedule builder edit an event that is gone, or make a new one in
// its place: both go with the event. Any set or tag may name it, not only the
// one its data object points at (a project written elsewhere may hold them).
void dropReferencesTo(std::uint32_t eventId)
{
    const auto namesPeriod = [eventId](const TagSet& set) {
        const auto* periods = dynamic_cast<const OpeningTimesTagSet*>(&set);
        return periods && periods->findOpenPeriod(eventId) != nullptr;
    };
    for (const Archive::ObjectId setId : objectsWhere<TagSet>(namesPeriod)) {
        const auto editable = Archive::editObject<TagSet>(setId);
        if (auto* periods = dynamic_cast<OpeningTimesTagSet*>(editable.get()))
            periods->removeOpenPeriods(eventId);
    }
    const auto listsEvent = [eventId](const Tag& tag) {
        const auto* listed = dynamic_cast<const ComplexScheduleTag*>(&tag);
        return listed && listed->hasEventId(eventId);
    };
    for (const Archive::ObjectId tagId : objectsWhere<Tag>(listsEvent)) {
        const auto editable = Archive::editObject<Tag>(tagId);
        if (auto* listed = dynamic_cast<ComplexScheduleTag*>(editable.get()))
            listed->removeEventId(eventId);
    }
}

} // namespace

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
    dropReferencesTo(eventId);
    Archive::removeObject(Vesko::SchedulingEvent::_getArrayId(), kept);
}

} // namespace TarnelOperations
