#pragma once

// Names the four actions of an object view. The defaults are "Add", "Edit",
// "Delete" and "Settings" (translated in the context "ObjectViewWidget");
// pages that manage objects give them texts of their own.

class QAction;

class ObjectViewActionInterface
{
public:
    virtual ~ObjectViewActionInterface() = default;

    virtual void setAddActionText(QAction* action);
    virtual void setEditActionText(QAction* action);
    virtual void setDeleteActionText(QAction* action);
    virtual void setSettingsActionText(QAction* action);
};
