#pragma once

// The context menu of a scene, on the plan and in the browser's scene list.
// Its entries follow the modes: "Activate" while the project simulation
// runs (it starts the scene at once), "Edit..." in "Select" and in the scene
// editor (it opens the scene in the editor), and in "Select" only the scene
// properties' "Crop to content" (shown only when a timeline can be cropped)
// and "Delete", which act on the selected scenes. In any other situation the
// menu is empty and is not shown.

#include "pellin_widgets/transient_menu.h"

#include <functional>

class AbstractPropertyModel;

class SceneContextMenu : public TransientMenu
{
    Q_OBJECT

public:
    // Which of the modes that decide the entries are active.
    struct Modes
    {
        bool simulation = false;
        bool select = false;
        bool editScene = false;
    };
    // What the entries the menu makes itself do with the scene id.
    struct Hooks
    {
        // Starts the scene in its space with its own fade.
        std::function<void(int)> activate;
        // Opens the scene in the scene editor.
        std::function<void(int)> edit;
    };

    SceneContextMenu(const AbstractPropertyModel& scenes, const Modes& modes, const Hooks& hooks, int sceneId,
                     QWidget* parent = nullptr);
    ~SceneContextMenu() override;

    // Whether any entry (other than a separator) is in the menu.
    bool hasEntries() const;
};
