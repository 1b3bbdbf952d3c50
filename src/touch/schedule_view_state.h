#pragma once

// What the schedule page of a touch theme shows: the selected date, the
// visible date range (it follows the selected date, widens step by step and
// is capped at a maximum length), the selected occurrence and which spaces
// and tag sets the event filters show. It knows no events; the schedule
// coordinator follows its signals.

// moc cannot read the C++20 library headers the core headers bring in.
#ifndef Q_MOC_RUN
#include "pellin_core/id_set.h"
#endif

#include <QDate>
#include <QObject>

#include <cstdint>

namespace Touch {

class ScheduleViewState : public QObject
{
    Q_OBJECT

public:
    enum ExpandDirection : int {
        Forward = 0,
        Backward = 1,
    };

    // Filters are sized to the largest object id; ids are small in a project,
    // so a corrupt id must not size a filter to gigabytes.
    static constexpr std::uint32_t MaxFilterBits = 1u << 20;

    explicit ScheduleViewState(QObject* parent = nullptr);
    ~ScheduleViewState() override;

    const QDate& getSelectedDate() const { return m_selectedDate; }
    // Moves the range to start at the date, viewLength days long.
    void setSelectedDate(const QDate& date);
    const QDate& getRangeStart() const { return m_rangeStart; }
    // The day after the last visible day.
    const QDate& getRangeEnd() const { return m_rangeEnd; }
    // The days the range covers now.
    int getViewLength() const;
    // Ignored unless positive; raises the maximum when needed.
    void setViewLength(int days);
    int getMaxViewLength() const { return m_maxViewLength; }
    // Never below the view length.
    void setMaxViewLength(int days);
    void setExpansionStep(int days) { m_expansionStep = days; }
    // Widens the range by one step; once at the maximum it slides instead.
    void expandDateRange(int direction);
    // Whether the date was moved to keep the range within the maximum; no signal.
    bool clampViewEnd();
    bool clampViewStart();

    int selectedEventId() const { return m_selectedEventId; }
    const QDate& selectedInstanceDate() const { return m_selectedInstanceDate; }
    void selectInstance(int eventId, const QDate& instanceDate);
    void clearSelection();
    bool hasSelectedInstance() const { return m_selectedEventId != -1 && m_selectedInstanceDate.isValid(); }

    // (largest id + 1) bits, the new ones off; NoId changes nothing.
    void setSpaceFilterSize(std::uint32_t largestId);
    void setEventsForSpaceVisible(std::uint32_t spaceId, bool visible);
    // Emits every time, even for an empty set.
    void setEventsForSpacesVisible(const Pellin::Bitvector& spaceIds, bool visible);
    void hideAllSpaceEvents();
    void showAllSpaceEvents();
    // False for an id beyond the filter.
    bool areSpaceEventsVisible(std::uint32_t spaceId) const;

    void setTagSetFilterSize(std::uint32_t largestId);
    void setEventsForTagSetVisible(std::uint32_t tagSetId, bool visible);
    void setEventsForTagSetsVisible(const Pellin::Bitvector& tagSetIds, bool visible);
    void hideAllTagSetEvents();
    void showAllTagSetEvents();
    bool areTagSetEventsVisible(std::uint32_t tagSetId) const;
    // Bit n set when the events of the space (tag set) with id n are shown.
    const Pellin::Bitvector& visibleSpaces() const { return m_visibleSpaces; }
    const Pellin::Bitvector& visibleTagSets() const { return m_visibleTagSets; }

    // The panel's today: its clock's date (in a desktop preview the
    // simulated site's). While the selected date is today it moves on with
    // it (across midnight, or a jump of the clock); none until first told.
    void followToday(const QDate& today);
    const QDate& today() const { return m_today; }

    // Today selected (the computer's date until the panel's is told), the
    // range from it, both filters empty, no selection; only a selection
    // change is announced.
    void reset();

signals:
    void selectedDateChanged(const QDate& date);
    void viewDateRangeChanged(const QDate& start, const QDate& end);
    void instanceSelectionChanged(int eventId, const QDate& instanceDate);
    void eventFiltersChanged();

private:
    static void setFilterSize(Pellin::Bitvector& filter, std::uint32_t largestId);
    void setOneVisible(Pellin::Bitvector& filter, std::uint32_t id, bool visible);
    void setManyVisible(Pellin::Bitvector& filter, const Pellin::Bitvector& ids, bool visible);
    void hideAll(Pellin::Bitvector& filter);
    void showAll(Pellin::Bitvector& filter);

    int m_expansionStep = 7;
    int m_viewLength = 7;
    int m_maxViewLength = 30;
    QDate m_today;
    bool m_followsToday = true;
    QDate m_selectedDate;
    QDate m_rangeStart;
    QDate m_rangeEnd;
    int m_selectedEventId = -1;
    QDate m_selectedInstanceDate;
    Pellin::Bitvector m_visibleSpaces;
    Pellin::Bitvector m_visibleTagSets;
};

} // namespace Touch
