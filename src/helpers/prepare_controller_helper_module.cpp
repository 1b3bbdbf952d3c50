/*
 * Leads a controller through its open checklist tasks in a loop. The checklist page's activation
 * or a successful login runs continueChecklist, which picks the page for the current task and puts
 * the login in front of network and firmware work. A page that has done its part hands over to a
 * wait page, whose predicate watches the node through the shared editor. Completion, timeout and
 * cancel all lead back to the checklist, so each task ends where the next one is chosen.
 */
#include "helpers/prepare_controller_helper_module.h"

#include "helpers/configure_device_network_page.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/helper_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/reload_firmware_page.h"
#include "helpers/security_initialisation_page.h"
#include "helpers/upload_finished_page.h"
#include "helpers/wait_for_predicate_page.h"
#include "helpers/wrapped_predicate.h"
#include "node_network/node_controller.h"
#include "node_network/upload_result.h"

#include <QPointer>

namespace {

// For the two pages that send a change: their Finish is answered by a handler that moves on to a
// wait page.
constexpr HelperNavigationMask FinishCancel = HelperNavigation::Finish | HelperNavigation::Cancel;
constexpr HelperNavigationMask BackCancel = HelperNavigation::Back | HelperNavigation::Cancel;

} // namespace

// The editor is built from the controller and the checklist from the editor, so the header must
// keep declaring m_editor before m_checklist.
PrepareControllerHelperModule::PrepareControllerHelperModule(HelperWidget& host, NodeController& nodes)
    : HelperModule(host, &host), m_nodes(nodes), m_editor(nodes), m_checklist(m_editor)
{
    // The pages come first because retranslate and updateRebootText write through the page
    // pointers, which are null until then. Called from the constructor, this runs this class's
    // createPages even if a derived class overrides it.
    createPages();
    connect(&m_editor, &NodeWatcher::nodeKeyChanged, this, &PrepareControllerHelperModule::updateRebootText);
    connect(&m_editor, &NodeWatcher::nodeChanged, this, &PrepareControllerHelperModule::validityChanged);
    retranslate();
}

PrepareControllerHelperModule::~PrepareControllerHelperModule() = default;

// Gives the wait pages their common behaviour but neither predicate nor text: retranslate sets the
// texts, and the predicate comes from createPages or from the step that starts the wait.
WaitForPredicatePage* PrepareControllerHelperModule::createWaitPage(PageKey key)
{
    auto* page = createPage<WaitForPredicatePage>(key);
    page->setButtonMask(BackCancel);
    page->setCancelHandler([this] { return backToChecklist(); });
    connect(page, &WaitForPredicatePage::complete, this, [this] { goBackToPage(ChecklistPage); });
    // A controller that never shows up again leaves its task open.
    connect(page, &WaitForPredicatePage::timedOut, this, [this] { goBackToPage(ChecklistPage); });
    return page;
}

