#include "helpers/reload_firmware/reload_remote_device_firmware_start_page.h"

#include "appengine/services/application_identity.h"
#include "helpers/helper_widget.h"
#include "model/output/node_key.h"
#include "node_network/firmware_file.h"
#include "node_network/node_watcher.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

ReloadRemoteDeviceFirmwareStartPage::ReloadRemoteDeviceFirmwareStartPage(HelperWidget& helper, NodeWatcher& watcher,
                                                                         const QString& firmwarePath)
    : HelperPage(helper)
    , m_watcher(watcher)
    , m_firmware(FirmwareFile::check(firmwarePath))
    , m_header(new VeskoHeaderLabel(this))
{
    setObjectName(QStringLiteral("reloadRemoteDeviceFirmwareStartPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        updateTexts();
        emit validityChanged();
    });
    retranslate();
}

bool ReloadRemoteDeviceFirmwareStartPage::isComplete() const
{
    return m_firmware == FirmwareFile::State::Ready && m_watcher.isOnline() && m_watcher.insideSubnet()
           && !m_watcher.isBusy();
}

void ReloadRemoteDeviceFirmwareStartPage::retranslate()
{
    setNextButtonText(tr("Reload Firmware"));
    updateTexts();
}

QString ReloadRemoteDeviceFirmwareStartPage::subtitle() const
{
    const NodeKey& key = m_watcher.nodeKey();
    const auto* type = std::get_if<0>(&key.getType());
    if (key.isNull() || !type || *type == NodeKey::NoHardwareType || key.getSerialNumber().isEmpty())
        return tr("A device has not been selected.");
    if (!m_watcher.isOnline())
        return tr("The device is not online.");
    if (!m_watcher.insideSubnet())
        return tr("The device is on the wrong network.");
    if (m_watcher.isBusy())
        return tr("The device is currently performing a file transfer.");
    if (m_firmware == FirmwareFile::State::Missing)
        return tr("The firmware file is not found.");
    if (m_firmware != FirmwareFile::State::Ready)
        return tr("The firmware file is damaged. Try reinstalling %1.").arg(VeskoIdentity::productName);
    return tr("Press Reload Firmware to reload the firmware on %1.").arg(key.getSerialNumber());
}

void ReloadRemoteDeviceFirmwareStartPage::updateTexts()
{
    m_header->setTitle(isComplete() ? tr("The firmware is ready to be reloaded.")
                                    : tr("The firmware cannot be reloaded."));
    m_header->setSubtitle(subtitle());
}
