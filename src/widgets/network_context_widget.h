#pragma once

// The network page: the project's controller and remote devices as a strip
// of device cards, ordered by the space of the station a device serves, its
// hardware type and its number. The strip shares the application's selection
// of the controller and the remote devices, and hovering a device that runs a
// touch station highlights that station on the plan.

#include <QWidget>

class IdChangeSet;
class ItemUnderMouse;
class NetworkModel;
class NetworkSelectionModelBridge;
class QListView;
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

    QListView* view() const { return m_view; }
    NetworkSelectionModelBridge* bridge() const { return m_bridge; }

protected:
    bool event(QEvent* event) override;

private:
    QListView* m_view = nullptr;
    NetworkSelectionModelBridge* m_bridge = nullptr;
};
