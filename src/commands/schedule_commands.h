#pragma once

// The calendar's two ways of deleting occurrences of a scheduled event (array
// 52), each choosing the command that does it for the caller to push:
// deleting one occurrence (the first by moving the series on, a later one as
// a one-day exception, the only one by removing the event; an occurrence of
// an event a tag's own schedule makes always as an exception) and deleting an
// occurrence with all later ones (the recurrence ends the day before; from
// the first occurrence on, the event goes). Null, for nothing to push, when
// the event is missing or the date is not one of its occurrences.

#include <QDate>

#include <cstdint>
#include <memory>

class CommandServices;
class VeskoUndoCommand;

std::unique_ptr<VeskoUndoCommand> makeDeleteEventInstanceCommand(const CommandServices& services, std::uint32_t eventId,
                                                                 const QDate& date);
std::unique_ptr<VeskoUndoCommand> makeDeleteFutureEventInstancesCommand(const CommandServices& services,
                                                                        std::uint32_t eventId, const QDate& date);
