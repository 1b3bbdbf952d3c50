/*
 * Drives the configuration of one controller as a set of pages whose order depends on the node's
 * state. The start page is left once the node is directly connected, for security initialisation,
 * the login or the menu. From the menu the user goes to the setting pages, and slow operations
 * pass through wait pages that poll a predicate and then go back. All pages share one model, and
 * its node changes can also move the helper, for instance back to the start page when the
 * connection is lost.
 */
#include "helpers/configure_controller/configure_controller_helper.h"

#include "helpers/configure_controller/configure_controller_advanced_page.h"
#include "helpers/configure_controller/configure_controller_clock_page.h"
#include "helpers/configure_controller/configure_controller_helper_model.h"
#include "helpers/configure_controller/configure_controller_menu_page.h"
#include "helpers/configure_controller/configure_controller_sntp_page.h"
#include "helpers/configure_controller/configure_controller_start_page.h"
#include "helpers/configure_controller/configure_controller_storage_page.h"
#include "helpers/configure_controller/edit_guest_user_page.h"
#include "helpers/configure_controller/edit_user_page.h"
#include "helpers/configure_controller/user_database_page.h"
#include "helpers/configure_device_network_page.h"
#include "helpers/node_login_page.h"
#include "helpers/security_initialisation_page.h"
#include "helpers/wait_for_predicate_page.h"
#include "helpers/wrapped_predicate.h"
#include "node_network/node_controller.h"

#include <QPointer>

#include <limits>

namespace {

constexpr HelperNavigationMask FinishCancel = HelperNavigation::Finish | HelperNavigation::Cancel;
constexpr HelperNavigationMask BackCancel = HelperNavigation::Back | HelperNavigation::Cancel;
constexpr HelperNavigationMask BackFinish = HelperNavigation::Back | HelperNavigation::Finish;
// The user ends these waits; the controller is given all the time it needs.
constexpr int Unlimited = std::numeric_limits<int>::max() / WaitForPredicatePage::RoundMs;

} // namespace

// The model is created as a child of this helper, so Qt deletes it and m_model is never deleted by
// hand. The order matters: the serial number comes first so that the node key is known, and
// createPages() must precede the login watcher and retranslate(), which both use page pointers.
ConfigureControllerHelper::ConfigureControllerHelper(NodeController& nodes, const QString& serialNumber,
                                                     SetNodeClockPage::Now now, QWidget* parent)
    : HelperWidget(parent)
    , m_model(*new ConfigureControllerHelperModel(nodes, this))
    , m_now(std::move(now))
{
    m_model.setSerialNumber(serialNumber);
    createPages();
    m_login->watcher.setNodeKey(m_model.nodeKey());
    connect(&m_model.editor(), &NodeWatcher::nodeChanged, this, &ConfigureControllerHelper::onNodeChanged);
    connect(&m_model.userEditor(), &NodeUserEditor::editStarted, this, &ConfigureControllerHelper::onEditStarted);
    showFirstPage();
    retranslate();
}

ConfigureControllerHelper::~ConfigureControllerHelper() = default;

// Creates a wait page with Back and Cancel and registers it under the id. The caller still has to
// supply the predicate, either right away or just before each wait, and connect complete.
WaitForPredicatePage* ConfigureControllerHelper::createWaitPage(Page id, bool timesOut)
{
    auto* page = new WaitForPredicatePage(*this);
    page->setButtonMask(BackCancel);
    page->setTimeout(timesOut ? RebootTimeoutMs : Unlimited);
    addPage(id, page);
    return page;
}

