#pragma once

// Edits the weekly open periods of an opening-times tag set: adds one ("Add
// Open Period"), deletes one or several with their events in one step
// ("Delete open period"), sets a period's start ("Set open period start") or
// end ("Set open period end"), or shifts it keeping its length ("Shift open
// period"). Weekdays run from 0 Sunday to 6 Saturday. The schedule builder
// keeps the set's weekly events in step inside the same edit; undo restores
// periods and events under their ids. Refused before anything changes: a set
// that is no opening-times set, a period (event id) the set does not hold
// (one stale id among several refuses them all), an invalid weekday or time,
// and a new period when the schedule has no room for its event.

#include "commands/undo_data_command.h"
#include "model/core/open_period.h"

#include <QTime>

#include <cstdint>
#include <set>

class OpenPeriodCommand : public UndoDataCommand
{
public:
    enum class Edit { Add, Delete, SetStart, SetEnd, Move };

    static std::unique_ptr<OpenPeriodCommand> add(const CommandServices& services, std::uint32_t tagSetId,
                                                  const OpenPeriod& period);
    static std::unique_ptr<OpenPeriodCommand> remove(const CommandServices& services, std::uint32_t tagSetId,
                                                     std::uint32_t eventId);
    static std::unique_ptr<OpenPeriodCommand> remove(const CommandServices& services, std::uint32_t tagSetId,
                                                     const std::set<std::uint32_t>& eventIds);
    // SetStart, SetEnd or Move.
    static std::unique_ptr<OpenPeriodCommand> change(const CommandServices& services, Edit edit, std::uint32_t tagSetId,
                                                     std::uint32_t eventId, std::uint8_t weekday, const QTime& time);

    bool isValid() const override;
    Edit edit() const { return m_edit; }
    // The period's event: given (the lowest of a delete's), or for an added
    // period the one its first run made (-1 before).
    std::int64_t eventId() const { return m_eventId; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    OpenPeriodCommand(const CommandServices& services, Edit edit, std::uint32_t tagSetId);

    Edit m_edit;
    std::uint32_t m_tagSetId;
    std::int64_t m_eventId = -1;
    // The periods a delete removes.
    std::set<std::uint32_t> m_eventIds;
    OpenPeriod m_period;
};
