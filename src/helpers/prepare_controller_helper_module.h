#pragma once

// The pages that bring a controller to a usable state, added to any helper
// that needs one (assigning, uploading): the checklist of open tasks, then
// per task its page (security without a login; network and firmware after
// one) and a wait until the controller shows the result on the network,
// then back to the checklist. The host leaves through its own handlers on
// the checklist page once nothing is open.

#include "helpers/helper_module.h"
#include "node_network/node_configuration_checklist.h"
#include "node_network/node_editor.h"

#include <functional>
#include <memory>

class ConfigureDeviceNetworkPage;
class ConfigureNodeChecklistPage;
class NodeController;
class NodeKey;
class NodeLoginPage;
class ReloadFirmwarePage;
class SecurityInitialisationPage;
class WaitForPredicatePage;
namespace Predicate {
class AbstractPredicate;
}

class PrepareControllerHelperModule : public HelperModule
{
    Q_OBJECT

public:
    enum PageKey : unsigned {
        ChecklistPage = 0,
        SecurityPage = 1,
        SecurityWaitPage = 2,
        LoginPage = 3,
        NetworkPage = 4,
        NetworkWaitPage = 5,
        FirmwarePage = 6,
        RebootWaitPage = 7,
    };

    PrepareControllerHelperModule(HelperWidget& host, NodeController& nodes);
    ~PrepareControllerHelperModule() override;

    void createPages() override;
    void setNodeKey(const NodeKey& key);
    bool isReady() const { return m_checklist.isComplete(); }
    void setChecklistButtonMask(HelperNavigationMask mask);
    void setChecklistNextHandler(std::function<void()> handler);
    void setChecklistFinishHandler(std::function<bool()> handler);
    void start() { goToPage(ChecklistPage); }
    void retranslate();

    // Runs the next open task of the checklist (or the login it needs).
    void continueChecklist();

    NodeEditor& editor() { return m_editor; }
    NodeConfigurationChecklist& checklist() { return m_checklist; }
    ConfigureNodeChecklistPage* checklistPage() const { return m_checklistPage; }
    SecurityInitialisationPage* securityPage() const { return m_securityPage; }
    NodeLoginPage* loginPage() const { return m_loginPage; }
    ConfigureDeviceNetworkPage* networkPage() const { return m_networkPage; }
    WaitForPredicatePage* waitPage(PageKey key) const;
    ReloadFirmwarePage* firmwarePage() const { return m_firmwarePage; }

    // The notice's text for a failed firmware reload of the watched node; empty
    // for result 5, which the reload page has explained already (a missing or
    // damaged firmware file) or the user chose (cancel).
    static QString firmwareFailureText(int result, const NodeWatcher& watcher);

signals:
    void validityChanged();

private:
    void updateLoginSubtitle();
    void updateRebootText();
    std::unique_ptr<Predicate::AbstractPredicate> makeWaitForConfigReplyPredicate() const;
    void waitForNetworkConfiguration();
    void onFirmwareReloadComplete();
    bool backToChecklist();
    WaitForPredicatePage* createWaitPage(PageKey key);

    NodeController& m_nodes;
    NodeEditor m_editor;
    NodeConfigurationChecklist m_checklist;
    ConfigureNodeChecklistPage* m_checklistPage = nullptr;
    SecurityInitialisationPage* m_securityPage = nullptr;
    WaitForPredicatePage* m_securityWait = nullptr;
    NodeLoginPage* m_loginPage = nullptr;
    ConfigureDeviceNetworkPage* m_networkPage = nullptr;
    WaitForPredicatePage* m_networkWait = nullptr;
    ReloadFirmwarePage* m_firmwarePage = nullptr;
    WaitForPredicatePage* m_rebootWait = nullptr;
};
