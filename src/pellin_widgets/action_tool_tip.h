#pragma once

// Tool tips that name an action's shortcut: the text, three spaces and the
// shortcut in the platform's notation.

#include <QKeySequence>
#include <QString>

class QAction;

// The action's own first shortcut is named, or `key` when it has none. An
// empty text keeps the action's current tool tip (its text when none was set).
// Without any shortcut the tool tip becomes the text, or stays when the text
// is empty.
void setActionToolTip(QAction* action, const QKeySequence& key, const QString& text);
