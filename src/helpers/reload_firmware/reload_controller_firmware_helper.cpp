#include "helpers/reload_firmware/reload_controller_firmware_helper.h"

#include "helpers/node_login_page.h"
#include "helpers/reload_firmware/reload_controller_firmware_finish_page.h"
#include "helpers/reload_firmware/reload_controller_firmware_start_page.h"
#include "helpers/reload_firmware_page.h"
#include "helpers/wait_for_predicate_page.h"
#include "helpers/wrapped_predicate.h"
#include "model/output/node_key.h"
#include "node_network/node_controller.h"
#include "node_network/node_watcher.h"

#include <QPointer>

#include <limits>

namespace {

// The user ends the wait; the controller is given all the time it needs.
constexpr int Unlimited = std::numeric_limits<int>::max() / WaitForPredicatePage::RoundMs;

} // namespace

ReloadControllerFirmwareHelper::ReloadControllerFirmwareHelper(NodeController& nodes, const QString& serialNumber,
                                                               QWidget* parent)
    : HelperWidget(parent), m_nodes(nodes), m_watcher(*new NodeWatcher(nodes, this))
{
    setObjectName(QStringLiteral("reloadControllerFirmwareHelper"));
    m_watcher.setNodeKey(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, ControllerType), serialNumber));
    createPages();
    retranslate();
}

ReloadControllerFirmwareHelper::~ReloadControllerFirmwareHelper() = default;

void ReloadControllerFirmwareHelper::createPages()
{
    const QString firmware = ReloadFirmwarePage::bundlePath(ControllerType);
    m_start = new ReloadControllerFirmwareStartPage(*this, m_watcher, firmware);
    m_start->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    addPage(StartPage, m_start);

    m_login = new NodeLoginPage(*this, m_nodes);
    m_login->watcher.setNodeKey(m_watcher.nodeKey());
    m_login->setButtonMask(HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel);
    connect(m_login, &NodeLoginPage::authenticated, this, [this] {
        if (getCurrentPage() == m_login)
            goToPage(ReloadPage);
    });
    addPage(LoginPage, m_login);

    m_reload = new ReloadFirmwarePage(*this, m_nodes, firmware);
    m_reload->setNodeKey(m_watcher.nodeKey());
    m_reload->setButtonMask(HelperNavigation::Cancel);
    connect(m_reload, &ReloadFirmwarePage::complete, this, &ReloadControllerFirmwareHelper::onReloadComplete);
    addPage(ReloadPage, m_reload);

    m_wait = new WaitForPredicatePage(*this);
    m_wait->setButtonMask(HelperNavigation::Finish);
    m_wait->setTimeout(Unlimited);
    connect(m_wait, &WaitForPredicatePage::complete, this, [this] {
        m_finish->setResult(m_reload->result(), m_reload->refusalText());
        goToPage(FinishPage);
    });
    addPage(WaitPage, m_wait);

    m_finish = new ReloadControllerFirmwareFinishPage(*this, m_watcher);
    m_finish->setButtonMask(HelperNavigation::Finish);
    addPage(FinishPage, m_finish);
}

bool ReloadControllerFirmwareHelper::start()
{
    if (pageHistory().isEmpty())
        goToPage(StartPage);
    return true;
}

void ReloadControllerFirmwareHelper::defaultNext(HelperPageId id)
{
    if (id == StartPage)
        goToPage(m_watcher.isLoggedIn() ? ReloadPage : LoginPage);
    else if (id == FinishPage)
        goBackToPage(ReloadPage);
}

void ReloadControllerFirmwareHelper::onReloadComplete()
{
    if (getCurrentPage() != m_reload)
        return;
    if (m_reload->result() != 0) {
        m_finish->setResult(m_reload->result(), m_reload->refusalText());
        goToPage(FinishPage);
        return;
    }
    waitForReboot();
}

void ReloadControllerFirmwareHelper::waitForReboot()
{
    // The node table drops the controller once the transfer succeeded; its
    // record is stamped again only by a discovery reply after this moment.
    const std::int64_t since = m_nodes.uptime();
    QPointer<NodeWatcher> watcher(&m_watcher);
    m_wait->setPredicate(std::make_unique<Predicate::WrappedPredicate>(
        [watcher, since] { return watcher && watcher->nodeInfo().lastSeen > since; }));
    goToPage(WaitPage);
}

void ReloadControllerFirmwareHelper::retranslate()
{
    setTitle(tr("Reload Firmware"));
    setWindowTitle(tr("Reload Firmware"));
    m_login->setSubtitle(tr("You must log in to reload the firmware."));
    m_wait->text = tr("Waiting for %1 to reboot...").arg(m_watcher.nodeKey().getSerialNumber());
    m_wait->detailText = tr("This might take a little while. You can press Finish if you don't want to wait.");
    HelperWidget::retranslate();
}
