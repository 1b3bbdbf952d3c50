#pragma once

// Sets the type of spaces ("Set Space Type"): Dependent, Independent or
// Independent Except Off. Only spaces whose type changes are recorded, and
// never the project space; redo and undo exchange the recorded types with
// the spaces' and refresh the pixel matrices of the spaces and of the spaces
// holding them. Consecutive changes of the same spaces merge into one step
// whose undo restores the types from before the first.

#include "commands/value_swap_command.h"
#include "model/core/space_type.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>

class SetSpaceTypeCommand : public ValueSwapCommand
{
public:
    SetSpaceTypeCommand(const Pellin::Bitvector& spaces, SpaceType type, const CommandServices& services,
                        QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;
    bool isValid() const override { return !m_types.empty(); }

    // Space id to the type the next run writes.
    const std::map<std::uint32_t, std::uint8_t>& types() const { return m_types; }

protected:
    void swap() override;

private:
    std::map<std::uint32_t, std::uint8_t> m_types;
};
