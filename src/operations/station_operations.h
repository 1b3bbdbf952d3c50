#pragma once

// Stations: touch panels and mobile touch clients placed in a space, each
// with pages that name spaces and groups and, for the touch classes, a
// remote device standing for the panel on its controller's bus. Creating,
// copying, deleting, restoring and moving stations, keeping their pages to
// the spaces and groups that exist, and their welcome-page images with the
// resource references they hold (type mask 0x20: one per image of every
// station in the archive, also through copy, delete and restore). Inside the
// caller's edit transaction; stations of a set that are gone or not touch
// stations are skipped by the page operations.

#include "archive/object_base.h"
#include "model/core/space_location.h"
#include "model/stations/page_set.h"
#include "model/stations/station_model.h"
#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>
#include <vector>

class ResourceManager;
class TouchStation;

namespace TarnelOperations {

class TouchThemeCatalogue;

// The resource type of station images.
inline constexpr std::uint32_t StationImageResourceType = 0x20;

struct StationSpec
{
    StationModel model;
    std::uint32_t userNumber = 0;
    QString userName;
    SpaceLocation location;
    std::vector<PageSet> pages;
    std::uint32_t controllerId = 0xFFFFFFFFu;
};

struct DeletedStation
{
    Archive::PointerBase station;
    // Null when the station had none.
    Archive::PointerBase remoteDevice;
};

struct StationRelocation
{
    std::uint32_t stationId = 0xFFFFFFFFu;
    SpaceLocation location;
};

std::uint32_t createStation(const StationSpec& spec);
// A clone of the source station carrying the new station's number, name,
// place and pages; its images gain a reference each. -1 when the source is
// missing.
std::uint32_t copyStation(std::uint32_t sourceId, const StationSpec& spec, ResourceManager& resources);
// The panel's remote device for a station of a touch class; its id.
std::uint32_t createStationRemoteDevice(const StationSpec& spec, std::uint32_t stationId);
// The catalogue's first theme with its first skin; nothing when it has none.
void applyDefaultTouchTheme(std::uint32_t stationId, const TouchThemeCatalogue& catalogue);

// With its remote device; its images lose their references.
DeletedStation deleteStation(std::uint32_t stationId, ResourceManager& resources);
std::vector<DeletedStation> deleteStations(const Pellin::Bitvector& stations, ResourceManager& resources);
// Under its own id and number (the pool's hint stays), with its device.
void restoreStation(const DeletedStation& deleted, ResourceManager& resources);

// Exchanges each station's place with the record's, then keeps the moved
// touch stations' pages to their new space.
void relocateStations(std::vector<StationRelocation>& records);

void removeSpacesFromTouchStations(const Pellin::Bitvector& deletedSpaces, const Pellin::Bitvector& stations);
void removeGroupsFromTouchStations(const Pellin::Bitvector& deletedGroups, const Pellin::Bitvector& stations);
void writeTouchStationPages(const Pellin::Bitvector& stations, const std::vector<PageSet>& pages);
void restrictTouchStationsToTheirSpace(const Pellin::Bitvector& stations);
// Copies of the pages without the spaces outside the space's subtree, their
// automatic groups, and options naming such spaces.
std::vector<PageSet> pagesWithinSpace(const std::vector<PageSet>& pages, std::uint32_t spaceId);

// The image of a welcome-page slot (an empty path: none); the path it already
// has changes nothing. A file that cannot be read makes no resource: false,
// and the slot keeps its image.
bool setTouchStationImage(std::uint8_t slot, TouchStation& station, ResourceManager& resources, const QString& path);

} // namespace TarnelOperations
