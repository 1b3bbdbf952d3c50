// The real program, started as a user starts it on a project whose
// controller is the played one at the address the project keeps: the
// controller is reached without any action, started after a quit in the
// same home as on a user's computer, and when it is switched on more than a
// retry step after the program opened the project.

#include "application/played_controller_program.h"
#include "application/program_in_home.h"
#include "node_network/node_controller.h"
#include "support/temp_dir.h"

#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace ReopenedProjectInProgramTestFile {

using AppTest::ProgramInHome;

class ReopenedProject : public AppTest::PlayedControllerProgram
{
protected:
    ReopenedProject() : PlayedControllerProgram(QStringLiteral("K2024")) {}

    QString savedProject() { return savedForTheProgram(folder.file(QStringLiteral("Lobby.kvproj"))); }

    // Sessions the played controller opened so far.
    qsizetype sessions(const StartedPlayedController& controller) const
    {
        return controller.output.count("session opened\n");
    }

    TestSupport::TempDir folder;
    TestSupport::TempDir home;
};

// Started, quit, started again in the same home: each start reaches the
// controller by itself, within its first attempt's reach and long before a
// retry a minute later.
TEST_F(ReopenedProject, EachStartInTheSameHomeReachesTheControllerByItself)
{
    const QString project = savedProject();
    ASSERT_FALSE(project.isEmpty());
    constexpr int BeforeARetryMs = int(NodeController::ProbeRetryStepMs) - 10000;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const qsizetype before = sessions(played);
        ProgramInHome program(home);
        ASSERT_TRUE(program.start(project));
        ASSERT_TRUE(waitUntil([&] { return program.said().contains("project activated"); },
                              ProgramInHome::ProgramTimeoutMs))
            << program.said().toStdString();
        EXPECT_TRUE(waitUntil([&] { return sessions(played) > before; },
                              BeforeARetryMs))
            << played.output.toStdString() << program.said().toStdString();
        EXPECT_TRUE(program.quit()) << program.said().toStdString();
    }
}

// The controller is off as the program opens the project, and switched on
// more than a retry step later: the program is still looking, and reaches
// it within a pass, not at a retry minutes later.
TEST_F(ReopenedProject, AControllerSwitchedOnAfterTheProgramOpenedTheProjectIsReachedByItself)
{
    const QString project = savedProject();
    ASSERT_FALSE(project.isEmpty());
    const std::uint16_t port = played.sessionPort;
    played.process.terminate();
    ASSERT_TRUE(played.process.waitForFinished(StartedPlayedController::StartTimeoutMs));

    ProgramInHome program(home);
    ASSERT_TRUE(program.start(project));
    ASSERT_TRUE(
        waitUntil([&] { return program.said().contains("project activated"); }, ProgramInHome::ProgramTimeoutMs))
        << program.said().toStdString();
    // The first attempt and the first retry both find nothing there.
    QTest::qWait(int(NodeController::ProbeRetryStepMs) + 5000);
    StartedPlayedController later;
    ASSERT_TRUE(switchOnAgain(later, port)) << later.error.toStdString();
    EXPECT_TRUE(waitUntil([&] { return sessions(later) > 0; },
                          int(NodeController::ProbeRetryStepMs)))
        << later.output.toStdString() << program.said().toStdString();
    EXPECT_TRUE(program.quit()) << program.said().toStdString();
}

} // namespace ReopenedProjectInProgramTestFile
