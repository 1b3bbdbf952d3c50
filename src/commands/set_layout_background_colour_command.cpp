#include "commands/set_layout_background_colour_command.h"

#include <QCoreApplication>

SetLayoutBackgroundColourCommand::SetLayoutBackgroundColourCommand(std::uint32_t layoutId, std::uint32_t colour,
                                                                   QUndoCommand* parent)
    : SetLayoutBackgroundColourCommand(std::vector<std::uint32_t>{layoutId}, colour, parent)
{
}

SetLayoutBackgroundColourCommand::SetLayoutBackgroundColourCommand(const std::vector<std::uint32_t>& layouts,
                                                                   std::uint32_t colour, QUndoCommand* parent)
    : SetPropertyCommand(
        QCoreApplication::translate("SetLayoutBackgroundColourCommand", "Set Layout Background Colour"), layouts,
        colour, &Layout::getBackgroundColour, &Layout::setBackgroundColour, [] { return Layout::_getArrayId(); }, true,
        -1, parent)
{
}
