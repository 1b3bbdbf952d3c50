#pragma once

// Takes one occurrence of a recurring scheduled event out of its series into
// a one-off event of its own ("Detach Event Occurrence"): the first
// occurrence by moving the series on to its next one (a counted series then
// counts one fewer), any other by excluding its date. Refused before anything
// changes: an event that is missing or one-off, a series without a second
// occurrence, and a schedule without room for the new event.

#include "commands/undo_data_command.h"

#include <QDate>

#include <cstdint>

class DetachOccurrenceCommand : public UndoDataCommand
{
public:
    DetachOccurrenceCommand(const CommandServices& services, std::uint32_t eventId, const QDate& date,
                            QUndoCommand* parent = nullptr);

    bool isValid() const override;
    // The one-off event the first run made; -1 before.
    std::int64_t detachedEventId() const { return m_detached; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    std::uint32_t m_eventId;
    QDate m_date;
    std::int64_t m_detached = -1;
};
