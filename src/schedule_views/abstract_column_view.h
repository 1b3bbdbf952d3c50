#pragma once

// A schedule view of day columns, time of day running down: each column is
// 1,440 logical rows, one a minute. With a day mapper it shows one day, with
// a full-week mapper a week. An occurrence becomes one item per day it
// touches. The application's subclass fills the background.

#include "schedule_views/abstract_view.h"

namespace Scheduling {

class AbstractColumnView : public AbstractView
{
    Q_OBJECT

public:
    static constexpr int minutesPerDay = 1440;

    explicit AbstractColumnView(QWidget* parent = nullptr);

    // Below 2 counts as 1.
    void setColumnCount(int count);
    int columnCount() const { return m_columnCount; }
    // Adopts the mapper's day count as the column count.
    void setDateMapper(std::unique_ptr<DateMapper> mapper) override;

    QSize logicalSize() const override;
    QSize stepSize() const override { return QSize(1, 60); }
    Views::ItemLayout itemLayout() const override;

    // A cell's date-time: minute y of the column's day; minute 1440 is the
    // next day's 00:00; null beyond.
    QDateTime toDateTime(QPoint cell) const override;
    QPoint toCell(const QDateTime& dateTime, bool isEnd) const override;
    QPointF toCellF(const QDateTime& dateTime) const override;

protected:
    std::vector<std::unique_ptr<Views::Item>> createItems(const EventInstance& occurrence) const override;

private:
    int m_columnCount = 1;
};

} // namespace Scheduling
