#pragma once

// The running program of a benchmark that times a user's action in it: the
// application object started as the executable starts it, in a temporary
// home of its own, waited for until its main window shows; the caller's
// current folder given back (the application takes its own), and a
// temporary folder for the benchmark's project files. It lives as long as
// the benchmark program: the application ends first, its folders after it.
// With it, the waits of such a benchmark: the posted work and deferred
// deletions handled, and events handled until a result shows, sleeping
// between the looks at it.

#include "appengine/app/vesko_app.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "bench_program_project.h"
#include "bench_temporary_home.h"
#include "pellin_core/progress_handler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <optional>

class BenchRunningProgram
{
public:
    BenchRunningProgram()
    {
        useTemporaryHome(m_home);
        m_application.emplace(m_argumentCount, m_arguments);
        processUntil([this] { return m_application->engine() && m_application->engine()->gui().isVisible(); },
                     std::numeric_limits<qint64>::max());
        m_current.restore();
    }
    BenchRunningProgram(const BenchRunningProgram&) = delete;
    BenchRunningProgram& operator=(const BenchRunningProgram&) = delete;

    VeskoApp& application() { return *m_application; }
    VeskoAppEngine& engine() { return *m_application->engine(); }
    // The benchmark's own folder for the files it makes.
    QTemporaryDir& files() { return m_files; }
    QString filePath(const QString& name) const { return m_files.filePath(name); }

    // The default new project opened, made without the new-project helper:
    // its dialog waits for an answer nobody gives here. False when it failed.
    bool openDefaultNewProject()
    {
        const auto initialiser = VeskoLifeCycle::newProjectInitialiser();
        ProgressHandler progress(nullptr, nullptr, nullptr);
        return m_application->openProject(QString(), initialiser.get(), progress);
    }

    // The benchmarks the command line selects, run once the program is up
    // and the benchmark has made what they need.
    static int runBenchmarks(int argc, char** argv)
    {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

    // The benchmarks run in the program once it has written the project file
    // of that name, filled by `fill`; `program` and `projectPath` are set for
    // them first. 1 when the file could not be written.
    static int runWithProjectFile(int argc, char** argv, const QString& fileName,
                                  const std::function<void(Archive::DatabaseId)>& fill, VeskoApp*& program,
                                  QString& projectPath)
    {
        BenchRunningProgram running;
        program = &running.application();
        projectPath = running.filePath(fileName);
        if (!BenchSupport::writeProgramProject(*program->engine(), projectPath, fill))
            return 1;
        return runBenchmarks(argc, argv);
    }

    // The posted events and the deferred deletions handled, three times over.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Handles events until the condition holds; false when it does not
    // within the limit. Between two looks the thread sleeps until an event
    // comes, for at most WakeBoundMs: the GUI thread leaves the processors to
    // what it waits for, and a condition that changes without an event (a
    // file written by another process, a flag set by another thread) is
    // still seen within that bound.
    static bool processUntil(const std::function<bool()>& done, qint64 limitNs)
    {
        QElapsedTimer limit;
        limit.start();
        QTimer wake;
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(WakeBoundMs);
        while (!done()) {
            if (limit.nsecsElapsed() > limitNs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }
    // The longest processUntil sleeps between two looks at its condition.
    static constexpr int WakeBoundMs = 1;

private:
    QTemporaryDir m_home;
    KeepCurrentFolder m_current;
    QTemporaryDir m_files;
    // The application keeps the count and the arguments it was given: they
    // live as long as it does.
    char m_programName[8] = "kivorra";
    char* m_arguments[2] = {m_programName, nullptr};
    int m_argumentCount = 1;
    std::optional<VeskoApp> m_application;
};
