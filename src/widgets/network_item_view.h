#pragma once

// The strip of the network page: hovering a remote device that runs a touch
// station makes that station the item under the mouse on the plan; any other
// row, the empty strip or leaving it clears the item.

#include <QListView>

class ItemUnderMouse;

class NetworkItemView : public QListView
{
    Q_OBJECT

public:
    explicit NetworkItemView(ItemUnderMouse& itemUnderMouse, QWidget* parent = nullptr);
    ~NetworkItemView() override;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void onEntered(const QModelIndex& index);

    ItemUnderMouse& m_itemUnderMouse;
};
