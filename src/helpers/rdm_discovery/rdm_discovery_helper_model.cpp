/*
 * Drives RDM discovery on one universe from the first run to the undo step that patches the
 * result. Calls build on one another: a finished run feeds updateModels, then assignFixtureTypes,
 * then computeAddressPlan, optionally bestFit and readdress, and last patch. One run at a time is
 * tracked in m_running, and a progress report of 100, a stop or the watchdog all lead to endRun.
 * Two lists carry decisions forward: m_patchToRemove holds the entries the plan displaces,
 * m_failed the devices that did not confirm an address. The capacity check and the commit both go
 * through devicesToCommit, so they judge the same devices.
 */
#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/commit_discovered_fixtures_command.h"
#include "commands/discovered_fixtures.h"
#include "fixture_library/fixture_library.h"
#include "helpers/rdm_discovery/abstract_rdm_discovery_device_interface.h"
#include "helpers/rdm_discovery/abstract_rdm_discovery_patch_interface.h"
#include "model/output/controller.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/log_message.h"

#include <QAction>

#include <algorithm>
#include <bitset>
#include <map>
#include <memory>
#include <set>

namespace {

using Device = Rdm::DiscoveryModel::DiscoveredDevice;

constexpr std::uint8_t ControllerHardwareType = 7;
// Past the discovery's own quiet time-out, the run is ended by the model.
constexpr int WatchdogGraceMs = 1000;

// A patch entry as the discovery model weighs it: the element's channels.
PatchRecord recordOf(const PatchRecordContainer::Entry& entry)
{
    // The record carries the element's id, not the object's, so computeAddressPlan keeps a map
    // from each record back to its entry. A patch point wider than 32 bits is clamped instead of
    // cut: 0x100000000 becomes 0xFFFFFFFF, where a plain cast would give 0.
    PatchRecord record;
    record.objectId = static_cast<std::uint32_t>(entry.elementId);
    record.value = static_cast<std::uint32_t>(std::min<std::uint64_t>(entry.patchPoint, 0xFFFFFFFFu));
    record.startChannel = entry.address;
    record.channelCount = entry.width;
    return record;
}

// Channels the fixture's model uses at this patch point. A fixture or model that cannot be found
// counts as 0.
std::uint32_t modelChannelCount(std::int32_t fixtureId, std::uint64_t patchPoint)
{
    const auto fixture = Archive::findObject<Fixture>(static_cast<std::uint32_t>(fixtureId));
    if (!fixture)
        return 0;
    const auto model = Archive::findObject<FixtureModel>(fixture->getModelId());
    return model ? model->getChannelCount(patchPoint, true) : 0;
}

} // namespace

RdmDiscoveryHelperModel::RdmDiscoveryHelperModel(const Services& services, std::int32_t universeId,
                                                 AbstractRdmDiscoveryDeviceInterface& devices,
                                                 AbstractRdmDiscoveryPatchInterface& patch, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_universeId(universeId)
    , m_devices(devices)
    , m_patch(patch)
    , m_keyMapping(services.library)
{
    // The sign is tested before the cast, which would turn -1 into the id 4294967295. With no
    // universe found, the address stays default-constructed.
    if (universeId >= 0)
        if (const auto universe = Archive::findObject<Universe>(static_cast<std::uint32_t>(universeId)))
            m_address = universe->getAddress();
    m_discoverAction = new QAction(this);
    m_discoverAction->setObjectName(QStringLiteral("rdmDiscoverAction"));
    // The signal reports changes from here on, so the present state has to be read once by hand.
    m_discoverAction->setEnabled(m_devices.canDiscover());
    connect(&m_devices, &AbstractRdmDiscoveryDeviceInterface::canDiscoverChanged, m_discoverAction,
            &QAction::setEnabled);
    connect(&m_devices, &AbstractRdmDiscoveryDeviceInterface::discoveryProgress, this,
            &RdmDiscoveryHelperModel::onProgress);
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &RdmDiscoveryHelperModel::onWatchdog);
    QString serial;
    if (const auto controller = Archive::findObject<Controller>(0)) {
        // Without a controller the capacity stays 0 and the id -1; hasCapacityForPatch then
        // refuses a commit that adds channels.
        m_capacity = controller->getPatchCapacity();
        m_controllerId = 0;
        serial = controller->getSerialNumber(0);
    }
    if (m_devices.setNodeKey(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, ControllerHardwareType), serial)))
        emit controllerChanged();
    retranslate();
}

