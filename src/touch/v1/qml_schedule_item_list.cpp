/*
 * Holds a day's items as rows and serves their fields by role. setItems() replaces the whole
 * content inside one reset, while setTimeFormat() keeps the rows and announces only the role whose
 * text depends on the format. That text is worked out anew on each data() call, so no stored copy
 * has to be refreshed.
 */
#include "touch/v1/qml_schedule_item_list.h"

#include "touch/v1/qml_schedule_view_item_data.h"

namespace Touch::V1 {

QmlScheduleItemList::QmlScheduleItemList(QObject* parent)
    : QAbstractListModel(parent)
{
}

QVariant QmlScheduleItemList::items() const
{
    // Wraps a copy of the rows in the same type that setItems() looks for, so a value read from
    // one list can be written to another.
    return QVariant::fromValue(ScheduleViewItems(m_items));
}

void QmlScheduleItemList::setItems(const QVariant& value)
{
    // The reset opens before the type is tested, so views also hear of it when an unsuitable value
    // leaves the list empty.
    beginResetModel();
    m_items.clear();
    if (value.canConvert<ScheduleViewItems>()) {
        for (const ScheduleViewItemData& item : value.value<ScheduleViewItems>())
            m_items.push_back(item.detached());
    }
    endResetModel();
}

void QmlScheduleItemList::setTimeFormat(const QString& format)
{
    if (format == m_timeFormat)
        return;
    m_timeFormat = format;
    // An empty list has no last row: size 0 would give index(-1), which is invalid. With three
    // items the range announced is rows 0 to 2.
    if (m_items.empty())
        return;
    emit dataChanged(index(0), index(static_cast<int>(m_items.size()) - 1), {TimeRangeRole});
}

int QmlScheduleItemList::rowCount(const QModelIndex&) const
{
    return static_cast<int>(m_items.size());
}

QVariant QmlScheduleItemList::data(const QModelIndex& index, int role) const
{
    // checkIndex() also turns down an index of another model or one past the end, such as row 5 of
    // 3, before it is used on the vector.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ScheduleViewItemData& item = m_items[static_cast<std::size_t>(index.row())];
    switch (role) {
    case NameRole:
        return item.name;
    case TimeRangeRole:
        return item.getTimeRange(m_timeFormat);
    case ColourRole:
        return item.colour;
    case ShowRecurrenceRole:
        return item.showRecurrence;
    case EventIdRole:
        return static_cast<uint>(item.eventId);
    case StartPointRole:
        return item.startMinute;
    case EndPointRole:
        return item.endMinute;
    case OverlapPositionRole:
        return item.overlapPosition();
    case InstanceStartDateRole:
        return item.instanceStartDate;
    default:
        return {};
    }
}

QHash<int, QByteArray> QmlScheduleItemList::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({{NameRole, "name"},
                  {TimeRangeRole, "timeRange"},
                  {ColourRole, "colour"},
                  {ShowRecurrenceRole, "showRecurrence"},
                  {EventIdRole, "eventId"},
                  {StartPointRole, "startPoint"},
                  {EndPointRole, "endPoint"},
                  {OverlapPositionRole, "overlapPosition"},
                  {InstanceStartDateRole, "instanceStartDate"}});
    return names;
}

} // namespace Touch::V1
