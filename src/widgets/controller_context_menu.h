#pragma once

// The context menu of controllers in the network view: the controller
// properties' actions for changing, uploading to, configuring, inspecting
// and logging in to the selected controller.

#include "pellin_widgets/transient_menu.h"

class AbstractPropertyModel;

class ControllerContextMenu : public TransientMenu
{
    Q_OBJECT

public:
    explicit ControllerContextMenu(const AbstractPropertyModel& controllers, QWidget* parent = nullptr);
    ~ControllerContextMenu() override;
};
