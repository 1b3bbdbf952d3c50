#pragma once

// Turns the asymmetric grid of layouts on or off ("Enable Asymmetric Grid").
// Turning it off makes the grid square again: the y spacing and subdivisions
// take the x values. Redo and undo exchange the flag, spacing and
// subdivisions with the recorded ones, so undo gives back the y values too.
// Layouts already in the wanted state, or gone, are left out.

#include "pellin_widgets/app/archive_command.h"

#include "pellin_core/id_set.h"

#include <QPoint>

#include <cstdint>
#include <map>

class SetAsymmetricGridEnabledCommand : public ArchiveCommand
{
public:
    struct Grid
    {
        bool asymmetric = false;
        QPoint spacing;
        QPoint subdivisions;
    };

    SetAsymmetricGridEnabledCommand(const Pellin::Bitvector& layouts, bool enable, QUndoCommand* parent = nullptr);

    bool isValid() const override { return !m_grids.empty(); }
    const std::map<std::uint32_t, Grid>& grids() const { return m_grids; }

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void swap();

    std::map<std::uint32_t, Grid> m_grids;
};
