#pragma once

// Sets a sun-or-clock tag's event and offset together from the schedule's
// terms ("Set astronomical time"): the schedule numbers its sun events
// otherwise than the tags do (see tagEventCode), and counts the offset in
// seconds. Consecutive changes of one tag merge.

#include "commands/tag_time_command.h"

class SetTagAstroTimeCommand : public TagTimeCommand
{
public:
    SetTagAstroTimeCommand(std::uint32_t tagId, int scheduleEventKind, std::int64_t offsetSeconds,
                           const CommandServices& services, QUndoCommand* parent = nullptr);

    // The tag's event code for a sun event of the schedule (nautical dawn 0,
    // civil dawn 1, sunrise 2, sunset 3, civil dusk 4, nautical dusk 5);
    // any other kind is clock time (2).
    static std::uint8_t tagEventCode(int scheduleEventKind);

    std::uint8_t eventCode() const { return m_eventCode; }
    std::int64_t offsetMinutes() const { return m_minutes; }

    // The tag exists and its event or its offset differs.
    bool isValid() const override;
    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

protected:
    void change() override;

private:
    std::uint8_t m_eventCode;
    std::int64_t m_minutes;
};
