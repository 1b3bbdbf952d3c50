#pragma once

// Attaches an RDM UID (its 48 bits in the low bits) to a fixture ("Add RDM
// UID to Fixture"), keeping the usage tracker's index UID to fixture in step.
// Refused when any fixture, this one included, carries the UID already, or
// when the fixture does not exist. Never merges.

#include "pellin_widgets/app/archive_command.h"

#include <cstdint>

class AddRdmUidToFixtureCommand : public ArchiveCommand
{
public:
    AddRdmUidToFixtureCommand(std::uint32_t fixtureId, std::uint64_t uid, QUndoCommand* parent = nullptr);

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
