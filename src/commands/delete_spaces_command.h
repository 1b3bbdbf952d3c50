#pragma once

// Deletes spaces with all their sub-spaces and everything they hold
// ("Delete Spaces"): fixture instances, the fixtures left without instances
// that have no patch (patched ones stay in the project without instances,
// out of the scenes, pixel matrices and space groups), the space groups with
// their pixel matrices and every reference to them, the scenes and the
// stations. The project space is never deleted: a set holding only it pushes
// nothing. Every set is worked out when the command is built, from the
// project as it is then. Before each redo the deleted objects leave the
// selection and, when the active space goes, the innermost surviving space
// that held the deleted ones becomes active. Undo brings everything back
// under its ids and numbers.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class SpaceCommandHost;

class DeleteSpacesCommand : public UndoDataCommand
{
public:
    DeleteSpacesCommand(const Pellin::Bitvector& spaces, const CommandServices& services, SpaceCommandHost& host,
                        QUndoCommand* parent = nullptr);

    // False for an empty set; otherwise ends the plan's edit of the spaces' outlines.
    bool isValid() const override;

    const Pellin::Bitvector& spaces() const { return m_spaces; }
    std::uint32_t fallbackActiveSpace() const { return m_fallbackSpace; }
    const Pellin::Bitvector& fixturesToDelete() const { return m_fixturesToDelete; }
    const Pellin::Bitvector& fixturesToClean() const { return m_fixturesToClean; }
    const Pellin::Bitvector& groups() const { return m_groups; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    void collectContents();
    void findSurvivingSpaces();
    void deleteFixtures(TimelineBuilder::Operations& operations);
    void deleteSpaceGroups(TimelineBuilder::Operations& operations);

    SpaceCommandHost& m_host;
    Pellin::Bitvector m_spaces;
    std::uint32_t m_fallbackSpace = 0xFFFFFFFFu;
    Pellin::Bitvector m_enclosingSpaces;
    Pellin::Bitvector m_instances;
    Pellin::Bitvector m_fixturesToDelete;
    Pellin::Bitvector m_fixturesToClean;
    Pellin::Bitvector m_groups;
    Pellin::Bitvector m_scenes;
    Pellin::Bitvector m_stations;
    Pellin::Bitvector m_survivingStations;
};
