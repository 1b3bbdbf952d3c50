// The controller's overrides in the running application (offscreen) against
// the played controller started as a process of its own: after the
// project's first upload the controller runs it without overrides, so its
// panel in the window offers none and the next upload asks nothing about
// them; once a user on site overrides the project (typed to the played
// controller), its status says so, the panel offers "Download and apply",
// and the next upload asks before losing them.

#include "application/context_tabs.h"
#include "application/helper_from_card.h"
#include "application/played_controller_program.h"
#include "helpers/download_and_apply_overrides/apply_overrides_page.h"
#include "helpers/download_and_apply_overrides/download_and_apply_overrides_helper.h"
#include "helpers/upload_project/confirm_remove_overrides_page.h"
#include "model/programming/fixture.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "tools/fake_controller/played_options.h"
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

    // A fixture of the project, named, as a plan's fixture is patched to a
    // device found on site.
    std::uint32_t addFixture(const QString& name)
    {
        Archive::EditContext transaction(Archive::getCurrentDatabase());
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserName(name);
        fixture->setUserNumber(++numbered);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        transaction.commit();
        engine->onArchiveEdit();
        return std::uint32_t(id);
    }

    std::uint32_t numbered = 0;

    std::vector<std::uint64_t> uidsOf(std::uint32_t fixture) const
    {
        const auto found = Archive::findCommittedObject<Fixture>(fixture);
        return found ? found->getRdmUids() : std::vector<std::uint64_t>{};
    }

    int undoSteps() const
    {
        return engine->services().undoFramework().activeStack() ? engine->services().undoFramework().activeStack()->count() : 0;
    }

    // A technician records a fixture's RDM UIDs on the controller.
    void recordOnSite(const QString& line)
    {
        played.process.write(QStringLiteral("override %1\n").arg(line).toUtf8());
        const QString fixture = line.section(QLatin1Char(':'), 0, 0);
        ASSERT_TRUE(waitUntil(
            [&] {
                return played.output.contains(
                    QStringLiteral("override recorded for fixture %1:").arg(fixture).toUtf8());
            },
            AnswerTimeoutMs))
            << played.output.toStdString();
    }

    // "Download and apply" from the controller's panel, run to its apply
    // page, where `onApplyPage` runs with the page's words.
    void downloadOverrides(const std::function<void(DownloadAndApplyOverridesHelper&, const QString&)>& onApplyPage)
    {
        ControllerPropertyWidget& panel = AppTest::showControllerPanel(engine->gui());
        ASSERT_TRUE(waitUntil([&] { return panel.downloadOverridesButton()->isVisible(); }, AnswerTimeoutMs));
        AppTest::runModalHelperFrom<DownloadAndApplyOverridesHelper>(
            [&] { panel.downloadOverridesButton()->click(); },
            [&](DownloadAndApplyOverridesHelper& helper) {
                ASSERT_TRUE(helper.nextButton()->isEnabled());
                QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
                ASSERT_TRUE(
                    waitUntil([&] { return helper.getCurrentPage() == static_cast<HelperPage*>(helper.applyPage()); },
                              AnswerTimeoutMs))
                    << played.output.toStdString();
                onApplyPage(helper, helper.applyPage()->header()->subtitleLabel()->text());
            });
    }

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
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    played.process.write("override\n");
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("overrides held for project "); }, AnswerTimeoutMs))
        << played.output.toStdString();
    const int steps = undoSteps();
    downloadOverrides([&](DownloadAndApplyOverridesHelper& helper, const QString& subtitle) {
        EXPECT_EQ(helper.applyPage()->header()->titleLabel()->text(),
                  QStringLiteral("There are no overrides to apply"));
        EXPECT_EQ(subtitle, QStringLiteral("%1 holds no overrides for this project: the override database it sent is "
                                           "empty. Nothing is applied.")
                                .arg(engine->controllerPropertyModel().watcher().displayName()));
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Close"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_TRUE(played.saw("override download: none sent (no override database kept)")) << played.output.toStdString();
    EXPECT_EQ(undoSteps(), steps);
}

// Fixture overrides recorded on the controller come back as a real override
// database: the apply page lists each fixture by its name and number (one
// the project lacks by its id, said to be missing), Apply overrides gives the project's
// fixtures their UIDs as one undo step, and undo takes them back.
TEST_F(OverridesInProgram, FixtureOverridesRecordedOnSiteAreListedAndAppliedAsOneUndoStep)
{
    const std::uint32_t foyer = addFixture(QStringLiteral("Wash"));
    const std::uint32_t stair = addFixture(QStringLiteral("Wash"));
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    ASSERT_NO_FATAL_FAILURE(recordOnSite(QStringLiteral("%1:4B56:00000001,4B56:00000002").arg(foyer)));
    ASSERT_NO_FATAL_FAILURE(recordOnSite(QStringLiteral("%1:4b56:00000003").arg(stair)));
    ASSERT_NO_FATAL_FAILURE(recordOnSite(QStringLiteral("1999:4B56000000FF")));
    const int steps = undoSteps();
    downloadOverrides([&](DownloadAndApplyOverridesHelper& helper, const QString& subtitle) {
        const QString name = engine->controllerPropertyModel().watcher().displayName();
        EXPECT_EQ(subtitle, QStringLiteral("%1 holds these overrides:\n"
                                           "Wash (number 1): RDM UIDs 4B56:00000001, 4B56:00000002\n"
                                           "Wash (number 2): RDM UIDs 4B56:00000003\n"
                                           "Fixture 1999 (not in this project): RDM UIDs 4B56:000000FF\n\n"
                                           "Press Apply overrides to apply them to the project.")
                                .arg(name));
        EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Apply overrides"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_FALSE(helper.isVisible());
    });
    EXPECT_TRUE(played.output.contains("override download: 3 fixtures sent (")) << played.output.toStdString();
    EXPECT_EQ(uidsOf(foyer), (std::vector<std::uint64_t>{0x4B5600000001ull, 0x4B5600000002ull}));
    EXPECT_EQ(uidsOf(stair), (std::vector<std::uint64_t>{0x4B5600000003ull}));
    ASSERT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(engine->services().undoFramework().activeStack()->undoText(), QStringLiteral("Apply RDM UID Overrides"));
    engine->services().undoFramework().activeStack()->undo();
    EXPECT_TRUE(uidsOf(foyer).empty());
    EXPECT_TRUE(uidsOf(stair).empty());
}

// What a technician types that is no override is refused in words, and
// nothing is recorded.
TEST_F(OverridesInProgram, AnOverrideLineThatCannotBeReadIsRefused)
{
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    const struct
    {
        const char* line;
        const char* refusal;
    } cases[] = {
        {"override 3:nonsense", "refused: \"nonsense\" is no RDM UID: write it as MMMM:DDDDDDDD (hexadecimal)"},
        {"override 5000:4B56:00000001", "refused: an override is FIXTURE:UID[,UID], the fixture's id 0 to 1999"},
        {"override :4B56:00000001", "refused: an override is FIXTURE:UID[,UID], the fixture's id 0 to 1999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        played.process.write(QByteArray(c.line) + '\n');
        ASSERT_TRUE(waitUntil([&] { return played.output.contains(c.refusal); }, AnswerTimeoutMs))
            << played.output.toStdString();
    }
    EXPECT_FALSE(played.output.contains("override recorded"));
}

// A controller whose override database arrives damaged: the apply page says
// why it cannot be read, Apply overrides refuses with that reason, and the
// project is unchanged.
class DamagedOverridesInProgram : public OverridesInProgram, public ::testing::WithParamInterface<const char*>
{
protected:
    DamagedOverridesInProgram() { arguments = {playedArgument(PlayedOption::OverrideDatabase), QLatin1String(GetParam())}; }
};

TEST_P(DamagedOverridesInProgram, IsSaidInWordsAndNothingIsApplied)
{
    const std::uint32_t foyer = addFixture(QStringLiteral("Foyer wash"));
    assignUploadAndRun();
    if (HasFatalFailure())
        return;
    ASSERT_NO_FATAL_FAILURE(recordOnSite(QStringLiteral("%1:4B56:00000001").arg(foyer)));
    const int steps = undoSteps();
    downloadOverrides([&](DownloadAndApplyOverridesHelper& helper, const QString& subtitle) {
        const QString name = engine->controllerPropertyModel().watcher().displayName();
        EXPECT_EQ(subtitle, QStringLiteral("What %1 sent is not an override database that can be unpacked.\n\n"
                                           "Press Apply overrides to apply them to the project.")
                                .arg(name));
        AppTest::answerNextMessage(QStringLiteral("Ok"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        EXPECT_TRUE(helper.isVisible());
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(played.output.contains("override download: a damaged database sent (")) << played.output.toStdString();
    EXPECT_TRUE(uidsOf(foyer).empty());
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_FALSE(engine->services().nodeController().hasAppliedOverrides(unit));
}

INSTANTIATE_TEST_SUITE_P(CutShortOrNoArchive, DamagedOverridesInProgram,
                         ::testing::Values("cut-short", "not-an-archive"));

} // namespace PlayedControllerOverridesInProgramTestFile
