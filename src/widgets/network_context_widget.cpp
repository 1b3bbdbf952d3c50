/*
 * Feeds the network model through a sorting proxy into a list of cards, and puts a bridge to the
 * application's selection in place of the list's own selection model. Selection changes from
 * outside are handed to the bridge, which also finds the list index of an object from its array
 * and id. Style and language changes reach the page as events and renew the card images and the
 * accessible name.
 */
#include "widgets/network_context_widget.h"

#include "models/network_model.h"
#include "models/network_selection_model_bridge.h"
#include "models/space_child_sort_model.h"
#include "style/device_item_delegate.h"
#include "widgets/network_item_view.h"

#include <QEvent>
#include <QHBoxLayout>

NetworkContextWidget::NetworkContextWidget(NetworkModel& network, VeskoSelectionManager& selection,
                                           ItemUnderMouse& itemUnderMouse, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("networkContextWidget"));
    auto* sorted = new SpaceChildSortModel(this);
    sorted->setFirstSortRole(NetworkModel::SpaceOrderRole);
    sorted->setSecondSortRole(NetworkModel::HardwareTypeRole);
    sorted->setThirdSortRole(NetworkModel::NumberRole);
    // Dynamic sorting takes effect only once sort() below has chosen a column; from then on the
    // cards are put back in order when the model's data changes.
    sorted->setDynamicSortFilter(true);
    sorted->setSourceModel(&network);
    sorted->sort(0, Qt::AscendingOrder);

    m_view = new NetworkItemView(itemUnderMouse, this);
    m_view->setObjectName(QStringLiteral("networkView"));
    m_view->setModel(sorted);
    // setModel gave the view a selection model of its own, and setSelectionModel does not delete
    // the one it replaces. It is released here, but deferred, because the view holds on to it
    // until the bridge is set below.
    m_view->selectionModel()->deleteLater();
    // The bridge needs the proxy as well as the network model, since the view's indexes belong to
    // the proxy.
    m_bridge = new NetworkSelectionModelBridge(network, selection, sorted, m_view);
    m_view->setSelectionModel(m_bridge);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* delegate = new DeviceItemDelegate(m_view);
    delegate->loadImages();
    m_view->setItemDelegate(delegate);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    nameView();
}

void NetworkContextWidget::nameView()
{
    // The cards show no heading of their own: a reader hears what they are.
    m_view->setAccessibleName(tr("Devices on the network"));
}

NetworkContextWidget::~NetworkContextWidget() = default;

void NetworkContextWidget::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    m_bridge->onSelectionChanged(deselected, selected);
}

void NetworkContextWidget::showCreatedObject(std::uint32_t arrayId, const Pellin::Bitvector& ids)
{
    constexpr std::uint32_t RemoteDevices = 20;
    if (arrayId != RemoteDevices)
        return;
    // One edit may create several devices, and only the one with the lowest id is sought: of 5, 6
    // and 9 it is 5. An empty set becomes the highest 32-bit number, which stands for no id.
    const std::size_t first = ids.find_first();
    const std::uint32_t lowest = first == Pellin::Bitvector::npos ? std::uint32_t(-1) : std::uint32_t(first);
    const QModelIndex index = m_bridge->indexOf(RemoteDevices, lowest);
    // A device without a card in the list causes no scrolling; EnsureVisible also leaves the strip
    // still when the card is already in view.
    if (index.isValid())
        m_view->scrollTo(index, QAbstractItemView::EnsureVisible);
}

bool NetworkContextWidget::event(QEvent* event)
{
    // A new theme brings new card pictures.
    if (event->type() == QEvent::StyleChange)
        if (auto* delegate = qobject_cast<DeviceItemDelegate*>(m_view->itemDelegate()))
            delegate->loadImages();
    // The accessible name is a finished string that does not follow the language by itself, so it
    // is set again.
    if (event->type() == QEvent::LanguageChange)
        nameView();
    return QWidget::event(event);
}
