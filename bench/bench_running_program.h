#pragma once

// The running program of a benchmark that times a user's action in it: the
// application object started as the executable starts it, in a temporary
// home of its own, waited for until its main window shows; the caller's
// current folder given back (the application takes its own), and a
// temporary folder for the benchmark's project files. It lives as long as
// the benchmark program: the application ends first, its folders after it.

#include "appengine/app/vesko_app.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "bench_temporary_home.h"
#include "pellin_core/progress_handler.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
