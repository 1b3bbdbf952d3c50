#pragma once

// The real program as a user starts it on a project file, in a home folder
// kept across its starts (its settings, its kept log-ins and its recent
// files carry over from one start to the next, as on a user's computer),
// with what the test adds to its environment. Quit as a user quits it, or
// killed.

#include "application/loopback_program_settings.h"
#include "support/built_path.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUdpSocket>

#ifndef KIVORRA_PROGRAM
#define KIVORRA_PROGRAM ""
#endif

namespace AppTest {

class ProgramInHome
{
public:
    // Generous: the program starts under the address sanitizer on a busy machine.
    static constexpr int ProgramTimeoutMs = 120000;

    explicit ProgramInHome(const TestSupport::TempDir& home,
                           const QProcessEnvironment& added = QProcessEnvironment())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.file(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.file(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.file(QStringLiteral("cache")));
        environment.insert(added);
        m_process.setProcessEnvironment(environment);
        // Written before the first start only: the program's own store
        // (its kept log-in among it) carries over to the next.
        const QString settings = home.file(QStringLiteral("config/Lumeri Controls/KivorraSystem.conf"));
        if (!QFile::exists(settings))
            AppTest::writeLoopbackProgramSettings(settings, freeUdpPort(), freeUdpPort());
    }
    ~ProgramInHome()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

    bool start(const QString& project)
    {
        m_process.start(TestSupport::builtPath(KIVORRA_PROGRAM), {project});
        return m_process.waitForStarted(ProgramTimeoutMs);
    }
    // The program's standard error so far.
    const QByteArray& said()
    {
        m_said += m_process.readAllStandardError();
        return m_said;
    }
    // The text after `prefix` on the line the program said it on; empty when not said.
    QString saidAfter(const QByteArray& prefix)
    {
        const QByteArray& all = said();
        const qsizetype at = all.indexOf(prefix);
        if (at < 0)
            return {};
        const qsizetype end = all.indexOf('\n', at);
        return QString::fromUtf8(all.mid(at + prefix.size(), end < 0 ? -1 : end - at - prefix.size()));
    }
    // Quit as the desktop's "quit" asks it: the open project closed in
    // order; whether it ended by itself, and cleanly.
    bool quit()
    {
        m_process.terminate();
        const bool ended = m_process.waitForFinished(ProgramTimeoutMs);
        said();
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    // Ended by itself (its window closed by the user), cleanly, within the time.
    bool endsByItself()
    {
        const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(ProgramTimeoutMs);
        said();
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(ProgramTimeoutMs);
    }

private:
    static std::uint16_t freeUdpPort()
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        return probe.localPort();
    }

    QProcess m_process;
    QByteArray m_said;
};

} // namespace AppTest
