#pragma once

// What the new-project helper uses of the application: the edition (its
// feature states), the preferences with the canvas defaults, the settings
// its pages remember their last choices in, the fixture
// library with its online part and errors, the city and time-zone lists of
// the location pages, the node table with its beacon and discovered-devices
// list, and the Remote Site portals. All outlive the helper.

#include "cloud/cloud_device_discovery.h"
#include "helpers/fixture_model_helper_module.h"

#include <QStringList>

class FlavourDefinition;
class NodeBeacon;
class NodeController;
class OnlineCloudProviderLibrary;
class Preferences;
class QAbstractItemModel;
class VersionedSettings;
namespace Scheduling::Geo {
class CityModel;
class TimeZoneModel;
} // namespace Scheduling::Geo

struct NewProjectHelperServices
{
    const FlavourDefinition& flavour;
    Preferences& preferences;
    VersionedSettings& settings;
    FixtureModelHelperModule::Sources fixtureTypes;
    Scheduling::Geo::CityModel& cities;
    Scheduling::Geo::TimeZoneModel& zones;
    NodeController& nodes;
    NodeBeacon& beacon;
    // The discovered-devices model.
    QAbstractItemModel& devices;
    // Null: no Remote Site pages even when the edition offers them.
    const OnlineCloudProviderLibrary* providers = nullptr;
    // How often the chosen Remote Site's devices are fetched.
    int cloudPollInterval = CloudDeviceDiscovery::PollInterval;
    // Where the network looks for controllers by address as the helper
    // opens (the open project's addresses): given back when the helper's
    // own finds are not taken into a new project.
    QStringList directConnectAddresses;
};
