// "Upload project..." to a controller that already runs a project, in the
// running program with the played controller as a process of its own: the
// start page says, before anything is sent, that the upload replaces what
// runs there, with its name and when this computer uploaded it; a controller
// running nothing is told nothing of the kind.

#include "application/played_controller_program.h"
#include "node_network/node_watcher.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace UploadReplacesInProgramTestFile {

class UploadReplaces : public AppTest::PlayedControllerProgram
{
protected:
    UploadReplaces()
        : PlayedControllerProgram(QStringLiteral("K7310"))
    {
    }

    // The start page's words on what the upload replaces, as the helper
    // opens; the helper is cancelled after, nothing sent.
    QString replacesAsTheHelperOpens()
    {
        QString said;
        bool shown = false;
        QAction* action = engine->controllerPropertyModel().action(ControllerPropertyModel::UploadProjectAction);
        AppTest::runModalHelperFrom<UploadProjectHelper>(
            [action] { action->trigger(); },
            [&](UploadProjectHelper& helper) {
                ASSERT_TRUE(
                    waitUntil([&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.startPage()); },
                              AnswerTimeoutMs));
                const VeskoSubtitleLabel* label = helper.startPage()->replacesLabel();
                said = label->text();
                std::printf("the start page says: %s\n", qPrintable(said));
                shown = label->isVisible();
                EXPECT_EQ(shown, !said.isEmpty());
                QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
            });
        return said;
    }

    static QString whenText(const QDateTime& utc)
    {
        const QDateTime local = utc.toLocalTime();
        return NodeWatcher::dateText(local.date()) + QLatin1Char(' ') + NodeWatcher::timeText(local.time());
    }
};

TEST_F(UploadReplaces, ASecondUploadSaysItReplacesTheProjectAsUploadedAndWhen)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(replacesAsTheHelperOpens(), QString()) << "the controller runs no project yet";
    EXPECT_FALSE(played.output.contains("upload received")) << "the cancelled helper sent nothing";

    uploadAndWaitUntilRunning();
    if (HasFatalFailure())
        return;
    const auto last = engine->services().nodeController().lastCompletedUpload(unit);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->project, Archive::getDatabaseUniqueId());
    EXPECT_LE(std::abs(last->completed.secsTo(QDateTime::currentDateTimeUtc())), 300);
    EXPECT_EQ(replacesAsTheHelperOpens(), QStringLiteral("The upload replaces what Kivorra Control (K7310) runs now: "
                                                         "this project as uploaded from this computer on %1.")
                                              .arg(whenText(last->completed)));

    // Another project for the same controller: it still runs the first, by
    // its name.
    const QString firstName = last->name;
    ASSERT_FALSE(firstName.isEmpty());
    ShellTest::TestApp& shell = ShellTest::app();
    handlers.clear();
    dialogs->answers = {QMessageBox::Discard};
    ASSERT_TRUE(shell.closeProject());
    ASSERT_TRUE(shell.newProject());
    handlers.attach(engine, Archive::getCurrentDatabase());
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isConnected(unit); }, AnswerTimeoutMs));
    EXPECT_EQ(replacesAsTheHelperOpens(), QStringLiteral("The upload replaces what Kivorra Control (K7310) runs now: "
                                                         "the project \"%1\", uploaded from this computer "
                                                         "on %2.")
                                              .arg(firstName, whenText(last->completed)));
}

} // namespace UploadReplacesInProgramTestFile
