/*
 * Carries the output side of an older project over in the database: DALI patches move into
 * universes, patch entries that do not fit are dropped, project properties are brought up to date,
 * and controllers without an output universe get one. The four public functions share no state but
 * the database, and version limits are tested inside them. addDaliUniverses writes patch records
 * that cleanUniversePatches may shorten or drop, so the cleaning has to come after it. A patch
 * record whose fixture or universe is gone is logged and skipped.
 */
#include "upgrade/universe_upgrade.h"

#include "upgrade/fixture_upgrade.h"
#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/project_properties.h"
#include "model/core/remote_device.h"
#include "model/interfaces/dali_interface.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/fixture.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "pellin_core/id_set.h"

#include <map>
#include <memory>
#include <set>

namespace LegacyUpgrade {

namespace {

constexpr Archive::ObjectId ProjectPropertiesId = 0;
// The unsigned 32-bit form of -1, used both for a universe without an owner and for a project
// without a primary controller.
constexpr std::uint32_t NoController = 0xFFFFFFFFu;
constexpr std::uint32_t Option20 = 0x20;
constexpr std::uint32_t Option80 = 0x80;
constexpr int DefaultLayoutScale = 10;
constexpr std::uint8_t OutputDmxControllerType = 2;
constexpr std::uint8_t OutputVideoControllerType = 5;
constexpr std::uint8_t DaliControllerType = 3;
constexpr std::uint8_t DaliUnitType = 106;
// Highest list position that still fits the 16-bit start channel of a patch record.
constexpr std::uint32_t LastSlotNumber = 0xFFFF;

// Two separate ranges count: 389 gives true, 390 to 399 false, 400 and 401 true, 402 false again.
bool hasMultiSlotDaliPatches(ArchiveVersion version)
{
    return version < FirstSingleSlotDaliPatchVersion
           || (version >= FirstMultiSlotDaliPatchGapVersion && version <= LastMultiSlotDaliPatchGapVersion);
}

// The patch records with one slot each; equal records collapse into one.
std::set<PatchRecord> singleSlotRecords(const std::set<PatchRecord>& records)
{
    std::set<PatchRecord> result;
    // Taken by value because the elements of a std::set are const. Two records that differed in
    // nothing but their count, say 4 and 1, end up as one.
    for (PatchRecord record : records) {
        record.channelCount = 1;
        result.insert(record);
    }
    return result;
}

} // namespace

// Builds two lookups by interface id, the host and the existing universe, then walks the
// interfaces once to create what is lacking and move the old patch. The element records come last
// and go to universes by object id.
void addDaliUniverses(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy)
{
    if (version > LastInterfaceDaliPatchVersion)
        return;
    std::map<std::uint32_t, std::uint32_t> hostOf;
    for (auto it = Archive::ObjectIterator<Controller>::begin(databaseId, true); it.next();) {
        if (it->getModelType() == DaliControllerType && it->getDaliInterfaceId() != NoController)
            hostOf[it->getDaliInterfaceId()] = static_cast<std::uint32_t>(it.getObjectId());
    }
    // Runs after the controllers, so a DALI unit that names the same interface replaces the
    // controller entered above as its host.
    for (auto it = Archive::ObjectIterator<RemoteDevice>::begin(databaseId, true); it.next();) {
        // Devices of other types yield -1 and are passed over, as is a unit without an interface;
        // a negative id must not reach the unsigned cast below.
        const std::int32_t interfaceId = it->getType() == DaliUnitType ? it->getDaliInterfaceId(0) : -1;
        if (interfaceId >= 0)
            hostOf[static_cast<std::uint32_t>(interfaceId)] = it->getController();
    }
    std::map<std::uint32_t, Archive::ObjectId> universeOf;
    // emplace keeps the first universe met when two carry the same interface number.
    for (auto it = Archive::ObjectIterator<Universe>::begin(databaseId, true); it.next();) {
        if (it->getProtocol() == OutputProtocol::Dali)
            universeOf.emplace(it->getAddress().getNumber(), it.getObjectId());
    }

    const auto& oldPatches = legacy.getDaliPatchRecords();
    for (auto it = Archive::ObjectIterator<DaliInterface>::begin(databaseId, true); it.next();) {
        const auto interfaceId = static_cast<std::uint32_t>(it.getObjectId());
        auto known = universeOf.find(interfaceId);
        if (known == universeOf.end()) {
            const auto host = hostOf.find(interfaceId);
            auto universe = std::make_shared<Universe>(host == hostOf.end() ? NoController : host->second,
                                                       Universe::Address(OutputProtocol::Dali, interfaceId));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(std::move(universe)), databaseId);
            // Uses the id that addObject filled in, so the patch below reaches a new universe the
            // same way as an existing one.
            known = universeOf.emplace(interfaceId, id).first;
        }
        const auto patch = oldPatches.find(it.getObjectId());
        // An interface without an old patch still has its universe by now; it just receives no
        // records.
        if (patch == oldPatches.end() || patch->second.empty())
            continue;
        const auto universe = Archive::editObject<Universe>(known->second, databaseId);
        const auto& entries = patch->second;
        // The position in the list is the slot: fixtures 12, -1, 15 patch slots 0 and 2 and leave
        // slot 1 free. Position 65536 would wrap to slot 0 in the 16-bit start channel, hence the
        // upper limit.
        for (std::size_t slot = 0; slot < entries.size() && slot <= LastSlotNumber; ++slot) {
            if (entries[slot].a < 0)
                continue;
            const auto fixture = Archive::findCommittedObject<Fixture>(entries[slot].a, databaseId);
            if (!fixture || fixture->getElementIds().empty()) {
                qCInfo(upgradeLog) << "DALI patch of fixture" << entries[slot].a << "on interface" << interfaceId
                                   << "skipped: no such fixture or no element";
                continue;
            }
            PatchRecord record;
            // The record names an element, not the fixture; front() relies on the check above that
            // the list is not empty.
            record.objectId = fixture->getElementIds().front();
            record.value = static_cast<std::uint32_t>(entries[slot].b);
            record.startChannel = static_cast<std::uint16_t>(slot);
            record.channelCount = 1;
            universe->addPatchRecord(record);
        }
    }

