/*
 * Lays out a calendar with one column per day and one row per minute, so a cell's x is a day
 * offset and its y a minute of the day. The date mapper decides which days are shown, and its day
 * count, when positive, replaces the column count. Cells convert to UTC times, and createItems
 * cuts an occurrence at each midnight into parts, one per shown day it fills, then links them.
 */
#include "schedule_views/abstract_column_view.h"

#include "pellin_core/diagnostics.h"
#include "schedule_views/schedule_items.h"
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/time_of_day_header_builder.h"

#include <QFont>

#include <algorithm>

namespace Scheduling {

AbstractColumnView::AbstractColumnView(QWidget* parent) : AbstractView(Qt::Vertical, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    std::unique_ptr<ViewHeaderBuilder> builder = std::make_unique<TimeOfDayHeaderBuilder>(QFont(), 5);
    setBuilder(builder);
    relayout();
}

void AbstractColumnView::setColumnCount(int count)
{
    count = std::max(count, 1);
    if (count == m_columnCount)
        return;
    m_columnCount = count;
    relayout();
}

void AbstractColumnView::setDateMapper(std::unique_ptr<DateMapper> mapper)
{
    PELLIN_ASSERT(mapper);
    // Read before the move below empties mapper. A mapper without days leaves the column count as
    // it is.
    const int days = mapper->dayCount();
    if (days > 0 && days != m_columnCount) {
        m_columnCount = days;
        relayout();
    }
    AbstractView::setDateMapper(std::move(mapper));
}

QSize AbstractColumnView::logicalSize() const
{
    return QSize(m_columnCount, minutesPerDay);
}

Views::ItemLayout AbstractColumnView::itemLayout() const
{
    return Views::ItemLayout{logicalSize(), Qt::Vertical, m_columnCount};
}

QDateTime AbstractColumnView::toDateTime(QPoint cell) const
{
    // The bottom edge of a column is accepted and means midnight of the next day: (2, 1440) gives
    // 00:00 three days after the first date.
    if (cell.y() > minutesPerDay || cell.y() < 0)
        return QDateTime();
    const QDate date = dateMapper().firstDate().addDays(cell.x() + (cell.y() == minutesPerDay ? 1 : 0));
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, QTime(0, 0).addSecs(60 * (cell.y() % minutesPerDay)), Qt::UTC);
}

QPoint AbstractColumnView::toCell(const QDateTime& dateTime, bool) const
{
    const std::optional<int> index = dateMapper().indexOf(dateTime.date());
    if (!index)
        return QPoint(0, 0);
    return QPoint(*index, minutesOfDay(dateTime.time()));
}

QPointF AbstractColumnView::toCellF(const QDateTime&) const
{
    return QPointF(0.0, 0.0);
}

std::vector<std::unique_ptr<Views::Item>> AbstractColumnView::createItems(const EventInstance& occurrence) const
{
    std::vector<std::unique_ptr<Views::Item>> items;
    const DateMapper& m = dateMapper();
    const QDate first = m.firstDate();
    const QDate last = m.lastDate();
    const QDateTime end = occurrence.getEnd();
    const QDate startDate = occurrence.start.date();
    const int d = occurrence.spanExtraDays();
    const QDate endDate = startDate.addDays(d);
    if (!startDate.isValid() || !first.isValid() || !last.isValid())
        return items;
    if (!m.contains(startDate)) {
        // An end at exactly midnight of the first shown day covers none of its minutes, so it does
        // not count as shown.
        const bool endShown = containsDateTime(m, end) && end != QDateTime(first, QTime(0, 0), Qt::UTC);
        const bool spansRange = startDate < first && endDate > last;
        if (!endShown && !spansRange)
            return items;
    }
    // Leftover seconds are cut off, so an occurrence of under a minute within one day yields no
    // item.
    const long long total = std::max<long long>(occurrence.durationSeconds / 60, 0);
    const int top0 = minutesOfDay(occurrence.start.time());
    // Days before the first shown one only use up minutes: skip them at once,
    // however long the occurrence.
    long long k = std::max<long long>(startDate.daysTo(first), 0);
    // For a start at 22:00 two days before the first shown one, k is 2 and 120 + 1440 = 1560
    // minutes are used up. If the occurrence lasts 52 hours (3120 minutes), the first shown day
    // takes 1440 and the day after it the remaining 120.
    long long consumed = k > 0 ? (minutesPerDay - top0) + (k - 1) * minutesPerDay : 0;
    for (; k <= d; ++k) {
        const QDate day = startDate.addDays(k);
        if (day > last)
            break;
        const std::optional<int> positionInView = m.indexOf(day);
        PELLIN_ASSERT(positionInView);
        const int top = k == 0 ? top0 : 0;
        const long long length = k == d ? total - consumed : minutesPerDay - top;
        if (m.contains(day) && length > 0) {
            std::unique_ptr<Views::Item> item = makeItem(
                occurrence, QPoint(*positionInView, top), static_cast<int>(std::min<long long>(length, minutesPerDay)));
            if (d == 0) {
                // Empty parts were ruled out above, so midnight to midnight without extra days is
                // a full day.
                const bool wholeDay = occurrence.start.time() == QTime(0, 0) && end.time() == QTime(0, 0);
                item->segmentKind = wholeDay ? Views::FullLineSegment : Views::WholeSegment;
            } else {
                // Judged by the occurrence's own dates, not the visible ones: one that began
                // before the first column has no FirstSegment part.
                item->segmentKind = day == startDate ? Views::FirstSegment
                    : day == endDate                 ? Views::LastSegment
                                                     : Views::MiddleSegment;
            }
            items.push_back(std::move(item));
        }
        consumed += length;
    }
    Views::linkParts(items);
    return items;
}

} // namespace Scheduling
