#pragma once

// The played controller of walks (tests/tools/fake_controller) started as a
// process of its own, in a home folder of its own, for tests that meet it as
// the program does: the ports it opened, and what it printed about each
// session event. The process ends with the object.

#include "node_network/fake_controller.h"
#include "support/built_path.h"
#include "support/peer_answer_timeout.h"
#include "support/temp_dir.h"
#include "tools/fake_controller/played_options.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdint>

class StartedPlayedController
{
public:
    static constexpr int StartTimeoutMs = TestSupport::PeerAnswerTimeoutMs;

    StartedPlayedController() = default;
    StartedPlayedController(const StartedPlayedController&) = delete;
    StartedPlayedController& operator=(const StartedPlayedController&) = delete;
    ~StartedPlayedController()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(StartTimeoutMs);
        }
    }

    // Starts the program at `program` with the arguments (a port file is
    // added) and waits until both of its ports are open; false, with the
    // reason in `error`, when it does not come up.
    bool start(const char* program, const QStringList& arguments)
    {
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.file(QStringLiteral("config")));
        process.setProcessEnvironment(environment);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                         [this] { output += process.readAllStandardOutput(); });
        const QStringList own =
            QStringList{playedArgument(PlayedOption::PortFile), home.file(QStringLiteral("ports"))} + arguments;
        if (launcher.isEmpty())
            process.start(TestSupport::builtPath(program), own);
        else
            process.start(launcher.first(), launcher.mid(1) + QStringList{TestSupport::builtPath(program)} + own);
        if (!process.waitForStarted(StartTimeoutMs)) {
            error = process.errorString();
            return false;
        }
        // A program that refused its options has ended: no port file comes.
        if (!waitUntil([this] { return readPorts() || process.state() == QProcess::NotRunning; }, StartTimeoutMs)
            || !readPorts()) {
            error = QString::fromLocal8Bit(process.readAllStandardError());
            return false;
        }
        return true;
    }

    // What the process prints last of a project it received, after every
    // other line about it ("upload received", its frame arrays, the project
    // it runs): a test reads those once it has this line.
    static constexpr const char* UploadReadLine = "upload read: ";

    // One line the process printed, whole.
    bool saw(const QByteArray& line) const { return output.contains(line + '\n'); }

    // The uploads of which it printed everything (each one's last line, whole).
    qsizetype uploadsRead() const
    {
        qsizetype count = 0;
        for (qsizetype at = output.indexOf(UploadReadLine); at != -1; at = output.indexOf(UploadReadLine, at + 1))
            count += (at == 0 || output.at(at - 1) == '\n') && output.indexOf('\n', at) != -1 ? 1 : 0;
        return count;
    }

    TestSupport::TempDir home;
    // The process's environment, this one's unless a test sets more (its
    // time zone, say) before start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A command the program is started through (ip netns exec NAME, say);
    // empty: started itself.
    QStringList launcher;
    QProcess process;
    QByteArray output;
    QString error;
    std::uint16_t discoveryPort = 0;
    std::uint16_t sessionPort = 0;
    // Where the touch panels of its project reach it.
    std::uint16_t panelPort = 0;

private:
    // The ports the process writes once both are open.
    bool readPorts()
    {
        QFile file(home.file(QStringLiteral("ports")));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("discovery="))
                discoveryPort = static_cast<std::uint16_t>(line.mid(10).toUInt());
            else if (line.startsWith("session="))
                sessionPort = static_cast<std::uint16_t>(line.mid(8).toUInt());
            else if (line.startsWith("panels="))
                panelPort = static_cast<std::uint16_t>(line.mid(7).toUInt());
        }
        return discoveryPort != 0 && sessionPort != 0;
    }
};
