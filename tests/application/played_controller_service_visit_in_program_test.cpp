// A service visit with the running application (offscreen) and the played
// controller started as a process of its own: the controller's log is
// followed in its own window while the technician uploads (Ctrl+U typed
// with the log window in front) and fires an input, its lines appearing as
// the controller writes them; after a dropped session the program logs in
// again as the account the user logged in with, not one added since; and a
// controller whose password changed meanwhile refuses that automatic
// log-in, which the controller's panel says in words; the controller's
// network cut and restored while its log is followed: the log window keeps
// every line, fills the gap with the lines the controller logged during the
// cut, and marks the gap with its start and end when the controller keeps
// no log to send again.

#include "application/played_controller_program.h"
#include "controller_messages/login_digest.h"
#include "controller_messages/login_messages.h"
#include "helpers/controller_log_viewer/controller_log_viewer_helper.h"
#include "helpers/controller_log_viewer/controller_log_viewer_page.h"
#include "helpers/controller_log_viewer/controller_log_viewer_start_page.h"
#include "tools/fake_controller/played_options.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace PlayedControllerServiceVisitInProgramTestFile {

using Model = ControllerPropertyModel;

class ServiceVisit : public AppTest::PlayedControllerProgram
{
protected:
    ServiceVisit()
        : PlayedControllerProgram(QStringLiteral("K2440"))
    {
        arguments = {playedArgument(PlayedOption::Password), QStringLiteral("right")};
    }

    void TearDown() override
    {
        if (m_log)
            m_log->close();
        PlayedControllerProgram::TearDown();
    }

    // "View log..." from the controller's panel: its own window, showing the
    // log page once the controller streams.
    ControllerLogViewerHelper* openLog()
    {
        engine->controllerPropertyModel().action(Model::ViewLogAction)->trigger();
        m_log = AppTest::shownWidget<ControllerLogViewerHelper>();
        EXPECT_TRUE(m_log) << "no log viewer shown";
        if (!m_log)
            return nullptr;
        EXPECT_EQ(m_log->windowType(), Qt::Tool);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the log viewer leaves the window usable";
        EXPECT_TRUE(waitUntil([&] { return m_log->getCurrentPage() == m_log->logPage(); }, AnswerTimeoutMs));
        EXPECT_TRUE(waitUntil([&] { return played.saw("log followed"); }, AnswerTimeoutMs))
            << played.output.toStdString();
        return m_log;
    }
    QString shownLog() const { return m_log ? m_log->logPage()->textView()->toPlainText() : QString(); }
    bool logShows(const char* line) const { return shownLog().contains(QLatin1String(line)); }
    QString connectionText() const { return engine->controllerPropertyModel().value(Model::Connection).toString(); }

    QPointer<ControllerLogViewerHelper> m_log;
};

// The log viewer is a window of its own: Ctrl+U, typed while it is in
// front, opens the upload; the upload's lines appear in the log while the
// upload helper is still open, and an input fired on site shows too; the
// controller's lines are read as its records, nothing left outside them.
TEST_F(ServiceVisit, TheLogIsFollowedWhileUploadingAndFiringAnInput)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ControllerLogViewerHelper* log = openLog();
    ASSERT_NE(log, nullptr);
    QString heading, text;
    bool shownWhileOpen = false;
    uploadThroughHelper(
        heading, text, QStringLiteral("right"),
        [&] { QTest::keyClick(log->logPage()->textView(), Qt::Key_U, Qt::ControlModifier); },
        [&] {
            shownWhileOpen = waitUntil([&] { return logShows("upload received:"); }, AnswerTimeoutMs);
            EXPECT_TRUE(log->isVisible()) << "the log stays open beside the upload";
        });
    ASSERT_TRUE(heading.startsWith(QStringLiteral("Upload Succeeded"))) << (heading + text).toStdString();
    EXPECT_TRUE(shownWhileOpen) << shownLog().toStdString();
    EXPECT_TRUE(logShows("logged in as admin")) << shownLog().toStdString();
    EXPECT_TRUE(logShows("upload started:")) << shownLog().toStdString();

    played.process.write("press 1\n");
    EXPECT_TRUE(waitUntil([&] { return logShows("input 1 pressed"); }, AnswerTimeoutMs)) << shownLog().toStdString();
    EXPECT_FALSE(shownLog().contains(QStringLiteral("Text outside a log record"))) << shownLog().toStdString();
    EXPECT_FALSE(shownLog().contains(QStringLiteral("Unreadable"))) << shownLog().toStdString();
    // The newest line on top, each with its date and time in front.
    const QString first = shownLog().section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(first.endsWith(QStringLiteral(" input 1 pressed"))) << first.toStdString();
    std::printf("log while working: %s\n", qPrintable(shownLog().left(400)));
}

