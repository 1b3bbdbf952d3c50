#include "touch/schedule_view_item_data.h"

#include "scheduling/views/view_item.h"

namespace Touch {

int ScheduleViewItemData::overlapPosition() const
{
    return item ? item->overlapSlot : 0;
}

} // namespace Touch
