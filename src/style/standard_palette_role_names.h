#pragma once

// The names of the standard palette roles as palette files write them
// ("Window", "ButtonText", ...), matched exactly and case-sensitively.

#include <QHash>
#include <QPalette>
#include <QString>

const QHash<QString, QPalette::ColorRole>& standardPaletteRoleNames();
