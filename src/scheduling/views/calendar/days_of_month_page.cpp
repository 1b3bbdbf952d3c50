/*
 * Turns the shown month into numbered, styled cells and cell markers, and keeps the weekday header
 * in step with it. A month change arrives as layoutChanged from m_days, which updates the header
 * builder, rescales the cells and marks the background for a rebuild. A click only changes the
 * shared selection; the selection's signal then moves the layout to that date's month. The label
 * styles are the numbers of PagePainter::LabelStyle.
 */
#include "scheduling/views/calendar/days_of_month_page.h"

#include "pellin_core/calendar_names.h"
#include "scheduling/views/abstract_renderer.h"
#include "scheduling/views/calendar/date_selection.h"
#include "scheduling/views/calendar/days_layout.h"
#include "scheduling/views/calendar/horizontal_header_builder.h"
#include "scheduling/views/calendar/month_and_year.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_transform.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include <QDate>
#include <QPainter>

namespace Scheduling::Calendar {

DaysOfMonthPage::DaysOfMonthPage(std::shared_ptr<MonthAndYear> model, DateSelection* selection, QObject* parent)
    : Page(parent), m_days(std::make_unique<DaysLayout>(std::move(model))), m_selection(selection)
{
    auto builder = std::make_unique<HorizontalHeaderBuilder>(m_days->mapper());
    // Taken before the unique_ptr is moved into one of the base type, because setLabelStyle()
    // exists only on this builder. The raw pointer owns nothing and is valid only while the
    // builder lives.
    m_headerBuilder = builder.get();
    std::unique_ptr<ViewHeaderBuilder> handed(std::move(builder));
    setBuilder(handed);
    m_headerBuilder->setGrid(m_days->gridSize());
    connect(header(Qt::Horizontal), &ViewHeader::visibilityChanged, this, [this] {
        updateHeaderSizes();
        invalidate();
    });
    // The mapper is passed on again because the builder keeps only a copy of its first date. The
    // transform follows because the row count may have changed too, for example from 0 to 6 when
    // the first month is shown.
    connect(m_days.get(), &DaysLayout::layoutChanged, this, [this] {
        m_headerBuilder->setGrid(m_days->gridSize());
        m_headerBuilder->setDateMapper(m_days->mapper());
        updateTransform();
        invalidate();
    });
    // Without a selection the page still shows its month, but clicks do nothing and no day is
    // marked as selected.
    if (m_selection) {
        connect(m_selection, &DateSelection::selectedDateChanged, this, [this] {
            m_days->showMonthOf(m_selection->selectedDate());
            invalidate();
        });
    }
}

DaysOfMonthPage::~DaysOfMonthPage() = default;

int DaysOfMonthPage::rowCount() const
{
    return m_days->rowCount();
}

QSize DaysOfMonthPage::minimumSize() const
{
    const QMargins m = margins();
    // A visible header counts as one more row or column. With cells of 40 x 30, six rows and only
    // the weekday header visible, the result is 7 * 40 = 280 by 7 * 30 = 210, plus the margins.
    const int columns = 7 + (header(Qt::Vertical)->isVisible() ? 1 : 0);
    const int rows = rowCount() + (header(Qt::Horizontal)->isVisible() ? 1 : 0);
    return QSize(columns * m_cellSize.width() + m.left() + m.right(),
                 rows * m_cellSize.height() + m.top() + m.bottom());
}

void DaysOfMonthPage::setCellSize(QSize size)
{
    if (size == m_cellSize)
        return;
    m_cellSize = size;
    emit minimumSizeChanged(minimumSize());
}

void DaysOfMonthPage::setHeaderStyle(int style)
{
    // The style goes first because it can show or hide the header, and both the header sizes and
    // minimumSize() depend on that.
    m_headerBuilder->setLabelStyle(style);
    updateHeaderSizes();
    invalidate();
    emit minimumSizeChanged(minimumSize());
}

void DaysOfMonthPage::setHighlightToday(bool highlight)
{
    if (highlight == m_highlightToday)
        return;
    m_highlightToday = highlight;
    invalidate();
}

void DaysOfMonthPage::updateHeaderSizes()
{
    // The transform must know the header sizes before updateTransform() divides the rest of the
    // page among the cells.
    mutableViewTransform().setHeaderSizes(headerSizes());
    updateTransform();
}

void DaysOfMonthPage::sizeChanged(const QSize& s)
{
    const QMargins m = margins();
    // A visible header is exactly one cell wide or high.
    builder(Qt::Vertical)->setHeaderSize((s.width() - m.left() - m.right()) / (columnCount() + 1));
    // Six rows in 700 pixels give a header of 700 / 7 = 100. The added one also keeps the divisor
    // above zero while no month is shown.
    builder(Qt::Horizontal)->setHeaderSize((s.height() - m.top() - m.bottom()) / (rowCount() + 1));
    updateHeaderSizes();
    invalidate();
}

void DaysOfMonthPage::cellClicked(QPoint cell)
{
    if (!m_selection)
        return;
    const QDate date = m_days->dateAt(cell);
    if (date != m_selection->selectedDate())
        m_selection->setSelectedDate(date);
}

// The first match wins, so the order is the priority: selected, hovered, neighbouring month,
// today, weekend. A Sunday of the previous month therefore gets 102 and not 101, and today gets
// 104 only inside the shown month.
int DaysOfMonthPage::labelStyleOf(const QDate& date) const
{
    // Built from the last day because the layout keeps its own firstDayOfMonth() private. It stays
    // invalid without a month, which switches off both neighbouring-month tests.
    const QDate first = m_days->lastDayOfMonth().isValid()
                            ? QDate(m_days->lastDayOfMonth().year(), m_days->lastDayOfMonth().month(), 1)
                            : QDate();
    if (m_selection && date == m_selection->selectedDate())
        return 105;
    if (isHovering() && m_days->cellOf(date) == hoverCell())
        return 100;
    if (first.isValid() && date < first)
        return 102;
    if (first.isValid() && date > m_days->lastDayOfMonth())
        return 103;
    if (date == QDate::currentDate())
        return 104;
    if (date.dayOfWeek() == Qt::Saturday || date.dayOfWeek() == Qt::Sunday)
        return 101;
    return 0;
}

void DaysOfMonthPage::updateBackground(ViewBackground& bg)
{
    // Labels and markers are appended below, so the previous content has to go first.
    bg = ViewBackground();
    const int rows = m_days->rowCount();
    for (int y = 0; y < rows; ++y) {
        const std::array<int, 7> numbers = m_days->dayNumbersOfRow(y);
        for (int x = 0; x < 7; ++x) {
            ViewLabel label;
            // In the locale's digits, as the dates beside the calendar are.
            label.text.setText(Pellin::numberText(numbers[static_cast<std::size_t>(x)]));
            label.cell = QPoint(x, y);
            label.alignment = Qt::AlignCenter;
            label.style = labelStyleOf(m_days->dateAt(QPoint(x, y)));
            bg.labels.push_back(label);
        }
    }
    if (rows == 0)
        return;

    // A 30-day month starting in column 2 ends at position 2 + 29 = 31, which is column 3 of row
    // 4. The markers then cover columns 0 to 1 of row 0, columns 4 to 6 of row 4, and all of row
    // 5.
    const int firstColumn = m_days->firstDayColumn();
    const int lastColumn = m_days->lastDayColumn();
    const int lastRow = m_days->lastMonthRow();
    if (firstColumn > 0)
        bg.cellMarkers.push_back({QPoint(0, 0), QPoint(firstColumn - 1, 0), 2, CellMarker::BelowGrid});
    if (lastColumn <= 5)
        bg.cellMarkers.push_back({QPoint(lastColumn + 1, lastRow), QPoint(6, lastRow), 3, CellMarker::BelowGrid});
    if (lastRow < rows - 1)
        bg.cellMarkers.push_back({QPoint(0, lastRow + 1), QPoint(6, rows - 1), 3, CellMarker::BelowGrid});
    // Today may lie outside the shown grid, and cellOf() then returns a cell off it, hence the
    // check before marking.
    const QPoint today = m_days->cellOf(QDate::currentDate());
    if (m_highlightToday && m_days->isValidCell(today))
        bg.cellMarkers.push_back({today, today, 4, CellMarker::AboveGrid});
    if (isHovering())
        bg.cellMarkers.push_back({hoverCell(), hoverCell(), 0, CellMarker::AboveGrid});
    if (m_selection) {
        const QPoint selected = m_days->cellOf(m_selection->selectedDate());
        if (m_days->isValidCell(selected))
            bg.cellMarkers.push_back({selected, selected, 100, CellMarker::AboveGrid});
    }
}

void DaysOfMonthPage::paintHeaders(AbstractRenderer& renderer, QPainter* painter, const QRect& pageRect)
{
    const QMargins m = margins();
    const QSize sizes = headerSizes();
    const QRect inner = pageRect.marginsRemoved(m);
    const ViewHeader* vertical = header(Qt::Vertical);
    // The vertical header starts below the horizontal one, and the horizontal one starts to the
    // right of the vertical, so the corner where they would meet stays empty.
    if (vertical->isVisible() && !vertical->isEmpty())
        renderer.paintHeader(*painter, *vertical,
                             QRectF(inner.left(), inner.top() + sizes.height(), sizes.width(),
                                    inner.height() - sizes.height()));
    const ViewHeader* horizontal = header(Qt::Horizontal);
    if (horizontal->isVisible() && !horizontal->isEmpty())
        renderer.paintHeader(*painter, *horizontal,
                             QRectF(inner.left() + sizes.width(), inner.top(), inner.width() - sizes.width(),
                                    sizes.height()));
}

} // namespace Scheduling::Calendar
