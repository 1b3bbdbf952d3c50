/*
 * Edits a node's pending network settings in place and sends them when the user goes forward or
 * finishes. Each field writes straight into the editor's pending copy, then edited() refreshes the
 * warning and the buttons. Leaving takes two passes: the first canLeave() checks the settings,
 * starts the commit and returns false; when the node answers with success, m_committed is set and
 * the navigation is resumed, which canLeave() now lets through. m_committing bars a second send
 * while the answer is awaited.
 */
#include "helpers/configure_device_network_page.h"

#include "controller_messages/controller_settings.h"
#include "helpers/controller_settings_report.h"
#include "helpers/helper_widget.h"
#include "node_network/node_controller.h"
#include "node_network/node_editor.h"
#include "pellin_core/network.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "pellin_widgets/input/ip_configuration_widget.h"
#include "style/future_variant.h"

#include <QGridLayout>
#include <QHostAddress>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// True only if the key's type holds the variant's first alternative with a value from 1 to 10;
// get_if gives null for another alternative.
bool isControllerType(const NodeKey& key)
{
    const auto* type = std::get_if<0>(&key.getType());
    return type && *type >= 1 && *type <= 10;
}

} // namespace

ConfigureDeviceNetworkPage::ConfigureDeviceNetworkPage(HelperWidget& helper, NodeEditor& editor)
    : HelperPage(helper)
    , m_editor(editor)
    , m_title(new QLabel(this))
    , m_ip(new IpConfigurationWidget(this))
    , m_dnsBlock(new QWidget(this))
    , m_dns1Label(new QLabel(m_dnsBlock))
    , m_dns2Label(new QLabel(m_dnsBlock))
    , m_dns1(new IPAddressEdit(m_dnsBlock))
    , m_dns2(new IPAddressEdit(m_dnsBlock))
    , m_networkLabel(new QLabel(this))
    , m_sessionWarning(new QLabel(this))
{
    m_ip->setOptions(IpConfigurationWidget::DhcpChoice | IpConfigurationWidget::DefaultGateway, true);
    auto* grid = new QGridLayout(m_dnsBlock);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_dns1Label, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_dns1, 0, 1);
    grid->addWidget(m_dns2Label, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_dns2, 1, 1);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_ip);
    layout->addWidget(m_dnsBlock);
    layout->addWidget(m_networkLabel);
    layout->addWidget(m_sessionWarning);
    layout->addStretch(1);
    m_networkLabel->setWordWrap(true);
    m_sessionWarning->setObjectName(QStringLiteral("sessionWarning"));
    m_sessionWarning->setWordWrap(true);
    m_sessionWarning->hide();
    setFocusProxy(m_ip);
    setTabOrder(m_ip, m_dns1);
    setTabOrder(m_dns1, m_dns2);

    connect(m_ip, &IpConfigurationWidget::dhcpToggled, this, [this](bool on) {
        ControllerSettings& pending = m_editor.editedSettings();
        // Changes just the DHCP bit and leaves the other flags as they are. The DNS boxes are
        // disabled along with it, but their addresses stay in the pending copy.
        pending.flags = on ? (pending.flags | ControllerSettings::UseDhcp) : (pending.flags & ~ControllerSettings::UseDhcp);
        m_dns1->setEnabled(!on);
        m_dns2->setEnabled(!on);
        edited();
    });
    connect(m_ip, &IpConfigurationWidget::ipAddressChanged, this, [this](const QHostAddress& address) {
        m_editor.editedSettings().ipAddress = address.toIPv4Address();
        edited();
    });
    connect(m_ip, &IpConfigurationWidget::subnetChanged, this, [this](const QHostAddress& mask) {
        m_editor.editedSettings().subnetMask = mask.toIPv4Address();
        edited();
    });
    connect(m_ip, &IpConfigurationWidget::defaultGatewayChanged, this, [this](const QHostAddress& gateway) {
        m_editor.editedSettings().defaultGateway = gateway.toIPv4Address();
        edited();
    });
    connect(m_dns1, &IPAddressEdit::addressEdited, this, [this] {
        m_editor.editedSettings().dnsServer1 = m_dns1->address();
        edited();
    });
    connect(m_dns2, &IPAddressEdit::addressEdited, this, [this] {
        m_editor.editedSettings().dnsServer2 = m_dns2->address();
        edited();
    });
    // The display name is part of the label about the other network, so the texts are set again
    // when the node's key changes.
    connect(&m_editor, &NodeWatcher::nodeKeyChanged, this, [this] { retranslate(); });
    retranslate();
}

ConfigureDeviceNetworkPage::~ConfigureDeviceNetworkPage() = default;

