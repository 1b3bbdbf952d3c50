#pragma once

// The day cells of a theme's month calendar, as the calendar's days model
// gives them (cell = week * 7 + weekday), under the role names "dayDate",
// "isSelected" and "isToday"; a cell's date reaches the theme as 00:00 UTC.

#include <QIdentityProxyModel>

namespace Touch::V1 {

class QmlCalendarDaysModel : public QIdentityProxyModel
{
public:
    enum Role : int {
        DayDateRole = Qt::UserRole,
        IsSelectedRole,
        IsTodayRole,
    };

    QmlCalendarDaysModel() = default;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace Touch::V1
