#pragma once

// Switches DMX mirroring of the project controller ("Set DMX Mirrored"):
// the controller's second DMX output then repeats the first, so the
// universe of that output (DMX number 1, port 0) goes when mirroring is
// switched on and a new one comes when it is switched off. Redo and undo
// exchange the whole edit through the transaction's undo record, so the
// universe always comes back under the same id with its patch; whichever
// universe a run takes away is deselected before it goes.

#include "commands/undo_data_command.h"

#include <cstdint>

class PatchCache;

class SetDmxMirroredCommand : public UndoDataCommand
{
public:
    SetDmxMirroredCommand(bool mirrored, const CommandServices& services, QUndoCommand* parent = nullptr);

    // Refuses the setting the controller has, a controller model without the
    // setting, a project whose second output disagrees with the setting (its
    // universe missing while mirroring is off, or present while it is on),
    // and switching off when no universe fits (told).
    bool isValid() const override;

    // The universe of the controller's second DMX output, which mirroring
    // takes away; -1 when the project has none.
    static std::int32_t mirroredOutputUniverse();
    // Inside an edit: the universe of the second output and its patch in the
    // cache go, as when mirroring is switched on (the timelines it fed are
    // rendered again).
    static void removeMirroredOutput(std::int32_t universe, const PatchCache& patchCache,
                                     TimelineBuilder::Operations& operations);

    // The universe the next run takes away; -1 when it takes none.
    std::int32_t universeToRemove() const { return m_toRemove; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    bool m_mirrored;
    // The universe the next run takes away and the one it brings; after
    // every run the two change places.
    mutable std::int32_t m_toRemove = -1;
    std::int32_t m_created = -1;
};
