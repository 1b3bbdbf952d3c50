#pragma once

// The context menu of spaces on the plan: the space properties' "Enable
// space edits" and "Delete", acting on the selected spaces.

#include "pellin_widgets/transient_menu.h"

class AbstractPropertyModel;

class SpaceContextMenu : public TransientMenu
{
    Q_OBJECT

public:
    explicit SpaceContextMenu(const AbstractPropertyModel& spaces, QWidget* parent = nullptr);
    ~SpaceContextMenu() override;
};
