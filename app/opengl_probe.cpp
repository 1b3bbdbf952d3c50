#include "opengl_probe.h"

#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>

#include <cstdio>

const QString OpenGlProbe::executableName = QStringLiteral("kivorra_opengl_probe");

QStringList OpenGlProbe::platformArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArray option(argv[i]);
        // Qt takes its options with one dash or two.
        if (option.startsWith("--"))
            option.remove(0, 1);
        if (option == "-platform" || option == "-display") {
            arguments << QString::fromLatin1(option) << QString::fromLocal8Bit(argv[i + 1]);
            ++i;
        }
    }
    return arguments;
}

bool OpenGlProbe::offscreenRequested(const QStringList& platformArguments)
{
    // The last "-platform" given wins, as in Qt's own reading; else the environment.
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (qsizetype i = 0; i + 1 < platformArguments.size(); i += 2) {
        if (platformArguments[i] == QLatin1String("-platform"))
            platform = platformArguments[i + 1];
    }
    // A platform may carry options after a colon; a list of them starts with the one tried first.
    return platform.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed()
           == QLatin1String("offscreen");
}

OpenGlProbe::OpenGlProbe(const QString& folder, const QStringList& arguments)
{
    const QString executable = QDir(folder).filePath(executableName);
    if (!QFileInfo(executable).isExecutable())
        return;
    m_probe.setStandardOutputFile(QProcess::nullDevice());
    // What the probe says is passed on with its answer: a program that could
    // not start (no display) says why once, not once more for its probe.
    m_probe.start(executable, arguments);
    m_started = m_probe.waitForStarted();
}

OpenGlProbe::~OpenGlProbe()
{
    if (m_probe.state() != QProcess::NotRunning) {
        m_probe.kill();
        m_probe.waitForFinished();
    }
}

bool OpenGlProbe::openGlAvailable(std::chrono::milliseconds patience)
{
    if (!m_started) {
        QOpenGLContext context;
        return context.create();
    }
    const bool answered = m_probe.state() == QProcess::NotRunning || m_probe.waitForFinished(int(patience.count()));
    if (const QByteArray said = m_probe.readAllStandardError(); !said.isEmpty())
        std::fwrite(said.constData(), 1, std::size_t(said.size()), stderr);
    if (!answered) {
        qWarning("The OpenGL probe did not answer within %lld ms: Quick scenes draw without OpenGL",
                 static_cast<long long>(patience.count()));
        m_probe.kill();
        m_probe.waitForFinished();
        return false;
    }
    if (m_probe.exitStatus() != QProcess::NormalExit) {
        qWarning("The OpenGL probe ended abnormally: Quick scenes draw without OpenGL");
        return false;
    }
    return m_probe.exitCode() == 0;
}
