#pragma once

// Sets the offset of a sun tag from its event, in minutes ("Set astronomical
// offset"). Offsets beyond a day either way are refused rather than pushed
// as a step that changes nothing. Consecutive changes of one tag merge.

#include "commands/tag_time_command.h"

class SetTagAstroOffsetCommand : public TagTimeCommand
{
public:
    SetTagAstroOffsetCommand(std::uint32_t tagId, std::int64_t minutes, const CommandServices& services,
                             QUndoCommand* parent = nullptr);

    // A sun tag whose offset differs; the offset within -1440 to 1440.
    bool isValid() const override;
    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

protected:
    void change() override;

private:
    std::int64_t m_minutes;
};