RdmDiscoveryHelperModel::~RdmDiscoveryHelperModel()
{
    // The connection is cut before the stop, so a report sent from within stopDiscovery cannot
    // reach an object that is being destroyed.
    m_watchdog.stop();
    disconnect(&m_devices, nullptr, this, nullptr);
    if (m_running != Run::None)
        m_devices.stopDiscovery();
}

RdmTypeMemory& RdmDiscoveryHelperModel::rememberedTypes()
{
    // One map shared by every helper in the process, so a type chosen in one run of the helper is
    // still known in the next.
    static RdmTypeMemory types;
    return types;
}

bool RdmDiscoveryHelperModel::isLoggedIn() const
{
    return m_devices.isLoggedIn();
}

NodeWatcher* RdmDiscoveryHelperModel::nodeWatcher() const
{
    return m_devices.nodeWatcher();
}

RdmDeviceModel* RdmDiscoveryHelperModel::rdmDeviceModel() const
{
    return m_devices.rdmDeviceModel();
}

bool RdmDiscoveryHelperModel::canDiscover() const
{
    return m_devices.canDiscover();
}

std::size_t RdmDiscoveryHelperModel::discoveredDeviceCount() const
{
    return m_devices.devices().size();
}

void RdmDiscoveryHelperModel::retranslate()
{
    m_discoverAction->setText(tr("Discover"));
}

int RdmDiscoveryHelperModel::watchdogMs() const
{
    // A time-out of 5000 ms gives 6000 ms here, which lets the interface report its own time-out
    // before the model steps in.
    return m_devices.discoveryTimeoutMs() + WatchdogGraceMs;
}

void RdmDiscoveryHelperModel::onWatchdog()
{
    // A time-out can arrive after the run has already ended; it must not stop or report anything
    // then.
    if (m_running == Run::None)
        return;
    logMessage(LogCategory::System, LogLevel::Extended, "RDM discovery ended by the watchdog\n");
    m_devices.stopDiscovery();
    endRun();
}

bool RdmDiscoveryHelperModel::startDiscovery()
{
    // The order of the test matters: while a run is going, the interface is not asked to start
    // another.
    if (m_running != Run::None || !m_devices.startDiscovery())
        return false;
    m_running = Run::Discovery;
    m_watchdog.start(watchdogMs());
    return true;
}

void RdmDiscoveryHelperModel::stopDiscovery()
{
    if (m_running == Run::None)
        return;
    // If the interface reports 100 from inside this call, onProgress ends the run first, and the
    // endRun below finds Run::None and emits nothing.
    m_devices.stopDiscovery();
    // An interface that reports nothing on stop still ends the run.
    endRun();
}

void RdmDiscoveryHelperModel::onProgress(uint percent)
{
    // Late reports, after a stop or the watchdog, are dropped, so a finished run is not announced
    // again.
    if (m_running == Run::None)
        return;
    emit discoveryProgress(percent);
    // Below 100 each report restarts the timer. The watchdog therefore limits the silence between
    // reports, not the length of the whole run.
    if (percent >= 100)
        endRun();
    else
        m_watchdog.start(watchdogMs());
}

void RdmDiscoveryHelperModel::endRun()
{
    // The state is cleared before anything is emitted, so a slot sees the model idle and a nested
    // call cannot report the same run twice. A read-back ends in readdressFinished and not in
    // discoveryFinished.
    const Run run = std::exchange(m_running, Run::None);
    m_watchdog.stop();
    if (run == Run::Discovery)
        emit discoveryFinished();
    else if (run == Run::ReadBack)
        checkReadBack();
}

