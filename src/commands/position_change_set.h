#pragma once

// What the position commands of fixture instances record: per instance that
// really moves, the position to put next (ascending by instance id), and the
// spaces of the recorded instances, whose fixture samplers follow the move.
// A move stops where it would cross the outline of the instance's space and
// is truncated toward zero to whole units; an instance whose space is gone
// moves by the whole distance. Before the first run the map holds the new
// positions, after each run the positions the run replaced.

#include "operations/space_operations.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class PositionChangeSet
{
public:
    PositionChangeSet();

    // Reads the instance as the calling thread sees it; an unknown instance,
    // or one whose allowed move is 0 on both axes, is left out.
    void record(std::uint32_t instanceId, double x, bool xGiven, double y, bool yGiven);

    bool empty() const { return m_positions.empty(); }
    // Whether a move stopped at its space's outline, short of the position
    // it was given.
    bool stopped() const { return m_stopped; }
    const TarnelOperations::PositionMap& positions() const { return m_positions; }
    TarnelOperations::PositionMap& positions() { return m_positions; }
    // Sized to the space array.
    const Pellin::Bitvector& spaces() const { return m_spaces; }
    // Equal map sizes and equal instance ids, values not compared.
    bool sameInstances(const PositionChangeSet& other) const;

private:
    TarnelOperations::PositionMap m_positions;
    Pellin::Bitvector m_spaces;
    bool m_stopped = false;
};