void ConfigureDeviceNetworkPage::retranslate()
{
    m_title->setText(tr("Network settings"));
    m_dns1Label->setText(tr("DNS server 1"));
    m_dns2Label->setText(tr("DNS server 2"));
    m_networkLabel->setText(tr("%1 is on a different network.").arg(m_editor.displayName()));
    setFinishButtonText(tr("Commit"));
    alignLabels();
}

// Lines up the labels of the IP widget and the DNS block, which are separate layouts. The former
// width is cleared and the layout activated first, or an earlier, wider setting would be measured
// again and the column could not shrink after a change of language.
void ConfigureDeviceNetworkPage::alignLabels()
{
    m_ip->setLabelColumnWidth(0);
    layout()->activate();
    const int width = std::max({m_ip->labelColumnWidth(), m_dns1Label->sizeHint().width(),
                                m_dns2Label->sizeHint().width()});
    m_ip->setLabelColumnWidth(width);
    // Both DNS labels share one grid column, so fixing the first label's width also sets the
    // column for the second. Widths of 80, 95 and 100 give 100 throughout.
    m_dns1Label->setFixedWidth(width);
}

// Starts a fresh edit on each showing. beginSettingsEdit() must come before loadFields(), which
// reads the pending copy, and the labels are aligned last, once the blocks' visibility is settled.
void ConfigureDeviceNetworkPage::onActivated()
{
    m_committed = false;
    m_lastMessage.clear();
    m_editor.beginSettingsEdit();
    loadFields();
    m_dnsBlock->setVisible(m_editor.insideSubnet() && m_editor.firmwareOk() && isControllerType(m_editor.nodeKey()));
    m_networkLabel->setVisible(!m_editor.insideSubnet());
    updateSessionWarning();
    alignLabels();
    emit validityChanged();
}

void ConfigureDeviceNetworkPage::updateSessionWarning()
{
    // The settings in force and the pending ones are compared only during an edit. The text is
    // rebuilt at each change because it depends on the pending settings.
    const bool ends = m_editor.isEditing()
                      && ControllerSettingsReport::endsSession(m_editor.networkSettings(), m_editor.editedSettings());
    if (ends)
        m_sessionWarning->setText(
            ControllerSettingsReport::sessionWarning(m_editor.displayName(), m_editor.editedSettings()));
    m_sessionWarning->setVisible(ends);
}

void ConfigureDeviceNetworkPage::loadFields()
{
    const ControllerSettings& pending = m_editor.editedSettings();
    const bool dhcp = pending.flags & ControllerSettings::UseDhcp;
    // Without the blockers, filling the fields would run the change handlers, which write to the
    // same pending copy and mark it as edited.
    const QSignalBlocker blockIp(m_ip);
    const QSignalBlocker blockDns1(m_dns1);
    const QSignalBlocker blockDns2(m_dns2);
    m_ip->setDhcpEnabled(dhcp);
    m_ip->setIpAddress(QHostAddress(pending.ipAddress));
    m_ip->setSubnetMask(QHostAddress(pending.subnetMask));
    m_ip->setDefaultGateway(QHostAddress(pending.defaultGateway));
    m_dns1->setAddress(pending.dnsServer1);
    m_dns2->setAddress(pending.dnsServer2);
    m_dns1->setEnabled(!dhcp);
    m_dns2->setEnabled(!dhcp);
}

// Runs after each change by the user, once the new value is in the pending copy. Clearing
// m_committed means that a change made after a successful commit has to be sent before the page
// can be left forward.
void ConfigureDeviceNetworkPage::edited()
{
    m_editor.editedSettings().flags &= ~ControllerSettings::Unedited;
    m_committed = false;
    updateSessionWarning();
    emit validityChanged();
}

// False while a commit is under way and after the node has taken the settings, so nothing is
// reported as unsaved then.
bool ConfigureDeviceNetworkPage::holdsUncommittedEdits() const
{
    return !m_committing && !m_committed && m_editor.isSettingsModified();
}

bool ConfigureDeviceNetworkPage::isComplete() const
{
    // A taken edit keeps the page complete, even if the editor no longer reports a modification.
    return (m_committed || m_editor.isSettingsModified()) && !m_committing;
}

std::uint32_t ConfigureDeviceNetworkPage::validate(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway)
{
    std::uint32_t problems = 0;
    Network::validateIpSettings(address, mask, gateway, &problems, Network::OutsideGateway::Refuse);
    return problems;
}