void RdmDiscoveryHelperModel::updateModels()
{
    // Both tables are filled from one copy of the device list, so they describe the same
    // discovery. The removals and failures of an earlier round refer to the old list and are
    // dropped with it.
    const std::vector<Rdm::DeviceInfo> devices = m_devices.devices();
    const auto fixtureOf = [this](const Rdm::DeviceId& id) { return m_devices.fixtureOf(id); };
    m_keyMapping.setDevices(devices, fixtureOf);
    m_deviceModel.setDevices(devices, fixtureOf);
    m_patchToRemove.clear();
    m_failed.clear();
}

void RdmDiscoveryHelperModel::assignFixtureTypes()
{
    // Needs the devices set by updateModels. A device with no fixture takes its type from the key
    // mapping, by manufacturer, model and personality; a device with a fixture takes the type of
    // that fixture's model.
    for (const auto& owned : m_deviceModel.getDevices()) {
        Device& device = *owned;
        if (device.fixtureId < 0) {
            RdmKey key;
            key.manufacturerId = device.manufacturer;
            key.modelId = device.deviceModel;
            key.personality = device.personality;
            const auto [type, patchPoint] = m_keyMapping.typeOf(key);
            device.fixtureModelKey = type;
            // A type that is not a library mode gets NoPatchPoint, which is what makes isCommitted
            // leave the device out.
            device.patchPoint = type.isModeKey() ? patchPoint : Rdm::DiscoveryModel::NoPatchPoint;
            continue;
        }
        // Cleared first, so a fixture or model that is not found leaves the device without a patch
        // point, and so uncommitted, and not with the values of an earlier pass.
        device.fixtureModelKey = FixtureModelKey();
        device.patchPoint = Rdm::DiscoveryModel::NoPatchPoint;
        if (const auto fixture = Archive::findObject<Fixture>(static_cast<std::uint32_t>(device.fixtureId)))
            if (const auto model = Archive::findObject<FixtureModel>(fixture->getModelId())) {
                device.fixtureModelKey = model->getSpec().key;
                device.patchPoint = m_keyMapping.patchPointOf(device.fixtureModelKey);
            }
    }
    m_deviceModel.refresh();
}

bool RdmDiscoveryHelperModel::hasExistingPatch() const
{
    return m_patch.hasPatch();
}

void RdmDiscoveryHelperModel::computeAddressPlan()
{
    // Works on a fresh reading of the patch, so it can be called again after keepExistingPatch
    // changes. Entries that give equal records are weighed once, and the first of them stands for
    // the record.
    const std::vector<PatchRecordContainer::Entry> entries = m_patch.patchEntries();
    std::map<PatchRecord, PatchRecordContainer::Entry> byRecord;
    std::vector<PatchRecord> records;
    for (const PatchRecordContainer::Entry& entry : entries) {
        const PatchRecord record = recordOf(entry);
        if (byRecord.emplace(record, entry).second)
            records.push_back(record);
    }
    // A plan starts from what the devices report; a later plan never keeps
    // the addresses of an earlier one.
    for (const auto& device : m_deviceModel.getDevices())
        device->flags &= static_cast<std::uint8_t>(~(Device::AlreadyPatched | Device::Skipped | Device::Conflict));
    m_deviceModel.resetNewDeviceAddresses();
    const auto lookup = [&byRecord](const PatchRecord& record) -> std::optional<Rdm::DiscoveryModel::PatchedFixture> {
        const auto found = byRecord.find(record);
        if (found == byRecord.end() || found->second.objectId < 0 || found->second.containerId >= 0)
            return std::nullopt;
        // Reached only by entries that belong to an object and sit in no container; the others are
        // reported as no patched fixture. The width comes from the whole model, since the record
        // holds just one element's channels.
        return Rdm::DiscoveryModel::PatchedFixture{found->second.objectId,
                                                   modelChannelCount(found->second.objectId, record.value)};
    };
    // The result must be a subset of the records passed in: the at() below throws for a record the
    // map does not hold.
    const std::set<PatchRecord> removed = m_deviceModel.checkForClashes(records, keepExistingPatch, lookup);
    m_patchToRemove.clear();
    for (const PatchRecord& record : removed)
        m_patchToRemove.push_back(byRecord.at(record));
    m_deviceModel.refresh();
}

void RdmDiscoveryHelperModel::resetAddresses()
{
    m_deviceModel.resetNewDeviceAddresses();
    m_deviceModel.refresh();
}

