/*
 * Turns the live state of the device and its node watcher into a title, a subtitle and a yes or no
 * on whether discovery can go ahead. Nothing is cached: isComplete() and subtitleText() ask the
 * watcher and device afresh on every call, and a change signal from either one reruns
 * retranslate() and then reports validityChanged. The bus list is the exception: setBuses() keeps
 * a copy, and a pick in the chooser is looked up there and passed on as busChosen.
 */
#include "helpers/dali_discovery/dali_discovery_start_page.h"

#include "appengine/flavours/flavour_definition.h"
#include "common/appengine/dali_controller.h"
#include "helpers/dali_discovery/abstract_dali_discovery_device_interface.h"
#include "helpers/helper_widget.h"
#include "helpers/unassigned_controller_text.h"
#include "node_network/node_watcher.h"
#include "style/vesko_header_label.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

DaliDiscoveryStartPage::DaliDiscoveryStartPage(HelperWidget& helper, AbstractDaliDiscoveryDeviceInterface& device,
                                               const FlavourDefinition& flavour)
    : HelperPage(helper)
    , m_device(device)
    , m_flavour(flavour)
    , m_header(new VeskoHeaderLabel(this))
    , m_busLabel(new QLabel(this))
    , m_buses(new QComboBox(this))
    , m_lights(new QLabel(this))
{
    setObjectName(QStringLiteral("daliDiscoveryStartPage"));
    m_buses->setObjectName(QStringLiteral("daliBusChooser"));
    // Both start hidden; setBuses() shows them once there is a choice to make.
    m_busLabel->setBuddy(m_buses);
    m_busLabel->hide();
    m_buses->hide();
    m_lights->setObjectName(QStringLiteral("daliLightsNotice"));
    m_lights->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_busLabel);
    layout->addWidget(m_buses);
    layout->addSpacing(12);
    layout->addWidget(m_lights);
    layout->addStretch(1);
    // activated fires only when the user picks an entry, so filling the chooser from code does not
    // announce a bus. The index is checked against m_busList because the signal carries only a
    // position.
    connect(m_buses, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && std::size_t(index) < m_busList.size())
            emit busChosen(m_busList[std::size_t(index)].universeId, m_busList[std::size_t(index)].interfaceId);
    });
    // The texts are renewed first, so whoever handles validityChanged directly finds the page
    // already showing the new state.
    const auto refresh = [this] {
        retranslate();
        emit validityChanged();
    };
    connect(&m_device, &AbstractDaliDiscoveryDeviceInterface::deviceReadyChanged, this, refresh);
    connect(&m_device.nodeWatcher(), &NodeWatcher::nodeChanged, this, refresh);
    retranslate();
}

// The watcher conditions must all hold; only the last one has two ways through. A device that is
// not ready still passes while it merely waits for a log-in.
bool DaliDiscoveryStartPage::isComplete() const
{
    const NodeWatcher& watcher = m_device.nodeWatcher();
    return watcher.isDirectlyConnected() && watcher.hasProject() && watcher.insideSubnet() && watcher.firmwareOk()
           && !watcher.isInTestMode() && !watcher.isBusy() && (m_device.isDeviceReady() || awaitsLogIn());
}

bool DaliDiscoveryStartPage::awaitsLogIn() const
{
    // Everything else is in order: Discover leads to the log-in page, which
    // then goes on to the discovery. Without this the page would ask for a
    // Discover it keeps disabled.
    return !m_device.isLoggedIn() && m_device.onlineState() == int(DaliController::NotAuthenticated);
}

// The first obstacle found is the one named, so the order matters: a missing or offline controller
// comes before the checks in the order isComplete() makes them.
QString DaliDiscoveryStartPage::subtitleText() const
{
    const NodeWatcher& watcher = m_device.nodeWatcher();
    if (watcher.nodeKey().getSerialNumber().isEmpty())
        return ControllerHelperTexts::noControllerAssigned(watcher.typeName());
    const QString name = watcher.displayName();
    if (!watcher.isOnline())
        return watcher.offlineText();
    if (!watcher.isDirectlyConnected())
        return tr("DALI discovery is not supported via cloud.");
    if (!watcher.hasProject())
        return tr("The security settings of %1 need to be initialised before it can be used.").arg(name);
    if (!watcher.insideSubnet())
        return tr("%1 is on the wrong network.").arg(name);
    if (!watcher.firmwareOk())
        return tr("%1 is running a different firmware version.").arg(name);
    // Both values go into one arg() call, so a "%2" inside the controller's name is not taken for
    // a placeholder. Without a rotary dial the position is left empty.
    if (watcher.isInTestMode())
        return tr("%1 is running a test pattern.\nTurn the rotary dial to %2 to continue.")
            .arg(name, m_flavour.rotaryDial ? m_flavour.rotaryDial->runPositionLabel() : QString());
    if (watcher.isBusy())
        return tr("%1 is currently performing a file transfer.").arg(name);
    if (awaitsLogIn())
        return tr("Press Discover and log in to %1 to start.").arg(name);
    if (m_device.onlineState() != int(DaliController::HostDeviceMissing))
        return tr("Press Discover to start.");
    return tr("%1 is not joined to %2.").arg(m_device.deviceName(), name);
}

// The chooser's entries and m_busList must keep the same order, as the chosen index is used on
// both. With no entry for currentUniverse, the combo box stays on its first one.
void DaliDiscoveryStartPage::setBuses(const std::vector<DaliBus>& buses, std::uint32_t currentUniverse)
{
    m_busList = buses;
    const QSignalBlocker blocker(m_buses);
    m_buses->clear();
    for (const DaliBus& bus : buses) {
        m_buses->addItem(bus.name);
        // The entry just added is the last: for the second bus count() is 2, so index 1 is
        // selected.
        if (bus.universeId == currentUniverse)
            m_buses->setCurrentIndex(m_buses->count() - 1);
    }
    m_busLabel->setVisible(buses.size() > 1);
    m_buses->setVisible(buses.size() > 1);
}

void DaliDiscoveryStartPage::retranslate()
{
    m_busLabel->setText(tr("Each DALI bus holds 64 short addresses of its own. Discover the bus:"));
    // Said before Discover: the installer may be on a lit site.
    m_lights->setText(tr("The lights on this bus: discovery and addressing only ask the ballasts and give them "
                         "short addresses, so the levels the bus shows stay as they are. Highlighting a ballast "
                         "sets it to full; when highlighting ends or this helper closes, only the highlighted "
                         "ballasts are switched off again and the controller's running output takes them back. "
                         "The level a ballast had before it was highlighted is not read from it and is not "
                         "restored: a ballast the controller does not drive stays off."));
    m_header->setTitle(isComplete() ? tr("DALI discovery is ready to start.")
                                    : tr("DALI discovery cannot be started."));
    m_header->setSubtitle(subtitleText());
    setNextButtonText(tr("Discover"));
}
