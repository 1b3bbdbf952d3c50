#pragma once

// Which file paths an IO module may name: only paths inside its own folder.

#include <QString>

namespace IoModulePaths {

// True for a path that stays inside the module's own folder: empty (no file),
// or relative with no ".." part, no drive, scheme or resource prefix.
bool isConfined(const QString& path);

} // namespace IoModulePaths
