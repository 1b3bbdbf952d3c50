/*
 * Adds, moves, removes and restores universes, and adds and removes KiNET supplies, pairing each
 * archive change with the matching usage tracker call. A removal collects in a DeletedUniverse
 * what it detached: the bus, the recording maps and the ballast record; restoreUniverse reads that
 * record to attach them again. The plural functions run the single ones over a bit set or a list.
 * The tracker calls take the object itself or values read from it, so a removed object is held by
 * pointer until the tracker has been told.
 */
#include "operations/universe_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/output/edmx_pass_through_bus.h"
#include "model/output/kinet_power_supply.h"
#include "model/programming/dmx_recording.h"
#include "operations/project_ids.h"
#include "operations/remote_device_mode.h"

#include <memory>
#include <utility>

namespace TarnelOperations {

namespace {

// The mode bytes of a remote I/O unit without and with its DMX universe.
constexpr std::uint8_t DeviceWithoutUniverse = 1;
constexpr std::uint8_t DeviceWithUniverse = 3;

} // namespace

std::uint32_t createUniverse(std::uint32_t controllerId, const Universe::Address& address)
{
    auto universe = std::make_shared<Universe>(controllerId, address);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::Universe, id, Archive::PointerBase(universe));
    UsageTracker::addUniverse(*universe);
    return static_cast<std::uint32_t>(id);
}

void reassignUniverse(Universe& universe, UniverseAssignment& assignment)
{
    const auto universeId = static_cast<std::uint32_t>(universe.getObjectId());
    // The tracker hears of the universe twice: it is taken out while it still carries the former
    // controller and put in again at the end with the new one, so setControllerId must stay
    // between the two calls.
    UsageTracker::removeUniverse(universe);
    const std::uint32_t formerBus = UsageTracker::findEdmxPassThroughBusOfUniverse(universeId);
    if (formerBus != NoObject) {
        if (const auto bus = Archive::editObject<EdmxPassThroughBus>(static_cast<Archive::ObjectId>(formerBus)))
            bus->removeUniverse(universeId);
    }
    if (assignment.busId != -1) {
        if (const auto bus = Archive::editObject<EdmxPassThroughBus>(assignment.busId))
            bus->addUniverse(universeId);
    }
    // The record now takes the former bus, with NoObject turned into -1. A universe on controller
    // 4 and bus 12 given {7, -1} ends on controller 7 without a bus, and the record reads {4, 12};
    // running again with that record puts both back.
    assignment.busId = formerBus == NoObject ? -1 : static_cast<std::int32_t>(formerBus);
    const std::uint32_t formerController = universe.getControllerId();
    universe.setControllerId(assignment.controllerId);
    assignment.controllerId = formerController;
    UsageTracker::addUniverse(universe);
}

void moveDaliInterfaceUniverse(std::uint32_t interfaceId, std::uint32_t controllerId)
{
    const std::uint32_t universeId = UsageTracker::getUniverseOfDaliInterface(interfaceId);
    if (universeId == NoObject)
        return;
    const auto universe = Archive::editObject<Universe>(static_cast<Archive::ObjectId>(universeId));
    if (!universe)
        return;
    // The -1 takes the universe off its bus. The former values swapped into this local record are
    // dropped, so the caller gets nothing to undo the move with.
    UniverseAssignment assignment{controllerId, -1};
    reassignUniverse(*universe, assignment);
}

DeletedUniverse deleteUniverse(std::uint32_t universeId)
{
    DeletedUniverse deleted;
    deleted.universe = Archive::getFromContext(ProjectArrays::Universe, static_cast<Archive::ObjectId>(universeId));
    const Archive::ConstObjectPtr<Universe> universe(deleted.universe);
    // An unknown id gives an empty record with nothing changed; deleteUniverses goes by its null
    // universe to leave it out.
    if (!universe)
        return {};
    Archive::removeObject(ProjectArrays::Universe, deleted.universe);
    // For this protocol the address number is the id of the remote device that owns the universe,
    // so the device's mode has to follow; restoreUniverse switches it back.
    if (universe->getProtocol() == OutputProtocol::QvnDmx)
        swapRemoteDeviceMode(universe->getAddress().getNumber(), DeviceWithoutUniverse);
    // The walk ends at the first bus that lists the universe, since the record has room for one
    // bus id; nothing steps the iterator after the edit.
    for (auto it = Archive::ObjectIterator<EdmxPassThroughBus>::begin(0, true); it.next();) {
        if (!it->hasUniverse(universeId))
            continue;
        deleted.busId = static_cast<std::int32_t>(it.getObjectId());
        Archive::editObject<EdmxPassThroughBus>(it.getObjectId())->removeUniverse(universeId);
        break;
    }
    UsageTracker::removeUniverse(*universe);
    deleted.recordingMaps = detachUniverseFromRecordings(*universe);
    // The ballast record has the same id as the universe, in its own array. Where there is none,
    // holdsObject is false and restoreUniverse skips it too.
    deleted.commissionedBallasts = Archive::getFromContext(ProjectArrays::DaliCommissionedBallasts,
                                                           static_cast<Archive::ObjectId>(universeId));
    if (deleted.commissionedBallasts.holdsObject())
        Archive::removeObject(ProjectArrays::DaliCommissionedBallasts, deleted.commissionedBallasts);
    return deleted;
}

void deleteUniverses(const Pellin::Bitvector& universes, std::vector<DeletedUniverse>& deleted)
{
    forEachBit(universes, [&](std::uint32_t id) {
        DeletedUniverse record = deleteUniverse(id);
        if (!record.universe.isNull())
            deleted.push_back(std::move(record));
    });
}

