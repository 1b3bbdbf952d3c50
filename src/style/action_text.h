#pragma once

// Texts of the application's actions: the text (also the icon text when it
// ends with "...", so tool buttons keep the dots) and a rich tool tip with
// the title in bold, the shortcut in brackets and the description below.

#include <QKeySequence>
#include <QString>

class QAction;

void setActionText(QAction* action, const QString& text, const QString& description);
QString toolTipWithShortcut(const QString& title, const QKeySequence& shortcut, const QString& description);
