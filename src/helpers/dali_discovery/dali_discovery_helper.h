#pragma once

// "Discover DALI Ballasts": finds the ballasts on the DALI bus of one DALI
// universe, lets the user readdress single ballasts, resolve clashes,
// address new ballasts or readdress them all, then give them fixture types
// and patch them to the universe as one undo step. The controller check and
// log-in come first; every bus operation runs on a progress page.

#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "helpers/helper_widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AbstractDaliDiscoveryDeviceInterface;
class AssignDaliBallastTypesPage;
class AutoAssignDaliBallastTypesPage;
class ConfirmDaliPatchOverwritePage;
class DaliBallastAddressPage;
class DaliBallastClashResolutionPage;
class DaliBallastReplacementPage;
class DaliController;
class DaliDiscoveryHelperEngine;
class DaliDiscoveryStartPage;
class DaliPatchSummaryPage;
class DiscoveredDaliBallastsPage;
class HelperProgressPage;
class NodeLoginPage;
class PatchCache;
class FlavourDefinition;
class NodeController;
class ProgressHandler;

class DaliDiscoveryHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        StartPage = 0,
        LoginPage = 1,
        DiscoverPage = 2,
        BallastsPage = 3,
        AddressPage = 4,
        ClashPage = 5,
        AddressBallastsPage = 6,
        ReaddressAllPage = 7,
        PatchOverwritePage = 8,
        AutoAssignPage = 9,
        AssignTypesPage = 10,
        SummaryPage = 11,
        ReplacementPage = 12,
    };

    // What the helper's engine is handed, the controllers found on the
    // network and the edition the program runs as; all outlive the helper.
    // `showFixtures` shows the browser's fixture list with these fixtures in
    // view (none: the summary only selects them).
    struct Services
    {
        DaliDiscoveryHelperEngine::Services engine;
        NodeController& nodes;
        const FlavourDefinition& flavour;
        std::function<void(const std::vector<std::int32_t>&)> showFixtures;
    };

    DaliDiscoveryHelper(std::int32_t universeId, const Services& services, DaliController& controller,
                        PatchCache& patchCache, QWidget* parent = nullptr);
    ~DaliDiscoveryHelper() override;

    bool start() override;
    void retranslate() override;
    HelperNavigationMask enabledButtons() const override;
    void styleChanged() override;
    // The window's close on the ballasts page asks about moved ballasts as
    // its Close does.
    bool canCancel() override;
    // The ballasts page has no Cancel: its Close keeps nothing of its own, so
    // Escape closes there, asking as Close does.
    bool finishOnlyCloses() const override;

    DaliDiscoveryHelperEngine& engine() const { return *m_engine; }
    DaliDiscoveryStartPage* startPage() const { return m_start; }
    NodeLoginPage* loginPage() const { return m_login; }
    DiscoveredDaliBallastsPage* ballastsPage() const { return m_ballasts; }
    DaliBallastAddressPage* addressPage() const { return m_address; }
    DaliBallastClashResolutionPage* clashPage() const { return m_clash; }
    ConfirmDaliPatchOverwritePage* patchOverwritePage() const { return m_overwrite; }
    AutoAssignDaliBallastTypesPage* autoAssignPage() const { return m_autoAssign; }
    AssignDaliBallastTypesPage* assignTypesPage() const { return m_assign; }
    DaliPatchSummaryPage* summaryPage() const { return m_summary; }
    DaliBallastReplacementPage* replacementPage() const { return m_replacement; }

private:
    void createDiscoveryPages();
    void createAddressingPages();
    void createPatchingPages();
    HelperProgressPage* addProgressPage(Page id, void (AbstractDaliDiscoveryDeviceInterface::*work)(ProgressHandler&));
    void chooseBus(std::uint32_t universeId, std::int64_t interfaceId);
    void followBallastModel();
    void startCheck();
    void startDiscovery();
    void onBallastActivated(int address);
    void intoPatching();
    // After the replaced ballasts' question: the existing patch's, then the types.
    void intoPatchChoice();
    void onPatchOverwriteChosen(const QVariant& value);
    void onSingleTypeChosen(const QVariant& value);
    bool returnToBallasts();
    bool commitPatch();
    // Commits and, once committed, shows what the patch became; false when
    // the commit was refused.
    bool commitAndSummarise();
    bool confirm(const QString& title, const QString& text, const QString& button);
    bool confirmResolveClash(int address);
    bool confirmAddressBallasts();
    bool confirmReaddressAll();
    // True when the result shown is the bus as last read; otherwise says so
    // and offers to discover again.
    bool freshResult();
    // Closing with ballasts that moved asks first; true to close.
    bool confirmClose();
    bool confirmCommit(const QString& text, const QString& button);

    Services m_services;
    std::int32_t m_universeId;
    bool m_isDaliUniverse = false;
    QMetaObject::Connection m_resetConnection;
    std::unique_ptr<DaliDiscoveryHelperEngine> m_engine;
    DaliDiscoveryStartPage* m_start = nullptr;
    NodeLoginPage* m_login = nullptr;
    DiscoveredDaliBallastsPage* m_ballasts = nullptr;
    DaliBallastAddressPage* m_address = nullptr;
    DaliBallastClashResolutionPage* m_clash = nullptr;
    ConfirmDaliPatchOverwritePage* m_overwrite = nullptr;
    AutoAssignDaliBallastTypesPage* m_autoAssign = nullptr;
    AssignDaliBallastTypesPage* m_assign = nullptr;
    DaliPatchSummaryPage* m_summary = nullptr;
    DaliBallastReplacementPage* m_replacement = nullptr;
};
