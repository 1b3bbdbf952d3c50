#pragma once

// The pointer gestures of the opening-times week grid: a double-click on a
// period edits it and on an empty cell proposes a one-hour period there; a
// drag over empty cells proposes the period it covers; dragging a period
// moves it (keeping its length) and dragging an edge sets its start or end,
// each as one undo command. Until a tag set is bound the commands carry no
// set and refuse themselves.

#include "helpers/configure_tags/configure_tags_services.h"
#include "helpers/configure_tags/opening_times/time_range_in_week.h"
#include "scheduling/views/mouse_handler.h"

#include <QObject>

#include <cstdint>

class OpeningTimesMouseHandler : public QObject, public Scheduling::MouseHandler
{
    Q_OBJECT

public:
    OpeningTimesMouseHandler(const ConfigureTagsServices& services, std::int64_t tagSetId);

    void setTagSetId(std::int64_t tagSetId) { m_tagSetId = tagSetId; }
    std::int64_t tagSetId() const { return m_tagSetId; }

    // The period a dragged range stands for: its length carried over
    // midnights and around the week.
    static TimeRangeInWeek rangeOf(const QDateTime& start, const QDateTime& end);
    // One hour from the start, into the next day when it passes midnight.
    static TimeRangeInWeek hourFrom(const QDateTime& start);

signals:
    void addNewPeriod(TimeRangeInWeek range);
    void editPeriod(std::int64_t openPeriodEventId);

protected:
    bool handleClick(const QMouseEvent& event, int clickCount) override;
    void createRange(const QDateTime& start, const QDateTime& end) override;
    void moveInstance(const Scheduling::EventInstance& occurrence, const QDateTime& start) override;
    void setInstanceStart(const Scheduling::EventInstance& occurrence, const QDateTime& start,
                          Scheduling::Views::Item* item) override;
    void setInstanceEnd(const Scheduling::EventInstance& occurrence, const QDateTime& end,
                        Scheduling::Views::Item* item) override;

private:
    void change(int edit, std::uint32_t eventId, const QDateTime& at);

    ConfigureTagsServices m_services;
    std::int64_t m_tagSetId;
};
