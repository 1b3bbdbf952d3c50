// The status line beside the live-output buttons in the running application
// (offscreen), against the played controller started as a process of its
// own: once the project is uploaded through "Upload project..." and then
// edited (an output added through "Configure Outputs", as a user adds one),
// the line says that the controller runs the upload of that time and the
// edits since need an upload, since its own playback has none of them; the
// next upload clears it.

#include "appengine/simulation/live_output_manager.h"
#include "application/modal_helper_run.h"
#include "application/played_controller_program.h"
#include "helpers/configure_outputs/configure_outputs_helper.h"
#include "helpers/configure_outputs/create_sacn_universe_helper_page.h"
#include "helpers/configure_outputs/select_protocol_helper_page.h"
#include "helpers/configure_outputs/universe_helper_page.h"
#include "helpers/helper_launch_actions.h"
#include "pellin_widgets/elided_label.h"
#include "style/object_view_widget.h"
#include "style/universe_range_edit.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace EditsSinceUploadInProgramTestFile {

class EditsSinceUpload : public AppTest::PlayedControllerProgram
{
protected:
    EditsSinceUpload() : PlayedControllerProgram(QStringLiteral("K2771")) {}

    QString statusLine() const
    {
        const auto* line = engine->gui().findChild<ElidedLabel*>(QStringLiteral("liveOutputStatus"));
        EXPECT_NE(line, nullptr) << "the window shows the live-output status line";
        return line ? line->text() : QString();
    }

    // "Upload project..." run to its end, the times around it kept: the
    // upload's minute, as the line says it, is one of those between them.
    void uploadNoting()
    {
        before = QDateTime::currentDateTime();
        uploadAndWaitUntilRunning();
        after = QDateTime::currentDateTime();
    }
    bool saysTheUploadOfItsTime(const QString& line) const
    {
        // Each second the upload may have ended in: the locale's short form
        // may name the seconds too (an earlier test's locale in the same
        // process), and is read as the program writes it.
        for (QDateTime second = before.addSecs(-1); second <= after.addSecs(1); second = second.addSecs(1)) {
            const QString time = QLocale().toString(second.toLocalTime().time(), QLocale::ShortFormat);
            if (line == QStringLiteral("Kivorra Control (%1) runs the upload of %2: the edits since need an upload.")
                            .arg(serial, time))
                return true;
        }
        return false;
    }

    // sACN universe 7 added through "Configure Outputs", as a user adds it.
    void addAnOutput()
    {
        QAction* configure = engine->helperLaunchActions().action(HelperLaunchActions::ConfigureOutputs);
        ASSERT_NE(configure, nullptr);
        ASSERT_TRUE(configure->isEnabled());
        AppTest::runModalHelper<ConfigureOutputsHelper>(*configure, [&](ConfigureOutputsHelper& helper) {
            QTest::mouseClick(helper.protocolPage()->itemWidget(int(OutputProtocol::Sacn)), Qt::LeftButton);
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.sacnPage()));
            helper.sacnPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
            QTest::keyClicks(helper.createSacnPage()->rangeEdit(), QStringLiteral("7"));
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            ASSERT_EQ(helper.getCurrentPage(), static_cast<HelperPage*>(helper.sacnPage()));
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
    }

    QDateTime before;
    QDateTime after;
};

TEST_F(EditsSinceUpload, AnEditSaysTheControllerRunsTheUploadAndTheNextUploadClearsIt)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    uploadNoting();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(statusLine(), QString()) << "nothing edited since the upload";

    addAnOutput();
    if (HasFatalFailure())
        return;
    const QString edited = statusLine();
    EXPECT_TRUE(saysTheUploadOfItsTime(edited)) << edited.toStdString();

    uploadNoting();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(statusLine(), QString()) << "the upload took the edits";
}

// Live output switched off by the user after an edit: the line says both,
// that the controller runs its own playback again and that it is the
// upload's, without the edits since.
TEST_F(EditsSinceUpload, LiveOutputSwitchedOffAfterAnEditSaysTheControllerRunsTheUpload)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    uploadNoting();
    if (HasFatalFailure())
        return;
    QAction* live = engine->liveOutputManager().liveOutputAction();
    QAbstractButton* button = buttonOf(live);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }, AnswerTimeoutMs));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(live->isChecked());
    addAnOutput();
    if (HasFatalFailure())
        return;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_FALSE(live->isChecked());
    const QString line = statusLine();
    const QString first = QStringLiteral("Live output is off: Kivorra Control (%1) runs its own playback again. ").arg(serial);
    ASSERT_TRUE(line.startsWith(first)) << line.toStdString();
    const QString second = line.mid(first.size());
    EXPECT_TRUE(second.startsWith(QStringLiteral("It runs the upload of "))
                && second.endsWith(QStringLiteral(": the edits since need an upload.")))
        << line.toStdString();
}

} // namespace EditsSinceUploadInProgramTestFile

namespace EditsSinceUploadInProgramTestFile {

// Highlight on after an edit: the controller plays the upload still, its
// highlighted fixtures at full over it, so the line says that the edits
// since need an upload while Highlight stays on.
TEST_F(EditsSinceUpload, HighlightOnAfterAnEditStillSaysTheEditsNeedAnUpload)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    uploadNoting();
    if (HasFatalFailure())
        return;
    addAnOutput();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(saysTheUploadOfItsTime(statusLine())) << statusLine().toStdString();
    QAction* highlight = engine->liveOutputManager().highlightAction();
    ASSERT_TRUE(waitUntil([&] { return highlight->isEnabled() && buttonOf(highlight); }, AnswerTimeoutMs));
    QTest::mouseClick(buttonOf(highlight), Qt::LeftButton);
    ASSERT_TRUE(highlight->isChecked());
    ASSERT_TRUE(waitUntil([&] { return played.saw("live output on"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    const QString line = statusLine();
    EXPECT_TRUE(saysTheUploadOfItsTime(line)) << line.toStdString();
}

} // namespace EditsSinceUploadInProgramTestFile
