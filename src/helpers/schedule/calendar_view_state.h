#pragma once

// How the calendar was left (date, view, zoom, scroll positions, filter and
// splitter), kept in memory while the calendar is shown and written to the
// project's schedule view state (array 35, object 12) in one archive edit
// when it closes, outside the undo stack: scrolling, zooming and stepping
// through dates then never mark the project modified, autosave or recompute
// the schedule on each tick. A stored state whose date, view or zoom cannot
// be shown opens on today's week at the default zoom; a zoom never stored
// (0) is the default zoom.

#include "model/core/schedule_view_state.h"

#include <QDate>

class CalendarViewState
{
public:
    static constexpr double DefaultZoom = 100.0;
    static constexpr double MinimumZoom = 20.0;
    static constexpr double MaximumZoom = 400.0;
    static constexpr std::uint8_t WeekView = 1;

    // Reads the current project's state (the defaults without a project).
    explicit CalendarViewState(const QDate& today);

    const ScheduleViewState& values() const { return m_values; }

    std::uint8_t viewType() const { return m_values.getViewType(); }
    QDate date() const { return m_values.getCurrentDate(); }
    double zoom() const { return m_values.getZoomLevel(); }
    int horizontalScroll() const { return m_values.getHorizontalScroll(); }
    int verticalScroll() const { return m_values.getVerticalScroll(); }

    void setViewType(std::uint8_t type);
    void setDate(const QDate& date);
    void setZoom(double percent);
    void setHorizontalScroll(int value);
    void setVerticalScroll(int value);
    void setTagSetVisible(std::uint32_t id, bool visible);
    void setSpaceVisible(std::uint32_t id, bool visible);
    void setSplitterState(const QByteArray& state);

    bool isChanged() const { return m_changed; }
    // One archive edit of its own when anything changed since it was read
    // or last written; a failure is reported with the context "Schedule
    // helper" and the values stay to be written again. True when nothing is
    // left to write.
    bool write();

    // The state as the calendar can show it: a valid view, date and zoom.
    static void makeShowable(ScheduleViewState& state, const QDate& today);

private:
    ScheduleViewState m_values;
    bool m_changed = false;
};
