#pragma once

// What the controller assignment helper uses of the application: the node
// table with its beacon and discovered-devices list, the direct-connection
// addresses of the find page, the undo framework and command services that
// take the assignment, the universe list of the unpatch page, the settings
// the Remote Site pages remember their last entries in and, when those pages
// are offered, the portal list and the project's connection. All outlive the
// helper.

#include "commands/command_services.h"

#include <memory>

class CloudConnection;
class DirectConnectAddressesModel;
class NodeBeacon;
class NodeController;
class OnlineCloudProviderLibrary;
class QAbstractItemModel;
class UndoFramework;
class VersionedSettings;

struct AssignControllerHelperServices
{
    NodeController& nodes;
    NodeBeacon& beacon;
    // The discovered-devices model.
    QAbstractItemModel& devices;
    DirectConnectAddressesModel& addresses;
    UndoFramework& undo;
    CommandServices commands;
    // The universe list with its display names (the engine's universe proxy).
    QAbstractItemModel& universes;
    VersionedSettings& settings;
    // Null: no Remote Site pages.
    const OnlineCloudProviderLibrary* providers = nullptr;
    // The project's connection when the helper starts (may be null).
    std::shared_ptr<CloudConnection> cloudConnection;
};
