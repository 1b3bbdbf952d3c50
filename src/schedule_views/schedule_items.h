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
// Every item receives every other item as a part, in creation order.
void linkParts(std::span<const std::unique_ptr<Item>> items);

} // namespace Scheduling::Views
