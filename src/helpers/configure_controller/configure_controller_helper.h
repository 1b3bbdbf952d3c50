#pragma once

// "Configure controller": the settings that live on the project's controller
// itself (network, accounts, clock and time server, storage, watchdog and log
// level), each page sending its change to the controller when the user
// commits it; nothing is stored in the project. The helper follows the
// controller on the network: it opens where the controller's state says
// (security initialisation for a new one, the login when one is needed, the
// menu), falls back to the start page when the controller leaves the local
// network and moves on by itself when it returns, and waits on progress pages
// for a network change, the reboot after a format and a clock change. Every
// request is answered later on the event loop; no page blocks on one.

#include "helpers/helper_widget.h"
#include "helpers/set_node_clock_page.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class ConfigureControllerAdvancedPage;
class ConfigureControllerClockPage;
class ConfigureControllerHelperModel;
class ConfigureControllerMenuPage;
class ConfigureControllerSntpPage;
class ConfigureControllerStartPage;
class ConfigureControllerStoragePage;
class ConfigureDeviceNetworkPage;
class EditGuestUserPage;
class EditUserPage;
class NodeController;
class NodeLoginPage;
class SecurityInitialisationPage;
class UserDatabasePage;
class WaitForPredicatePage;
namespace Predicate {
class AbstractPredicate;
}

class ConfigureControllerHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        StartPage = 0,
        RebootWaitPage = 1,
        SecurityPage = 2,
        SecurityWaitPage = 3,
        LoginPage = 4,
        MenuPage = 5,
        NetworkPage = 6,
        NetworkWaitPage = 7,
        UserDatabase = 8,
        EditUser = 9,
        EditGuestUser = 10,
        ClockPage = 11,
        SetClockPage = 12,
        ClockWaitPage = 13,
        SntpPage = 14,
        StoragePage = 15,
        AdvancedPage = 16,
    };
    // How long the helper waits for the controller to come back after a
    // format before it says that it did not.
    static constexpr int RebootTimeoutMs = 180000;

    // serialNumber: of the unit assigned to the project's controller, empty
    // when none is; now: the computer's time in its zone (empty: the system
    // clock).
    ConfigureControllerHelper(NodeController& nodes, const QString& serialNumber, SetNodeClockPage::Now now = {},
                              QWidget* parent = nullptr);
    ~ConfigureControllerHelper() override;

    bool start() override;
    void retranslate() override;

    // Each sets up its wait from a snapshot taken now and goes to the wait
    // page; false when the current page refused to leave (it is sending or
    // the controller refused).
    bool waitForNetworkConfiguration();
    bool waitForReboot();
    bool verifyClockChange();

    ConfigureControllerHelperModel& model() const { return m_model; }
    ConfigureControllerStartPage* startPage() const { return m_start; }
    ConfigureControllerMenuPage* menuPage() const { return m_menu; }
    SecurityInitialisationPage* securityPage() const { return m_security; }
    NodeLoginPage* loginPage() const { return m_login; }
    ConfigureDeviceNetworkPage* networkPage() const { return m_network; }
    UserDatabasePage* userDatabasePage() const { return m_users; }
    EditUserPage* editUserPage() const { return m_editUser; }
    EditGuestUserPage* editGuestPage() const { return m_editGuest; }
    ConfigureControllerClockPage* clockPage() const { return m_clock; }
    SetNodeClockPage* setClockPage() const { return m_setClock; }
    ConfigureControllerSntpPage* sntpPage() const { return m_sntp; }
    ConfigureControllerStoragePage* storagePage() const { return m_storage; }
    ConfigureControllerAdvancedPage* advancedPage() const { return m_advanced; }
    WaitForPredicatePage* waitPage(Page page) const;

private:
    void createPages();
    void createAccountPages();
    void createSettingsPages();
    WaitForPredicatePage* createWaitPage(Page id, bool timesOut);
    // Back to the page; false, so that a handler keeps the helper open.
    bool backTo(Page page);
    void goOnDirectly();
    void onNodeChanged();
    void onEditStarted();
    void onLoggedIn();
    void onRebootTimedOut();
    std::unique_ptr<Predicate::AbstractPredicate> foundAgainPredicate() const;

    // A child of the helper made after the base's page stack: the pages,
    // which read it until they go, are deleted first.
    ConfigureControllerHelperModel& m_model;
    SetNodeClockPage::Now m_now;
    ConfigureControllerStartPage* m_start = nullptr;
    WaitForPredicatePage* m_rebootWait = nullptr;
    SecurityInitialisationPage* m_security = nullptr;
    WaitForPredicatePage* m_securityWait = nullptr;
    NodeLoginPage* m_login = nullptr;
    ConfigureControllerMenuPage* m_menu = nullptr;
    ConfigureDeviceNetworkPage* m_network = nullptr;
    WaitForPredicatePage* m_networkWait = nullptr;
    UserDatabasePage* m_users = nullptr;
    EditUserPage* m_editUser = nullptr;
    EditGuestUserPage* m_editGuest = nullptr;
    ConfigureControllerClockPage* m_clock = nullptr;
    SetNodeClockPage* m_setClock = nullptr;
    WaitForPredicatePage* m_clockWait = nullptr;
    ConfigureControllerSntpPage* m_sntp = nullptr;
    ConfigureControllerStoragePage* m_storage = nullptr;
    ConfigureControllerAdvancedPage* m_advanced = nullptr;
};
