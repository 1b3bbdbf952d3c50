#include "widgets/network_item_view.h"

#include "models/network_model.h"
#include "plan/geometry/item_under_mouse.h"

#include <QEvent>

NetworkItemView::NetworkItemView(ItemUnderMouse& itemUnderMouse, QWidget* parent)
    : QListView(parent), m_itemUnderMouse(itemUnderMouse)
{
    setFlow(QListView::LeftToRight);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    connect(this, &QAbstractItemView::entered, this, &NetworkItemView::onEntered);
    connect(this, &QAbstractItemView::viewportEntered, this, [this] { m_itemUnderMouse.clear(); });
}

NetworkItemView::~NetworkItemView() = default;

void NetworkItemView::onEntered(const QModelIndex& index)
{
    if (index.data(NetworkModel::ArrayRole).toInt() == 20)
        m_itemUnderMouse.setStation(int(index.data(NetworkModel::StationRole).toUInt()));
    else
        m_itemUnderMouse.clear();
}

bool NetworkItemView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        m_itemUnderMouse.clear();
    return QListView::viewportEvent(event);
}
