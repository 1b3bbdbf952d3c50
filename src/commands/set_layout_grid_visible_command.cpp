/*
 * Binds the generic property command to the getter and setter of a layout's grid visibility.
 */
#include "commands/set_layout_grid_visible_command.h"

#include <QCoreApplication>

SetLayoutGridVisibleCommand::SetLayoutGridVisibleCommand(std::uint32_t layoutId, bool visible, QUndoCommand* parent)
    : SetLayoutGridVisibleCommand(std::vector<std::uint32_t>{layoutId}, visible, parent)
{
}

// Layouts that already have this visibility are left out, so the command is invalid if none
// differs. The true makes it mergeable, under merge tag -1.
SetLayoutGridVisibleCommand::SetLayoutGridVisibleCommand(const std::vector<std::uint32_t>& layouts, bool visible,
                                                         QUndoCommand* parent)
    : SetPropertyCommand(
        QCoreApplication::translate("SetLayoutGridVisibleCommand", "Set Layout Grid Visibility"), layouts, visible,
        &Layout::isGridVisible, &Layout::setGridVisible, [] { return Layout::_getArrayId(); }, true, -1, parent)
{
}
