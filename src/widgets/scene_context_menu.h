#pragma once

// The context menu of scenes, on the plan and in the browser's scene list:
// the scene properties' actions "Edit...", "Tag Scenes...", "Crop to
// content" and "Delete", each acting on the scenes the properties show.
// Actions that are hidden stay out of sight in the menu too.

#include <QMenu>

class AbstractPropertyModel;

class SceneContextMenu : public QMenu
{
    Q_OBJECT

public:
    explicit SceneContextMenu(const AbstractPropertyModel& scenes, QWidget* parent = nullptr);
    ~SceneContextMenu() override;
};
