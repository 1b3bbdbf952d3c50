/*
 * Deletes remote devices with the stations, universes and DALI interfaces that belong to them. The
 * constructor drops devices that do not exist and then splits the rest: a device with a station is
 * represented by that station, the others stay in the device set. It also gathers the DALI
 * interfaces and their universes. Deselection and edit use these fixed sets, so both act on the
 * same objects. The edit goes from stations through patch, universes and interfaces to the
 * devices.
 */
#include "commands/delete_remote_devices_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/universe_patch.h"
#include "commands/universe_selection.h"
#include "controller_messages/model_tables.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/project_arrays.h"
#include "model/core/remote_device.h"
#include "operations/dali_interface_operations.h"
#include "operations/patch_operations.h"
#include "operations/remote_device_operations.h"
#include "operations/station_operations.h"
#include "operations/universe_operations.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>

namespace {

constexpr std::size_t DeviceDeletionDeviceCapacity = 40;
constexpr std::size_t DeviceDeletionStationCapacity = 100;
constexpr std::size_t DeviceDeletionInterfaceCapacity = 17;

// Calls the visitor with each id in ascending order. The next id is looked up in the set after the
// visitor returns, so the visitor should not change the set it is being led through.
template <class Visit>
void forEachDeletedDeviceMember(const Pellin::Bitvector& ids, Visit&& visit)
{
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
        visit(static_cast<std::uint32_t>(id));
}

// The devices of the set that exist.
Pellin::Bitvector existingRemoteDevices(const Pellin::Bitvector& devices)
{
    Pellin::Bitvector kept(DeviceDeletionDeviceCapacity);
    forEachDeletedDeviceMember(devices, [&](std::uint32_t id) {
        // The range is tested before the lookup, so an id of 40 or more is neither looked up nor
        // set.
        if (id < DeviceDeletionDeviceCapacity && Archive::findCommittedObject<RemoteDevice>(id))
            kept.set(id);
    });
    return kept;
}

Pellin::Bitvector unitedUniverseSets(Pellin::Bitvector first, Pellin::Bitvector second)
{
    // Both sets grow to the larger size first, so the union loses no bit: sets of 40 and 80 bits
    // give 80. The arguments are copies, and the callers' sets keep their size.
    const std::size_t size = std::max(first.size(), second.size());
    first.resize(size);
    second.resize(size);
    return first | second;
}

} // namespace

DeleteRemoteDevicesCommand::DeleteRemoteDevicesCommand(const Pellin::Bitvector& devices,
                                                       const CommandServices& services, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("DeleteRemoteDevicesCommand", "Delete Devices"), services, parent)
    , m_devices(existingRemoteDevices(devices))
    , m_stations(DeviceDeletionStationCapacity)
    , m_universes(UsageTracker::getUniversesOfRemoteDevices(m_devices))
    , m_daliInterfaces(DeviceDeletionInterfaceCapacity)
    , m_daliUniverses(Commands::UniverseIdCapacity)
{
    // Walks a copy because the visitor takes devices out of m_devices. The lookup needs no null
    // test, as the set holds only devices that were just found.
    forEachDeletedDeviceMember(Pellin::Bitvector(m_devices), [&](std::uint32_t id) {
        const auto device = Archive::findCommittedObject<RemoteDevice>(id);
        const std::int32_t station = device->getStationId();
        if (station >= 0) {
            Pellin::safeBitvectorSet(m_stations, static_cast<std::uint32_t>(station), true);
            // Deleting the station takes this device with it, so it must not be deleted a second
            // time on its own. With devices 3 and 8 given and 3 driving station 1, the sets end as
            // devices {8} and stations {1}.
            m_devices.reset(id);
        }
        // The device type sets the number of buses; with none the loop does not run. A bus with a
        // negative interface id is skipped.
        const int buses = ControllerModels::daliInterfaceCount(device->getType());
        for (int bus = 0; bus < buses; ++bus) {
            const std::int32_t daliInterface = device->getDaliInterfaceId(bus);
            if (daliInterface < 0)
                continue;
            Pellin::safeBitvectorSet(m_daliInterfaces, static_cast<std::uint32_t>(daliInterface), true);
            const std::uint32_t universe = UsageTracker::getUniverseOfDaliInterface(std::uint32_t(daliInterface));
            // An interface without a universe is still deleted; it just adds nothing to the
            // universes.
            if (universe != UsageRecords::NoId)
                Pellin::safeBitvectorSet(m_daliUniverses, universe, true);
        }
    });
}

bool DeleteRemoteDevicesCommand::isValid() const
{
    // Both sets count, because a choice made up only of devices with stations leaves the device
    // set empty.
    return m_devices.any() || m_stations.any();
}

void DeleteRemoteDevicesCommand::beforeEdit()
{
    if (runningUndo())
        return;
    // All the deselections happen between one lock and its unlock, and before the edit, while the
    // objects still exist.
    SelectionManager& selection = services().selection();
    selection.lock();
    selection.selectObjects(ProjectArrays::Station, m_stations, SelectionManager::Deselect);
    selection.selectObjects(ProjectArrays::RemoteDevice, m_devices, SelectionManager::Deselect);
    // The DALI universes go too and must not stay selected.
    Commands::selectUniverses(selection, unitedUniverseSets(m_universes, m_daliUniverses), SelectionManager::Deselect);
    selection.unlock();
}

void DeleteRemoteDevicesCommand::edit(TimelineBuilder::Operations& operations)
{
    TarnelProjectResourceManager* resources = TarnelProjectResourceManager::ensure();
    TarnelOperations::deleteStations(m_stations, resources->resources());
    const Pellin::Bitvector universes = unitedUniverseSets(m_universes, m_daliUniverses);
    // The patch goes before the universes because it is found through them. The union covers the
    // outputs and the DALI buses in one pass.
    TarnelOperations::removePatch(Commands::patchOfUniverses(services().patchCache(), universes), nullptr, operations);
    TarnelOperations::deleteUniversesWithoutUndo(universes);
    // Each interface withdraws its catalogue endpoints and empties the ends
    // of the bindings that used them; the bindings stay.
    forEachDeletedDeviceMember(m_daliInterfaces, [](std::uint32_t id) {
        // The record lives only for this call; undo restores the interface from the command's own
        // undo data.
        TarnelOperations::DaliInterfaceUndoData deleted(id);
        TarnelOperations::deleteDaliInterface(deleted);
    });
    forEachDeletedDeviceMember(m_devices, [](std::uint32_t id) { TarnelOperations::deleteRemoteDevice(id); });
}