bool RdmDiscoveryHelperModel::bestFit()
{
    // The rows are refreshed even when no full fit was found, because the search may have moved
    // some devices before giving up.
    const bool placed = m_deviceModel.findBestFitForDevices(keepPerfectClashes);
    m_deviceModel.refresh();
    return placed;
}

bool RdmDiscoveryHelperModel::readdress()
{
    // Both lists start empty, so the outcome describes this attempt alone and a device that failed
    // before gets a new chance.
    m_sent.clear();
    m_failed.clear();
    for (const Device* device : m_deviceModel.devicesToReaddress()) {
        // A device outside the universe is neither sent nor listed as failed; isCommitted drops it
        // by the same test.
        if (!RdmDiscoveryDeviceModel::fitsUniverse(*device))
            continue;
        // A request refused here is a failure at once. An accepted one is only a candidate, and
        // checkReadBack decides on it.
        if (m_devices.setStartAddress(device->deviceId, static_cast<std::uint16_t>(device->newStart)))
            m_sent.push_back(device->deviceId);
        else
            m_failed.push_back(device->deviceId);
    }
    // The devices do not acknowledge the request: a second discovery reads
    // their addresses back.
    if (!m_sent.empty() && m_running == Run::None && m_devices.startDiscovery()) {
        m_running = Run::ReadBack;
        m_watchdog.start(watchdogMs());
        return true;
    }
    // No read-back is running, so the check is made now against the addresses already known. It
    // emits readdressFinished before this method returns, so listeners must be connected before
    // the call.
    checkReadBack();
    return false;
}

void RdmDiscoveryHelperModel::checkReadBack()
{
    // Addresses are looked up by device id, since the second discovery may list the devices in
    // another order or miss some.
    std::map<Rdm::DeviceId, std::uint16_t> reported;
    for (const Rdm::DeviceInfo& info : m_devices.devices())
        reported[info.device] = info.startAddress;
    for (const Rdm::DeviceId& id : m_sent) {
        const auto& devices = m_deviceModel.getDevices();
        const auto device = std::find_if(devices.begin(), devices.end(),
                                          [&id](const auto& d) { return d->deviceId == id; });
        const auto found = reported.find(id);
        // newStart counts from 0 and the reported address from 1: a newStart of 100 is confirmed
        // by a report of 101. A device that did not answer the read-back is unconfirmed too.
        const bool confirmed = device != devices.end() && found != reported.end()
                               && std::uint32_t(found->second) == (*device)->newStart + 1;
        if (!confirmed)
            m_failed.push_back(id);
    }
    m_sent.clear();
    m_deviceModel.refresh();
    emit readdressFinished();
}

bool RdmDiscoveryHelperModel::isCommitted(const Device& device) const
{
    if (device.has(Device::AlreadyPatched) || !device.fixtureModelKey.isModeKey()
        || device.patchPoint == Rdm::DiscoveryModel::NoPatchPoint || !RdmDiscoveryDeviceModel::fitsUniverse(device))
        return false;
    // A device that failed may still listen at its old address, so a fixture patched at newStart
    // would not control it.
    return std::find(m_failed.begin(), m_failed.end(), device.deviceId) == m_failed.end();
}

std::vector<const Device*> RdmDiscoveryHelperModel::devicesToCommit() const
{
    std::vector<const Device*> result;
    for (const Device* device : m_deviceModel.devicesToPatch())
        if (isCommitted(*device))
            result.push_back(device);
    return result;
}

PatchRecordContainer RdmDiscoveryHelperModel::entriesToRemove() const
{
    PatchRecordContainer result;
    for (const PatchRecordContainer::Entry& entry : m_patchToRemove)
        result.append(entry);
    // A fixture the commit moves leaves its old place on this universe.
    std::set<std::int32_t> moved;
    for (const Device* device : devicesToCommit())
        if (device->fixtureId >= 0)
            moved.insert(device->fixtureId);
    // Entries inside a container stay, even when their object is among the moved fixtures.
    for (const PatchRecordContainer::Entry& entry : m_patch.patchEntries())
        if (moved.count(entry.objectId) && entry.containerId < 0)
            result.append(entry);
    return result;
}

