#pragma once

// Gives fixtures the RDM UIDs a controller recorded for them on site (undo
// text "Apply RDM UID Overrides"). The overrides come from the controller's
// override database and are read as a peer's data: an entry is taken only
// for a fixture id the fixture array can hold, whose fixture still is the one
// the entry was recorded for (same top 8 bits of its sequence number; an
// entry without a stamp is ignored); of its UIDs at most the fixture
// capacity are looked at, each UID lands once, and a UID that a fixture of
// the project, or an earlier entry, already carries is skipped. All of this
// is decided at construction, before anything is written. Redo adds the
// UIDs with their usage records, undo removes exactly those. Never merges.

#include "commands/vesko_undo_command.h"

#include <cstdint>
#include <map>
#include <vector>

class FixtureOverrides;

class ApplyRdmUidOverridesCommand : public VeskoUndoCommand
{
public:
    ApplyRdmUidOverridesCommand(const CommandServices& services, const FixtureOverrides& overrides,
                                QUndoCommand* parent = nullptr);

    bool isValid() const override { return !m_uids.empty(); }
    // Fixture id to the UIDs this command adds, in the entry's order.
    const std::map<std::uint32_t, std::vector<std::uint64_t>>& uids() const { return m_uids; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    std::map<std::uint32_t, std::vector<std::uint64_t>> m_uids;
};