// Logged in as admin, the technician adds two accounts; the session drops:
// the new session logs in as admin again, not as the account added last.
TEST_F(ServiceVisit, ADroppedSessionLogsInAgainAsTheAccountTheUserLoggedInWith)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(upload(QStringLiteral("right")).startsWith(QStringLiteral("Upload Succeeded")))
        << played.output.toStdString();
    NodeController& nodes = engine->services().nodeController();
    for (const QString& account : {QStringLiteral("tech"), QStringLiteral("tech2")}) {
        int result = -1;
        nodes.addUserAsync(unit, account, std::uint32_t((SecurityGroup::Status | SecurityGroup::Control).toInt()),
                           passwordDigest(LoginConstants::standard(), account + QStringLiteral("-password")), engine,
                           [&result](int answer) { result = answer; });
        ASSERT_TRUE(waitUntil([&] { return result != -1; }, AnswerTimeoutMs));
        ASSERT_EQ(result, 0) << played.output.toStdString();
    }
    ASSERT_TRUE(waitUntil([&] { return played.output.count("accounts changed:") == 2; }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_EQ(nodes.rememberedUserName(unit), QStringLiteral("admin"));

    played.process.write("drop\n");
    ASSERT_TRUE(waitUntil([&] { return played.saw("session dropped"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return played.output.count("logged in as admin") == 2; }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_FALSE(played.output.contains("login refused")) << played.output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return nodes.isAuthenticated(unit); }, AnswerTimeoutMs));
}

// The password changed on site while the session was down: the automatic
// log-in is refused, and the panel says so beside the connection (not only
// "Log in..." offered again).
TEST_F(ServiceVisit, ARefusedAutomaticLogInIsSaidOnThePanel)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(upload(QStringLiteral("right")).startsWith(QStringLiteral("Upload Succeeded")))
        << played.output.toStdString();
    EXPECT_FALSE(connectionText().contains(QStringLiteral("refused"))) << connectionText().toStdString();
    played.process.write("password changed-on-site\n");
    ASSERT_TRUE(waitUntil([&] { return played.saw("password changed"); }, AnswerTimeoutMs));
    played.process.write("drop\n");
    ASSERT_TRUE(waitUntil([&] { return played.saw("login refused for admin"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return connectionText().contains(QStringLiteral("refused")); }, AnswerTimeoutMs))
        << connectionText().toStdString();
    EXPECT_TRUE(connectionText().contains(QStringLiteral("refused the automatic log-in as \"admin\": log in again.")))
        << connectionText().toStdString();
    EXPECT_TRUE(engine->controllerPropertyModel().action(Model::LogInAction)->isVisible());
    EXPECT_EQ(engine->services().nodeController().refusedAutomaticLogin(unit), QStringLiteral("admin"));
    std::printf("refused automatic log-in: %s\n", qPrintable(connectionText()));
    // Not tried again with the old password at the next session.
    played.process.write("drop\n");
    waitUntil([&] { return played.output.count("session dropped") == 2; }, AnswerTimeoutMs);
    waitUntil([] { return false; }, 1000);
    EXPECT_EQ(played.output.count("login refused for admin"), 1) << played.output.toStdString();
}

// The network of the controller cut while its log is followed, and
// restored: the log window keeps every line it showed, and, the controller
// sending the log it kept when followed again, shows the lines it logged
// during the cut, each once, above those from before; nothing marks a gap.
TEST_F(ServiceVisit, TheLogKeepsEveryLineAcrossACutAndShowsThoseLoggedDuringIt)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ControllerLogViewerHelper* log = openLog();
    ASSERT_NE(log, nullptr);
    played.process.write("log before the cut\n");
    ASSERT_TRUE(waitUntil([&] { return logShows("before the cut"); }, AnswerTimeoutMs)) << shownLog().toStdString();
    const QStringList before = shownLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    played.process.write("unplug\n");
    ASSERT_TRUE(waitUntil([&] { return log->logPage()->isWaiting(); }, AnswerTimeoutMs))
        << played.output.toStdString();
    // The cut said in words while it lasts, over the lines shown before.
    EXPECT_EQ(log->getCurrentPage(), static_cast<HelperPage*>(log->logPage()));
    const QString waiting = log->logPage()->titleLabel()->text();
    EXPECT_TRUE(waiting.startsWith(QStringLiteral("The connection to "))) << waiting.toStdString();
    EXPECT_TRUE(waiting.endsWith(QStringLiteral("Waiting for it to come back; the lines shown are kept.")))
        << waiting.toStdString();
    EXPECT_TRUE(log->logPage()->textView()->isVisible());
    EXPECT_EQ(shownLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts), before);
    played.process.write("log during the cut 1\nlog during the cut 2\n");
    ASSERT_TRUE(waitUntil([&] { return played.saw("logged: during the cut 2"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    played.process.write("plug\n");
    ASSERT_TRUE(waitUntil([&] { return !log->logPage()->isWaiting() && logShows("during the cut 2"); },
                          AnswerTimeoutMs))
        << shownLog().toStdString() << played.output.toStdString();
    // What the controller sends on following its log again is in.
    ASSERT_TRUE(waitUntil([&] { return shownLog().count(QStringLiteral(" log followed")) == 2; }, AnswerTimeoutMs))
        << shownLog().toStdString();
    const QString shown = shownLog();
    std::printf("log after the cut:\n%s\n", qPrintable(shown));
    for (const QString& line : before)
        EXPECT_TRUE(shown.contains(line)) << line.toStdString() << "\nin\n" << shown.toStdString();
    // Each line once; the two sessions each opened once.
    const std::pair<const char*, int> counts[] = {
        {" before the cut", 1}, {" during the cut 1", 1}, {" during the cut 2", 1}, {" session opened", 2}};
    for (const auto& [line, count] : counts)
        EXPECT_EQ(shown.count(QLatin1String(line)), count) << line << "\nin\n" << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("were not received"))) << shown.toStdString();
    // The lines of the cut above those from before it.
    EXPECT_LT(shown.indexOf(QStringLiteral(" during the cut 2")), shown.indexOf(QStringLiteral(" before the cut")));
}

// A controller that keeps no log sends only new lines when followed again:
// the window keeps what it showed and marks the gap it could not fill with
// its start and end, between the lines after it and those before.
class ServiceVisitWithoutLogHistory : public ServiceVisit
{
protected:
    ServiceVisitWithoutLogHistory() { arguments.append(playedArgument(PlayedOption::LogWithoutHistory)); }
};

TEST_F(ServiceVisitWithoutLogHistory, AGapTheControllerCannotFillIsMarkedWithItsStartAndEnd)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ControllerLogViewerHelper* log = openLog();
    ASSERT_NE(log, nullptr);
    played.process.write("log before the cut\n");
    ASSERT_TRUE(waitUntil([&] { return logShows("before the cut"); }, AnswerTimeoutMs)) << shownLog().toStdString();
    played.process.write("unplug\n");
    ASSERT_TRUE(waitUntil([&] { return log->logPage()->isWaiting(); }, AnswerTimeoutMs));
    played.process.write("log during the cut\n");
    ASSERT_TRUE(waitUntil([&] { return played.saw("logged: during the cut"); }, AnswerTimeoutMs));
    played.process.write("plug\n");
    ASSERT_TRUE(waitUntil([&] { return shownLog().count(QStringLiteral(" log followed")) == 2; }, AnswerTimeoutMs))
        << shownLog().toStdString() << played.output.toStdString();
    const QString shown = shownLog();
    std::printf("log after a gap:\n%s\n", qPrintable(shown));
    const QRegularExpression gap(QStringLiteral("^Lines between \\S+ and \\S+ were not received\\.$"),
                                 QRegularExpression::MultilineOption);
    const QRegularExpressionMatch marked = gap.match(shown);
    ASSERT_TRUE(marked.hasMatch()) << shown.toStdString();
    EXPECT_EQ(shown.count(QStringLiteral("were not received")), 1) << shown.toStdString();
    EXPECT_LT(shown.indexOf(QStringLiteral(" log followed")), marked.capturedStart());
    EXPECT_GT(shown.indexOf(QStringLiteral(" before the cut")), marked.capturedStart());
    EXPECT_FALSE(shown.contains(QStringLiteral("during the cut"))) << shown.toStdString();
}

} // namespace PlayedControllerServiceVisitInProgramTestFile