// Builds the pages and joins them up. Only the security wait gets its predicate here, because
// hasProject can be asked at any moment; the network and reboot waits compare against a start time
// and get theirs just before they are shown.
void PrepareControllerHelperModule::createPages()
{
    m_checklistPage = createPage<ConfigureNodeChecklistPage>(ChecklistPage, m_checklist, m_editor);
    connect(m_checklistPage, &ConfigureNodeChecklistPage::activated, this,
            &PrepareControllerHelperModule::continueChecklist);

    m_securityPage = createPage<SecurityInitialisationPage>(SecurityPage, m_editor);
    m_securityPage->setButtonMask(FinishCancel);
    m_securityPage->setNextHandler([this] { goToPage(SecurityWaitPage); });
    // Returns false because Finish ends only this page's input here: the wait for the result is
    // still ahead, so the helper must stay open.
    m_securityPage->setFinishHandler([this] {
        goToPage(SecurityWaitPage);
        return false;
    });
    m_securityPage->setCancelHandler([this] { return backToChecklist(); });

    m_securityWait = createWaitPage(SecurityWaitPage);
    m_securityWait->setPredicate(std::make_unique<Predicate::WrappedPredicate>([this] { return m_editor.hasProject(); }));

    m_loginPage = createPage<NodeLoginPage>(LoginPage, m_nodes);
    m_loginPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel);
    m_loginPage->flags |= HelperPageFlag::SkipOnBack;
    // Arrives while the login page is still the current one, a case continueChecklist lets through
    // to the task's own page.
    connect(m_loginPage, &NodeLoginPage::authenticated, this, &PrepareControllerHelperModule::continueChecklist);
    m_loginPage->setCancelHandler([this] { return backToChecklist(); });

    m_networkPage = createPage<ConfigureDeviceNetworkPage>(NetworkPage, m_editor);
    m_networkPage->setButtonMask(FinishCancel);
    // The page sends the settings when asked to leave and goes on by Next
    // once the controller took them.
    m_networkPage->setNextHandler([this] { waitForNetworkConfiguration(); });
    m_networkPage->setFinishHandler([this] {
        waitForNetworkConfiguration();
        return false;
    });
    m_networkPage->setCancelHandler([this] { return backToChecklist(); });

    m_networkWait = createWaitPage(NetworkWaitPage);

    m_firmwarePage =
        createPage<ReloadFirmwarePage>(FirmwarePage, m_nodes, ReloadFirmwarePage::bundlePath(7));
    m_firmwarePage->setButtonMask(BackCancel);
    m_firmwarePage->flags |= HelperPageFlag::SkipOnBack;
    connect(m_firmwarePage, &ReloadFirmwarePage::complete, this, &PrepareControllerHelperModule::onFirmwareReloadComplete);
    m_firmwarePage->setCancelHandler([this] { return backToChecklist(); });

    m_rebootWait = createWaitPage(RebootWaitPage);
}

// Gives null for a key that is not a wait page, LoginPage (3) for example, so callers must check
// the result.
WaitForPredicatePage* PrepareControllerHelperModule::waitPage(PageKey key) const
{
    switch (key) {
    case SecurityWaitPage: return m_securityWait;
    case NetworkWaitPage: return m_networkWait;
    case RebootWaitPage: return m_rebootWait;
    default: return nullptr;
    }
}

// Shared by the cancel handlers. The false they pass on keeps the cancel to the task at hand: the
// user lands on the checklist instead of leaving the helper.
bool PrepareControllerHelperModule::backToChecklist()
{
    goBackToPage(ChecklistPage);
    return false;
}

// The editor, the login page's watcher and the firmware page each hold a key of their own. They
// must change together, or the login or the reload would concern another node than the checklist
// shows.
void PrepareControllerHelperModule::setNodeKey(const NodeKey& key)
{
    m_editor.setNodeKey(key);
    m_loginPage->watcher.setNodeKey(key);
    m_firmwarePage->setNodeKey(key);
}

void PrepareControllerHelperModule::setChecklistButtonMask(HelperNavigationMask mask)
{
    m_checklistPage->setButtonMask(mask);
}

void PrepareControllerHelperModule::setChecklistNextHandler(std::function<void()> handler)
{
    m_checklistPage->setNextHandler(std::move(handler));
}

void PrepareControllerHelperModule::setChecklistFinishHandler(std::function<bool()> handler)
{
    m_checklistPage->setFinishHandler(std::move(handler));
}

