#include "touch/schedule_view_item_data.h"

#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_item.h"

#include <QCoreApplication>
#include <QDateTime>

namespace Touch {

int ScheduleViewItemData::overlapPosition() const
{
    return item ? item->overlapSlot : 0;
}

QString ScheduleViewItemData::getTimeRange(const QString& format) const
{
    const QString timeFormat = format.isEmpty() ? QStringLiteral("h:mm") : format;
    if (!item || !item->instance)
        return {};
    const QDateTime start = item->instance->start;
    const QString startText = start.time().toString(timeFormat);
    const QString endText = item->instance->getEnd().time().toString(timeFormat);
    switch (item->segmentKind) {
    case Scheduling::Views::WholeSegment:
        return startText + QStringLiteral(" - ") + endText;
    case Scheduling::Views::FullLineSegment:
    case Scheduling::Views::MiddleSegment:
        return QCoreApplication::translate("ScheduleViewItem", "All day");
    case Scheduling::Views::FirstSegment:
        return QCoreApplication::translate("ScheduleViewItem", "From %1").arg(startText);
    case Scheduling::Views::LastSegment:
        return QCoreApplication::translate("ScheduleViewItem", "Until %1").arg(endText);
    default:
        return {};
    }
}

} // namespace Touch
