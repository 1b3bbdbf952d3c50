#include "helpers/configure_tags/opening_times/opening_times_mouse_handler.h"

#include "appengine/services/undo_framework.h"
#include "commands/open_period_command.h"
#include "pellin_core/calendar.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_item.h"

#include <QMouseEvent>

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

std::int32_t weekdayOf(const QDate& date)
{
    return std::int32_t(Pellin::getDay(date));
}

} // namespace

OpeningTimesMouseHandler::OpeningTimesMouseHandler(const ConfigureTagsServices& services, std::int64_t tagSetId)
    : m_services(services)
    , m_tagSetId(tagSetId)
{
}

TimeRangeInWeek OpeningTimesMouseHandler::rangeOf(const QDateTime& start, const QDateTime& end)
{
    const std::int64_t seconds = start.secsTo(end);
    const QTime startTime = start.time();
    const QTime endTime = startTime.addSecs(int(seconds % SecondsPerDay));
    const bool wrapped = endTime < startTime;
    const std::int64_t days = seconds / SecondsPerDay + (wrapped ? 1 : 0);
    const std::int32_t startDay = weekdayOf(start.date());
    return {startDay, startTime, std::int32_t((startDay + days) % 7), endTime};
}

TimeRangeInWeek OpeningTimesMouseHandler::hourFrom(const QDateTime& start)
{
    const QTime startTime = start.time();
    const QTime endTime = startTime.addSecs(3600);
    const std::int32_t startDay = weekdayOf(start.date());
    return {startDay, startTime, endTime < startTime ? (startDay + 1) % 7 : startDay, endTime};
}

bool OpeningTimesMouseHandler::handleClick(const QMouseEvent& event, int clickCount)
{
    if (clickCount != 2)
        return false;
    const QPoint position = event.position().toPoint();
    if (const Scheduling::Views::Item* item = itemAt(position); item && item->instance) {
        emit editPeriod(std::int64_t(item->instance->eventId));
        return false;
    }
    const QDateTime at = dateTimeAt(cellAt(position));
    if (!at.isValid())
        return false;
    emit addNewPeriod(hourFrom(at));
    return true;
}

void OpeningTimesMouseHandler::createRange(const QDateTime& start, const QDateTime& end)
{
    if (!start.isValid() || !end.isValid() || start >= end)
        return;
    emit addNewPeriod(rangeOf(start, end));
}

void OpeningTimesMouseHandler::moveInstance(const Scheduling::EventInstance& occurrence, const QDateTime& start)
{
    change(int(OpenPeriodCommand::Edit::Move), occurrence.eventId, start);
}

void OpeningTimesMouseHandler::setInstanceStart(const Scheduling::EventInstance& occurrence, const QDateTime& start,
                                                Scheduling::Views::Item*)
{
    change(int(OpenPeriodCommand::Edit::SetStart), occurrence.eventId, start);
}

void OpeningTimesMouseHandler::setInstanceEnd(const Scheduling::EventInstance& occurrence, const QDateTime& end,
                                              Scheduling::Views::Item*)
{
    change(int(OpenPeriodCommand::Edit::SetEnd), occurrence.eventId, end);
}

void OpeningTimesMouseHandler::change(int edit, std::uint32_t eventId, const QDateTime& at)
{
    if (m_tagSetId < 0 || !at.isValid())
        return;
    auto command = OpenPeriodCommand::change(m_services.commands, OpenPeriodCommand::Edit(edit),
                                             std::uint32_t(m_tagSetId), eventId, std::uint8_t(weekdayOf(at.date())),
                                             at.time());
    m_services.undo.push(command);
}
