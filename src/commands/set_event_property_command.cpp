#include "commands/set_event_property_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "commands/operations/schedule_operations.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/scheduling_event.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/occurrence_expansion.h"

#include <QCoreApplication>

namespace {

constexpr std::uint32_t InstanceProperties = 0x3FC;
constexpr std::uint32_t DateProperties =
    SetEventPropertyCommand::StartDate | SetEventPropertyCommand::EndDate | SetEventPropertyCommand::RecurrenceEndDate;
constexpr std::uint32_t AstroProperties =
    SetEventPropertyCommand::StartAstroTime | SetEventPropertyCommand::EndAstroTime;
constexpr std::uint32_t TimeProperties = SetEventPropertyCommand::StartTime | SetEventPropertyCommand::EndTime;

QString propertyText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

bool validAstroTime(const Scheduling::AstroTime& time)
{
    // Within a day of the sun event.
    return time.type < Scheduling::AstroType::None && time.offsetSeconds > -86400 && time.offsetSeconds < 86400;
}

} // namespace

SetEventPropertyCommand::SetEventPropertyCommand(const CommandServices& services, const QString& text,
                                                 std::uint32_t eventId, std::uint32_t properties, const QDate& instance)
    : UndoDataCommand(text, services)
    , m_eventId(eventId)
    , m_properties(properties)
    , m_instance(instance)
{
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::startDate(const CommandServices& services,
                                                                    std::uint32_t eventId, const QDate& date,
                                                                    const QDate& instance)
{
    Pointer command(
        new SetEventPropertyCommand(services, propertyText("Set event start date"), eventId, StartDate, instance));
    command->m_date = date;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::startTime(const CommandServices& services,
                                                                    std::uint32_t eventId, const QTime& time,
                                                                    const QDate& instance)
{
    Pointer command(
        new SetEventPropertyCommand(services, propertyText("Set event start time"), eventId, StartTime, instance));
    command->m_time = time;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::startAstroTime(const CommandServices& services,
                                                                         std::uint32_t eventId,
                                                                         const Scheduling::AstroTime& time,
                                                                         const QDate& instance)
{
    Pointer command(new SetEventPropertyCommand(services, propertyText("Set event start astronomical time"), eventId,
                                                StartAstroTime, instance));
    command->m_astro = time;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::autoEnd(const CommandServices& services,
                                                                  std::uint32_t eventId, const QDate& instance)
{
    return Pointer(
        new SetEventPropertyCommand(services, propertyText("Set event end type to auto"), eventId, AutoEnd, instance));
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::endDate(const CommandServices& services,
                                                                  std::uint32_t eventId, const QDate& date,
                                                                  const QDate& instance)
{
    Pointer command(
        new SetEventPropertyCommand(services, propertyText("Set event end date"), eventId, EndDate, instance));
    command->m_date = date;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::endTime(const CommandServices& services,
                                                                  std::uint32_t eventId, const QTime& time,
                                                                  const QDate& instance)
{
    Pointer command(
        new SetEventPropertyCommand(services, propertyText("Set event end time"), eventId, EndTime, instance));
    command->m_time = time;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::endDateTime(const CommandServices& services,
                                                                      std::uint32_t eventId, const QDate& date,
                                                                      const QTime& time, const QDate& instance)
{
    Pointer command(new SetEventPropertyCommand(services, propertyText("Set event end date and time"), eventId,
                                                EndDate | EndTime, instance));
    command->m_date = date;
    command->m_time = time;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::endAstroTime(const CommandServices& services,
                                                                       std::uint32_t eventId,
                                                                       const Scheduling::AstroTime& time,
                                                                       const QDate& instance)
{
    Pointer command(new SetEventPropertyCommand(services, propertyText("Set event end astronomical time"), eventId,
                                                EndAstroTime, instance));
    command->m_astro = time;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::endDateAndAstroTime(const CommandServices& services,
                                                                              std::uint32_t eventId, const QDate& date,
                                                                              const Scheduling::AstroTime& time,
                                                                              const QDate& instance)
{
    Pointer command(new SetEventPropertyCommand(services, propertyText("Set event end date and astronomical time"),
                                                eventId, EndDate | EndAstroTime, instance));
    command->m_date = date;
    command->m_astro = time;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::duration(const CommandServices& services,
                                                                   std::uint32_t eventId, std::int64_t seconds,
                                                                   const QDate& instance)
{
    Pointer command(
        new SetEventPropertyCommand(services, propertyText("Set event duration"), eventId, Duration, instance));
    command->m_seconds = seconds;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::recurrenceForever(const CommandServices& services,
                                                                            std::uint32_t eventId)
{
    return Pointer(new SetEventPropertyCommand(services, propertyText("Set event recurrence end type to forever"),
                                               eventId, RecurrenceForever, QDate()));
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::recurrenceEndDate(const CommandServices& services,
                                                                            std::uint32_t eventId, const QDate& date)
{
    Pointer command(new SetEventPropertyCommand(services, propertyText("Set event recurrence end date"), eventId,
                                                RecurrenceEndDate, QDate()));
    command->m_date = date;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::occurrenceCount(const CommandServices& services,
                                                                          std::uint32_t eventId, std::int32_t count)
{
    Pointer command(new SetEventPropertyCommand(services, propertyText("Set event number of occurrences"), eventId,
                                                OccurrenceCount, QDate()));
    command->m_count = count;
    return command;
}

SetEventPropertyCommand::Pointer SetEventPropertyCommand::recurAnnually(const CommandServices& services,
                                                                        std::uint32_t eventId, bool on)
{
    Pointer command(new SetEventPropertyCommand(services, propertyText("Set event recur annually"), eventId,
                                                RecurAnnually, QDate()));
    command->m_flag = on;
    return command;
}

bool SetEventPropertyCommand::hasValidValues() const
{
    if ((m_properties & DateProperties) && !VeskoOperations::isScheduleDate(m_date))
        return false;
    if ((m_properties & TimeProperties) && !m_time.isValid())
        return false;
    if ((m_properties & AstroProperties) && !validAstroTime(m_astro))
        return false;
    if ((m_properties & Duration) && m_seconds < 0)
        return false;
    return !(m_properties & OccurrenceCount) || (m_count >= 1 && m_count <= MaximumCount);
}

bool SetEventPropertyCommand::isValid() const
{
    if (m_eventId == 0xFFFFFFFFu || m_properties == 0 || !hasValidValues())
        return false;
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event)
        return false;
    if (m_instance.isNull())
        return true;
    if ((m_properties & ~InstanceProperties) != 0 || !VeskoOperations::isScheduleDate(m_instance))
        return false;
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    return VeskoOperations::isEventOccurrence(*event, m_instance, calculator);
}

int SetEventPropertyCommand::id() const
{
    return Commands::mergeableCommandId<SetEventPropertyCommand>();
}

bool SetEventPropertyCommand::mergeNext(const QUndoCommand* other)
{
    // Nothing is copied: this command's record restores the event from before
    // the first edit, and toggled back it holds the event with all of them.
    const auto* later = dynamic_cast<const SetEventPropertyCommand*>(other);
    return later && later->m_eventId == m_eventId && later->m_properties == m_properties;
}

void SetEventPropertyCommand::edit(TimelineBuilder::Operations&)
{
    const auto event = Archive::editObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event)
        return;
    Scheduling::Extent& extent = m_instance.isValid() ? event->changeFor(m_instance) : event->getFirstExtent();
    if (m_properties & StartDate)
        extent.setStartDate(m_date);
    if (m_properties & StartTime)
        extent.setStartTime(m_time);
    if (m_properties & StartAstroTime)
        extent.setStartAstroTime(m_astro);
    if (m_properties & AutoEnd)
        extent.setAutoEnd();
    if (m_properties & EndDate)
        extent.setEndDate(m_date);
    if (m_properties & EndTime)
        extent.setEndTime(m_time);
    if (m_properties & EndAstroTime)
        extent.setEndAstroTime(m_astro);
    if (m_properties & Duration)
        extent.setDuration(m_seconds);
    if (m_instance.isNull())
        editSeries(*event);
}

void SetEventPropertyCommand::editSeries(Vesko::SchedulingEvent& series) const
{
    Vesko::SchedulingEvent* event = &series;
    if (m_properties & StartDate)
        event->dropChangesBefore(m_date);
    if (m_properties & RecurrenceForever)
        event->getRecurrenceEnd().setType(Scheduling::RecurrenceEndType::Forever);
    if (m_properties & RecurrenceEndDate) {
        event->getRecurrenceEnd().setEndDate(m_date);
        event->dropChangesAfter(m_date);
    }
    if (m_properties & OccurrenceCount) {
        event->getRecurrenceEnd().setCount(m_count);
        AstronomicalEventCalculator calculator;
        configureAstronomicalCalculator(calculator, 0);
        const QList<QDate> dates = Scheduling::allOccurrenceDates(*event, calculator);
        if (!dates.isEmpty())
            event->dropChangesAfter(dates.last());
    }
    if (m_properties & RecurAnnually)
        event->setRecurAnnually(m_flag);
}
