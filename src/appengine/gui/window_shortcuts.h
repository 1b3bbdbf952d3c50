#pragma once

// The keyboard shortcuts a window answers, read from its actions and
// shortcuts themselves so that a list of them can never differ from what the
// keys do: every action of the window, of its widgets and of its menus that
// has a key and a text, and the window's own shortcuts that say what they do
// (their "What's This" text). Sorted by the command's words; one row per
// command.

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

class WindowShortcuts
{
public:
    // (command, keys in the platform's notation) pairs.
    static QList<QPair<QString, QString>> collect(const QWidget& window);
};
