#pragma once

// The context menu of controllers in the network view: the controller
// properties' actions for changing, uploading to, configuring, inspecting
// and logging in to the selected controller.

#include <QMenu>

class AbstractPropertyModel;

class ControllerContextMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ControllerContextMenu(const AbstractPropertyModel& controllers, QWidget* parent = nullptr);
    ~ControllerContextMenu() override;
};
