#pragma once

// The played controller of the tests (kivorra_fake_controller, whose path
// the build gives as KIVORRA_FAKE_CONTROLLER) as a process of its own on
// 127.0.0.1, with its discovery on a port of its own and its session on a
// port it keeps across its restarts (any free one at the first start), for
// the benchmarks that meet it as the program does: what it printed, and
// lines typed to its standard input.

#include "support/wait_until.h"
#include "tools/fake_controller/played_options.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <utility>

class BenchPlayedController
{
public:
    static constexpr int StepTimeoutMs = 30000;

    // `arguments`: its options besides the ports.
    explicit BenchPlayedController(QStringList arguments) : m_arguments(std::move(arguments)) {}
    ~BenchPlayedController() { stop(); }
    BenchPlayedController(const BenchPlayedController&) = delete;
    BenchPlayedController& operator=(const BenchPlayedController&) = delete;

    // The options of its next start.
    void setArguments(QStringList arguments) { m_arguments = std::move(arguments); }

    // Started, and false unless its session port opened in time.
    bool start()
    {
        m_heard.clear();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        const QString ports = m_home.filePath(QStringLiteral("ports"));
        QFile::remove(ports);
        m_process.start(QStringLiteral(KIVORRA_FAKE_CONTROLLER),
                        m_arguments
                            + QStringList{playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0"),
                                          playedArgument(PlayedOption::SessionPort), QString::number(m_port),
                                          playedArgument(PlayedOption::PortFile), ports});
        if (!m_process.waitForStarted(StepTimeoutMs))
            return false;
        return TestSupport::waitUntil(
            [&] {
                m_heard += m_process.readAll();
                QFile file(ports);
                if (!file.open(QIODevice::ReadOnly))
                    return false;
                for (const QByteArray& line : file.readAll().split('\n'))
                    if (line.startsWith("session="))
                        m_port = std::uint16_t(line.mid(8).toUInt());
                return m_port != 0;
            },
            StepTimeoutMs);
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(StepTimeoutMs))
            m_process.kill();
        m_process.waitForFinished(StepTimeoutMs);
    }
    bool heard(const QByteArray& line)
    {
        m_heard += m_process.readAll();
        return m_heard.contains(line);
    }
    // A line typed to its standard input.
    void type(const QByteArray& line) { m_process.write(line + '\n'); }
    qsizetype count(const QByteArray& line)
    {
        m_heard += m_process.readAll();
        return m_heard.count(line);
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    const QByteArray& output() const { return m_heard; }

private:
    QStringList m_arguments;
    QTemporaryDir m_home;
    QProcess m_process;
    QByteArray m_heard;
    std::uint16_t m_port = 0;
};
