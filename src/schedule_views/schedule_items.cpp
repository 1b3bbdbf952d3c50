/*
 * Turns one occurrence into view items and links the items that stand for the same occurrence. An
 * item stores the address of its occurrence, so the occurrence has to outlive it. Linking works
 * over a finished span, so it belongs after all items of an occurrence exist.
 */
#include "schedule_views/schedule_items.h"

#include "scheduling/views/event_instance.h"

#include <typeinfo>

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

std::unique_ptr<Item> makeOccurrenceItem(const EventInstance& occurrence, QPoint start, int length,
                                         std::vector<std::unique_ptr<Item>>& spares)
{
    while (!spares.empty()) {
        std::unique_ptr<Item> item = std::move(spares.back());
        spares.pop_back();
        // Exact type match, so an item of a derived class is destroyed here; the null test must
        // come first because typeid reads the object.
        if (!item || typeid(*item) != typeid(Item))
            continue;
        // Everything as a new item has it; the parts keep their room.
        item->start = start;
        item->length = length;
        item->instance = &occurrence;
        item->parts.clear();
        item->interactive = occurrence.flag != 0;
        item->selected = false;
        item->hovered = false;
        item->overlapSlot = 0;
        item->segmentKind = WholeSegment;
        item->eventId = static_cast<int>(occurrence.eventId);
        return item;
    }
    return makeOccurrenceItem(occurrence, start, length);
}

void linkParts(std::span<const std::unique_ptr<Item>> items)
{
    for (const std::unique_ptr<Item>& item : items) {
        // Clearing first lets a repeated call rebuild the links without duplicates; a lone item
        // ends with none.
        item->parts.clear();
        for (const std::unique_ptr<Item>& other : items) {
            if (other != item)
                item->parts.push_back(other.get());
        }
    }
}

} // namespace Scheduling::Views
