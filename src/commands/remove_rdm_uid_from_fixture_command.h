#pragma once

// Detaches an RDM UID from a fixture ("Remove RDM UID from Fixture"),
// keeping the usage tracker's index UID to fixture in step. Refused when the
// fixture does not carry the UID or does not exist. Never merges.

#include "pellin_widgets/app/archive_command.h"

#include <cstdint>

class RemoveRdmUidFromFixtureCommand : public ArchiveCommand
{
public:
    RemoveRdmUidFromFixtureCommand(std::uint32_t fixtureId, std::uint64_t uid, QUndoCommand* parent = nullptr);

    bool isValid() const override;
    std::uint32_t fixtureId() const { return m_fixtureId; }
    std::uint64_t uid() const { return m_uid; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    std::uint32_t m_fixtureId;
    std::uint64_t m_uid;
};
