#pragma once

// The painter's list of remote units the user can add to the project: the
// remote DALI unit and the remote DMX unit, by name. A click creates a
// device of the row's type through its undo command (which refuses, with
// its message, when the project has no room for it); any station placement
// on the plan ends first. A remote device has no place on the plan, so no
// painting mode starts and no row stays selected.

#include "pellin_widgets/input/proxy_widget.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"

#include <functional>

class QStandardItemModel;
class VeskoServices;

class RemoteDeviceLibraryWidget : public ProxyWidget<ShrinkWrappedListView>
{
    Q_OBJECT

public:
    // `endStationPlacement` leaves the station painter (may be empty).
    RemoteDeviceLibraryWidget(VeskoServices& services, std::function<void()> endStationPlacement,
                              QWidget* parent = nullptr);
    ~RemoteDeviceLibraryWidget() override;

    ShrinkWrappedListView* view() const { return widget(); }
    QStandardItemModel* model() const { return m_model; }

private:
    void create(const QModelIndex& index);

    VeskoServices& m_services;
    std::function<void()> m_endStationPlacement;
    QStandardItemModel* m_model = nullptr;
};
