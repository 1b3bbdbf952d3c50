#include "widgets/scene_context_menu.h"

#include "property_models/scene_property_model.h"
#include "style/icons.h"
#include "widgets/property_action_entries.h"

#include <QAction>

SceneContextMenu::SceneContextMenu(const AbstractPropertyModel& scenes, const Modes& modes, const Hooks& hooks,
                                   int sceneId, QWidget* parent)
    : TransientMenu(parent)
{
    if (modes.simulation) {
        QAction* activate = addAction(Icons::loadIcon(QStringLiteral("media_play")), tr("Activate"));
        activate->setObjectName(QStringLiteral("activateSceneAction"));
        connect(activate, &QAction::triggered, this, [run = hooks.activate, sceneId] {
            if (run)
                run(sceneId);
        });
        addSeparator();
    }
    if (!modes.select && !modes.editScene)
        return;
    QAction* edit = addAction(Icons::loadIcon(QStringLiteral("edit")), tr("Edit..."));
    edit->setObjectName(QStringLiteral("editSceneMenuAction"));
    connect(edit, &QAction::triggered, this, [run = hooks.edit, sceneId] {
        if (run)
            run(sceneId);
    });
    addSeparator();
    // A hidden action stays out of sight in the menu as well.
    if (modes.select)
        PropertyActionEntries::add(*this, scenes, {ScenePropertyModel::CropAction, ScenePropertyModel::DeleteAction});
}

SceneContextMenu::~SceneContextMenu() = default;

bool SceneContextMenu::hasEntries() const
{
    for (const QAction* action : actions()) {
        if (!action->isSeparator())
            return true;
    }
    return false;
}
