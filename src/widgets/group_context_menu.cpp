/*
 * Fills a transient menu once, at construction, with entries for three actions of a property
 * model, the deleting one set apart from the two selecting ones by a separator.
 */
#include "widgets/group_context_menu.h"

#include "property_models/group_property_model.h"
#include "widgets/property_action_entries.h"

GroupContextMenu::GroupContextMenu(const AbstractPropertyModel& groups, QWidget* parent)
    : TransientMenu(parent)
{
    PropertyActionEntries::add(*this, groups,
                               {GroupPropertyModel::SelectFixturesAction, GroupPropertyModel::SelectSharedFixturesAction,
                                PropertyActionEntries::Separator, GroupPropertyModel::DeleteAction});
}

GroupContextMenu::~GroupContextMenu() = default;
