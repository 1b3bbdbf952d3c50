#include "pellin_widgets/action_tool_tip.h"

#include <QAction>

void setActionToolTip(QAction* action, const QKeySequence& key, const QString& text)
{
    if (!action)
        return;
    const QKeySequence shortcut = key.isEmpty() ? action->shortcut() : key;
    action->setToolTip(shortcut.isEmpty()
                           ? text
                           : text + QStringLiteral("   ") + shortcut.toString(QKeySequence::NativeText));
}
