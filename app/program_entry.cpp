#include "program_entry.h"

#include "teardown_deadline.h"

#include "appengine/app/startup_trace.h"
#include "appengine/app/vesko_app.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {

// Qt's own teardown takes a few tens of milliseconds; a quit within 200 ms of
// the user's request leaves it this much after the program's own end.
constexpr std::chrono::milliseconds TeardownBudget{100};

// Quick scenes draw with OpenGL where a context can be made, else with the
// software scene graph (offscreen, a display without GLX).
void chooseQuickGraphics()
{
    QOpenGLContext context;
    const bool software = QGuiApplication::platformName() == QLatin1String("offscreen") || !context.create();
    if (software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    qInfo("Quick scenes draw with %s", software ? "the software scene graph" : "OpenGL");
}

} // namespace

namespace ProgramEntry {

std::unique_ptr<VeskoApp> start(int& argc, char** argv)
{
    StartupTrace::mark("main entered");
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    std::unique_ptr<VeskoApp> application;
    try {
        application = std::make_unique<VeskoApp>(argc, argv);
    } catch (...) {
        return nullptr;
    }
    StartupTrace::mark("application constructed");
    // Offscreen there is no OpenGL to look for. Elsewhere the look makes and
    // drops a context, loading the graphics drivers: a good part of the start,
    // so it waits until the main window is painted. No Quick scene is made
    // before then (Quick windows open only on the user's request).
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        chooseQuickGraphics();
    else
        application->afterMainWindowPainted([] {
            chooseQuickGraphics();
            StartupTrace::mark("graphics chosen");
        });
    return application;
}

void finish(std::unique_ptr<VeskoApp> application, int result)
{
    application->shutDown();
    const TeardownDeadline deadline(TeardownBudget, result);
    application.reset();
}

} // namespace ProgramEntry
