#pragma once

// Whether the Quick scenes can draw with OpenGL, asked of the probe beside
// the program (opengl_probe_main.cpp) in a process of its own: making a
// context here would load the graphics drivers into the program for good
// (with Mesa's software renderer some 50 MiB and two threads per processor)
// although Quick scenes open only on the user's request, and would hold the
// start for as long as loading them takes. The probe is started as the
// program enters main, before the application object (whose construction
// takes some milliseconds the probe runs beside), and its answer is read
// once the main window is painted. It is handed the program's own platform
// and display arguments and inherits its environment, so that it settles
// on the platform the application object settles on.
// Without the probe beside the program, the context is made here, as before.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>

class OpenGlProbe
{
public:
    // The probe's executable beside the program's own.
    static const QString executableName;

    // The arguments of the program's command line that choose its platform
    // and display ("-platform NAME", "-display NAME", also with two dashes),
    // to be handed on to the probe. Read before the application object takes
    // them out of argv.
    static QStringList platformArguments(int argc, const char* const* argv);
    // True when those arguments, or else QT_QPA_PLATFORM, name the offscreen
    // platform: there is no OpenGL to look for.
    static bool offscreenRequested(const QStringList& platformArguments);

    // Starts the probe when it lies in `folder`, with `arguments` (those of
    // platformArguments) and the program's environment.
    OpenGlProbe(const QString& folder, const QStringList& arguments);
    ~OpenGlProbe();

    OpenGlProbe(const OpenGlProbe&) = delete;
    OpenGlProbe& operator=(const OpenGlProbe&) = delete;

    // True when an OpenGL context can be made: the probe's answer, waited for
    // at most `patience` (a probe that crashed or did not answer in time says
    // no), or, where no probe could be started, a context made here.
    bool openGlAvailable(std::chrono::milliseconds patience);

private:
    QProcess m_probe;
    bool m_started = false;
};
