#pragma once

// Edits one weekly open period of an opening-times tag set: adds one ("Add
// Open Period"), deletes one ("Delete Open Period"), sets its start ("Set
// Open Period Start") or end ("Set Open Period End"), or moves it keeping its
// length ("Move Open Period"). The schedule builder keeps the set's weekly
// events in step inside the same edit. Refused before anything changes: a
// set that is no opening-times set, a period (event id) the set does not
// hold, an invalid weekday or time, and a new period when the schedule has
// no room for its event.

#include "commands/undo_data_command.h"
#include "model/core/open_period.h"

#include <QTime>

#include <cstdint>

class OpenPeriodCommand : public UndoDataCommand
{
public:
    enum class Edit { Add, Delete, SetStart, SetEnd, Move };

    static std::unique_ptr<OpenPeriodCommand> add(const CommandServices& services, std::uint32_t tagSetId,
                                                  const OpenPeriod& period);
    static std::unique_ptr<OpenPeriodCommand> remove(const CommandServices& services, std::uint32_t tagSetId,
                                                     std::uint32_t eventId);
    // SetStart, SetEnd or Move.
    static std::unique_ptr<OpenPeriodCommand> change(const CommandServices& services, Edit edit, std::uint32_t tagSetId,
                                                     std::uint32_t eventId, std::uint8_t weekday, const QTime& time);

    bool isValid() const override;
    Edit edit() const { return m_edit; }
    // The period's event: given, or for an added period the one its first run made (-1 before).
    std::int64_t eventId() const { return m_eventId; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    OpenPeriodCommand(const CommandServices& services, Edit edit, std::uint32_t tagSetId);

    Edit m_edit;
    std::uint32_t m_tagSetId;
    std::int64_t m_eventId = -1;
    OpenPeriod m_period;
};
