#pragma once

// The day cells of a touch theme's month page: rows of seven cells from the
// calendar layout, the day number shown, each cell's date, and which cell is
// selected and which is today. Cell index = row * 7 + column.

#include <QAbstractListModel>
#include <QDate>

#include <array>

namespace Scheduling::Calendar {
class DateSelection;
class DaysLayout;
} // namespace Scheduling::Calendar

namespace Touch {

class CalendarDaysModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role : int {
        DayDateRole = Qt::UserRole,
        IsSelectedRole,
        IsTodayRole,
    };
    static constexpr int MaxRows = 6;

    // Neither is owned; both outlive the model.
    CalendarDaysModel(const Scheduling::Calendar::DaysLayout& layout,
                      const Scheduling::Calendar::DateSelection& selection, QObject* parent = nullptr);
    ~CalendarDaysModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void rebuild();
    void updateSelection();

    // -1 for a date not in the cells.
    int indexOf(const QDate& date) const;
    QDate dateAt(int index) const;
    bool isSelected(int index) const;
    bool isToday(int index) const;
    static int columnOf(int index) { return index % 7; }
    static int rowOf(int index) { return index / 7; }
    int selectedIndex() const { return m_selectedIndex; }

private:
    bool isCell(int index) const { return index >= 0 && index < m_cellCount; }

    int m_cellCount = 0;
    std::array<std::array<int, 7>, MaxRows> m_dayNumbers{};
    int m_selectedIndex = -1;
    const Scheduling::Calendar::DaysLayout& m_layout;
    const Scheduling::Calendar::DateSelection& m_selection;
};

} // namespace Touch
