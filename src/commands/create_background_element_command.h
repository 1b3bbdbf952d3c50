#pragma once

// Adds a background image to its owner ("Create Background"): a layout's
// list or the project-wide list, on top. The new element takes the given
// scale, position, clip and flag, and the image: its resource key, or the
// file of its path added to the project's resources first; the image gains
// one reference. The owner is recorded with the usage tracker. Refused, with
// the capacity message, when the project holds its 300 elements. The first
// run makes the element; every later run exchanges the archive's undo record.

#include "pellin_widgets/app/archive_command.h"

#include "archive/edit_records.h"
#include "model/core/background_element.h"

#include <cstdint>

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class CreateBackgroundElementCommand : public ArchiveCommand
{
public:
    CreateBackgroundElementCommand(const BackgroundElement& settings, std::uint32_t ownerArray,
                                   std::uint32_t ownerObject, TarnelOperations::OperationMessages* messages = nullptr,
                                   QUndoCommand* parent = nullptr);

    bool isValid() const override;
    // -1 before the first run.
    std::uint32_t createdId() const { return m_createdId; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    BackgroundElement m_settings;
    std::uint32_t m_ownerArray;
    std::uint32_t m_ownerObject;
    TarnelOperations::OperationMessages* m_messages;
    std::uint32_t m_createdId = 0xFFFFFFFFu;
    Archive::EditUndoData m_undoData;
};
