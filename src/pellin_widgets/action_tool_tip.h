#pragma once

// Tool tips that name an action's shortcut: the text, three spaces and the
// shortcut in the platform's notation.

#include <QKeySequence>
#include <QString>

class QAction;

// With an empty key the action's own first shortcut is named; with none at
// all the tool tip is the text alone.
void setActionToolTip(QAction* action, const QKeySequence& key, const QString& text);
