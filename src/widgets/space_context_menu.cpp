/*
 * Fills the menu once, on construction, with two of the property model's actions and a separator
 * between them; the menu adds no behaviour of its own.
 */
#include "widgets/space_context_menu.h"

#include "property_models/space_property_model.h"
#include "widgets/property_action_entries.h"

SpaceContextMenu::SpaceContextMenu(const AbstractPropertyModel& spaces, QWidget* parent)
    : TransientMenu(parent)
{
    PropertyActionEntries::add(*this, spaces,
                               {SpacePropertyModel::SpaceEditsAction, PropertyActionEntries::Separator,
                                SpacePropertyModel::DeleteAction});
}

SpaceContextMenu::~SpaceContextMenu() = default;
