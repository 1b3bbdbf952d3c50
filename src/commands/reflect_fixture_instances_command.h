#pragma once

// Mirrors a selection of fixture instances about a line ("Reflect
// horizontally" with orientation 1: the vertical line x = c, angles a
// becoming 180 - a; otherwise the horizontal line y = c, angles becoming
// 360 - a; angles brought into 0 to 359). Moves are clipped and truncated as
// every position command's; an instance whose position and angle both stay
// is left out. Only the spaces of moved instances have their fixture
// samplers refreshed. Never merges.

#include "commands/position_change_set.h"
#include "commands/value_swap_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>

class ReflectFixtureInstancesCommand : public ValueSwapCommand
{
public:
    static constexpr int Horizontal = 1;
    static constexpr int Vertical = 2;

    ReflectFixtureInstancesCommand(const CommandServices& services, const Pellin::Bitvector& instances,
                                   int orientation, double line, QUndoCommand* parent = nullptr);

    bool isValid() const override { return !m_changes.empty() || !m_angles.empty(); }
    const PositionChangeSet& changes() const { return m_changes; }
    const std::map<std::uint32_t, std::int32_t>& angles() const { return m_angles; }

protected:
    void swap() override;

private:
    PositionChangeSet m_changes;
    std::map<std::uint32_t, std::int32_t> m_angles;
};
