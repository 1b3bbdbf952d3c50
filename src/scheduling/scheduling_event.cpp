#include "scheduling/scheduling_event.h"

namespace Scheduling {

std::unique_ptr<Archive::ObjectBase> Event::clone() const
{
    return std::make_unique<Event>(*this);
}

} // namespace Scheduling

namespace Vesko {

std::unique_ptr<Archive::ObjectBase> SchedulingEvent::clone() const
{
    return std::make_unique<SchedulingEvent>(*this);
}

} // namespace Vesko
