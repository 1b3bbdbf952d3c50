/*
 * Presents the layout's day grid as a flat list model and marks the selected cell. A layout change
 * copies the day numbers into a fixed array and resets the model, while a change of selection
 * alone signals only the cells that differ. Dates are not copied but asked of the layout on each
 * read, so the array and the layout agree once rebuild has run after a layoutChanged.
 */
#include "touch/calendar_days_model.h"

#include "pellin_core/calendar_names.h"
#include "scheduling/views/calendar/date_selection.h"
#include "scheduling/views/calendar/days_layout.h"

#include <algorithm>

namespace Touch {

CalendarDaysModel::CalendarDaysModel(const Scheduling::Calendar::DaysLayout& layout,
                                     const Scheduling::Calendar::DateSelection& selection, QObject* parent)
    : QAbstractListModel(parent)
    , m_layout(layout)
    , m_selection(selection)
{
    connect(&layout, &Scheduling::Calendar::DaysLayout::layoutChanged, this, &CalendarDaysModel::rebuild);
    connect(&selection, &Scheduling::Calendar::DateSelection::selectedDateChanged, this,
            &CalendarDaysModel::updateSelection);
    rebuild();
}

CalendarDaysModel::~CalendarDaysModel() = default;

void CalendarDaysModel::rebuild()
{
    beginResetModel();
    // The clamp keeps the rows within the fixed array. m_cellCount has to be set before indexOf
    // below, which checks against it.
    const int rows = std::clamp(m_layout.rowCount(), 0, MaxRows);
    m_cellCount = rows * 7;
    m_dayNumbers = {};
    for (int row = 0; row < rows; ++row)
        m_dayNumbers[static_cast<std::size_t>(row)] = m_layout.dayNumbersOfRow(row);
    // The selection is found again in the new cells; no per-cell signal
    // inside a reset.
    m_selectedIndex = indexOf(m_selection.selectedDate());
    endResetModel();
}

void CalendarDaysModel::updateSelection()
{
    // Moving from cell 9 to cell 12 signals just those two; a date outside the cells gives -1,
    // which isCell keeps out of dataChanged.
    const int index = indexOf(m_selection.selectedDate());
    if (index == m_selectedIndex)
        return;
    const int old = m_selectedIndex;
    m_selectedIndex = index;
    if (isCell(old))
        emit dataChanged(this->index(old), this->index(old), {IsSelectedRole});
    if (isCell(index))
        emit dataChanged(this->index(index), this->index(index), {IsSelectedRole});
}

int CalendarDaysModel::indexOf(const QDate& date) const
{
    const QPoint cell = m_layout.cellOf(date);
    if (!m_layout.isValidCell(cell))
        return -1;
    // Column 2 of row 1 gives 1 * 7 + 2 = 9. The layout may accept a cell beyond the rows kept
    // here, hence the second check.
    const int index = cell.y() * 7 + cell.x();
    return isCell(index) ? index : -1;
}

QDate CalendarDaysModel::dateAt(int index) const
{
    if (!isCell(index))
        return {};
    return m_layout.dateAt(QPoint(columnOf(index), rowOf(index)));
}

bool CalendarDaysModel::isSelected(int index) const
{
    // Without isCell, -1 would count as selected whenever no cell is.
    return isCell(index) && index == m_selectedIndex;
}

bool CalendarDaysModel::isToday(int index) const
{
    return isCell(index) && dateAt(index) == QDate::currentDate();
}

int CalendarDaysModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cellCount;
}

QVariant CalendarDaysModel::data(const QModelIndex& index, int role) const
{
    // Past this check the row is below m_cellCount, so the array access needs no test of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int cell = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // In the locale's digits, as every figure the panel writes.
        return Pellin::numberText(
            m_dayNumbers[static_cast<std::size_t>(rowOf(cell))][static_cast<std::size_t>(columnOf(cell))]);
    case DayDateRole:
        return dateAt(cell);
    case IsSelectedRole:
        return isSelected(cell);
    case IsTodayRole:
        return isToday(cell);
    default:
        return {};
    }
}

QHash<int, QByteArray> CalendarDaysModel::roleNames() const
{
    // Starts from the base names so that themes can still read the day number as "display".
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(DayDateRole, "dayDate");
    names.insert(IsSelectedRole, "isSelected");
    names.insert(IsTodayRole, "isToday");
    return names;
}

} // namespace Touch
