#pragma once

// The running program of a benchmark that times a user's action in it: the
// application object started as the executable starts it, in a temporary
// home of its own, waited for until its main window shows; the caller's
// current folder given back (the application takes its own), and a
// temporary folder for the benchmark's project files. It lives as long as
// the benchmark program: the application ends first, its folders after it.
// With it, the waits of such a benchmark: the posted work and deferred
// deletions handled, and events handled until a result shows.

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

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

class BenchRunningProgram
{
public:
    BenchRunningProgram()
    {
        useTemporaryHome(m_home);
        m_application.emplace(m_argumentCount, m_arguments);
        while (!m_application->engine() || !m_application->engine()->gui().isVisible())
            QCoreApplication::processEvents();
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
    // within the limit.
    static bool processUntil(const std::function<bool()>& done, qint64 limitNs)
    {
        QElapsedTimer limit;
        limit.start();
        while (!done()) {
            if (limit.nsecsElapsed() > limitNs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }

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
