#pragma once

// Makes a scheduled event (array 52) recall another scene (array 48, "Set
// event scene") or tag (array 47, "Set event tag"). The event leaves the
// usage record of the object it recalled and enters that of the new one in
// the same step; redo and undo swap the two. Refused before anything
// changes: a missing event, an array other than scenes and tags, and a scene
// or tag that is not there.

#include "commands/value_swap_command.h"

#include <cstdint>

class SetEventDataObjectCommand : public ValueSwapCommand
{
public:
    SetEventDataObjectCommand(const CommandServices& services, std::uint32_t eventId, std::uint32_t arrayId,
                              std::uint32_t objectId, QUndoCommand* parent = nullptr);

    bool isValid() const override;

protected:
    void swap() override;

private:
    std::uint32_t m_eventId;
    std::uint32_t m_arrayId;
    std::uint32_t m_objectId;
};
