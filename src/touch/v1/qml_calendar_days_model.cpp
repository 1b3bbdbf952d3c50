/*
 * Reads each cell from the source model under the same role number, so both models must number
 * their roles alike.
 */
#include "touch/v1/qml_calendar_days_model.h"

#include "touch/v1/qml_conversions.h"

namespace Touch::V1 {

QVariant QmlCalendarDaysModel::data(const QModelIndex& index, int role) const
{
    const QVariant value = QIdentityProxyModel::data(index, role);
    // A cell without a date stays an invalid variant instead of being converted.
    if (role == DayDateRole)
        return value.isValid() ? QVariant(toUtcDateTime(value.toDate())) : QVariant();
    return value;
}

QHash<int, QByteArray> QmlCalendarDaysModel::roleNames() const
{
    // Adds to the base names instead of replacing them.
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(DayDateRole, "dayDate");
    names.insert(IsSelectedRole, "isSelected");
    names.insert(IsTodayRole, "isToday");
    return names;
}

} // namespace Touch::V1
