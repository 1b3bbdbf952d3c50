#pragma once

// The context menu of groups: the group properties' "Select fixtures",
// "Select shared fixtures only" and "Delete", acting on the selected groups.

#include "pellin_widgets/transient_menu.h"

class AbstractPropertyModel;

class GroupContextMenu : public TransientMenu
{
    Q_OBJECT

public:
    explicit GroupContextMenu(const AbstractPropertyModel& groups, QWidget* parent = nullptr);
    ~GroupContextMenu() override;
};
