#include "program_entry.h"

#include "opengl_probe.h"
#include "teardown_deadline.h"

#include "appengine/app/startup_trace.h"
#include "appengine/app/vesko_app.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSslSocket>
#include <QThreadPool>

#include <memory>

namespace {

// Qt's own teardown takes a few tens of milliseconds; a quit within 200 ms of
// the user's request leaves it this much after the program's own end.
constexpr std::chrono::milliseconds TeardownBudget{100};

// How long the painted window waits for the OpenGL probe at most: it has run
// beside the whole start by then, and answers within a fraction of a second
// even on a busy computer; one that hangs in its driver must not hold the
// program.
constexpr std::chrono::milliseconds ProbePatience{10000};

// Quick scenes draw with OpenGL where a context can be made, else with the
// software scene graph (offscreen, a display without GLX).
void chooseQuickGraphics(bool openGl)
{
    if (!openGl)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    qInfo("Quick scenes draw with %s", openGl ? "OpenGL" : "the software scene graph");
}

// The engine's first https requests (the portal list, the release feed) are
// made on the GUI thread as it is built; the first one loads the TLS
// backends and OpenSSL with its configuration, some milliseconds of the
// start. Loaded on a pool thread while the engine is built, the requests
// find them ready. The loading is guarded by Qt's own locks.
void loadTlsBesideTheStart()
{
    QThreadPool::globalInstance()->start([] { QSslSocket::supportsSsl(); });
}

// The folder of the running executable, known before the application
// object (which reads it the same way on Linux).
QString executableFolder()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace

namespace ProgramEntry {

std::unique_ptr<VeskoApp> start(int& argc, char** argv)
{
    StartupTrace::mark("main entered");
    // Offscreen there is no OpenGL to look for. Elsewhere the probe makes a
    // context in a process of its own, started here so that it runs beside
    // the application object's construction too; its answer is taken once
    // the main window is painted. No Quick scene is made before then (Quick
    // windows open only on the user's request).
    std::shared_ptr<OpenGlProbe> probe;
    if (const QStringList platform = OpenGlProbe::platformArguments(argc, argv);
        !OpenGlProbe::offscreenRequested(platform)) {
        probe = std::make_shared<OpenGlProbe>(executableFolder(), platform);
        StartupTrace::mark("OpenGL probe started");
    }
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    std::unique_ptr<VeskoApp> application;
    try {
        application = std::make_unique<VeskoApp>(argc, argv);
    } catch (...) {
        return nullptr;
    }
    StartupTrace::mark("application constructed");
    // A platform settled on by Qt's own fallback may still be the offscreen one.
    if (!probe || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        probe.reset();
        chooseQuickGraphics(false);
    } else {
        application->afterMainWindowPainted([probe] {
            chooseQuickGraphics(probe->openGlAvailable(ProbePatience));
            StartupTrace::mark("graphics chosen");
        });
    }
    // After the probe's process is started: a fork waits for the loader's
    // lock that the loading holds.
    loadTlsBesideTheStart();
    return application;
}

void finish(std::unique_ptr<VeskoApp> application, int result)
{
    StartupTrace::markQuit(QStringLiteral("event loop left"));
    application->shutDown();
    const TeardownDeadline deadline(TeardownBudget, result);
    application.reset();
    StartupTrace::markQuit(QStringLiteral("application destroyed"));
}

} // namespace ProgramEntry