    if (version > LastElementPatchRecordVersion)
        return;
    for (const auto& [elementId, records] : legacy.getElementPatchRecords()) {
        for (const auto& old : records) {
            const auto universe = Archive::editObject<Universe>(static_cast<Archive::ObjectId>(old.a), databaseId);
            if (!universe) {
                qCInfo(upgradeLog) << "patch of element" << elementId << "skipped: no universe" << old.a;
                continue;
            }
            PatchRecord record;
            record.objectId = static_cast<std::uint32_t>(elementId);
            record.value = static_cast<std::uint32_t>(old.b);
            record.startChannel = old.c;
            // Unlike the interface patches, these keep their old slot count, which
            // cleanUniversePatches cuts to 1 in DALI universes of these versions.
            record.channelCount = old.d;
            universe->addPatchRecord(record);
        }
    }
}

// Tries the changes on a copy of each universe and carries them over only if something differs, so
// untouched universes are not edited.
void cleanUniversePatches(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    const bool singleSlotDali = hasMultiSlotDaliPatches(version);
    for (auto it = Archive::ObjectIterator<Universe>::beginEdit(databaseId); it.next();) {
        Universe cleaned(*it.get());
        // Shortening comes before the overlap test: entries at slot 0 with count 4 and at slot 2
        // with count 1 overlap as stored, but both survive once each takes one slot.
        if (singleSlotDali && cleaned.getProtocol() == OutputProtocol::Dali) {
            const std::set<PatchRecord> records = singleSlotRecords(cleaned.getPatchRecords());
            // Loops over a copy of the set, since removing records would disturb the set being
            // walked.
            for (const PatchRecord& record : std::set<PatchRecord>(cleaned.getPatchRecords()))
                cleaned.removePatchRecord(record);
            for (const PatchRecord& record : records)
                cleaned.addPatchRecord(record);
        }
        const std::size_t removed = cleaned.removeInvalidPatchRecords();
        // The removed count is tested too, because equal patch records alone do not show that
        // nothing was dropped; the Hmz records are compared further down.
        if (cleaned.getPatchRecords() == it->getPatchRecords() && removed == 0)
            continue;
        if (removed != 0)
            qCInfo(upgradeLog) << "universe" << it.getObjectId() << "drops" << removed
                               << "overlapping or overrunning patch entries";
        const auto universe = it.current();
        for (const PatchRecord& record : std::set<PatchRecord>(universe->getPatchRecords()))
            universe->removePatchRecord(record);
        for (const PatchRecord& record : cleaned.getPatchRecords())
            universe->addPatchRecord(record);
        for (const HmzPatchRecord& record : std::set<HmzPatchRecord>(universe->getHmzPatchRecords())) {
            if (!cleaned.getHmzPatchRecords().count(record))
                universe->removeHmzPatchRecord(record);
        }
    }
}

