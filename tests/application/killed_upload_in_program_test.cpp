// The real program, started as a user starts it on a project whose
// controller is the played one, killed in the middle of an upload and
// started again: the controller says the upload did not complete and keeps
// the project it ran; the program, started again, logs in by itself with the
// log-in given before the kill, says on its upload page that the controller
// did not take the last upload and what it holds, and the next upload
// succeeds at once. A small library loaded into the program
// (tests/tools/upload_starter) plays the user's clicks and reports what the
// pages said.

#include "application/loopback_program_settings.h"
#include "application/played_controller_program.h"
#include "support/built_path.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUdpSocket>

#include <gtest/gtest.h>

#ifndef KIVORRA_PROGRAM
#define KIVORRA_PROGRAM ""
#endif
#ifndef KIVORRA_UPLOAD_STARTER
#define KIVORRA_UPLOAD_STARTER ""
#endif

namespace KilledUploadInProgramTestFile {

// Generous: the program starts under the address sanitizer on a busy machine.
constexpr int ProgramTimeoutMs = 120000;

std::uint16_t freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// The real program on a project file, in a home folder kept across its
// starts, the upload starter loaded into it.
class UploadingProgram
{
public:
    explicit UploadingProgram(const TestSupport::TempDir& home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.file(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.file(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.file(QStringLiteral("cache")));
        environment.insert(QStringLiteral("LD_PRELOAD"), TestSupport::builtPath(KIVORRA_UPLOAD_STARTER));
        environment.insert(QStringLiteral("KIVORRA_UPLOAD_PASSWORD"), QStringLiteral("right"));
        m_process.setProcessEnvironment(environment);
        // Written before the first start only: the program's own store
        // (its kept log-in among it) carries over to the next.
        const QString settings = home.file(QStringLiteral("config/Lumeri Controls/KivorraSystem.conf"));
        if (!QFile::exists(settings))
            AppTest::writeLoopbackProgramSettings(settings, freeUdpPort(), freeUdpPort());
    }
    ~UploadingProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(ProgramTimeoutMs);
        }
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
    // The text after `prefix` on the line the starter said it on; empty when not said.
    QString saidAfter(const QByteArray& prefix)
    {
        const QByteArray& all = said();
        const qsizetype at = all.indexOf(prefix);
        if (at < 0)
            return {};
        const qsizetype end = all.indexOf('\n', at);
        return QString::fromUtf8(all.mid(at + prefix.size(), end < 0 ? -1 : end - at - prefix.size()));
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(ProgramTimeoutMs);
    }

private:
    QProcess m_process;
    QByteArray m_said;
};

class KilledUpload : public AppTest::PlayedControllerProgram
{
protected:
    KilledUpload() : PlayedControllerProgram(QStringLiteral("K1234"))
    {
        arguments = {QStringLiteral("--password"), QStringLiteral("right"), QStringLiteral("--stall-upload-at"),
                     QStringLiteral("4096")};
    }

    // The project, its controller the played one at its address, saved to
    // its file and closed here, for the real program to open.
    QString savedProject()
    {
        assignAtItsAddress();
        if (HasFatalFailure())
            return {};
        const QString path = folder.file(QStringLiteral("Lobby.kvproj"));
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs->paths = {path};
        EXPECT_TRUE(shell.saveProject());
        handlers.clear();
        EXPECT_TRUE(shell.closeProject());
        EXPECT_TRUE(shell.newProject());
        handlers.attach(engine, Archive::getCurrentDatabase());
        return path;
    }

    TestSupport::TempDir folder;
    TestSupport::TempDir home;
};

TEST_F(KilledUpload, TheProgramStartedAgainSaysWhatTheControllerHoldsAndTheNextUploadSucceeds)
{
    const QString project = savedProject();
    ASSERT_FALSE(project.isEmpty());
    {
        UploadingProgram program(home);
        ASSERT_TRUE(program.start(project));
        ASSERT_TRUE(waitUntil([&] { return played.output.contains("upload stalled at "); }, ProgramTimeoutMs))
            << played.output.toStdString() << program.said().toStdString();
        program.kill();
    }
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("upload incomplete: "); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_TRUE(played.output.contains("bytes received; still running no project")) << played.output.toStdString();
    EXPECT_FALSE(played.output.contains("upload received")) << played.output.toStdString();

    UploadingProgram again(home);
    ASSERT_TRUE(again.start(project));
    ASSERT_TRUE(waitUntil([&] { return again.said().contains("upload starter: finished: "); }, ProgramTimeoutMs))
        << played.output.toStdString() << again.said().toStdString();
    const QString page = again.saidAfter("upload starter: start page: ");
    std::printf("upload page after the restart: %s\n", qPrintable(page));
    EXPECT_TRUE(page.contains(QStringLiteral("did not complete"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("it has no project"))) << page.toStdString();
    // The log-in given before the kill answered by itself.
    EXPECT_FALSE(again.said().contains("upload starter: log-in asked")) << again.said().toStdString();
    EXPECT_EQ(played.output.count("logged in as admin"), 2) << played.output.toStdString();
    const QString finished = again.saidAfter("upload starter: finished: ");
    EXPECT_TRUE(finished.contains(QStringLiteral("| Upload Succeeded"))) << finished.toStdString();
    EXPECT_TRUE(played.output.contains("upload received")) << played.output.toStdString();
}

} // namespace KilledUploadInProgramTestFile
