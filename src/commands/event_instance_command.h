#pragma once

// The base of the commands that drag one occurrence of a scheduled event
// (array 52), or one of its edges, on the calendar: the event, the
// occurrence's series date and the date-time it is dragged to. The first redo
// edits with a calculator set to the project's place; later runs toggle the
// captured record. Refused before anything changes: a missing event, an
// occurrence date that is no occurrence of the event, and dates before 1900
// or after 2100.

#include "commands/undo_data_command.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>

class AstronomicalEventCalculator;

namespace Vesko {
class SchedulingEvent;
} // namespace Vesko

class EventInstanceCommand : public UndoDataCommand
{
public:
    std::uint32_t eventId() const { return m_eventId; }
    const QDate& occurrenceDate() const { return m_date; }
    const QDateTime& dateTime() const { return m_dateTime; }

    bool isValid() const override;

protected:
    EventInstanceCommand(const QString& text, const CommandServices& services, std::uint32_t eventId,
                         const QDate& occurrenceDate, const QDateTime& dateTime, QUndoCommand* parent);

    // Beyond the common checks, on the committed event with a calculator set
    // to the project's place.
    virtual bool acceptsDrag(const Vesko::SchedulingEvent& event, AstronomicalEventCalculator& calculator) const
    {
        (void)event;
        (void)calculator;
        return true;
    }

private:
    std::uint32_t m_eventId;
    QDate m_date;
    QDateTime m_dateTime;
};
