/*
 * Fills one menu from two property models, handing each model's action ids to the shared entry
 * helper in the order they should appear; the class keeps no state of its own.
 */
#include "widgets/station_context_menu.h"

#include "property_models/remote_device_property_model.h"
#include "property_models/station_property_model.h"
#include "widgets/property_action_entries.h"

StationContextMenu::StationContextMenu(const AbstractPropertyModel& stations, const AbstractPropertyModel& devices,
                                       QWidget* parent)
    : TransientMenu(parent)
{
    constexpr int Line = PropertyActionEntries::Separator;
    // The trailing separator divides the interface actions from the device actions that the next
    // call appends, so the order of the two calls matters.
    PropertyActionEntries::add(*this, stations,
                               {StationPropertyModel::EditInterfaceAction, Line,
                                StationPropertyModel::PreviewInterfaceAction, Line});
    PropertyActionEntries::add(*this, devices,
                               {RemoteDevicePropertyModel::ChangeDeviceAction,
                                RemoteDevicePropertyModel::ReloadFirmwareAction,
                                RemoteDevicePropertyModel::ConfigureDeviceAction, Line,
                                RemoteDevicePropertyModel::DeleteAction});
}

StationContextMenu::~StationContextMenu() = default;
