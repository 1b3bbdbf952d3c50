#pragma once

// The base of the commands that change when a tag's set activates it (a
// clock time, a sun event and its offset, weekdays, an annual date): the
// first run makes the change and builds the automatic events of the tag's
// set again; every later run replays the captured state.

#include "commands/undo_data_command.h"

#include <cstdint>

class TagTimeCommand : public UndoDataCommand
{
public:
    TagTimeCommand(const QString& text, std::uint32_t tagId, const CommandServices& services,
                   QUndoCommand* parent = nullptr);

    std::uint32_t tagId() const { return m_tagId; }

protected:
    // Inside the transaction, on the first run only.
    virtual void change() = 0;

    void edit(TimelineBuilder::Operations& operations) final;

private:
    std::uint32_t m_tagId;
};