void ConfigureControllerHelper::createPages()
{
    m_start = new ConfigureControllerStartPage(*this, m_model.editor());
    m_start->setButtonMask(HelperNavigation::Cancel);
    addPage(StartPage, m_start);

    m_rebootWait = createWaitPage(RebootWaitPage, true);
    // Replaces the Back and Cancel set by createWaitPage(): this wait can only be closed, or end
    // by itself.
    m_rebootWait->setButtonMask(HelperNavigation::Finish);
    connect(m_rebootWait, &WaitForPredicatePage::complete, this, &HelperWidget::goBack);
    connect(m_rebootWait, &WaitForPredicatePage::timedOut, this, &ConfigureControllerHelper::onRebootTimedOut);

    m_security = new SecurityInitialisationPage(*this, m_model.editor());
    m_security->setButtonMask(FinishCancel);
    // Returning false keeps the helper open. The page change to the wait page takes the place of
    // finishing.
    m_security->setFinishHandler([this] {
        goToPage(SecurityWaitPage);
        return false;
    });
    // Initialised meanwhile: the menu; still uninitialised: nothing to
    // configure yet, the helper closes.
    m_security->setCancelHandler([this] { return m_model.editor().isInitialised() ? backTo(MenuPage) : true; });
    addPage(SecurityPage, m_security);

    m_securityWait = createWaitPage(SecurityWaitPage, false);
    // The predicate is owned by the wait page and may outlive the model during destruction. The
    // guarded pointer then turns null and the predicate yields false instead of touching a deleted
    // object.
    QPointer<ConfigureControllerHelperModel> model(&m_model);
    m_securityWait->setPredicate(std::make_unique<Predicate::WrappedPredicate>(
        [model] { return model && !(model->editor().nodeInfo().flags & Uninitialised); }));
    // Goes back to the menu by id and not by a single step, which would end on the security page
    // again.
    connect(m_securityWait, &WaitForPredicatePage::complete, this, [this] { goBackToPage(MenuPage); });

    m_login = new NodeLoginPage(*this, m_model.nodes());
    m_login->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    m_login->setNextHandler([this] { onLoggedIn(); });
    connect(m_login, &NodeLoginPage::authenticated, this, &ConfigureControllerHelper::onLoggedIn);
    addPage(LoginPage, m_login);

    m_menu = new ConfigureControllerMenuPage(*this, m_model);
    m_menu->setButtonMask(HelperNavigation::Finish);
    // The menu's item ids are page ids, so a new item needs a page registered under the same
    // number.
    connect(m_menu, &ConfigureControllerMenuPage::activated, this, [this](int id) { goToPage(HelperPageId(id)); });
    addPage(MenuPage, m_menu);

    m_network = new ConfigureDeviceNetworkPage(*this, m_model.editor());
    m_network->setButtonMask(FinishCancel);
    // The page sends the settings when asked to leave and goes on by Next
    // or Finish once the controller took them.
    m_network->setNextHandler([this] { waitForNetworkConfiguration(); });
    m_network->setFinishHandler([this] {
        waitForNetworkConfiguration();
        return false;
    });
    m_network->setCancelHandler([this] { return backTo(MenuPage); });
    addPage(NetworkPage, m_network);

    m_networkWait = createWaitPage(NetworkWaitPage, false);
    // Cancel here returns to the menu and leaves the helper open; it ends the waiting only, as the
    // settings have already been sent.
    m_networkWait->setCancelHandler([this] { return backTo(MenuPage); });
    connect(m_networkWait, &WaitForPredicatePage::complete, this, [this] { goBackToPage(MenuPage); });

    createAccountPages();
    createSettingsPages();
}

// Creates the list of users and the two edit pages that branch off it. Both edit pages lead back
// to the list on Finish as well as on Cancel; whether the edit is sent or dropped is decided by
// the pages themselves when they are asked to leave.
void ConfigureControllerHelper::createAccountPages()
{
    m_users = new UserDatabasePage(*this, m_model);
    m_users->setButtonMask(BackFinish);
    addPage(UserDatabase, m_users);

    m_editUser = new EditUserPage(*this, m_model.userEditor());
    m_editUser->setButtonMask(FinishCancel);
    m_editUser->setFinishHandler([this] { return backTo(UserDatabase); });
    m_editUser->setCancelHandler([this] { return backTo(UserDatabase); });
    addPage(EditUser, m_editUser);

    m_editGuest = new EditGuestUserPage(*this, m_model.userEditor());
    m_editGuest->setButtonMask(FinishCancel);
    m_editGuest->setFinishHandler([this] { return backTo(UserDatabase); });
    m_editGuest->setCancelHandler([this] { return backTo(UserDatabase); });
    addPage(EditGuestUser, m_editGuest);
}

