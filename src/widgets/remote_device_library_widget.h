#pragma once

// The painter's list of remote units the user can add to the project: the
// remote DALI unit and the remote DMX unit, by name. A click creates a
// device of the row's type through its undo command (which refuses, with
// its message, when the project has no room for it); any station placement
// on the plan ends first. A remote device has no place on the plan, so no
// painting mode starts and no row stays selected.

#include "commands/command_services.h"
#include "pellin_widgets/input/proxy_widget.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"

#include <functional>

class QStandardItemModel;
class UndoFramework;

class RemoteDeviceLibraryWidget : public ProxyWidget<ShrinkWrappedListView>
{
    Q_OBJECT

public:
    // The undo framework takes the new devices, made with the command
    // services; `endStationPlacement` leaves the station painter (may be
    // empty).
    RemoteDeviceLibraryWidget(UndoFramework& undo, const CommandServices& commands,
                              std::function<void()> endStationPlacement, QWidget* parent = nullptr);
    ~RemoteDeviceLibraryWidget() override;

    ShrinkWrappedListView* view() const { return widget(); }
    QStandardItemModel* model() const { return m_model; }

private:
    void create(const QModelIndex& index);

    UndoFramework& m_undo;
    CommandServices m_commands;
    std::function<void()> m_endStationPlacement;
    QStandardItemModel* m_model = nullptr;
};
