#pragma once

// "Discover Fixtures": finds the RDM devices on one output universe of the
// project's controller and patches them as fixtures. The steps: the
// controller check and log-in, discovery, the devices found, the types of
// unknown devices, what to do with the universe's patch and with devices of
// one type at one address, the readdressing of devices and the patch to
// commit. The logic sits in RdmDiscoveryHelperModel; this is the page set
// and its routes. The commit on Finish is the helper's one project edit.

#include "commands/command_services.h"
#include "helpers/helper_widget.h"

#include <cstdint>
#include <memory>

class AbstractRdmDiscoveryDeviceInterface;
class AbstractRdmDiscoveryPatchInterface;
class BestFitFailedPage;
class ConfirmPatchPage;
class ConfirmReaddressPage;
class ExistingPatchPage;
class HelperInfoPage;
class KeepPerfectClashesPage;
class NodeLoginPage;
class RdmDiscoveredDevicesPage;
class RdmDiscoveryHelperModel;
class RdmDiscoveryProgressPage;
class RdmDiscoveryStartPage;
class RdmFixtureTypesPage;
class RdmSelectFixtureTypePage;
class FixtureLibrary;
class NodeController;
class UndoFramework;
class VeskoFixtureLibraryProxyModel;

class RdmDiscoveryHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        StartPage = 0,
        LoginPage = 1,
        DiscoveryPage = 2,
        DevicesPage = 3,
        FixtureTypesPage = 4,
        SelectTypePage = 5,
        ExistingPatchPageId = 6,
        PerfectClashesPage = 7,
        BestFitFailedPageId = 8,
        ConfirmReaddressPageId = 9,
        ReaddressPage = 10,
        CapacityPage = 11,
        ConfirmPatchPageId = 12,
    };

    // The undo framework that takes the patch with what its command is
    // handed, the fixture library and the controllers found on the network;
    // all outlive the helper.
    struct Services
    {
        UndoFramework& undo;
        CommandServices commands;
        FixtureLibrary& library;
        NodeController& nodes;
    };

    // On the project's controller.
    RdmDiscoveryHelper(const Services& services, std::int32_t universeId, QWidget* parent = nullptr);
    // On the devices and patch given (tests).
    RdmDiscoveryHelper(const Services& services, std::int32_t universeId,
                       std::unique_ptr<AbstractRdmDiscoveryDeviceInterface> devices,
                       std::unique_ptr<AbstractRdmDiscoveryPatchInterface> patch, QWidget* parent = nullptr);
    ~RdmDiscoveryHelper() override;

    void retranslate() override;
    void defaultNext(HelperPageId id) override;
    bool canFinish() override;

    RdmDiscoveryHelperModel& model() const { return *m_model; }
    RdmFixtureTypesPage* fixtureTypesPage() const { return m_types; }
    RdmSelectFixtureTypePage* selectTypePage() const { return m_select; }
    ExistingPatchPage* existingPatchPage() const { return m_existing; }
    KeepPerfectClashesPage* perfectClashesPage() const { return m_clashes; }
    RdmDiscoveredDevicesPage* devicesPage() const { return m_devicesPage; }
    ConfirmPatchPage* confirmPatchPage() const { return m_confirmPatch; }
    NodeLoginPage* loginPage() const { return m_login; }

private:
    void build();
    void buildTypePages();
    void buildPlanPages();
    void routeA();
    void routeB();
    void readdressDecision();
    void capacityDecision();

    Services m_services;
    std::unique_ptr<AbstractRdmDiscoveryDeviceInterface> m_deviceInterface;
    std::unique_ptr<AbstractRdmDiscoveryPatchInterface> m_patchInterface;
    std::unique_ptr<RdmDiscoveryHelperModel> m_model;
    VeskoFixtureLibraryProxyModel* m_library = nullptr;
    RdmDiscoveryStartPage* m_start = nullptr;
    NodeLoginPage* m_login = nullptr;
    RdmDiscoveryProgressPage* m_discovery = nullptr;
    RdmDiscoveredDevicesPage* m_devicesPage = nullptr;
    RdmFixtureTypesPage* m_types = nullptr;
    RdmSelectFixtureTypePage* m_select = nullptr;
    ExistingPatchPage* m_existing = nullptr;
    KeepPerfectClashesPage* m_clashes = nullptr;
    RdmDiscoveryProgressPage* m_readdress = nullptr;
    HelperInfoPage* m_capacity = nullptr;
    ConfirmPatchPage* m_confirmPatch = nullptr;
};
