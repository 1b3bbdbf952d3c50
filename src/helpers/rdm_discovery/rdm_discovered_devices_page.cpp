/*
 * Shows the RDM device table as cards and keeps the header, the Next button and the restart button
 * in step with it. Changes in the proxy's rows lead to updateCount, a change of the node to
 * updateButton, and a change of controller to retranslate, which runs both. The restart button
 * only triggers the model's shared discover action; the helper listens to that action and opens
 * the progress page.
 */
#include "helpers/rdm_discovery/rdm_discovered_devices_page.h"

#include "helpers/helper_widget.h"
#include "helpers/rdm_discovery/rdm_discovered_device_item_delegate.h"
#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"
#include "node_network/node_watcher.h"
#include "rdm/rdm_device_model.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

RdmDiscoveredDevicesPage::RdmDiscoveredDevicesPage(HelperWidget& helper, RdmDiscoveryHelperModel& model)
    : HelperPage(helper)
    , m_model(model)
    , m_proxy(new QSortFilterProxyModel(this))
    , m_header(new VeskoHeaderLabel(this))
    , m_view(new QListView(this))
    , m_delegate(new RdmDiscoveredDeviceItemDelegate(this))
    , m_button(new CardButton(this))
{
    setObjectName(QStringLiteral("rdmDiscoveredDevicesPage"));
    // The proxy does not sort again by itself when the table's data changes; onActivated asks for
    // the order.
    m_proxy->setDynamicSortFilter(false);
    m_proxy->setSortRole(RdmDeviceModel::SortRole);
    m_proxy->setSourceModel(m_model.rdmDeviceModel());
    m_view->setObjectName(QStringLiteral("discoveredDevicesView"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setModel(m_proxy);
    // The delegate reads the UID from the index it is given, so the list has to show this column.
    m_view->setModelColumn(RdmDeviceModel::DeviceColumn);
    m_view->setItemDelegate(m_delegate);
    m_button->setObjectName(QStringLiteral("restartDiscoveryButton"));
    m_button->setDefaultAction(m_model.discoverAction());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_view);
    // A reset sends neither of these signals, so it is connected separately below.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_proxy, signal, this, &RdmDiscoveredDevicesPage::updateCount);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &RdmDiscoveredDevicesPage::updateCount);
    connect(&m_model, &RdmDiscoveryHelperModel::controllerChanged, this, &RdmDiscoveredDevicesPage::retranslate);
    if (NodeWatcher* watcher = m_model.nodeWatcher())
        connect(watcher, &NodeWatcher::nodeChanged, this, &RdmDiscoveredDevicesPage::updateButton);
    retranslate();
}

bool RdmDiscoveredDevicesPage::isComplete() const
{
    // With no device there is nothing to plan or patch, so the page holds the user back until one
    // is listed.
    return m_proxy->rowCount() > 0;
}

void RdmDiscoveredDevicesPage::updateCount()
{
    const int count = m_proxy->rowCount();
    m_header->setSubtitle(count == 0 ? tr("No devices discovered.") : tr("%n device(s) discovered.", nullptr, count));
    // isComplete depends on the same row count, so whoever follows the page's validity has to ask
    // again.
    emit validityChanged();
}

void RdmDiscoveredDevicesPage::updateButton()
{
    const NodeWatcher* watcher = m_model.nodeWatcher();
    const QString text = watcher && watcher->isDirectlyConnected()
                             ? tr("Restart discovery")
                             : tr("%1 is offline").arg(watcher ? watcher->nodeKey().getSerialNumber() : QString());
    // The text goes on the shared action, not on the button, so everything that shows the action
    // changes with it. Whether the action is enabled is not touched here.
    m_model.discoverAction()->setText(text);
}

void RdmDiscoveredDevicesPage::retranslate()
{
    // The title names the controller and the universe, which is why a change of controller comes
    // here too.
    const NodeWatcher* watcher = m_model.nodeWatcher();
    m_header->setTitle(tr("Devices discovered on %1 of %2")
                           .arg(TextUtils::outputDescription(m_model.universeAddress(), false),
                                watcher ? watcher->displayName() : QString()));
    updateButton();
    updateCount();
}

void RdmDiscoveredDevicesPage::styleChanged()
{
    // The delegate keeps its own copy of the icon: reload it first, then repaint, or the old one
    // is drawn again.
    m_delegate->reloadIcons();
    m_view->viewport()->update();
}

void RdmDiscoveredDevicesPage::onActivated()
{
    // Sorts by the table's sort role, on each activation, as the order is not kept up in between.
    m_proxy->sort(RdmDeviceModel::StartAddressColumn, Qt::AscendingOrder);
}
