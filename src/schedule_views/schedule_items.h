#pragma once

// What the column and grid views share when they turn an occurrence into
// items: the item record filled from the occurrence, and the parts links
// between the items of one occurrence.

#include "scheduling/views/view_item.h"

#include <memory>
#include <span>
#include <vector>

namespace Scheduling {
struct EventInstance;
}

namespace Scheduling::Views {

std::unique_ptr<Item> makeOccurrenceItem(const EventInstance& occurrence, QPoint start, int length);
// The same, made of a spare item of the plain kind when one is left (the
// last one is taken); a spare of another kind is dropped.
std::unique_ptr<Item> makeOccurrenceItem(const EventInstance& occurrence, QPoint start, int length,
                                         std::vector<std::unique_ptr<Item>>& spares);
// Every item receives every other item as a part, in creation order.
void linkParts(std::span<const std::unique_ptr<Item>> items);

} // namespace Scheduling::Views