void ConfigureControllerHelper::createSettingsPages()
{
    m_clock = new ConfigureControllerClockPage(*this, m_model);
    m_clock->setButtonMask(BackFinish);
    // The activated value is the item's id and is taken as a page id, so the clock menu's 12 and
    // 14 open the pages registered under those numbers.
    connect(m_clock, &HelperMenuPage::activated, this,
            [this](const QVariant& value) { goToPage(HelperPageId(value.toUInt())); });
    addPage(ClockPage, m_clock);

    m_setClock = new SetNodeClockPage(*this, &m_model.editor(), m_now);
    m_setClock->setButtonMask(FinishCancel);
    // The result of verifyClockChange() is ignored on purpose of flow: the handler returns false
    // either way, since Finish must lead to the wait page or stay here, never close the helper.
    m_setClock->setFinishHandler([this] {
        verifyClockChange();
        return false;
    });
    m_setClock->setCancelHandler([this] { return backTo(ClockPage); });
    addPage(SetClockPage, m_setClock);

    m_clockWait = createWaitPage(ClockWaitPage, false);
    // Returns to the page where the time was entered, whereas a completed wait goes on to the
    // clock menu.
    m_clockWait->setCancelHandler([this] { return backTo(SetClockPage); });
    connect(m_clockWait, &WaitForPredicatePage::complete, this, [this] { goBackToPage(ClockPage); });

    m_sntp = new ConfigureControllerSntpPage(*this, m_model.editor());
    m_sntp->setButtonMask(FinishCancel);
    m_sntp->setFinishHandler([this] { return backTo(ClockPage); });
    m_sntp->setCancelHandler([this] { return backTo(ClockPage); });
    addPage(SntpPage, m_sntp);

    m_storage = new ConfigureControllerStoragePage(*this, m_model);
    m_storage->setButtonMask(BackFinish);
    // Formatting makes the controller reboot, so the wait begins as soon as the page reports the
    // start.
    connect(m_storage, &ConfigureControllerStoragePage::formatStarted, this, &ConfigureControllerHelper::waitForReboot);
    addPage(StoragePage, m_storage);

    m_advanced = new ConfigureControllerAdvancedPage(*this, m_model.editor());
    m_advanced->setButtonMask(FinishCancel);
    m_advanced->setFinishHandler([this] { return backTo(MenuPage); });
    m_advanced->setCancelHandler([this] { return backTo(MenuPage); });
    addPage(AdvancedPage, m_advanced);
}

WaitForPredicatePage* ConfigureControllerHelper::waitPage(Page page) const
{
    switch (page) {
    case RebootWaitPage:
        return m_rebootWait;
    case SecurityWaitPage:
        return m_securityWait;
    case NetworkWaitPage:
        return m_networkWait;
    case ClockWaitPage:
        return m_clockWait;
    default:
        return nullptr;
    }
}

// Lets a finish or cancel handler navigate and answer in one expression: the false tells the
// helper not to close.
bool ConfigureControllerHelper::backTo(Page page)
{
    goBackToPage(page);
    return false;
}

// The start page is already showing from the constructor. It is skipped at once if the node is
// directly connected; otherwise onNodeChanged() goes on later.
bool ConfigureControllerHelper::start()
{
    if (m_model.editor().isDirectlyConnected())
        goOnDirectly();
    return true;
}

// Picks the first useful page for a connected node. An uninitialised one gets the menu placed
// before the security page, because the security wait and the security page's cancel handler go
// back to the menu. An initialised one goes to the menu if logged in, else to the login.
void ConfigureControllerHelper::goOnDirectly()
{
    const NodeEditor& editor = m_model.editor();
    if (!editor.isInitialised())
        goToPages({StartPage, MenuPage, SecurityPage});
    else
        goToPage(editor.isLoggedIn() ? MenuPage : LoginPage);
}

