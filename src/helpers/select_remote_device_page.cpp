#include "helpers/select_remote_device_page.h"

#include "helpers/remote_device_item_delegate.h"
#include "models/discovered_devices_filter_model.h"

SelectRemoteDevicePage::SelectRemoteDevicePage(HelperWidget& helper, NodeController& nodes,
                                               QAbstractItemModel& devices, std::uint8_t hardwareType,
                                               std::uint8_t deviceNumber)
    : HelperListPage(helper),
      m_model(new DiscoveredDevicesFilterModel(nodes, this)),
      m_delegate(new RemoteDeviceItemDelegate(this))
{
    setObjectName(QStringLiteral("selectRemoteDevicePage"));
    m_model->setHardwareTypes({hardwareType});
    m_model->setDeviceNumberFilter(deviceNumber);
    m_model->setShowDirectConnections(true);
    m_model->setSourceModel(&devices);
    m_model->setDynamicSortFilter(true);
    m_model->sort(0, Qt::AscendingOrder);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SelectRemoteDevicePage::updateTitle);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SelectRemoteDevicePage::updateTitle);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SelectRemoteDevicePage::updateTitle);
    setModel(m_model);
    setModelColumn(0);
    setActivationRole(Qt::EditRole);
    setItemDelegate(m_delegate);
    setTakenByKeys();
    updateTitle();
}

SelectRemoteDevicePage::~SelectRemoteDevicePage() = default;

void SelectRemoteDevicePage::retranslate()
{
    updateTitle();
}

void SelectRemoteDevicePage::updateTitle()
{
    m_title = m_model->rowCount() > 0 ? tr("Select device") : tr("No matching devices online");
    setTitle(m_title);
}
