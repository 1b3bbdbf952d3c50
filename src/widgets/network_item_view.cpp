/*
 * Reports the device under the pointer to a shared hover state and opens one of two menus,
 * supplied from outside, for the card a context menu is requested on. Both paths go by the row's
 * array number, 19 for the controller and 20 for a remote device. Only a remote device sets a
 * station; another card, empty space or leaving the viewport clears it.
 */
#include "widgets/network_item_view.h"

#include "models/network_model.h"
#include "plan/geometry/item_under_mouse.h"

#include <QEvent>

NetworkItemView::NetworkItemView(ItemUnderMouse& itemUnderMouse, QWidget* parent)
    : QListView(parent), m_itemUnderMouse(itemUnderMouse)
{
    setFlow(QListView::LeftToRight);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, the view emits entered and viewportEntered only while a mouse button is
    // held, so plain hovering would go unnoticed.
    setMouseTracking(true);
    connect(this, &QAbstractItemView::entered, this, &NetworkItemView::onEntered);
    connect(this, &QAbstractItemView::viewportEntered, this, [this] { m_itemUnderMouse.clear(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &NetworkItemView::onContextMenu);
}

NetworkItemView::~NetworkItemView() = default;

// Either function may be empty, in which case a request on such a card opens nothing.
void NetworkItemView::setMenus(Menu controller, Menu device)
{
    m_controllerMenu = std::move(controller);
    m_deviceMenu = std::move(device);
}

void NetworkItemView::onContextMenu(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return;
    // For a scroll area the requested position is in viewport coordinates, so the viewport does
    // the mapping, not the view.
    const QPoint global = viewport()->mapToGlobal(position);
    switch (index.data(NetworkModel::ArrayRole).toInt()) {
    case 19:
        if (m_controllerMenu)
            m_controllerMenu(global);
        break;
    case 20:
        if (m_deviceMenu)
            m_deviceMenu(global);
        break;
    default: break;
    }
}

void NetworkItemView::onEntered(const QModelIndex& index)
{
    // A view may report an index without a row: that is no device at all.
    if (!index.isValid())
        m_itemUnderMouse.clear();
    else if (index.data(NetworkModel::ArrayRole).toInt() == 20)
        m_itemUnderMouse.setStation(int(index.data(NetworkModel::StationRole).toUInt()));
    else
        m_itemUnderMouse.clear();
}

bool NetworkItemView::viewportEvent(QEvent* event)
{
    // Leaving the viewport emits no entered signal, so without this the last station would stay
    // marked as hovered.
    if (event->type() == QEvent::Leave)
        m_itemUnderMouse.clear();
    return QListView::viewportEvent(event);
}
