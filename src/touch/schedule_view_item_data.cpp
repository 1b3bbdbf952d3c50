#include "touch/schedule_view_item_data.h"

#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_item.h"

#include <QCoreApplication>
#include <QLocale>

namespace Touch {

int ScheduleViewItemData::overlapPosition() const
{
    return item ? item->overlapSlot : overlapSlot;
}

QString ScheduleViewItemData::getTimeRange(const QString& format) const
{
    const QString timeFormat = format.isEmpty() ? QStringLiteral("h:mm") : format;
    QDateTime start;
    QDateTime end;
    int kind = segmentKind;
    if (item) {
        if (!item->instance)
            return {};
        start = item->instance->start;
        end = item->instance->getEnd();
        kind = item->segmentKind;
    } else {
        start = instanceStart;
        end = instanceEnd;
    }
    if (!start.isValid() || !end.isValid())
        return {};
    // In the digits of the program's locale, as the page's other texts.
    const QString startText = QLocale().toString(start.time(), timeFormat);
    const QString endText = QLocale().toString(end.time(), timeFormat);
    switch (kind) {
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

ScheduleViewItemData ScheduleViewItemData::detached() const
{
    ScheduleViewItemData copy = *this;
    if (item) {
        copy.overlapSlot = item->overlapSlot;
        copy.segmentKind = item->segmentKind;
        if (item->instance) {
            copy.instanceStart = item->instance->start;
            copy.instanceEnd = item->instance->getEnd();
        }
    }
    copy.item = nullptr;
    return copy;
}

} // namespace Touch
