/*
 * Sets an action's tool tip to the text, followed by the key when there is one.
 */
#include "pellin_widgets/action_tool_tip.h"

#include <QAction>

void setActionToolTip(QAction* action, const QKeySequence& key, const QString& text)
{
    if (!action)
        return;
    // The action's own shortcut wins; the key passed in only fills in for an empty one.
    const QKeySequence shortcut = action->shortcut().isEmpty() ? key : action->shortcut();
    const QString keyText = shortcut.toString(QKeySequence::NativeText);
    if (keyText.isEmpty()) {
        if (!text.isEmpty())
            action->setToolTip(text);
        return;
    }
    // QAction::toolTip() gives the stripped text when no tool tip was set.
    action->setToolTip((text.isEmpty() ? action->toolTip() : text) + QStringLiteral("   ") + keyText);
}
