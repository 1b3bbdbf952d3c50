#include "helpers/reload_firmware/reload_controller_firmware_finish_page.h"

#include "appengine/services/application_identity.h"
#include "helpers/helper_widget.h"
#include "helpers/reload_firmware/firmware_version_panel.h"
#include "helpers/upload_finished_page.h"
#include "node_network/node_watcher.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

ReloadControllerFirmwareFinishPage::ReloadControllerFirmwareFinishPage(HelperWidget& helper, NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new VeskoHeaderLabel(this)), m_versions(new FirmwareVersionPanel(this))
{
    setObjectName(QStringLiteral("reloadControllerFirmwareFinishPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createSpacer());
    layout->addWidget(m_versions);
    layout->addStretch(1);
    m_versions->hide();
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &HelperPage::validityChanged);
    retranslate();
}

void ReloadControllerFirmwareFinishPage::retranslate()
{
    setNextButtonText(tr("Retry"));
    updateTexts();
}

void ReloadControllerFirmwareFinishPage::styleChanged()
{
    m_versions->updateColours();
}

bool ReloadControllerFirmwareFinishPage::versionsDiffer() const
{
    return !m_watcher.firmwareOk();
}

void ReloadControllerFirmwareFinishPage::setResult(int result, const QString& failureText)
{
    m_result = result;
    m_failureText = failureText;
    m_versions->setDevice(m_watcher.typeName(), FirmwareVersionPanel::versionText(m_watcher.nodeInfo().firmwareVersion));
    setButtonMask(result == 0 && !versionsDiffer() ? HelperNavigationMask(HelperNavigation::Finish)
                                                   : HelperNavigation::Next | HelperNavigation::Cancel);
    updateTexts();
    emit validityChanged();
}

void ReloadControllerFirmwareFinishPage::updateTexts()
{
    m_versions->setProgram(VeskoIdentity::productName, FirmwareVersionPanel::programVersionText());
    if (m_result == 0) {
        const bool differ = versionsDiffer();
        m_header->setTitle(tr("Upload Succeeded"));
        m_header->setSubtitle(differ ? tr("However, the firmware versions don't match.") : QString());
        m_versions->setVisible(differ);
        return;
    }
    m_versions->hide();
    // Refused before sending: nothing was uploaded, so nothing failed to be.
    m_header->setTitle(m_failureText.isEmpty() ? tr("Upload Failed") : tr("Firmware Not Sent"));
    m_header->setSubtitle(m_failureText.isEmpty() ? UploadFinishedPage::failureText(m_result, m_watcher)
                                                  : m_failureText);
}

bool ReloadControllerFirmwareFinishPage::isComplete() const
{
    return m_result == 0 || m_watcher.isOnline();
}
