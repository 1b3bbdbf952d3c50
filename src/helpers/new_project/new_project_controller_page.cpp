/*
 * Opens the device page with all controllers listed and, if nothing is checked yet, lets
 * selectOnlyDevice choose a lone one that passes its three role checks.
 */
#include "helpers/new_project/new_project_controller_page.h"

#include "models/discovered_devices_model.h"

#include <QModelIndex>
#include <QVariant>

void NewProjectControllerPage::onActivated()
{
    DiscoveredControllerHelperPage::onActivated();
    // Every controller, those reached by direct connection among them.
    setShowAll(true);
    if (checkedDevice().isNull())
        selectOnlyDevice();
}

void NewProjectControllerPage::updateSubtitle()
{
    setSubtitle(deviceCount() > 0 ? tr("Other devices can be added to the project later.") : QString());
}

void NewProjectControllerPage::selectOnlyDevice()
{
    const QModelIndex only = onlyDevice();
    if (!only.isValid())
        return;
    for (int role : {int(DiscoveredDevicesModel::LocalNetworkRole), int(DiscoveredDevicesModel::FirmwareUsableRole),
                     int(DiscoveredDevicesModel::InitialisedRole)}) {
        // A role with no data yields an invalid QVariant, which reads as false, so an unanswered
        // role also leaves the choice to the user.
        if (!only.data(role).toBool())
            return;
    }
    selectDevice(only.data(Qt::EditRole).value<NodeKey>());
}
