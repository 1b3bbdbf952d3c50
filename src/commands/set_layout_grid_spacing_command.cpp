/*
 * Builds the grid spacing edit by handing LayoutGridPairCommand the gridSpacing member and a bit
 * set of layouts.
 */
#include "commands/set_layout_grid_spacing_command.h"

#include <QCoreApplication>

// The id is widened before 1 is added, so the highest 32-bit id does not wrap to a size of 0.
// Layout 5 asks for 6 bits with bit 5 named.
SetLayoutGridSpacingCommand::SetLayoutGridSpacingCommand(std::uint32_t layoutId, std::optional<std::int32_t> x,
                                                         std::optional<std::int32_t> y, QUndoCommand* parent)
    : SetLayoutGridSpacingCommand(Pellin::makeBitvector(std::size_t(layoutId) + 1, layoutId), x, y, parent)
{
}

SetLayoutGridSpacingCommand::SetLayoutGridSpacingCommand(const Pellin::Bitvector& layouts,
                                                         std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                                                         QUndoCommand* parent)
    : LayoutGridPairCommand(QCoreApplication::translate("SetLayoutGridSpacingCommand", "Set Layout Grid Spacing"),
                            &LayoutProperties::gridSpacing, layouts, x, y, parent)
{
}
