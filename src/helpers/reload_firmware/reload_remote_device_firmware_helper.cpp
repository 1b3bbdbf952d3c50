#include "helpers/reload_firmware/reload_remote_device_firmware_helper.h"

#include "archive/typed_access.h"
#include "helpers/reload_firmware/reload_remote_device_firmware_start_page.h"
#include "helpers/reload_firmware_page.h"
#include "helpers/select_remote_device_page.h"
#include "helpers/upload_finished_page.h"
#include "model/core/remote_device.h"
#include "model/output/node_key.h"
#include "node_network/node_watcher.h"

ReloadRemoteDeviceFirmwareHelper::ReloadRemoteDeviceFirmwareHelper(NodeController& nodes, QAbstractItemModel& devices,
                                                                   std::uint32_t deviceId, QWidget* parent)
    : HelperWidget(parent), m_watcher(*new NodeWatcher(nodes, this))
{
    setObjectName(QStringLiteral("reloadRemoteDeviceFirmwareHelper"));
    std::uint8_t number = 0;
    QString serial;
    if (const auto device = Archive::findObject<RemoteDevice>(deviceId)) {
        m_type = device->getType();
        number = device->getNumber();
        m_serialIdentified = device->isAddressedManually();
        serial = device->getSerialNumber(0);
    }
    const QString firmware = ReloadFirmwarePage::bundlePath(m_type);

    m_select = new SelectRemoteDevicePage(*this, nodes, devices, m_type, number);
    m_select->setButtonMask(HelperNavigation::Cancel);
    connect(m_select, &HelperItemViewPage::activated, this, [this](const QVariant& value) {
        choose(value.value<NodeKey>());
        goToPage(StartPage);
    });
    addPage(SelectPage, m_select);

    m_start = new ReloadRemoteDeviceFirmwareStartPage(*this, m_watcher, firmware);
    m_start->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    addPage(StartPage, m_start);

    m_reload = new ReloadFirmwarePage(*this, nodes, firmware);
    m_reload->setButtonMask(HelperNavigation::Cancel);
    connect(m_reload, &ReloadFirmwarePage::complete, this, [this] {
        if (getCurrentPage() != m_reload)
            return;
        m_finished->setResult(m_reload->result(), m_reload->refusalText());
        goToPage(FinishedPage);
    });
    addPage(ReloadPage, m_reload);

    m_finished = new UploadFinishedPage(*this, m_watcher);
    m_finished->setButtonMask(HelperNavigation::Finish);
    addPage(FinishedPage, m_finished);

    if (m_serialIdentified)
        choose(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, m_type), serial));
    retranslate();
}

ReloadRemoteDeviceFirmwareHelper::~ReloadRemoteDeviceFirmwareHelper() = default;

void ReloadRemoteDeviceFirmwareHelper::choose(const NodeKey& key)
{
    m_watcher.setNodeKey(key);
    m_reload->setNodeKey(key);
}

bool ReloadRemoteDeviceFirmwareHelper::start()
{
    if (pageHistory().isEmpty())
        goToPage(m_serialIdentified ? StartPage : SelectPage);
    return true;
}

void ReloadRemoteDeviceFirmwareHelper::defaultNext(HelperPageId id)
{
    if (id == StartPage)
        goToPage(ReloadPage);
    else if (id == FinishedPage)
        goBackToPage(ReloadPage);
}

void ReloadRemoteDeviceFirmwareHelper::retranslate()
{
    setTitle(tr("Reload Firmware"));
    setWindowTitle(tr("Reload Firmware"));
    HelperWidget::retranslate();
}
