#include "opengl_probe.h"

#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>

const QString OpenGlProbe::executableName = QStringLiteral("kivorra_opengl_probe");

OpenGlProbe::OpenGlProbe(const QString& folder, const QString& platform)
{
    const QString executable = QDir(folder).filePath(executableName);
    if (!QFileInfo(executable).isExecutable())
        return;
    m_probe.setStandardOutputFile(QProcess::nullDevice());
    m_probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_probe.start(executable, {QStringLiteral("-platform"), platform});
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
    if (m_probe.state() != QProcess::NotRunning && !m_probe.waitForFinished(int(patience.count()))) {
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
