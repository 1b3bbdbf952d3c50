#pragma once

// Sets the time of day at which a season or type-of-day set changes its tag
// ("Set tag set update time") and builds the set's automatic events again.
// Consecutive changes of one set merge: the first command's captured state
// already restores the time from before all of them.

#include "commands/undo_data_command.h"

#include <QTime>

#include <cstdint>

class SetTagSetUpdateTimeCommand : public UndoDataCommand
{
public:
    SetTagSetUpdateTimeCommand(std::uint32_t tagSetId, const QTime& updateTime, const CommandServices& services,
                               QUndoCommand* parent = nullptr);

    // The set exists, is a season or type-of-day set and has another time.
    bool isValid() const override;
    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    std::uint32_t m_tagSetId;
    QTime m_updateTime;
};
