// The real program, started as a user starts it on a project whose
// controller is the played one, killed in the middle of an upload and
// started again: the controller says the upload did not complete and keeps
// the project it ran; the program, started again, logs in by itself with the
// log-in given before the kill, says on its upload page that the controller
// did not take the last upload and what it holds, and the next upload
// succeeds at once. A small library loaded into the program
// (tests/tools/upload_starter) plays the user's clicks and reports what the
// pages said.

#include "application/played_controller_program.h"
#include "application/program_in_home.h"
#include "support/built_path.h"
#include "support/temp_dir.h"
#include "tools/fake_controller/played_options.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#ifndef KIVORRA_UPLOAD_STARTER
#define KIVORRA_UPLOAD_STARTER ""
#endif

namespace KilledUploadInProgramTestFile {

constexpr int ProgramTimeoutMs = AppTest::ProgramInHome::ProgramTimeoutMs;

// The real program on a project file, in a home folder kept across its
// starts, the upload starter loaded into it.
class UploadingProgram : public AppTest::ProgramInHome
{
public:
    // `closeAnswer`: the window closed during the upload and the question answered so.
    explicit UploadingProgram(const TestSupport::TempDir& home, const QString& closeAnswer = QString())
        : ProgramInHome(home, starter(closeAnswer))
    {
    }

private:
    static QProcessEnvironment starter(const QString& closeAnswer)
    {
        QProcessEnvironment environment;
        if (!closeAnswer.isEmpty())
            environment.insert(QStringLiteral("KIVORRA_UPLOAD_STARTER_CLOSE"), closeAnswer);
        environment.insert(QStringLiteral("LD_PRELOAD"), TestSupport::builtPath(KIVORRA_UPLOAD_STARTER));
        environment.insert(QStringLiteral("KIVORRA_UPLOAD_PASSWORD"), QStringLiteral("right"));
        return environment;
    }
};

class KilledUpload : public AppTest::PlayedControllerProgram
{
protected:
    KilledUpload() : PlayedControllerProgram(QStringLiteral("K1234"))
    {
        arguments = {playedArgument(PlayedOption::Password), QStringLiteral("right"), playedArgument(PlayedOption::StallUploadAt),
                     QStringLiteral("4096")};
    }

    QString savedProject() { return savedForTheProgram(folder.file(QStringLiteral("Lobby.kvproj"))); }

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

// The main window closed as a user closes it while the upload stalls: the
// program asks in words before it cancels the upload, "Cancel upload and
// quit" ends it cleanly, the controller keeps what it ran, and the program
// started again says the last upload did not complete.
TEST_F(KilledUpload, TheWindowClosedDuringAnUploadAsksAndTheNextStartSaysTheUploadDidNotComplete)
{
    const QString project = savedProject();
    ASSERT_FALSE(project.isEmpty());
    {
        UploadingProgram program(home, QStringLiteral("Cancel upload and quit"));
        ASSERT_TRUE(program.start(project));
        ASSERT_TRUE(waitUntil([&] { return played.output.contains("upload stalled at "); }, ProgramTimeoutMs))
            << played.output.toStdString() << program.said().toStdString();
        ASSERT_TRUE(waitUntil(
            [&] {
                return program.said().contains("upload starter: quit question: ")
                       || program.said().contains("upload starter: closed with no question");
            },
            ProgramTimeoutMs))
            << program.said().toStdString();
        const QString question = program.saidAfter("upload starter: quit question: ");
        std::printf("question on closing the window: %s\n", qPrintable(question));
        EXPECT_TRUE(question.contains(QStringLiteral("cancels the upload"))) << program.said().toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("[Wait for the upload]"))) << question.toStdString();
        EXPECT_TRUE(program.endsByItself()) << program.said().toStdString();
    }
    // Cancelled in order: the controller heard it and keeps what it ran.
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("upload cancelled after "); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_FALSE(played.output.contains("upload received")) << played.output.toStdString();

    UploadingProgram again(home);
    ASSERT_TRUE(again.start(project));
    ASSERT_TRUE(waitUntil([&] { return again.said().contains("upload starter: start page: "); }, ProgramTimeoutMs))
        << played.output.toStdString() << again.said().toStdString();
    const QString page = again.saidAfter("upload starter: start page: ");
    EXPECT_TRUE(page.contains(QStringLiteral("did not complete"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("it has no project"))) << page.toStdString();
}

} // namespace KilledUploadInProgramTestFile
