#pragma once

// The conversion between a view's logical cells and date-times (UTC), which
// the view implements and its mouse handler and drag range tracker use.

#include <QDateTime>
#include <QPoint>
#include <QPointF>

namespace Scheduling {

class ViewCoordinateMapper
{
public:
    virtual ~ViewCoordinateMapper() = default;

    // Null when the cell stands for no date-time.
    virtual QDateTime toDateTime(QPoint cell) const = 0;
    // `isEnd` marks the exclusive end of a range: its cell is the first after it.
    virtual QPoint toCell(const QDateTime& dateTime, bool isEnd) const = 0;
    virtual QPointF toCellF(const QDateTime& dateTime) const = 0;
};

} // namespace Scheduling
