#include "helpers/reload_firmware_page.h"

#include "appengine/services/application_identity.h"
#include "node_network/firmware_file.h"
#include "node_network/node_controller.h"
#include "style/future_variant.h"

#include <QFile>

#include <algorithm>
#include <climits>

ReloadFirmwarePage::ReloadFirmwarePage(HelperWidget& helper, NodeController& nodes, const QString& firmwarePath)
    : HelperProgressPage(helper), m_nodes(nodes), m_firmwarePath(firmwarePath)
{
    flags |= HelperPageFlag::SkipOnBack;
    connect(&m_nodes, &NodeController::nodeUploadProgress, this, &ReloadFirmwarePage::onProgress);
    connect(&m_nodes, &NodeController::nodeUploadResult, this, &ReloadFirmwarePage::onResult);
}

ReloadFirmwarePage::~ReloadFirmwarePage()
{
    if (m_transferring)
        m_nodes.cancelUpload(m_key);
}

int ReloadFirmwarePage::progressShift(const NodeKey& key)
{
    const auto* type = std::get_if<0>(&key.getType());
    if (!type)
        return 10;
    switch (*type) {
    case 109:
    case 110:
    case 114: return 9;
    default: return 10;
    }
}

QString ReloadFirmwarePage::bundlePath(std::uint8_t hardwareType)
{
    const QString prefix = QStringLiteral("firmware:");
    switch (hardwareType) {
    case 7: return prefix + QStringLiteral("kvq.app");
    case 111:
    case 112: return prefix + QStringLiteral("kvj.app");
    case 114: return prefix + QStringLiteral("qvnw4.app");
    case 115: return prefix + QStringLiteral("qvnm4.app");
    default: return prefix;
    }
}

QString ReloadFirmwarePage::percentText(int done, int total)
{
    const long long percent = total > 0 ? static_cast<long long>(done) * 100 / total : 0;
    return tr("%1% complete").arg(percent);
}

void ReloadFirmwarePage::onActivated()
{
    resetProgress();
    QMetaObject::invokeMethod(this, [this] { if (isCurrentPage()) start(); }, Qt::QueuedConnection);
}

void ReloadFirmwarePage::start()
{
    if (m_key.isNull()) {
        emit complete();
        return;
    }
    m_file = std::make_shared<QFile>(m_firmwarePath);
    m_refusal.clear();
    if (const FirmwareFile::State state = FirmwareFile::open(*m_file); state != FirmwareFile::State::Ready) {
        const QString fault = state == FirmwareFile::State::Missing ? tr("The firmware file was not found.")
                                                                    : tr("The firmware file is damaged.");
        m_notice.reset(showMessageAsync(fault, tr("Try reinstalling %1").arg(VeskoIdentity::productName), tr("OK")));
        // Refused here, before anything was sent: nobody cancelled, and the
        // device runs what it ran before.
        m_refusal = tr("%1 Nothing was sent to %2, which still runs the firmware it ran before. Try reinstalling %3.")
                        .arg(fault, m_key.getSerialNumber(), VeskoIdentity::productName);
        m_result = 5;
        m_file.reset();
        emit complete();
        return;
    }
    setText(tr("Uploading firmware to %1...").arg(m_key.getSerialNumber()), QString());
    m_steps = static_cast<int>(std::min<qint64>(m_file->size() >> progressShift(m_key), INT_MAX));
    setProgress(0, m_steps);
    if (!m_nodes.uploadFirmware(m_key, m_file)) {
        // Refused: the result keeps its value and the helper shows it.
        m_file.reset();
        emit complete();
        return;
    }
    m_transferring = true;
}

void ReloadFirmwarePage::onProgress(const NodeKey& key, int done, int total)
{
    if (!m_transferring || key != m_key)
        return;
    setProgress(std::min(done, m_steps), m_steps);
    setText(tr("Uploading firmware to %1...").arg(m_key.getSerialNumber()), percentText(done, total));
}

void ReloadFirmwarePage::onResult(const NodeKey& key, int result)
{
    if (!m_transferring || key != m_key)
        return;
    m_transferring = false;
    m_result = result;
    m_file.reset();
    if (result != 5)
        emit complete();
}

bool ReloadFirmwarePage::canLeave(HelperLeaveReason reason)
{
    if (m_transferring && (reason == HelperLeaveReason::Back || reason == HelperLeaveReason::Cancel))
        m_nodes.cancelUpload(m_key);
    return true;
}
