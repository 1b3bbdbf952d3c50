#include "helpers/reload_firmware/reload_controller_firmware_start_page.h"

#include "appengine/services/application_identity.h"
#include "helpers/helper_widget.h"
#include "helpers/reload_firmware/firmware_version_panel.h"
#include "helpers/unassigned_controller_text.h"
#include "node_network/firmware_file.h"
#include "node_network/node_watcher.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

ReloadControllerFirmwareStartPage::ReloadControllerFirmwareStartPage(HelperWidget& helper, NodeWatcher& watcher,
                                                                     const QString& firmwarePath)
    : HelperPage(helper)
    , m_watcher(watcher)
    , m_firmware(FirmwareFile::check(firmwarePath))
    , m_header(new VeskoHeaderLabel(this))
    , m_versions(new FirmwareVersionPanel(this))
{
    setObjectName(QStringLiteral("reloadControllerFirmwareStartPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createSpacer());
    layout->addWidget(m_versions);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        updateTexts();
        emit validityChanged();
    });
    retranslate();
}

bool ReloadControllerFirmwareStartPage::isComplete() const
{
    return m_firmware == FirmwareFile::State::Ready && m_watcher.isDirectlyConnected() && m_watcher.isInitialised()
           && m_watcher.insideSubnet() && !m_watcher.isBusy();
}

void ReloadControllerFirmwareStartPage::retranslate()
{
    setNextButtonText(tr("Reload Firmware"));
    updateTexts();
}

void ReloadControllerFirmwareStartPage::styleChanged()
{
    m_versions->updateColours();
}

QString ReloadControllerFirmwareStartPage::subtitle() const
{
    const QString name = m_watcher.displayName();
    if (m_watcher.nodeKey().getSerialNumber().isEmpty())
        return ControllerHelperTexts::noControllerAssigned(m_watcher.typeName());
    if (!m_watcher.isOnline())
        return m_watcher.offlineText();
    if (!m_watcher.isDirectlyConnected())
        return tr("Firmware reload is not supported via cloud.");
    if (!m_watcher.isInitialised())
        return tr("The security settings of %1 need to be initialised before it can be used.").arg(name);
    if (!m_watcher.insideSubnet())
        return tr("%1 is on the wrong network.").arg(name);
    if (m_watcher.isBusy())
        return tr("%1 is currently performing a file transfer.").arg(name);
    if (m_firmware == FirmwareFile::State::Missing)
        return tr("The firmware file is not found.");
    if (m_firmware != FirmwareFile::State::Ready)
        return tr("The firmware file is damaged. Try reinstalling %1.").arg(VeskoIdentity::productName);
    return tr("Press Reload Firmware to reload the firmware on %1.").arg(name);
}

void ReloadControllerFirmwareStartPage::updateTexts()
{
    m_header->setTitle(isComplete() ? tr("The firmware is ready to be reloaded.")
                                    : tr("The firmware cannot be reloaded."));
    m_header->setSubtitle(subtitle());
    const bool online = m_watcher.isOnline();
    m_versions->setVisible(online);
    if (!online)
        return;
    m_versions->setDevice(tr("%1 is running version").arg(m_watcher.displayName()),
                          FirmwareVersionPanel::versionText(m_watcher.nodeInfo().firmwareVersion));
    const bool mismatch = !m_watcher.firmwareOk();
    m_versions->setProgram(mismatch ? tr("Reloading firmware will install") : tr("This is the correct firmware version."),
                           FirmwareVersionPanel::programVersionText());
    m_versions->setProgramVersionVisible(mismatch);
    m_versions->setDeviceVersionWrong(mismatch);
}
