#include "widgets/scene_context_menu.h"

#include "pellin_widgets/property/abstract_property_model.h"

#include <QAction>

#include <initializer_list>

namespace {

// Action indices of the scene properties, a separator between groups:
// editing and tagging, the timeline, deleting.
const std::initializer_list<std::initializer_list<int>> MenuGroups = {{1, 2}, {3}, {0}};

} // namespace

SceneContextMenu::SceneContextMenu(const AbstractPropertyModel& scenes, QWidget* parent) : QMenu(parent)
{
    for (const auto& group : MenuGroups) {
        if (!actions().isEmpty())
            addSeparator();
        for (const int index : group) {
            if (QAction* action = scenes.action(index))
                addAction(action);
        }
    }
}

SceneContextMenu::~SceneContextMenu() = default;
