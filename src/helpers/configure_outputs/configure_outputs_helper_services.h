#pragma once

// What the output configuration helper and its pages use of the application:
// the universe list, the KiNET power supplies and the library of their
// types, the controller's output settings and the patch, the undo framework that takes their edits, the services
// and message box the universe commands need, and the selection that Cancel
// restores and undo keeps clear of removed universes. All outlive the helper.

#include "commands/command_services.h"

class ConfigureOutputsPropertyModel;
class DiscoveredKinetPowerSupplies;
class KinetPowerSupplyLibrary;
class KinetPowerSupplyModel;
class PatchCache;
class UndoFramework;
class UniverseModel;
class VeskoSelectionManager;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

struct ConfigureOutputsHelperServices
{
    UniverseModel& universes;
    KinetPowerSupplyModel& supplies;
    KinetPowerSupplyLibrary& library;
    UndoFramework& undo;
    CommandServices commands;
    TarnelOperations::OperationMessages& messages;
    VeskoSelectionManager& selection;
    // The controller's output settings, and the patch that turning mirroring on would remove.
    ConfigureOutputsPropertyModel& outputProperties;
    PatchCache& patches;
    // The KiNET power supplies found on the network; they outlive the helper.
    DiscoveredKinetPowerSupplies& discovery;
};
