#include "schedule_views/abstract_grid_view.h"

#include "pellin_core/diagnostics.h"
#include "schedule_views/schedule_items.h"
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include <QFont>

#include <algorithm>

namespace Scheduling {

namespace {

int atLeastOne(int n)
{
    return n < 2 ? 1 : n;
}

long long floorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

AbstractGridView::AbstractGridView(QWidget* parent) : AbstractView(Qt::Horizontal, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gridSize = QSize(1, 1);
    relayout();
}

void AbstractGridView::setGridSize(QSize size)
{
    size = QSize(atLeastOne(size.width()), atLeastOne(size.height()));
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
    setDateMapper(std::make_unique<WeekAlignedMonthDateMapper>());
    setGridSize(QSize(7, 5));
    auto dayNames = std::make_unique<DayOfWeekHeaderBuilder>(QFont());
    dayNames->setDateMapper(dateMapper());
    dayNames->setGrid(m_gridSize);
    std::unique_ptr<ViewHeaderBuilder> builder = std::move(dayNames);
    setBuilder(builder);
}

QPoint AbstractGridView::cellOfIndex(int index) const
{
    const long long n = columns();
    const long long row = floorDiv(index, n);
    return QPoint(static_cast<int>(index - row * n), static_cast<int>(row));
}

QString AbstractGridView::dayLabel(const QDate& date) const
{
    return QString::number(date.day());
}

std::vector<ViewLabel> AbstractGridView::dayLabels(int alignment) const
{
    std::vector<ViewLabel> labels;
    const DateMapper& m = dateMapper();
    int n = 0;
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
    if (cell.x() < 0 || cell.x() > n)
        return QDateTime();
    const QDate date = dateMapper().firstDate().addDays(static_cast<qint64>(cell.y()) * n + cell.x());
    return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : QDateTime();
}

QPoint AbstractGridView::toCell(const QDateTime& dateTime, bool isEnd) const
{
    QDate date = dateTime.date();
    const QTime time = dateTime.time();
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
    const QDate first = m.firstDate();
    const QDate last = m.lastDate();
    const QDate startDate = occurrence.start.date();
    const long long d = occurrence.spanExtraDays();
    const QDate endDate = startDate.addDays(d);
    if (!startDate.isValid() || !first.isValid() || !last.isValid())
        return;
    if (!m.contains(startDate) && !m.contains(endDate) && (startDate >= first || last >= endDate))
        return;
    const long long n = columns();
    const long long clipped = std::max<long long>(startDate.daysTo(first), 0);
    const long long offset = clipped == 0 ? first.daysTo(startDate) : 0;
    const long long offsetInRow = ((offset % n) + n) % n;
    const long long extraRows = (d + offsetInRow - clipped) / n;
    const QDate shown = startDate.addDays(clipped);
    const QDate rowStart = shown.addDays(-offsetInRow);
    long long consumed = clipped;
    for (long long t = 0; t <= extraRows; ++t) {
        const QDate day = t == 0 ? shown : rowStart.addDays(n * t);
        if (day > last)
            break;
        const std::optional<int> positionInView = m.indexOf(day);
        PELLIN_ASSERT(positionInView);
        const QPoint cell = t == 0 ? cellOfIndex(*positionInView)
                                   : QPoint(0, static_cast<int>(floorDiv(*positionInView, n)));
        const long long length = t == extraRows ? (d + 1) - consumed : n - cell.x();
        if (m.contains(day) && length > 0)
            all.push_back(makeItem(occurrence, cell, static_cast<int>(std::min(length, n))));
        consumed += length;
    }
    const std::span<const std::unique_ptr<Views::Item>> items(all.begin() + std::ptrdiff_t(firstItem), all.end());
    if (items.size() == 1) {
        const bool wholeDays =
            occurrence.start.time() == QTime(0, 0) && occurrence.getEnd().time() == QTime(0, 0);
        items.front()->segmentKind =
            items.front()->length == n && wholeDays ? Views::FullLineSegment : Views::WholeSegment;
    } else if (items.size() > 1) {
        for (const std::unique_ptr<Views::Item>& item : items)
            item->segmentKind = Views::MiddleSegment;
        if (startDate >= shown)
            items.front()->segmentKind = Views::FirstSegment;
        if (last >= endDate)
            items.back()->segmentKind = Views::LastSegment;
    }
    Views::linkParts(items);
}

} // namespace Scheduling