bool RdmDiscoveryHelperModel::hasCapacityForPatch() const
{
    // Compares the capacity with current usage, less what the commit removes, plus what it adds.
    // With 500 channels used, 20 removed and two new 16-channel devices stacked at one address,
    // the total is 500 - 20 + 16 = 496, which fits a capacity of 512.
    const std::vector<const Device*> devices = devicesToCommit();
    if (devices.empty())
        return true;
    std::uint64_t total = 0;
    if (m_controllerId >= 0)
        total = UsageTracker::getControllerPatchUsage(std::uint32_t(m_controllerId), m_services.commands.patchCache());
    std::uint64_t removed = 0;
    for (const PatchRecordContainer::Entry& entry : entriesToRemove())
        removed += entry.channelCount;
    // The values are unsigned, so a plain subtraction would wrap to a huge total if more were
    // removed than counted.
    total = total > removed ? total - removed : 0;
    // New fixtures stacked at one address are one fixture: counted once.
    std::bitset<Rdm::DiscoveryModel::UniverseChannels> counted;
    for (const Device* device : devices) {
        bool taken = false;
        // test() throws beyond the bitset's size; devicesToCommit has already dropped the devices
        // that do not fit the universe.
        for (std::uint32_t c = device->newStart; c < device->newStart + device->footprint; ++c)
            taken = taken || counted.test(c);
        if (device->fixtureId < 0 && taken)
            continue;
        for (std::uint32_t c = device->newStart; c < device->newStart + device->footprint; ++c)
            counted.set(c);
        // A matched fixture is counted by its model's channels, a new one by the footprint its
        // device reports.
        total += device->fixtureId >= 0 ? modelChannelCount(device->fixtureId, device->patchPoint) : device->footprint;
    }
    return std::uint64_t(m_capacity) >= total;
}

DiscoveryResult RdmDiscoveryHelperModel::buildDiscoveryResult() const
{
    DiscoveryResult result;
    // Devices kept stacked at one address become one fixture carrying all
    // their UIDs.
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, std::size_t> merged;
    for (const Device* device : devicesToCommit()) {
        if (device->fixtureId < 0) {
            // Start, footprint and type must all agree to merge. Three such devices at newStart 0
            // give one fixture with three UIDs, and its footprint is added to the channels once.
            const auto key = std::make_tuple(device->newStart, device->footprint, device->fixtureModelKey.getWord());
            if (const auto found = merged.find(key); found != merged.end()) {
                result.devices[found->second].rdmUids.push_back(device->deviceId.toNumber());
                continue;
            }
            // An index is stored because the vector may reallocate as it grows, which would
            // invalidate a pointer or reference.
            merged.emplace(key, result.devices.size());
        }
        DiscoveredFixture fixture;
        fixture.start = device->newStart;
        fixture.mode = device->patchPoint;
        fixture.modelKey = device->fixtureModelKey;
        fixture.matchedFixture = device->fixtureId;
        // A matched device passes its fixture's id in matchedFixture and leaves the UID list
        // empty.
        if (device->fixtureId < 0)
            fixture.rdmUids.push_back(device->deviceId.toNumber());
        result.devices.push_back(fixture);
        result.channels.addFootprint(device->newStart, device->footprint);
    }
    return result;
}

bool RdmDiscoveryHelperModel::patch()
{
    // The result is built before anything changes, and an empty one succeeds without touching the
    // undo stack.
    const DiscoveryResult result = buildDiscoveryResult();
    if (result.devices.empty())
        return true;
    const CommandServices& commands = m_services.commands;
    auto command = std::make_unique<CommitDiscoveredFixturesCommand>(
        std::uint32_t(m_universeId), result, entriesToRemove(), m_services.library, commands.patchCache(), commands);
    if (!m_services.undo.push(command))
        return false;
    // Types are remembered only once the step is accepted, so a refused commit leaves no trace. A
    // newer choice for the same key replaces the older one, and unmatched rows are not stored.
    for (const RdmKeyMappingModel::Row& row : m_keyMapping.rows())
        if (row.isMatched())
            rememberedTypes()[row.key] = row.type;
    return true;
}