// Does nothing when the current item is none of the three tasks handled here. Example: with
// Firmware current and nobody logged in, the first call shows the login page; authenticated then
// calls again, and this time the firmware page opens.
void PrepareControllerHelperModule::continueChecklist()
{
    const std::uint32_t task = m_checklist.currentItem();
    if (task == NodeConfigurationChecklist::SecurityInitialisation) {
        // An uninitialised controller has no account to log in with.
        m_checklist.setCurrentItem(task);
        goToPage(SecurityPage);
        return;
    }
    if (task != NodeConfigurationChecklist::NetworkSettings && task != NodeConfigurationChecklist::Firmware)
        return;
    // Being on the login page counts as logged in, so the step after authenticated does not depend
    // on the editor already reporting the login.
    if (m_editor.isLoggedIn() || m_loginPage->isCurrentPage()) {
        // The item is set only if the page was really entered; a refused change of page leaves the
        // checklist as it was.
        if (goToPage(task == NodeConfigurationChecklist::NetworkSettings ? NetworkPage : FirmwarePage))
            m_checklist.setCurrentItem(task);
        return;
    }
    // The subtitle depends on the current task, which may have changed since it was last set, so
    // it is renewed before the page is shown.
    updateLoginSubtitle();
    goToPage(LoginPage);
}

void PrepareControllerHelperModule::updateLoginSubtitle()
{
    const std::uint32_t task = m_checklist.currentItem();
    if (task == NodeConfigurationChecklist::Firmware)
        m_loginPage->setSubtitle(tr("You must log in to reload the firmware."));
    else if (task == NodeConfigurationChecklist::NetworkSettings)
        m_loginPage->setSubtitle(tr("You must log in to configure the %1.").arg(m_editor.typeName()));
    else
        m_loginPage->setSubtitle({});
}

// Takes the time at the moment of the call, so it must be called when the wait begins and not when
// the pages are built. With since at 5000, a reply seen at 5000 does not count and one at 5001
// does.
std::unique_ptr<Predicate::AbstractPredicate> PrepareControllerHelperModule::makeWaitForConfigReplyPredicate() const
{
    // Only a discovery reply stamped after this moment shows the new state;
    // one of the same millisecond may predate the change.
    const std::int64_t since = m_nodes.uptime();
    // The predicate is handed to a page and might be asked after this module is gone. The QPointer
    // is null by then and the answer is false, instead of a read from a destroyed editor.
    QPointer<const PrepareControllerHelperModule> self(this);
    return std::make_unique<Predicate::WrappedPredicate>(
        [self, since] { return self && self->m_editor.nodeInfo().lastSeen > since; });
}

// Each wait gets a new predicate, set before its page is entered: one left from an earlier attempt
// would be met at once by a reply older than these settings.
void PrepareControllerHelperModule::waitForNetworkConfiguration()
{
    m_networkWait->setPredicate(makeWaitForConfigReplyPredicate());
    goToPage(NetworkWaitPage);
}

QString PrepareControllerHelperModule::firmwareFailureText(int result, const NodeWatcher& watcher)
{
    if (result == static_cast<int>(UploadResult::Cancelled))
        return {};
    return UploadFinishedPage::failureText(result, watcher);
}

// Result 0 is success, and only then is there a reboot to wait for. Any other result, a cancel
// included, returns to the checklist at once.
void PrepareControllerHelperModule::onFirmwareReloadComplete()
{
    const int result = m_firmwarePage->result();
    if (result != 0) {
        showNotice(tr("The firmware reload failed."), firmwareFailureText(result, m_editor), tr("Ok"));
        goBackToPage(ChecklistPage);
        return;
    }
    m_rebootWait->setPredicate(makeWaitForConfigReplyPredicate());
    goToPage(RebootWaitPage);
}

// The text contains the node's name, so it is rebuilt when the editor's key changes as well as on
// a change of language.
void PrepareControllerHelperModule::updateRebootText()
{
    m_rebootWait->text = tr("Waiting for %1 to reboot...").arg(m_editor.displayName());
}

void PrepareControllerHelperModule::retranslate()
{
    updateLoginSubtitle();
    m_securityWait->text = tr("Initialising security...");
    m_networkWait->text = tr("Configuring network...");
    m_rebootWait->detailText = tr("This might take a little while.");
    updateRebootText();
}
