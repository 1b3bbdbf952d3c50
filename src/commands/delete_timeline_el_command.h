#pragma once

// Deletes elements of one timeline ("Delete Timeline Element"). Construction
// keeps a snapshot of each element as the project last committed it;
// deleting takes the elements' frame arrays out and keeps them, and trims the
// scene rows left empty at the end of the list (the spare last row stays).
// Undo puts the rows back before the spare row and the elements back under
// their old indexes with their very frame arrays. Indexes that name no
// element are left out; with none left the command is refused.

#include "commands/timeline_el_command.h"
#include "operations/removed_timeline_element.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class DeleteTimelineElCommand : public TimelineElCommand
{
public:
    DeleteTimelineElCommand(std::uint32_t timelineId, const std::set<std::uint32_t>& indexes,
                            QUndoCommand* parent = nullptr);

    bool isValid() const override { return !m_elements.empty(); }
    // Index to snapshot, ascending.
    const std::map<std::uint32_t, TarnelOperations::RemovedTimelineElement>& elements() const { return m_elements; }
    // The scene rows the last deletion removed, in removal order.
    const std::vector<std::uint32_t>& removedRows() const { return m_removedRows; }

protected:
    void redoOn(Timeline& timeline) override;
    void undoOn(Timeline& timeline) override;
    void notify(TimelineElEditCallbackInterface& callback) override;
    bool removesFrameArrays() override { return !runningUndo(); }

private:
    std::vector<std::uint32_t> indexes() const;

    std::map<std::uint32_t, TarnelOperations::RemovedTimelineElement> m_elements;
    std::vector<std::uint32_t> m_removedRows;
};
