/*
 * Fills a menu in its constructor by handing PropertyActionEntries::add() a list of the controller
 * model's action ids, cut into four groups by separators.
 */
#include "widgets/controller_context_menu.h"

#include "property_models/controller_property_model.h"
#include "widgets/property_action_entries.h"

ControllerContextMenu::ControllerContextMenu(const AbstractPropertyModel& controllers, QWidget* parent)
    : TransientMenu(parent)
{
    // An int like the action ids, so the separator can stand between them in the same list.
    constexpr int Line = PropertyActionEntries::Separator;
    PropertyActionEntries::add(
        *this, controllers,
        {ControllerPropertyModel::ChangeControllerAction, Line, ControllerPropertyModel::UploadProjectAction,
         ControllerPropertyModel::ReloadFirmwareAction, ControllerPropertyModel::ConfigureControllerAction, Line,
         ControllerPropertyModel::ViewLogAction, ControllerPropertyModel::ViewWebInterfaceAction, Line,
         ControllerPropertyModel::LogInAction, ControllerPropertyModel::LogOutAction});
}

ControllerContextMenu::~ControllerContextMenu() = default;
