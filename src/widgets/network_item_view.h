#pragma once

// The strip of the network page: hovering a remote device that runs a touch
// station makes that station the item under the mouse on the plan; any other
// row, the empty strip or leaving it clears the item. A right click on the
// controller's card or a device's card opens that menu; between cards, none.

#include <QListView>

#include <functional>

class ItemUnderMouse;

class NetworkItemView : public QListView
{
    Q_OBJECT

public:
    using Menu = std::function<void(const QPoint& globalPosition)>;

    explicit NetworkItemView(ItemUnderMouse& itemUnderMouse, QWidget* parent = nullptr);
    ~NetworkItemView() override;

    // The menus of the controller and of remote devices; empty ones open nothing.
    void setMenus(Menu controller, Menu device);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void onEntered(const QModelIndex& index);
    void onContextMenu(const QPoint& position);

    ItemUnderMouse& m_itemUnderMouse;
    Menu m_controllerMenu;
    Menu m_deviceMenu;
};
