#pragma once

// The logic of the "Discover Fixtures" helper for one output universe: runs
// RDM discovery through the project's controller (the run reported by
// signal, bounded by a watchdog, never waited for in a loop), matches the
// device types no fixture carries to library modes, plans addresses against
// the universe's patch, sends new start addresses and confirms them by a
// second discovery (a device that did not take its address is not patched),
// checks the controller's patch capacity and commits the fixtures as one
// undo step. The devices and the patch are reached through two interfaces.

#include "appengine/usage_tracker/patch_record_container.h"
#include "commands/command_services.h"
#include "helpers/rdm_discovery/rdm_discovery_device_model.h"
#include "helpers/rdm_discovery/rdm_key_mapping_model.h"
#include "model/output/universe.h"
#include "rdm/rdm_device_model.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <vector>

class AbstractRdmDiscoveryDeviceInterface;
class AbstractRdmDiscoveryPatchInterface;
class NodeWatcher;
class FixtureLibrary;
class QAction;
class UndoFramework;
struct DiscoveryResult;

class RdmDiscoveryHelperModel : public QObject
{
    Q_OBJECT

public:
    // The undo framework that takes the patch with what its command is
    // handed, and the library the devices' types come from; all outlive the
    // model.
    struct Services
    {
        UndoFramework& undo;
        CommandServices commands;
        FixtureLibrary& library;
    };

    RdmDiscoveryHelperModel(const Services& services, std::int32_t universeId,
                            AbstractRdmDiscoveryDeviceInterface& devices, AbstractRdmDiscoveryPatchInterface& patch,
                            QObject* parent = nullptr);
    ~RdmDiscoveryHelperModel() override;

    // The types chosen by the user, kept for the program's run: the device
    // tables read them before the library.
    static RdmTypeMemory& rememberedTypes();

    bool keepExistingPatch = false;
    bool keepPerfectClashes = false;

    std::int32_t universeId() const { return m_universeId; }
    const Universe::Address& universeAddress() const { return m_address; }
    bool isLoggedIn() const;
    NodeWatcher* nodeWatcher() const;
    RdmDeviceModel* rdmDeviceModel() const;
    RdmDiscoveryDeviceModel* deviceModel() { return &m_deviceModel; }
    const RdmDiscoveryDeviceModel& devices() const { return m_deviceModel; }
    RdmKeyMappingModel* keyMappingModel() { return &m_keyMapping; }
    std::uint32_t patchCapacity() const { return m_capacity; }
    QAction* discoverAction() const { return m_discoverAction; }
    bool canDiscover() const;
    // The devices the last or running discovery found.
    std::size_t discoveredDeviceCount() const;
    void retranslate();

    // A run; false when the controller refused to start one (nothing will
    // be reported then). Its end, by the controller, the time-out, stop or
    // the watchdog, is reported once by discoveryFinished.
    bool startDiscovery();
    void stopDiscovery();
    bool isDiscovering() const { return m_running != Run::None; }
    // The longest the model waits without a report before ending a run.
    int watchdogMs() const;
    // The watchdog's time-out: the run is stopped and reported ended.
    void onWatchdog();

    void updateModels();
    bool hasUnknownTypes() const { return m_keyMapping.hasUnknownTypes(); }
    void assignFixtureTypes();
    bool hasExistingPatch() const;
    void computeAddressPlan();
    bool hasAddressProblems() const { return m_deviceModel.hasClashes(); }
    bool hasPerfectClashes() const { return m_deviceModel.hasPerfectClashes(); }
    void resetAddresses();
    bool needsReaddress() const { return m_deviceModel.needsReaddressing(keepPerfectClashes); }
    bool bestFit();

    // Sends the new start addresses and starts the discovery that reads them
    // back; false when nothing needed sending or the read-back could not
    // start (then every sent device counts as not readdressed, and
    // readdressFinished follows at once).
    bool readdress();
    // The devices that did not confirm their new address after the last
    // readdress; they are not patched.
    const std::vector<Rdm::DeviceId>& failedReaddresses() const { return m_failed; }

    // The devices the commit patches: not patched already, a library mode
    // with one patch point, inside the universe, readdressed when asked.
    bool isCommitted(const Rdm::DiscoveryModel::DiscoveredDevice& device) const;
    std::vector<const Rdm::DiscoveryModel::DiscoveredDevice*> devicesToCommit() const;
    bool hasCapacityForPatch() const;
    // What the commit would patch.
    DiscoveryResult buildDiscoveryResult() const;
    PatchRecordContainer entriesToRemove() const;
    // The commit; true with nothing to patch (no step then).
    bool patch();

signals:
    void controllerChanged();
    void discoveryProgress(uint percent);
    void discoveryFinished();
    void readdressFinished();

private:
    enum class Run
    {
        None,
        Discovery,
        ReadBack
    };

    void onProgress(uint percent);
    void endRun();
    void checkReadBack();

    Services m_services;
    std::int32_t m_universeId;
    Universe::Address m_address;
    AbstractRdmDiscoveryDeviceInterface& m_devices;
    AbstractRdmDiscoveryPatchInterface& m_patch;
    std::uint32_t m_capacity = 0;
    std::int32_t m_controllerId = -1;
    RdmDiscoveryDeviceModel m_deviceModel;
    RdmKeyMappingModel m_keyMapping;
    std::vector<PatchRecordContainer::Entry> m_patchToRemove;
    std::vector<Rdm::DeviceId> m_sent;
    std::vector<Rdm::DeviceId> m_failed;
    QAction* m_discoverAction = nullptr;
    QTimer m_watchdog;
    Run m_running = Run::None;
};
