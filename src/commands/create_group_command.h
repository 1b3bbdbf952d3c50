#pragma once

// Creates a space group: an empty one in a given space ("Create empty
// group"), or one of selected fixtures ("Create group from selection"),
// which must all lie in one space. The group takes the next free group
// number, no name, the fixtures in ascending id as members, the next colour
// of the cycle that differs from its space's, and a pixel matrix and fixture
// sampler of its own under one id. A space holds at most 60 groups; a full
// space or a full group array is refused with a message, a selection spread
// over spaces (or fixtures without one) silently. Undo takes the group with
// its matrix and sampler; redo brings them back under the same ids.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class CreateGroupCommand : public UndoDataCommand
{
public:
    static constexpr int MaxGroupsPerSpace = 60;

    CreateGroupCommand(std::uint32_t spaceId, const CommandServices& services, QUndoCommand* parent = nullptr);
    CreateGroupCommand(const Pellin::Bitvector& fixtures, const CommandServices& services,
                       QUndoCommand* parent = nullptr);

    // Works out the space of the fixtures first.
    bool isValid() const override;

    std::uint32_t spaceId() const { return m_spaceId; }
    // -1 until the first redo made them.
    std::uint32_t groupId() const { return m_groupId; }
    std::uint32_t pixelMatrixId() const { return m_pixelMatrixId; }

    // The space groups of the space, as the calling thread sees them; a set
    // sized to the group array.
    static Pellin::Bitvector groupsOfSpace(std::uint32_t spaceId);

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    Pellin::Bitvector m_fixtures;
    mutable std::uint32_t m_spaceId;
    std::uint32_t m_groupId = 0xFFFFFFFFu;
    std::uint32_t m_pixelMatrixId = 0xFFFFFFFFu;
};
