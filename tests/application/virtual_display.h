#pragma once

// A virtual X server (Debian xvfb) with its display number, for tests that
// look at the program's pictures on a real X display, and a window manager
// to frame them there.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

namespace TestSupport {

class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty())
            return;
        m_server.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-br")});
        // A loaded machine may take seconds before the server names its
        // display: a quiet half second is no failure while it still runs.
        QByteArray number;
        QDeadlineTimer deadline(30000);
        while (!number.contains('\n') && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning) {
            m_server.waitForReadyRead(500);
            number += m_server.readAllStandardOutput();
        }
        if (number.contains('\n'))
            m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~VirtualDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000))
                m_server.kill();
        }
    }
    const QString& display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// A window manager (Debian openbox) framing the windows of a display, as a
// user's desktop does; `program()` is empty where none is installed.
class FramingWindowManager
{
public:
    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("openbox")); }
    explicit FramingWindowManager(const QString& display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        m_manager.setProcessEnvironment(environment);
        m_manager.start(program(), {});
        m_started = m_manager.waitForStarted(10000);
    }
    ~FramingWindowManager() { stop(); }
    bool started() const { return m_started; }
    void stop()
    {
        if (m_manager.state() == QProcess::NotRunning)
            return;
        m_manager.terminate();
        if (!m_manager.waitForFinished(10000))
            m_manager.kill();
    }

private:
    QProcess m_manager;
    bool m_started = false;
};

} // namespace TestSupport
