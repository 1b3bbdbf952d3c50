#pragma once

// Whether the Quick scenes can draw with OpenGL, asked of the probe beside
// the program (opengl_probe_main.cpp) in a process of its own: making a
// context here would load the graphics drivers into the program for good
// (with Mesa's software renderer some 50 MiB and two threads per processor)
// although Quick scenes open only on the user's request, and would hold the
// start for as long as loading them takes. The probe is started early and
// runs beside the start; its answer is read once the main window is painted.
// Without the probe beside the program, the context is made here, as before.

#include <QProcess>
#include <QString>

#include <chrono>

class OpenGlProbe
{
public:
    // The probe's executable beside the program's own.
    static const QString executableName;

    // Starts the probe when it lies in `folder`, on the program's platform
    // (a platform given on the command line reaches it too).
    OpenGlProbe(const QString& folder, const QString& platform);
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
