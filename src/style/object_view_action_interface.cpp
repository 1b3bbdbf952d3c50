/*
 * Sets each action's default text from one shared translation context. The lookup happens at the
 * call, so a text already set stays in the old language until its setter is called again.
 */
#include "style/object_view_action_interface.h"

#include <QAction>
#include <QCoreApplication>

void ObjectViewActionInterface::setAddActionText(QAction* action)
{
    action->setText(QCoreApplication::translate("ObjectViewWidget", "Add"));
}

void ObjectViewActionInterface::setEditActionText(QAction* action)
{
    action->setText(QCoreApplication::translate("ObjectViewWidget", "Edit"));
}

void ObjectViewActionInterface::setDeleteActionText(QAction* action)
{
    action->setText(QCoreApplication::translate("ObjectViewWidget", "Delete"));
}

void ObjectViewActionInterface::setSettingsActionText(QAction* action)
{
    action->setText(QCoreApplication::translate("ObjectViewWidget", "Settings"));
}