void deleteUniversesWithoutUndo(const Pellin::Bitvector& universes)
{
    // The records are thrown away, so the bus, device mode and recording maps can't be brought
    // back through restoreUniverse.
    forEachBit(universes, [](std::uint32_t id) { deleteUniverse(id); });
}

void restoreUniverse(const DeletedUniverse& deleted)
{
    // The record's own pointer supplies the id, protocol and address; an empty record ends here
    // before anything changes.
    const Archive::ConstObjectPtr<Universe> universe(deleted.universe);
    if (!universe)
        return;
    const auto universeId = static_cast<std::uint32_t>(universe->getObjectId());
    Archive::restoreObject(ProjectArrays::Universe, deleted.universe, Archive::NO_ID);
    if (universe->getProtocol() == OutputProtocol::QvnDmx)
        swapRemoteDeviceMode(universe->getAddress().getNumber(), DeviceWithUniverse);
    UsageTracker::addUniverse(*universe);
    for (const auto& [recordingId, map] : deleted.recordingMaps) {
        if (const auto recording = Archive::editObject<DmxRecording>(static_cast<Archive::ObjectId>(recordingId)))
            recording->universeMap = map;
    }
    if (deleted.busId != -1) {
        if (const auto bus = Archive::editObject<EdmxPassThroughBus>(deleted.busId))
            bus->addUniverse(universeId);
    }
    if (deleted.commissionedBallasts.holdsObject())
        Archive::restoreObject(ProjectArrays::DaliCommissionedBallasts, deleted.commissionedBallasts, Archive::NO_ID);
}

void restoreUniverses(const std::vector<DeletedUniverse>& deleted, Pellin::Bitvector& restored)
{
    for (const DeletedUniverse& record : deleted) {
        restoreUniverse(record);
        const Archive::ConstObjectPtr<Universe> universe(record.universe);
        // The bit set is not grown: an id at or past its size is restored but not marked. With
        // size 64, id 63 is marked and id 64 is not.
        if (universe && static_cast<std::size_t>(universe->getObjectId()) < restored.size())
            restored.set(static_cast<std::size_t>(universe->getObjectId()));
    }
}

SavedRecordingMaps detachUniverseFromRecordings(const Universe& universe)
{
    const auto universeId = static_cast<std::uint32_t>(universe.getObjectId());
    SavedRecordingMaps saved;
    for (auto it = Archive::ObjectIterator<DmxRecording>::begin(0, true); it.next();) {
        if (!it->usesTarget(universeId))
            continue;
        saved.emplace(static_cast<std::uint32_t>(it.getObjectId()), it->universeMap);
        // Every entry goes, also one of a universe the recording does not
        // list as recorded: left behind, it would play on whatever universe
        // takes this id next.
        std::erase_if(Archive::editObject<DmxRecording>(it.getObjectId())->universeMap,
                      [universeId](const auto& entry) { return entry.second == universeId; });
    }
    return saved;
}

std::uint32_t createKinetPowerSupply(const KinetPowerSupplySpec& spec, const QString& userName,
                                     std::uint32_t ipAddress, std::uint32_t wishedNumber)
{
    auto supply = std::make_shared<KinetPowerSupply>();
    supply->setTypeName(spec.modelName);
    supply->setPortCount(spec.portCount);
    supply->setProtocolVersion(spec.protocolVersion);
    supply->setChromasic(spec.chromasic);
    // A wish of 5 is honoured if 5 is free; if it is taken, or the wish is 0, the tracker picks a
    // number. The test for 0 comes first, so the tracker is not asked whether 0 is free.
    const std::uint32_t number =
        wishedNumber != 0 && UsageTracker::isUserNumberFree(ProjectArrays::KinetPowerSupply, wishedNumber)
            ? wishedNumber
            : UsageTracker::allocateUserNumber(ProjectArrays::KinetPowerSupply);
    supply->setUserNumber(number);
    supply->setUserName(userName);
    supply->setIpAddress(ipAddress);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::KinetPowerSupply, id, Archive::PointerBase(supply));
    const auto supplyId = static_cast<std::uint32_t>(id);
    // Recording the number claims it, moving the pool's hint to it.
    UsageTracker::setKinetPowerSupplyEntry(ipAddress, supplyId, true);
    UsageTracker::setKinetPowerSupplyNumber(number, supplyId, true);
    return supplyId;
}

std::uint32_t createKinetPowerSupply(const KinetPowerSupplySpec& spec, std::uint32_t wishedNumber)
{
    return createKinetPowerSupply(spec, spec.userName, spec.ipAddress, wishedNumber);
}

Archive::PointerBase deleteKinetPowerSupply(std::uint32_t supplyId)
{
    Archive::PointerBase kept =
        Archive::getFromContext(ProjectArrays::KinetPowerSupply, static_cast<Archive::ObjectId>(supplyId));
    const Archive::ConstObjectPtr<KinetPowerSupply> supply(kept);
    if (!supply)
        return {};
    // The object is still pointed at after its removal, and the tracker calls below read its
    // address and number from it.
    Archive::removeObject(ProjectArrays::KinetPowerSupply, kept);
    UsageTracker::setKinetPowerSupplyEntry(supply->getIpAddress(), supplyId, false);
    // Forgetting the number gives it back to the pool.
    UsageTracker::setKinetPowerSupplyNumber(supply->getUserNumber(), supplyId, false);
    return kept;
}

void deleteKinetPowerSupplies(const Pellin::Bitvector& supplies)
{
    // Ids without a supply are passed over, and the returned pointers are dropped, so this keeps
    // nothing for an undo.
    forEachBit(supplies, [](std::uint32_t id) { deleteKinetPowerSupply(id); });
}

} // namespace TarnelOperations
