// The controller's overrides in the running application (offscreen) against
// the played controller started as a process of its own: after the
// project's first upload the controller runs it without overrides, so its
// panel in the window offers none and the next upload asks nothing about
// them; once a user on site overrides the project (typed to the played
// controller), its status says so, the panel offers "Download and apply",
// and the next upload asks before losing them.

#include "application/context_tabs.h"
#include "application/played_controller_program.h"
#include "helpers/download_and_apply_overrides/apply_overrides_page.h"
#include "helpers/download_and_apply_overrides/download_and_apply_overrides_helper.h"
#include "helpers/upload_project/confirm_remove_overrides_page.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "widgets/controller_property_widget.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace PlayedControllerOverridesInProgramTestFile {

using Model = ControllerPropertyModel;

class OverridesInProgram : public AppTest::PlayedControllerProgram
{
protected:
    OverridesInProgram() : PlayedControllerProgram(QStringLiteral("K1234")) {}


    // "Upload project..." from its start page: when it asks about overrides,
    // the page's warning, and the helper cancelled there; otherwise (logged
    // in already) the upload run to its end and finished.
    bool uploadAsksAboutOverrides(QString& subtitle)
    {
        bool asked = false;
        QAction* action = engine->controllerPropertyModel().action(Model::UploadProjectAction);
        EXPECT_TRUE(action->isEnabled());
        AppTest::runModalHelper<UploadProjectHelper>(*action, [&](UploadProjectHelper& helper) {
            ASSERT_TRUE(waitUntil(
                [&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.startPage()); },
                AnswerTimeoutMs));
            ASSERT_TRUE(helper.nextButton()->isEnabled());
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            asked = helper.getCurrentPage() == static_cast<HelperPage*>(helper.overridesPage());
            if (asked) {
                subtitle = helper.overridesPage()->warningLabel()->text();
                QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
                return;
            }
            ASSERT_TRUE(waitUntil(
                [&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.finishPage()); },
                AnswerTimeoutMs))
                << played.output.toStdString();
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
        return asked;
    }
};

TEST_F(OverridesInProgram, OfferedOnlyOnceTheControllerReportsOverridesForThisProject)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    // Before the first upload: nothing runs there, nothing to apply.
    ControllerPropertyWidget& panel = AppTest::showControllerPanel(engine->gui());
    EXPECT_FALSE(panel.overridesSection()->isVisible());
    uploadAndWaitUntilRunning();
    if (HasFatalFailure())
        return;
    ControllerPropertyWidget& after = panel;
    const Model& model = engine->controllerPropertyModel();
    ASSERT_TRUE(waitUntil([&] { return model.watcher().isRunningProject(Archive::getDatabaseUniqueId()); },
                          AnswerTimeoutMs))
        << played.output.toStdString();
    // Right after the first upload: no overrides line, and the next upload
    // asks nothing about overrides.
    EXPECT_FALSE(after.overridesSection()->isVisible());
    EXPECT_EQ(engine->controllerPropertyModel().value(Model::HoldsOverrides), QVariant(false));
    QString subtitle;
    EXPECT_FALSE(uploadAsksAboutOverrides(subtitle)) << subtitle.toStdString();

    // A user on site overrides the project: the controller reports it.
    played.process.write("override\n");
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("overrides held for project "); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ControllerPropertyWidget& held = panel;
    ASSERT_TRUE(waitUntil([&] { return held.overridesSection()->isVisible(); }, AnswerTimeoutMs));
    EXPECT_EQ(held.overridesLabel()->text(),
              QStringLiteral("Kivorra Control has overrides that can be applied to this project."));
    std::printf("overrides line: %s\n", qPrintable(held.overridesLabel()->text()));
    EXPECT_TRUE(held.downloadOverridesButton()->isVisible());
    ASSERT_TRUE(uploadAsksAboutOverrides(subtitle));
    EXPECT_EQ(subtitle, QStringLiteral("If a project is uploaded without first downloading and applying the "
                                       "overrides, they will be permanently lost."));
}

// The played controller reports overrides but keeps no override database:
// what it sends is empty. The helper says it holds none, and Close applies
// nothing (no "failed to apply" without a reason, no undo step).
TEST_F(OverridesInProgram, AControllerHoldingNoOverrideDatabaseIsSaidToHoldNone)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    uploadAndWaitUntilRunning();
    if (HasFatalFailure())
        return;
    played.process.write("override\n");
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("overrides held for project "); }, AnswerTimeoutMs))
        << played.output.toStdString();
    ControllerPropertyWidget& panel = AppTest::showControllerPanel(engine->gui());
    ASSERT_TRUE(waitUntil([&] { return panel.downloadOverridesButton()->isVisible(); }, AnswerTimeoutMs));
    const int steps = engine->undoFramework().activeStack() ? engine->undoFramework().activeStack()->count() : 0;
    AppTest::runModalHelperFrom<DownloadAndApplyOverridesHelper>(
        [&] { panel.downloadOverridesButton()->click(); },
        [&](DownloadAndApplyOverridesHelper& helper) {
            ASSERT_TRUE(helper.nextButton()->isEnabled());
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            ASSERT_TRUE(
                waitUntil([&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.applyPage()); },
                          AnswerTimeoutMs))
                << played.output.toStdString();
            const VeskoHeaderLabel& header = *helper.applyPage()->header();
            EXPECT_EQ(header.titleLabel()->text(), QStringLiteral("There are no overrides to apply"));
            EXPECT_EQ(header.subtitleLabel()->text(),
                      QStringLiteral("%1 holds no overrides for this project: the override database it sent is "
                                     "empty. Nothing is applied.")
                          .arg(engine->controllerPropertyModel().watcher().displayName()));
            EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Close"));
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            EXPECT_FALSE(helper.isVisible());
        });
    EXPECT_TRUE(played.saw("override download: none sent (no override database kept)")) << played.output.toStdString();
    EXPECT_EQ(engine->undoFramework().activeStack() ? engine->undoFramework().activeStack()->count() : 0, steps);
}

} // namespace PlayedControllerOverridesInProgramTestFile
