#pragma once

// The context menu of devices: stations on the plan and in the browser,
// remote devices in the network view. One menu for both: the station
// properties' interface actions, then the remote-device properties'
// actions, each acting on the selected stations or devices.

#include "pellin_widgets/transient_menu.h"

class AbstractPropertyModel;

class StationContextMenu : public TransientMenu
{
    Q_OBJECT

public:
    StationContextMenu(const AbstractPropertyModel& stations, const AbstractPropertyModel& devices,
                       QWidget* parent = nullptr);
    ~StationContextMenu() override;
};