// Follows the node's connection and login state. The reboot wait is left alone because the
// controller is expected to disappear there, and changes that arrive during a page change are
// ignored so that navigation does not nest. The start page is handled before the lost-connection
// check, as it is the one page where having no direct connection is normal.
void ConfigureControllerHelper::onNodeChanged()
{
    const HelperPage* current = getCurrentPage();
    if (current == m_rebootWait || isNavigating())
        return;
    const bool direct = m_model.editor().isDirectlyConnected();
    if (current == m_start) {
        if (direct)
            goOnDirectly();
        return;
    }
    if (!direct) {
        goBackToPage(StartPage);
        return;
    }
    // Logged in meanwhile (the session came up with the remembered login):
    // nothing to ask.
    if (current == m_login && m_model.editor().isLoggedIn() && !m_login->isLoggingIn())
        goToPage(MenuPage);
}

// The editor's state tells which kind of edit began; anything but EditingGuest opens the user
// page.
void ConfigureControllerHelper::onEditStarted()
{
    goToPage(m_model.userEditor().state() == NodeUserEditor::EditingGuest ? EditGuestUser : EditUser);
}

void ConfigureControllerHelper::onLoggedIn()
{
    // The login's answer and its Next both lead here; only the first counts.
    if (getCurrentPage() == m_login)
        goToPage(MenuPage);
}

// Builds a predicate that holds once the node has been seen later than now. If uptime() is 5000 at
// the call, a lastSeen of 4800 or 5000 does not satisfy it, but 5200 does. The moment is captured
// by value, so each wait needs a new predicate; a reused one could be satisfied by a reply from
// before the current change.
std::unique_ptr<Predicate::AbstractPredicate> ConfigureControllerHelper::foundAgainPredicate() const
{
    // Only a discovery reply processed after this moment shows the new state.
    const std::int64_t since = m_model.nodes().uptime();
    QPointer<ConfigureControllerHelperModel> model(&m_model);
    return std::make_unique<Predicate::WrappedPredicate>(
        [model, since] { return model && model->editor().nodeInfo().lastSeen > since; });
}

// The predicate is set before the page is shown, so the wait never starts with the one from an
// earlier round.
bool ConfigureControllerHelper::waitForNetworkConfiguration()
{
    m_networkWait->setPredicate(foundAgainPredicate());
    return goToPage(NetworkWaitPage);
}

bool ConfigureControllerHelper::waitForReboot()
{
    m_rebootWait->setPredicate(foundAgainPredicate());
    return goToPage(RebootWaitPage);
}

bool ConfigureControllerHelper::verifyClockChange()
{
    // Read before goToPage(), because leaving the page sends the new time. The wait ends at the
    // first reported value that differs: with 1000 stored, 1000 keeps waiting, while 1001 or 900
    // completes it.
    const std::uint64_t reported = m_model.editor().nodeInfo().status.clockSeconds;
    QPointer<ConfigureControllerHelperModel> model(&m_model);
    m_clockWait->setPredicate(std::make_unique<Predicate::WrappedPredicate>(
        [model, reported] { return model && model->editor().nodeInfo().status.clockSeconds != reported; }));
    // Leaving the set-clock page sends the time; a refused time keeps it.
    return goToPage(ClockWaitPage);
}

void ConfigureControllerHelper::onRebootTimedOut()
{
    // Goes back first so that the notice appears on the page the user returns to and not on the
    // wait page being left.
    goBack();
    if (HelperPage* page = getCurrentPage())
        page->showNotice(tr("%1 did not come back.").arg(m_model.editor().displayName()),
                         tr("The controller was not found again after formatting its storage. Check that it is "
                            "powered and connected."),
                         tr("Ok"));
}

void ConfigureControllerHelper::retranslate()
{
    const NodeEditor& editor = m_model.editor();
    const QString type = editor.typeName();
    // Without a serial number there is no particular controller to name, so the title falls back
    // to the type.
    const QString name = m_model.nodeKey().getSerialNumber().isEmpty() ? type : editor.displayName();
    setTitle(tr("Configure %1").arg(name));
    setWindowTitle(tr("Configure %1").arg(name));
    m_securityWait->text = tr("Initialising security...");
    m_login->setSubtitle(tr("You must log in to configure the %1.").arg(type));
    m_networkWait->text = tr("Configuring network...");
    m_rebootWait->text = tr("Waiting for %1 to reboot...").arg(editor.displayName());
    m_rebootWait->setFinishButtonText(tr("Close without waiting"));
    m_clockWait->text = tr("Setting the clock...");
    HelperWidget::retranslate();
}
