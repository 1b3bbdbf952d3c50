#include "operations/station_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/project_arrays.h"
#include "model/stations/touch_station.h"
#include "operations/project_ids.h"
#include "operations/remote_device_operations.h"
#include "operations/touch_theme_catalogue.h"
#include "pellin_core/resource_manager.h"

#include <functional>
#include <memory>

namespace TarnelOperations {

namespace {

constexpr std::uint8_t SpaceItem = 0;
constexpr std::uint8_t GroupItem = 1;

bool isTouchClass(const StationModel& model)
{
    return model.modelClass == StationModelClass::TouchPanel
        || model.modelClass == StationModelClass::MobileTouchDevice;
}

bool inSet(const Pellin::Bitvector& set, std::uint32_t id)
{
    return id < set.size() && set.test(id);
}

// Every image of the station gains or loses one reference.
void countImages(const Station& station, ResourceManager& resources, bool add)
{
    const auto* touch = dynamic_cast<const TouchStation*>(&station);
    if (!touch)
        return;
    for (const auto& [slot, resource] : touch->getResources()) {
        if (!resource.resourceId.isNull())
            resources.addReference(resource.resourceId, StationImageResourceType, add);
    }
}

// Drops the items the predicates name and clears the welcome-page options
// naming a space `dropOptionSpace` names; whether anything changed.
bool pruneItems(PageSet& page, const std::function<bool(const Touch::PageObject&)>& dropItem,
                const std::function<bool(std::uint32_t)>& dropOptionSpace)
{
    bool changed = false;
    for (auto it = page.fixturePages.begin(); it != page.fixturePages.end();) {
        if (dropItem(it->first)) {
            it = page.fixturePages.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (!dropOptionSpace)
        return changed;
    for (WelcomePageZoneSettings& zone : page.welcomePage.zones) {
        // A scenes panel holds the space whose scenes it shows.
        if (zone.mode != Touch::WelcomePageZoneMode::ScenesPanel || !dropOptionSpace(zone.value.toUInt()))
            continue;
        zone.mode = Touch::WelcomePageZoneMode::Nothing;
        zone.value = QVariant();
        changed = true;
    }
    return changed;
}

void fillAndAdd(const std::shared_ptr<Station>& station, const StationSpec& spec)
{
    station->setUserNumber(spec.userNumber);
    station->setUserName(spec.userName);
    station->setSpaceLocation(spec.location);
    if (isTouchClass(spec.model)) {
        if (auto* touch = dynamic_cast<TouchStation*>(station.get()))
            touch->setPageSets(spec.pages);
    }
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::Station, id, Archive::PointerBase(station));
    UsageTracker::addStation(*station);
    UsageTracker::claimUserNumber(ProjectArrays::Station, spec.userNumber, true, static_cast<std::uint32_t>(id));
}

template <class Visit>
void forEachTouchStation(const Pellin::Bitvector& stations, Visit&& visit)
{
    for (auto id = stations.find_first(); id != Pellin::Bitvector::npos; id = stations.find_next(id)) {
        if (const auto station = Archive::findCommittedObject<TouchStation>(static_cast<Archive::ObjectId>(id)))
            visit(static_cast<std::uint32_t>(id), *station);
    }
}

Pellin::Bitvector oneStation(std::uint32_t stationId)
{
    Pellin::Bitvector set(static_cast<std::size_t>(Archive::getArrayCapacity(ProjectArrays::Station)));
    if (stationId < set.size())
        set.set(stationId);
    return set;
}

} // namespace

std::uint32_t createStation(const StationSpec& spec)
{
    std::shared_ptr<Station> station = createStationForModel(spec.model);
    // A phone or tablet app is previewed upright, as it is held; a wall
    // panel as it hangs.
    if (auto* touch = dynamic_cast<TouchStation*>(station.get());
        touch && spec.model.modelClass == StationModelClass::MobileTouchDevice)
        touch->setSimulationOrientation(Touch::Orientation::Portrait);
    if (!station) {
        station = std::make_shared<Station>();
        station->setModel(spec.model);
    }
    fillAndAdd(station, spec);
    return static_cast<std::uint32_t>(station->getObjectId());
}

std::uint32_t copyStation(std::uint32_t sourceId, const StationSpec& spec, ResourceManager& resources)
{
    const auto source = Archive::findCommittedObject<Station>(static_cast<Archive::ObjectId>(sourceId));
    if (!source)
        return NoObject;
    std::unique_ptr<Archive::ObjectBase> clone = source->clone();
    auto* cloned = dynamic_cast<Station*>(clone.get());
    if (!cloned)
        return NoObject;
    clone.release();
    const std::shared_ptr<Station> station(cloned);
    fillAndAdd(station, spec);
    countImages(*station, resources, true);
    return static_cast<std::uint32_t>(station->getObjectId());
}

std::uint32_t createStationRemoteDevice(const StationSpec& spec, std::uint32_t stationId)
{
    RemoteDeviceInfo info;
    info.hardwareType = spec.model.hardwareType;
    info.controllerId = spec.controllerId;
    info.objects = {stationId};
    info.number = static_cast<std::uint8_t>(spec.userNumber & 0xFFu);
    return createRemoteDevice(info);
}

void applyDefaultTouchTheme(std::uint32_t stationId, const TouchThemeCatalogue& catalogue)
{
    const std::optional<TouchThemeInfo> first = catalogue.firstTheme();
    if (!first)
        return;
    const std::optional<TouchThemeInfo> theme = catalogue.findTheme(first->key);
    if (!theme)
        return;
    const auto station = Archive::editObject<TouchStation>(static_cast<Archive::ObjectId>(stationId));
    if (!station)
        return;
    station->setTheme({theme->key, static_cast<std::uint32_t>(theme->revision)});
    if (!theme->skinIds.empty())
        station->setDefaultSkin(static_cast<std::uint8_t>(theme->skinIds.front()));
}

DeletedStation deleteStation(std::uint32_t stationId, ResourceManager& resources)
{
    DeletedStation deleted;
    const std::uint32_t device = UsageTracker::getRemoteDeviceOfStation(stationId);
    if (device != NoObject)
        deleted.remoteDevice = deleteRemoteDevice(device);
    deleted.station = Archive::getFromContext(ProjectArrays::Station, static_cast<Archive::ObjectId>(stationId));
    const Archive::ConstObjectPtr<Station> station(deleted.station);
    if (!station)
        return deleted;
    Archive::removeObject(ProjectArrays::Station, deleted.station);
    UsageTracker::removeStation(*station);
    UsageTracker::releaseUserNumber(ProjectArrays::Station, station->getUserNumber(), stationId);
    countImages(*station, resources, false);
    return deleted;
}

std::vector<DeletedStation> deleteStations(const Pellin::Bitvector& stations, ResourceManager& resources)
{
    std::vector<DeletedStation> deleted;
    deleted.reserve(stations.count());
    for (auto id = stations.find_first(); id != Pellin::Bitvector::npos; id = stations.find_next(id))
        deleted.push_back(deleteStation(static_cast<std::uint32_t>(id), resources));
    return deleted;
}

void restoreStation(const DeletedStation& deleted, ResourceManager& resources)
{
    const Archive::ConstObjectPtr<Station> station(deleted.station);
    if (station) {
        const auto id = static_cast<std::uint32_t>(station->getObjectId());
        Archive::restoreObject(ProjectArrays::Station, deleted.station, Archive::NO_ID);
        UsageTracker::addStation(*station);
        UsageTracker::claimUserNumber(ProjectArrays::Station, station->getUserNumber(), false, id);
        countImages(*station, resources, true);
    }
    if (!deleted.remoteDevice.isNull())
        restoreRemoteDevice(deleted.remoteDevice);
}

void relocateStations(std::vector<StationRelocation>& records)
{
    Pellin::Bitvector moved(static_cast<std::size_t>(Archive::getArrayCapacity(ProjectArrays::Station)));
    for (StationRelocation& record : records) {
        const auto station = Archive::editObject<Station>(static_cast<Archive::ObjectId>(record.stationId));
        if (!station)
            continue;
        const SpaceLocation previous = station->getSpaceLocation();
        station->setSpaceLocation(record.location);
        UsageTracker::moveSpaceMember(ProjectArrays::Station, record.stationId, previous.spaceId,
                                      record.location.spaceId);
        record.location = previous;
        if (record.stationId < moved.size())
            moved.set(record.stationId);
    }
    restrictTouchStationsToTheirSpace(moved);
}

void removeSpacesFromTouchStations(const Pellin::Bitvector& deletedSpaces, const Pellin::Bitvector& stations)
{
    const auto deleted = [&](std::uint32_t space) { return inSet(deletedSpaces, space); };
    forEachTouchStation(stations, [&](std::uint32_t id, const TouchStation& station) {
        std::vector<PageSet> pages = station.getPageSets();
        bool changed = false;
        for (PageSet& page : pages) {
            changed |= pruneItems(
                page, [&](const Touch::PageObject& item) { return item.kind == SpaceItem && deleted(item.id); },
                deleted);
        }
        if (changed)
            writeTouchStationPages(oneStation(id), pages);
    });
}

void removeGroupsFromTouchStations(const Pellin::Bitvector& deletedGroups, const Pellin::Bitvector& stations)
{
    forEachTouchStation(stations, [&](std::uint32_t id, const TouchStation& station) {
        std::vector<PageSet> pages = station.getPageSets();
        bool changed = false;
        for (PageSet& page : pages) {
            changed |= pruneItems(
                page,
                [&](const Touch::PageObject& item) { return item.kind == GroupItem && inSet(deletedGroups, item.id); },
                {});
        }
        if (changed)
            writeTouchStationPages(oneStation(id), pages);
    });
}

void writeTouchStationPages(const Pellin::Bitvector& stations, const std::vector<PageSet>& pages)
{
    forEachTouchStation(stations, [&](std::uint32_t id, const TouchStation&) {
        std::vector<PageSet> written = pages;
        for (PageSet& page : written)
            page.dropStaleSelection();
        Archive::editObject<TouchStation>(static_cast<Archive::ObjectId>(id))->setPageSets(written);
    });
}

void restrictTouchStationsToTheirSpace(const Pellin::Bitvector& stations)
{
    forEachTouchStation(stations, [&](std::uint32_t id, const TouchStation& station) {
        std::vector<PageSet> pages = pagesWithinSpace(station.getPageSets(), station.getSpaceLocation().spaceId);
        // A page whose shown object went out of reach shows none.
        for (PageSet& page : pages)
            page.dropStaleSelection();
        if (pages != station.getPageSets())
            Archive::editObject<TouchStation>(static_cast<Archive::ObjectId>(id))->setPageSets(pages);
    });
}

std::vector<PageSet> pagesWithinSpace(const std::vector<PageSet>& pages, std::uint32_t spaceId)
{
    const Pellin::Bitvector within =
        UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceMode::Descendants, true);
    const auto outside = [&](std::uint32_t space) { return !inSet(within, space); };
    const auto dropItem = [&](const Touch::PageObject& item) {
        if (item.kind == SpaceItem)
            return outside(item.id);
        if (item.kind != GroupItem)
            return false;
        // The automatic group of a space goes with its space.
        const auto group = Archive::findCommittedObject<Group>(static_cast<Archive::ObjectId>(item.id));
        return group && group->getSpaceId() != -1 && outside(static_cast<std::uint32_t>(group->getSpaceId()));
    };
    std::vector<PageSet> copies = pages;
    for (PageSet& page : copies)
        pruneItems(page, dropItem, outside);
    return copies;
}

bool setTouchStationImage(std::uint8_t slot, TouchStation& station, ResourceManager& resources, const QString& path)
{
    if (station.getResourceName(slot) == path)
        return true;
    const QUuid key = path.isEmpty() ? QUuid() : resources.addResourceFile(path);
    if (!path.isEmpty() && key.isNull())
        return false;
    const QUuid previous = station.getResourceId(slot);
    if (!previous.isNull())
        resources.addReference(previous, StationImageResourceType, false);
    station.setResourceId(slot, key);
    station.setResourceName(slot, path);
    if (!key.isNull())
        resources.addReference(key, StationImageResourceType, true);
    return true;
}

} // namespace TarnelOperations
