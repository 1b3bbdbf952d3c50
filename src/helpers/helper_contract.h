#pragma once

// A helper used in the wrong order (a finish during a navigation, a recording
// left open, a page registered twice) is a programming error. It must not end
// the program with the user's unsaved work: it is logged, and the caller
// refuses the call or rolls the helper back. Debug builds stop on it so that
// it is found early, unless a test switches that off to check the recovery.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(helperLog)

namespace HelperContract {

// Debug builds: true by default. Release builds ignore it.
extern bool fatalInDebug;

// Logs the broken rule (and stops a debug build when fatalInDebug is set).
void broken(const char* rule, const char* where);

} // namespace HelperContract
