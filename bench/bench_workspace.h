#pragma once

// A benchmark's project opened in the running program's window as a user
// works in it: the browser and the tools shown, the workspace at a desktop's
// size, the window active and exposed. False when the project did not open
// or the window never showed.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "bench_running_program.h"
#include "pellin_core/progress_handler.h"

#include <QAction>
#include <QApplication>
#include <QString>
#include <QTest>

namespace BenchSupport {

inline bool openInWorkspace(VeskoApp& program, const QString& path)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program.openProject(path, nullptr, progress))
        return false;
    VeskoAppEngine& engine = *program.engine();
    engine.services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    engine.services().preferences().actionFor(VeskoPreferences::ToolsVisible)->setChecked(true);
    VeskoGui& window = engine.gui();
    window.showWorkspace();
    window.resize(1440, 900);
    QApplication::setActiveWindow(&window);
    BenchRunningProgram::settle();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace BenchSupport
