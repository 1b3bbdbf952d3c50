#pragma once

// The network page: the project's controller and remote devices as a strip
// of device cards, ordered by the space of the station a device serves, its
// hardware type and its number. The strip shares the application's selection
// of the controller and the remote devices, and hovering a device that runs a
// touch station highlights that station on the plan. A remote device just
// created is scrolled into view.

#include "pellin_core/id_set.h"
#include "widgets/network_item_view.h"

#include <QWidget>

#include <cstdint>

class IdChangeSet;
class ItemUnderMouse;
class NetworkModel;
class NetworkSelectionModelBridge;
class VeskoSelectionManager;

class NetworkContextWidget : public QWidget
{
    Q_OBJECT

public:
    NetworkContextWidget(NetworkModel& network, VeskoSelectionManager& selection, ItemUnderMouse& itemUnderMouse,
                         QWidget* parent = nullptr);
    ~NetworkContextWidget() override;

    // The selection manager's change sets.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // Objects created by one edit: remote devices (array 20) only.
    void showCreatedObject(std::uint32_t arrayId, const Pellin::Bitvector& ids);

    NetworkItemView* view() const { return m_view; }
    NetworkSelectionModelBridge* bridge() const { return m_bridge; }

protected:
    bool event(QEvent* event) override;

private:
    void nameView();
    NetworkItemView* m_view = nullptr;
    NetworkSelectionModelBridge* m_bridge = nullptr;
};
