#pragma once

// The context the project file's messages are translated in, shared by the
// code that opens, checks and saves project files.

#include <QString>

namespace ProjectFileTexts {

// A message translated in the "QObject" context.
QString tr(const char* text);

} // namespace ProjectFileTexts