QString ConfigureDeviceNetworkPage::problemText(std::uint32_t problem)
{
    switch (problem) {
    case Network::AddressIsZero: return tr("The IP address is invalid.");
    case Network::AddressIsLoopback: return tr("The IP address is a loopback address.");
    case Network::BadNetmask: return tr("The subnet mask is invalid.");
    case Network::AddressIsNetwork: return tr("The IP address is a local address.");
    case Network::AddressIsBroadcast: return tr("The IP address is a broadcast address.");
    case Network::BadGateway: return tr("The default gateway address is invalid.");
    case Network::GatewayOutsideSubnet: return tr("The default gateway is not on the same network as the IP address.");
    default: return {};
    }
}

void ConfigureDeviceNetworkPage::showProblem(const QString& text)
{
    m_lastMessage = text;
    m_notice.reset(showMessageAsync(tr("The settings are not valid."), text, tr("OK")));
}

bool ConfigureDeviceNetworkPage::canLeave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        // Going back or cancelling drops the pending copy without sending it.
        m_editor.cancelSettingsEdit();
        return true;
    case HelperLeaveReason::Home: return false;
    case HelperLeaveReason::Forward:
    case HelperLeaveReason::Finish: break;
    }
    if (m_committed)
        return true;
    if (!m_editor.isSettingsModified() || m_committing)
        return false;
    const ControllerSettings& pending = m_editor.editedSettings();
    // With DHCP on, the static fields are not checked, so old contents in them cannot block the
    // commit.
    if (!(pending.flags & ControllerSettings::UseDhcp)) {
        if (const std::uint32_t problem = validate(pending.ipAddress, pending.subnetMask, pending.defaultGateway)) {
            // The message is shown and the focus moved to the field that matches the problem;
            // nothing has been sent at this point and the pending copy is kept for correction.
            showProblem(problemText(problem));
            if (problem == Network::BadNetmask)
                m_ip->focusField(4);
            else if (problem == Network::BadGateway || problem == Network::GatewayOutsideSubnet)
                m_ip->focusField(5);
            else
                m_ip->focusField(2);
            return false;
        }
    }
    commit(reason);
    // The page stays until the answer arrives; the callback in commit() then continues the
    // navigation with the same reason.
    return false;
}

void ConfigureDeviceNetworkPage::commit(HelperLeaveReason reason)
{
    m_committing = true;
    emit validityChanged();
    // Both are copies, captured by value: the report must describe the settings as they were when
    // sent, even if the editor's own have changed by the time of the answer.
    const ControllerSettings before = m_editor.networkSettings();
    const ControllerSettings sent = m_editor.editedSettings();
    m_editor.applySettingsWithResult(this, [this, reason, before, sent](int result) {
        m_committing = false;
        emit validityChanged();
        const QString name = m_editor.displayName();
        // This result is handled before the general failure because its message differs: the
        // outcome is unconfirmed, whereas the one below says the settings are unchanged.
        if (result == NodeController::AnsweredForAnotherController) {
            // The other controller may not be known; its serial number is then passed as an empty
            // string.
            const auto named = m_editor.controller().answeredAsAnother(m_editor.nodeKey());
            m_lastMessage = ControllerSettingsReport::foreignAnswerText(
                name, named ? named->getSerialNumber() : QString(), m_editor.nodeKey().getSerialNumber());
            m_notice.reset(showMessageAsync(tr("The settings could not be confirmed."), m_lastMessage, tr("OK")));
            return;
        }
        if (result != 0) {
            m_lastMessage = tr("%1 did not accept the network settings (answer %2); they are unchanged on it.")
                                .arg(name)
                                .arg(result);
            m_notice.reset(showMessageAsync(tr("The settings could not be changed."), m_lastMessage, tr("OK")));
            return;
        }
        // Must be set before goOnAfterCommit(), or canLeave() would not let the resumed navigation
        // through. In both failure cases it stays false, so the user can correct the settings and
        // try again.
        m_committed = true;
        m_lastMessage = ControllerSettingsReport::answerText(name, before, sent, result);
        emit committed();
        // Go on as the user asked, now that the node has the settings; the
        // report stays over the page that follows.
        goOnAfterCommit(reason);
        // The report is shown by the helper and not by this page, which may be hidden by now.
        // Without an owner no message appears, but lastMessage() still has the text.
        if (HelperWidget* owner = HelperWidget::ofPage(*this))
            m_report.reset(owner->showMessageAsync(ControllerSettingsReport::sentTitle(name), m_lastMessage, tr("OK")));
    });
}

void ConfigureDeviceNetworkPage::hideEvent(QHideEvent* event)
{
    // Takes a validation or refusal message away with the page; m_report is left alone.
    m_notice.reset();
    HelperPage::hideEvent(event);
}
