/*
 * Builds the grid subdivisions edit by handing LayoutGridPairCommand the gridSubdivisions member
 * and a bit set of layouts.
 */
#include "commands/set_layout_grid_subdivisions_command.h"

#include <QCoreApplication>

// Layout 3 becomes a set of 4 bits with bit 3 named; widening the id first keeps the sum from
// wrapping.
SetLayoutGridSubdivisionsCommand::SetLayoutGridSubdivisionsCommand(std::uint32_t layoutId,
                                                                   std::optional<std::int32_t> x,
                                                                   std::optional<std::int32_t> y, QUndoCommand* parent)
    : SetLayoutGridSubdivisionsCommand(Pellin::makeBitvector(std::size_t(layoutId) + 1, layoutId), x, y, parent)
{
}

// The member pointer is what ties the shared pair command to this property; an x or y without a
// value is passed on as it is.
SetLayoutGridSubdivisionsCommand::SetLayoutGridSubdivisionsCommand(const Pellin::Bitvector& layouts,
                                                                   std::optional<std::int32_t> x,
                                                                   std::optional<std::int32_t> y, QUndoCommand* parent)
    : LayoutGridPairCommand(
        QCoreApplication::translate("SetLayoutGridSubdivisionsCommand", "Set Layout Grid Subdivisions"),
        &LayoutProperties::gridSubdivisions, layouts, x, y, parent)
{
}
