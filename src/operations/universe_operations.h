#pragma once

// Output universes and KiNET power supplies. A universe belongs to a
// controller, may be listed by an Ethernet-DMX pass-through bus, mapped by
// DMX recordings, or owned by a remote device (kind 64, the device id as its
// number); these operations create, reassign, delete and restore universes
// keeping all of those and the usage tracker in step, and create and delete
// the supplies. Inside the caller's edit transaction; buses and recordings
// that vanished are skipped on restore.

#include "archive/object_base.h"
#include "model/output/universe.h"
#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace TarnelOperations {

// The exchange record of reassignUniverse.
struct UniverseAssignment
{
    std::uint32_t controllerId = 0xFFFFFFFFu;
    std::int32_t busId = -1;
};

// Recording id to the whole universe map the recording had.
using SavedRecordingMaps = std::map<std::uint32_t, std::map<std::uint16_t, std::uint32_t>>;

struct DeletedUniverse
{
    Archive::PointerBase universe;
    SavedRecordingMaps recordingMaps;
    std::int32_t busId = -1;
    // A DALI universe's record of the ballasts its fixtures were
    // commissioned to, which goes with it.
    Archive::PointerBase commissionedBallasts;
};

// One line of the power-supply library.
struct KinetPowerSupplySpec
{
    QString modelName;
    std::uint32_t portCount = 0;
    std::uint8_t protocolVersion = 0;
    bool chromasic = false;
    QString userName;
    std::uint32_t ipAddress = 0;
};

std::uint32_t createUniverse(std::uint32_t controllerId, const Universe::Address& address);
// Moves the universe to the record's controller and bus (-1: none) and leaves
// the former ones in the record: a second run undoes the first.
void reassignUniverse(Universe& universe, UniverseAssignment& assignment);
// Puts the universe of the DALI interface on the controller (-1: on none),
// off any pass-through bus.
void moveDaliInterfaceUniverse(std::uint32_t interfaceId, std::uint32_t controllerId);

DeletedUniverse deleteUniverse(std::uint32_t universeId);
void deleteUniverses(const Pellin::Bitvector& universes, std::vector<DeletedUniverse>& deleted);
// For callers that undo through the transaction's undo data.
void deleteUniversesWithoutUndo(const Pellin::Bitvector& universes);
void restoreUniverse(const DeletedUniverse& deleted);
// Sets each restored id in `restored`.
void restoreUniverses(const std::vector<DeletedUniverse>& deleted, Pellin::Bitvector& restored);
// Unmaps the universe from every recording; each recording's map as it was.
SavedRecordingMaps detachUniverseFromRecordings(const Universe& universe);

// The wished number when it is free (0: none wished), else the next free one.
std::uint32_t createKinetPowerSupply(const KinetPowerSupplySpec& spec, const QString& userName,
                                     std::uint32_t ipAddress, std::uint32_t wishedNumber);
std::uint32_t createKinetPowerSupply(const KinetPowerSupplySpec& spec, std::uint32_t wishedNumber);
Archive::PointerBase deleteKinetPowerSupply(std::uint32_t supplyId);
void deleteKinetPowerSupplies(const Pellin::Bitvector& supplies);

} // namespace TarnelOperations
