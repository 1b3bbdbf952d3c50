#pragma once

// What the schedule page of a touch theme shows: the selected date, the
// visible date range (the selected date and the days after it), the selected
// occurrence and which spaces and tag sets the event filters show.

#include <QDate>
#include <QObject>

#include <cstdint>
#include <vector>

namespace Touch {

class ScheduleViewState : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultDayCount = 7;
    // Filters are sized to the largest object id; ids are small in a project,
    // so a corrupt id must not size a filter to gigabytes.
    static constexpr std::uint32_t MaxFilterBits = 1u << 20;

    explicit ScheduleViewState(QObject* parent = nullptr);
    ~ScheduleViewState() override;

    const QDate& selectedDate() const { return m_selectedDate; }
    // Moves the range with it.
    void setSelectedDate(const QDate& date);
    int dayCount() const { return m_dayCount; }
    void setDayCount(int days);
    const QDate& rangeStart() const { return m_rangeStart; }
    const QDate& rangeEnd() const { return m_rangeEnd; }

    int selectedEventId() const { return m_selectedEventId; }
    const QDate& selectedInstanceDate() const { return m_selectedInstanceDate; }
    void selectInstance(int eventId, const QDate& instanceDate);
    void clearSelection();
    bool hasSelection() const { return m_selectedEventId != -1 && m_selectedInstanceDate.isValid(); }

    // (largest id + 1) bits, the new ones off; NoId gives none.
    void resizeSpaceFilter(std::uint32_t largestId);
    void resizeTagSetFilter(std::uint32_t largestId);
    void showAllSpacesAndTagSets();
    void setSpaceVisible(std::uint32_t spaceId, bool visible);
    void setTagSetVisible(std::uint32_t tagSetId, bool visible);
    // False for an id beyond the filter.
    bool isSpaceVisible(std::uint32_t spaceId) const;
    bool isTagSetVisible(std::uint32_t tagSetId) const;

    // Today selected, the range from it, both filters empty, no selection.
    void reset();

signals:
    void selectedDateChanged();
    void viewDateRangeChanged();
    void instanceSelectionChanged(int eventId, const QDate& instanceDate);
    void eventFiltersChanged();

private:
    void updateRange();

    QDate m_selectedDate;
    int m_dayCount = DefaultDayCount;
    QDate m_rangeStart;
    QDate m_rangeEnd;
    int m_selectedEventId = -1;
    QDate m_selectedInstanceDate;
    std::vector<bool> m_spaces;
    std::vector<bool> m_tagSets;
};

} // namespace Touch
