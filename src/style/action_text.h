#pragma once

// Texts of the application's actions: the text (also the icon text when it
// ends with "...") and a tool tip naming the action's shortcut.

#include <QString>

class QAction;

void setActionText(QAction* action, const QString& text, const QString& toolTipText);
