#pragma once

// The plan's own keys, named for the list of the window's keyboard
// shortcuts: the plan takes them itself (no action or shortcut of the
// window holds them), so the list would not find them. Kept beside the
// plan's key handling, which they name.

#include <QList>
#include <QPair>
#include <QString>

class PlanKeyList
{
public:
    // (command, keys in the platform's notation) pairs, in the language in use.
    static QList<QPair<QString, QString>> rows();
};
