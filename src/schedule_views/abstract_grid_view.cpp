/*
 * Treats the grid as days in reading order, left to right and then down, so that a day is one
 * running index counted from the mapper's first date. Labels and items both go through cellOfIndex
 * and therefore agree on where a day lies. A new grid size ends in relayout, which discards the
 * items, so occurrences have to be added again afterwards. An added occurrence is reduced to day
 * numbers, clipped to the shown days and cut at the row ends, and its pieces are then marked by
 * their place in the whole and linked.
 */
#include "schedule_views/abstract_grid_view.h"

#include "pellin_core/calendar_names.h"
#include "schedule_views/schedule_items.h"
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include <QFont>

#include <algorithm>
#include <optional>

namespace Scheduling {

namespace {

// Zero and negative counts become 1 as well, which keeps the column count fit to divide by.
int atLeastOne(int n)
{
    return n < 2 ? 1 : n;
}

// C++ division truncates toward zero, so the quotient is lowered by one when there is a remainder
// and the signs differ: -1 / 7 gives 0 and becomes -1. Times before 1970 and negative indexes
// depend on it. The divisor must not be 0.
long long floorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The days an occurrence covers, as day numbers.
struct DaySpan
{
    // A Julian day number, directly comparable with QDate::toJulianDay of the mapper's dates.
    long long startDay = 0;
    // Days from the start's day to the end's; an end at exactly midnight
    // does not reach into that day.
    long long extraDays = 0;
    // Starts and ends at midnight.
    bool wholeDays = false;
};

// Read from the start's milliseconds where it is UTC (as occurrences are
// made), which spares the date conversions of a view filled with thousands
// of occurrences; through dates and times otherwise.
std::optional<DaySpan> daySpanOf(const EventInstance& occurrence)
{
    constexpr long long DayMs = 24LL * 60 * 60 * 1000;
    constexpr long long EpochDay = 2440588; // 1970-01-01
    if (!occurrence.start.isValid())
        return std::nullopt;
    long long durationMs = 0;
    long long endMs = 0;
    const long long startMs = occurrence.start.toMSecsSinceEpoch();
    // A duration or end that does not fit in 64-bit milliseconds fails these checks and takes the
    // slower path below.
    if (occurrence.start.timeSpec() == Qt::UTC
        && !__builtin_mul_overflow(occurrence.durationSeconds, 1000LL, &durationMs)
        && !__builtin_add_overflow(startMs, durationMs, &endMs)) {
        const long long startDay = floorDiv(startMs, DayMs);
        const long long endDay = floorDiv(endMs, DayMs);
        const bool endsAtMidnight = endMs == endDay * DayMs;
        long long extra = endDay - startDay;
        // 22:00 plus two hours ends at 00:00 of the next day: the difference of 1 drops to 0. The
        // test for more than 0 keeps an occurrence of no length at midnight from going to -1.
        if (extra > 0 && endsAtMidnight)
            --extra;
        return DaySpan{startDay + EpochDay, extra, startMs == startDay * DayMs && endsAtMidnight};
    }
    const QDate startDate = occurrence.start.date();
    return DaySpan{startDate.toJulianDay(), occurrence.spanExtraDays(),
                   occurrence.start.time() == QTime(0, 0) && occurrence.getEnd().time() == QTime(0, 0)};
}

} // namespace

AbstractGridView::AbstractGridView(QWidget* parent)
    : AbstractView(Qt::Horizontal, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size starts out as -1 x -1 and the base constructor cannot reach this class's overrides,
    // so the first layout is made here, once there is a real cell.
    m_gridSize = QSize(1, 1);
    relayout();
}

void AbstractGridView::setGridSize(QSize size)
{
    size = QSize(atLeastOne(size.width()), atLeastOne(size.height()));
    // Setting the same size again must not reach relayout, which would throw the items away.
    if (size == m_gridSize)
        return;
    m_gridSize = size;
    relayout();
}

void AbstractGridView::setColumnCount(int count)
{
    count = atLeastOne(count);
    if (count != m_gridSize.width() || m_gridSize.height() < 1) {
        m_gridSize = QSize(count, atLeastOne(m_gridSize.height()));
        relayout();
    }
}

void AbstractGridView::setRowCount(int count)
{
    count = atLeastOne(count);
    if (count != m_gridSize.height() || m_gridSize.width() < 1) {
        m_gridSize = QSize(atLeastOne(m_gridSize.width()), count);
        relayout();
    }
}

void AbstractGridView::useMonthLayout()
{
    // The mapper goes in before the header is built, since this destroys the former mapper and the
    // builder below must be given the one that stays.
    setDateMapper(std::make_unique<WeekAlignedMonthDateMapper>());
    setGridSize(QSize(7, 5));
    auto dayNames = std::make_unique<DayOfWeekHeaderBuilder>(QFont());
    dayNames->setDateMapper(dateMapper());
    dayNames->setGrid(m_gridSize);
    std::unique_ptr<ViewHeaderBuilder> builder = std::move(dayNames);
    setBuilder(builder);
}

// With 7 columns, index 9 is column 2 of row 1, and index -1 is column 6 of row -1, so the column
// stays within the grid for days before the first.
QPoint AbstractGridView::cellOfIndex(int index) const
{
    const long long n = columns();
    const long long row = floorDiv(index, n);
    return QPoint(static_cast<int>(index - row * n), static_cast<int>(row));
}

QString AbstractGridView::dayLabel(const QDate& date) const
{
    return Pellin::numberText(date.day());
}

std::vector<ViewLabel> AbstractGridView::dayLabels(int alignment) const
{
    std::vector<ViewLabel> labels;
    const DateMapper& m = dateMapper();
    int n = 0;
    // The walk ends at the first invalid date, so an invalid first date gives no labels. The n-th
    // date gets the n-th cell, which relies on the mapper stepping through its days without gaps.
    for (QDate date = m.firstDate(); date.isValid(); date = m.nextDate(date), ++n) {
        ViewLabel label;
        label.text = QStaticText(dayLabel(date));
        label.cell = cellOfIndex(n);
        label.alignment = alignment;
        label.style = 0;
        labels.push_back(std::move(label));
    }
    return labels;
}

Views::ItemLayout AbstractGridView::itemLayout() const
{
    return Views::ItemLayout{m_gridSize, Qt::Horizontal, m_gridSize.height()};
}

QDateTime AbstractGridView::toDateTime(QPoint cell) const
{
    const int n = columns();
    // Column n is let through as the exclusive end of a row: with 7 columns, (7, 0) is the same
    // day as (0, 1). Rows are not limited, so a row beyond the grid gives a date beyond the range.
    if (cell.x() < 0 || cell.x() > n)
        return QDateTime();
    const QDate date = dateMapper().firstDate().addDays(static_cast<qint64>(cell.y()) * n + cell.x());
    return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : QDateTime();
}

QPoint AbstractGridView::toCell(const QDateTime& dateTime, bool isEnd) const
{
    QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // Ends are exclusive: one at 15:00 on the 3rd moves on to the 4th, and one at 00:00 on the 4th
    // is there already. Milliseconds are not looked at.
    if (isEnd && (time.hour() != 0 || time.minute() != 0 || time.second() != 0))
        date = date.addDays(1);
    const std::optional<int> index = dateMapper().indexOf(date);
    return index ? cellOfIndex(*index) : QPoint(0, 0);
}

QPointF AbstractGridView::toCellF(const QDateTime&) const
{
    return QPointF(0.0, 0.0);
}

void AbstractGridView::dateRangeChanged()
{
    const int n = atLeastOne(m_gridSize.width());
    // The columns stay and the rows follow the range: 35 days in 7 columns make 5 rows, and an
    // empty range still gets one. If the row count is unchanged there is no relayout, and the
    // items stay until they are cleared.
    const int rows = std::max(dateMapper().dayCount() / n, 1);
    if (m_gridSize.width() < 1 || rows != m_gridSize.height()) {
        m_gridSize = QSize(n, rows);
        relayout();
    }
    markBackgroundDirty();
    viewport()->update();
}

std::vector<std::unique_ptr<Views::Item>> AbstractGridView::createItems(const EventInstance& occurrence) const
{
    std::vector<std::unique_ptr<Views::Item>> items;
    appendItems(occurrence, items);
    return items;
}

void AbstractGridView::appendItems(const EventInstance& occurrence,
                                   std::vector<std::unique_ptr<Views::Item>>& all) const
{
    // This occurrence's items are those from here to the end.
    const std::size_t firstItem = all.size();
    const DateMapper& m = dateMapper();
    const QDate firstDate = m.firstDate();
    const QDate lastDate = m.lastDate();
    const std::optional<DaySpan> span = daySpanOf(occurrence);
    if (!span || !firstDate.isValid() || !lastDate.isValid())
        return;
    // The mapper shows one unbroken run of days: day numbers stand for its
    // dates, so a month of occurrences needs no date arithmetic.
    const long long first = firstDate.toJulianDay();
    const long long last = lastDate.toJulianDay();
    const auto shows = [first, last](long long day) { return first <= day && day <= last; };
    const long long startDay = span->startDay;
    const long long d = span->extraDays;
    const long long endDay = startDay + d;
    // Skipped when neither end is shown, unless the occurrence starts before the first day and
    // ends after the last, covering the whole range.
    if (!shows(startDay) && !shows(endDay) && (startDay >= first || last >= endDay))
        return;
    const long long n = columns();
    // With the first day 100 and 7 columns, days 104 to 109 give offset 4 and one extra row: three
    // days from cell (4, 0), then three from (0, 1). Days 97 to 102 are clipped by 3 and start at
    // cell (0, 0) with three days.
    const long long clipped = std::max<long long>(first - startDay, 0);
    const long long offset = clipped == 0 ? startDay - first : 0;
    const long long offsetInRow = ((offset % n) + n) % n;
    const long long extraRows = (d + offsetInRow - clipped) / n;
    const long long shown = startDay + clipped;
    const long long rowStart = shown - offsetInRow;
    long long consumed = clipped;
    for (long long t = 0; t <= extraRows; ++t) {
        const long long day = t == 0 ? shown : rowStart + n * t;
        if (day > last)
            break;
        const long long positionInView = day - first;
        const QPoint cell = t == 0 ? cellOfIndex(static_cast<int>(positionInView))
                                   : QPoint(0, static_cast<int>(floorDiv(positionInView, n)));
        // The last row takes what is left of the d + 1 days, and earlier rows run to the row's
        // end. The clipped days are already in consumed.
        const long long length = t == extraRows ? (d + 1) - consumed : n - cell.x();
        if (shows(day) && length > 0)
            all.push_back(makeItem(occurrence, cell, static_cast<int>(std::min(length, n))));
        consumed += length;
    }
    // Taken after the loop, because push_back may move the vector's storage and leave an earlier
    // span dangling.
    const std::span<const std::unique_ptr<Views::Item>> items(all.begin() + std::ptrdiff_t(firstItem), all.end());
    if (items.size() == 1) {
        items.front()->segmentKind =
            items.front()->length == n && span->wholeDays ? Views::FullLineSegment : Views::WholeSegment;
    } else if (items.size() > 1) {
        for (const std::unique_ptr<Views::Item>& item : items)
            item->segmentKind = Views::MiddleSegment;
        // The end pieces get their marks if the real start or end is shown. A piece cut off by the
        // edge of the range stays a middle one.
        if (startDay >= shown)
            items.front()->segmentKind = Views::FirstSegment;
        if (last >= endDay)
            items.back()->segmentKind = Views::LastSegment;
    }
    Views::linkParts(items);
}

} // namespace Scheduling
