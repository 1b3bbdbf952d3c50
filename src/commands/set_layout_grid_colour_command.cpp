#include "commands/set_layout_grid_colour_command.h"

#include <QCoreApplication>

SetLayoutGridColourCommand::SetLayoutGridColourCommand(std::uint32_t layoutId, std::uint32_t colour,
                                                       QUndoCommand* parent)
    : SetLayoutGridColourCommand(std::vector<std::uint32_t>{layoutId}, colour, parent)
{
}

SetLayoutGridColourCommand::SetLayoutGridColourCommand(const std::vector<std::uint32_t>& layouts, std::uint32_t colour,
                                                       QUndoCommand* parent)
    : SetPropertyCommand(
        QCoreApplication::translate("SetLayoutGridColourCommand", "Set Layout Grid Colour"), layouts, colour,
        &Layout::getGridColour, &Layout::setGridColour, [] { return Layout::_getArrayId(); }, true, -1, parent)
{
}
