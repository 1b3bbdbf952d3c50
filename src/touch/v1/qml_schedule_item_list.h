#pragma once

// One day's bars of a theme's schedule page as a list model: the theme hands
// it the value `itemsForDate` gave and lays its delegates out from the roles
// (vertical extent from startPoint/endPoint, slot from overlapPosition,
// label from name and timeRange). The rows are detached copies, so a rebuild
// of the schedule between the theme's writes never leaves a row pointing
// into freed layout items.

#include "touch/schedule_view_item_data.h"

#include <QAbstractListModel>
#include <QString>
#include <QVariant>

#include <vector>

namespace Touch::V1 {

class QmlScheduleItemList : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant items READ items WRITE setItems)
    Q_PROPERTY(QString timeFormat READ timeFormat WRITE setTimeFormat)

public:
    enum Role {
        NameRole = Qt::UserRole,
        TimeRangeRole,
        ColourRole,
        ShowRecurrenceRole,
        EventIdRole,
        StartPointRole,
        EndPointRole,
        OverlapPositionRole,
        InstanceStartDateRole,
    };

    explicit QmlScheduleItemList(QObject* parent = nullptr);

    QVariant items() const;
    // A value that does not convert to a list of items empties the list.
    void setItems(const QVariant& value);
    const QString& timeFormat() const { return m_timeFormat; }
    // Re-announces the time texts of every row.
    void setTimeFormat(const QString& format);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString m_timeFormat;
    std::vector<ScheduleViewItemData> m_items;
};

} // namespace Touch::V1