// Collects the new values in a copy and writes them back together at the end. The version is the
// only guard on the scaling, so a second run with the same old version would scale the layout
// again.
void fixupProjectProperties(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    const auto stored = Archive::findCommittedObject<ProjectProperties>(ProjectPropertiesId, databaseId);
    if (!stored) {
        qCWarning(upgradeLog) << "project properties left alone: the project has none";
        return;
    }
    ProjectProperties properties(*stored);
    const std::uint32_t controllerId = properties.getNetworkPrimaryController();
    // An unset controller counts as missing too, so it is also replaced by the first one found.
    const bool controllerExists =
        controllerId != NoController
        && Archive::findCommittedObject<Controller>(static_cast<Archive::ObjectId>(controllerId), databaseId);
    if (!controllerExists) {
        auto first = Archive::ObjectIterator<Controller>::begin(databaseId, true);
        properties.setNetworkPrimaryController(first.next() ? static_cast<std::uint32_t>(first.getObjectId())
                                                            : NoController);
    }
    if (version <= LastWithoutOption20Version)
        properties.setProjectFlags(properties.getProjectFlags() | Option20);
    if (version <= LastCoarseDefaultLayoutVersion) {
        // A reference into the copy, so the scaling takes effect without a setter: a grid spacing
        // of 5 becomes 50.
        LayoutProperties& layout = properties.getLayoutProperties();
        layout.size = layout.size * DefaultLayoutScale;
        layout.gridSpacing = layout.gridSpacing * DefaultLayoutScale;
    }
    if (properties.getSchemeNumber() == 0)
        properties.setSchemeNumber(1);
    // The two option bits have separate limits: version 464 gets both, version 500 only 0x80. Bits
    // already set stay as they are.
    if (version <= LastWithoutOption80Version)
        properties.setProjectFlags(properties.getProjectFlags() | Option80);
    if (version <= LastWithoutPasswordRegisterVersion)
        properties.setPasswordRegister(ProjectProperties::drawPasswordRegister());

    const auto edited = Archive::editObject<ProjectProperties>(ProjectPropertiesId, databaseId);
    const bool changed = edited->getNetworkPrimaryController() != properties.getNetworkPrimaryController()
                         || edited->getProjectFlags() != properties.getProjectFlags()
                         || edited->getLayoutProperties() != properties.getLayoutProperties()
                         || edited->getSchemeNumber() != properties.getSchemeNumber()
                         || edited->getPasswordRegister() != properties.getPasswordRegister();
    if (!changed)
        return;
    edited->setNetworkPrimaryController(properties.getNetworkPrimaryController());
    edited->setProjectFlags(properties.getProjectFlags());
    edited->setLayoutProperties(properties.getLayoutProperties());
    edited->setSchemeNumber(properties.getSchemeNumber());
    edited->setPasswordRegister(properties.getPasswordRegister());
}

// First marks the controllers that already own a Dvi universe, then adds one to the unmarked
// controllers of the two model types.
void addControllerUniverses(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastWithoutControllerUniversesVersion)
        return;
    const std::size_t capacity = Archive::getArrayCapacity(Controller::_getArrayId(), databaseId);
    Pellin::Bitvector served(capacity);
    for (auto it = Archive::ObjectIterator<Universe>::begin(databaseId, true); it.next();) {
        if (it->getProtocol() != OutputProtocol::Dvi)
            continue;
        const std::uint32_t owner = it->getControllerId();
        // Guards the bit vector, which has one bit per controller place; an owner of NoController
        // normally ends up here as well.
        if (owner >= capacity) {
            qCInfo(upgradeLog) << "universe" << it.getObjectId() << "skipped: owner" << owner
                               << "is outside the controllers";
            continue;
        }
        served.set(owner);
    }
    for (auto it = Archive::ObjectIterator<Controller>::begin(databaseId, true); it.next();) {
        const auto id = static_cast<std::uint32_t>(it.getObjectId());
        if (id < capacity && served.test(id))
            continue;
        if (it->getModelType() == OutputDmxControllerType) {
            // Up to 152 such a controller had an output only when it showed a
            // pixel matrix (its 32-bit value in the model-type-2 place).
            if (version <= LastModelTwoValueVersion && it->getVideoMatrixId() == Controller::NoId)
                continue;
            addControllerUniverse(databaseId, id, 0);
        } else if (it->getModelType() == OutputVideoControllerType && it->getVideoSwitch()) {
            addControllerUniverse(databaseId, id, 1);
        }
    }
}

} // namespace LegacyUpgrade
