#pragma once

// The actions that open the project's step-by-step dialogs from the menus
// and tool bars, by index: 0 "Configure..." (the canvas), 1 "Configure
// fixture library...", 2 the project
// features dialog (no text, developer shortcut only), 3 "Configure
// Interactions...", 4 "Configure outputs", 5 "Configure Tags...",
// 6 "Edit Project Properties...", 7 "Configure Schedule...", 8 "Set
// Location...", 9 and 10 "Tag
// Scenes...", 12 "Configure Integration...". An action whose dialog is not offered yet stays
// disabled; the project-only actions are shown while a project is open.

#include <QString>

#include <map>
#include <memory>

class QAction;

class HelperLaunchActions
{
public:
    HelperLaunchActions();
    ~HelperLaunchActions();

    // Null for an index without action.
    QAction* action(int index) const;
    void setProjectActionsVisible(bool visible);
    void retranslate();
    void updateIcons();

private:
    std::map<int, std::unique_ptr<QAction>> m_actions;
};
