#include "schedule_views/schedule_items.h"

#include "scheduling/views/event_instance.h"

namespace Scheduling::Views {

std::unique_ptr<Item> makeOccurrenceItem(const EventInstance& occurrence, QPoint start, int length)
{
    auto item = std::make_unique<Item>();
    item->start = start;
    item->length = length;
    item->instance = &occurrence;
    item->eventId = static_cast<int>(occurrence.eventId);
    item->interactive = occurrence.flag != 0;
    return item;
}

void linkParts(std::span<const std::unique_ptr<Item>> items)
{
    for (const std::unique_ptr<Item>& item : items) {
        item->parts.clear();
        for (const std::unique_ptr<Item>& other : items) {
            if (other != item)
                item->parts.push_back(other.get());
        }
    }
}

} // namespace Scheduling::Views
