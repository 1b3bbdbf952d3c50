#pragma once

// Moves stations on the plan to a given x, y or both ("Set Device
// Position"). A move stops where it would cross the outline of the
// station's space and is truncated toward zero to whole units; a station in
// no space moves the whole way. Whether any move stopped short is kept, so
// that a typed position can be refused instead of landing elsewhere. Only
// stations that really move are recorded; redo and undo exchange the
// recorded positions with the stations'.
// Consecutive set and offset commands over the same stations merge into one
// step, which restores the positions from before the first.

#include "pellin_widgets/app/archive_command.h"

#include "operations/space_operations.h"
#include "pellin_core/id_set.h"

#include <QPointF>

#include <cstdint>

class SetStationPositionCommand : public ArchiveCommand
{
public:
    SetStationPositionCommand(const Pellin::Bitvector& stations, double x, bool setX, double y, bool setY,
                              QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;
    bool isValid() const override { return !m_positions.empty(); }

    const TarnelOperations::PositionMap& positions() const { return m_positions; }
    // Whether a station's move stopped at its space's outline, short of the
    // position wanted.
    bool stopped() const { return m_stopped; }

protected:
    // Records nothing: the subclass records.
    explicit SetStationPositionCommand(QUndoCommand* parent);
    // Records the station when its allowed move to the wanted position is not zero.
    void record(std::uint32_t stationId, const QPointF& wanted);

    void doRedo() override { TarnelOperations::swapStationPositions(m_positions); }
    void doUndo() override { TarnelOperations::swapStationPositions(m_positions); }

private:
    TarnelOperations::PositionMap m_positions;
    bool m_stopped = false;
};
